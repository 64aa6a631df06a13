/*
 * Answers a campaign challenge with a number of stars. The constructor reads which levels belong
 * to each campaign and which monster key each level uses, then registers the route. For each
 * request, challenge checks the message and those two maps, fights a simulated battle and sends
 * back only the stars that campaignStars derives from its report.
 */
#include "server/CampaignRoutes.h"

#include <algorithm>
#include <set>

#include "app/net/CampaignMsgs.h"
#include "app/public/msg_legacy.h"
#include "build_paths.h"
#include "engine/base/Log.h"
#include "server/BattleSim.h"
#include "server/LoginGame.h"
#include "server/SocialRoutes.h"
#include "server/TableReader.h"
#include "server/TeamBattle.h"

namespace devserver {

namespace {
constexpr const char* kTag = "devserver.campaign";
namespace mw = app::msgwire;

engine::CSendMsg result(int64_t stars) {
    return mw::encode(app::MSG_MS2C_INSTANCING_RESULT, mw::MS2C_InstancingResult{stars});
}
} // namespace

// A win is graded by how many different attacking positions had no HP left at the end of some
// inning. The set counts a position once: position 2 down in two innings gives 2 stars, positions
// 2 and 5 down give 1, none down gives 3.
int64_t campaignStars(const SimReport& report) {
    if (report.battleResult != 1)
        return 0;
    std::set<int64_t> fallen;
    for (const auto& inning : report.innings)
        for (const auto& [unit, hp] : inning)
            if (unit.first == 1 && hp <= 0)
                fallen.insert(unit.second);
    return fallen.empty() ? 3 : fallen.size() == 1 ? 2 : 1;
}

CampaignRoutes::CampaignRoutes(DevServer& server, LoginGame& login, const MonsterConfig& monsters,
                               std::string tablesDir)
    : server_(server), login_(login), monsters_(monsters) {
    if (tablesDir.empty())
        tablesDir = DEVSERVER_TABLES_DIR;
    std::string error;
    const std::string groupsPath = tablesDir + "/GroupData.json", levelsPath = tablesDir + "/LevelData.json";
    if (auto doc = tables::readDocument(groupsPath, error); doc && doc->is_array())
        for (const auto& row : *doc) {
            tables::Row r(groupsPath, row, error);
            std::vector<int64_t> list;
            // Entries that are not whole numbers are skipped. A campaign without a list keeps an
            // empty one, so challenges to its levels get 0 stars.
            if (row.contains("CarbonLevelList") && row["CarbonLevelList"].is_array())
                for (const auto& k : row["CarbonLevelList"])
                    if (k.is_number_integer())
                        list.push_back(k.get<int64_t>());
            groups_[r.integer("Key")] = std::move(list);
        }
    if (auto doc = tables::readDocument(levelsPath, error); doc && doc->is_array())
        for (const auto& row : *doc) {
            tables::Row r(levelsPath, row, error);
            levels_[r.integer("Key")] = r.integer("MonsterCfgID");
        }
    // A table error is logged but does not stop the constructor; the route is still registered,
    // and a key missing from the maps leads to 0 stars.
    if (!error.empty())
        engine::logError(kTag, "instance table: ", error, "; campaign challenges are answered with 0 stars");
    // The handler captures `this`, so the object must stay at its address for as long as the
    // server may call the route.
    server.route(app::MSG_C2MS_INSTANCING_BEGIN, [this](Session& s, engine::CRecvMsg& msg) { challenge(s, msg); });
}

// Refuses in two ways: a malformed request gets no reply, while a well-formed one for an unknown
// campaign or level gets 0 stars, the same reply as a lost fight.
void CampaignRoutes::challenge(Session& s, engine::CRecvMsg& msg) {
    const std::string user = login_.roleUserOf(s, "campaign challenge");
    if (user.empty())
        return;
    mw::C2MS_InstancingBegin q;
    std::string why;
    const bool read = mw::readWhole(msg, q, &why);
    const uint32_t rest = read ? msg.remainingFields() : 0;
    // The assist GUID is an optional last field, read by hand: none left means no assist, one left
    // is read, more are refused below. A failed read clears it, which the next check recognises
    // through rest == 1.
    if (read && rest == 1) {
        q.assistGuid = msg.ReadString();
        if (msg.isBad())
            q.assistGuid.reset();
    }
    if (!read || rest > 1 || (rest == 1 && !q.assistGuid) || q.kind != 2 || q.team != 1) {
        engine::logWarn(kTag, "MSG_C2MS_INSTANCING_BEGIN: not {2, campaign, level, 1, assist[, GUID]} (",
                        why.empty() ? "its fields" : why, "); unanswered");
        return;
    }
    // The assist affects only the log; an unknown GUID does not stop the fight, and a known one
    // adds nothing to it.
    if (q.assistGuid) {
        bool known = false;
        for (const SeededFriend& r : recommendedRobots())
            known = known || r.guid == *q.assistGuid;
        for (const auto& [other, role] : login_.accounts().roles())
            known = known || role.guid == *q.assistGuid ||
                    std::any_of(role.modes.friends.begin(), role.modes.friends.end(),
                                [&](const SeededFriend& f) { return f.guid == *q.assistGuid; });
        if (!known)
            engine::logInfo(kTag, "campaign challenge with assist ", *q.assistGuid, ", a player unknown here; ignored");
    }
    auto group = groups_.find(q.group);
    auto level = levels_.find(q.level);
    // The end checks must come first, since the search dereferences group. The level needs its own
    // row and a place in this campaign's list.
    if (group == groups_.end() || level == levels_.end() ||
        std::find(group->second.begin(), group->second.end(), q.level) == group->second.end()) {
        engine::logInfo(kTag, user, " challenges campaign ", q.group, " level ", q.level,
                        ": no such campaign, level or level of that campaign; 0 stars");
        s.send(result(0));
        return;
    }
    // The enemies are chosen by the level's MonsterCfgID, not by the requested level key. seed_
    // advances only for requests that reach a fight.
    BattleSetup setup = idleBattle(monsters_, level->second, seed_++,
                                   playerSide(server_, s, [] { return std::vector{defaultPlayerTeam()}; }));
    // writeBattleRecord needs a message to append to, but this reply carries no record, so the
    // scratch message is discarded and only the report is used.
    engine::CSendMsg scratch(app::MSG_MS2C_INSTANCING_RESULT);
    const SimReport report = writeBattleRecord(scratch, setup);
    const int64_t stars = campaignStars(report);
    engine::logInfo(kTag, user, " challenges campaign ", q.group, " level ", q.level, ": ", stars, " stars");
    s.send(result(stars));
}

} // namespace devserver
