/*
 * Loads the mission tables and applies the rules that move a role's missions and sign-in state.
 * Progress is worked out from the role's counters and tested against the table row's target; a
 * claim then swaps the mission for those that name it as their predecessor. The rules change only
 * the Role passed in, and the caller supplies the day number. Daily shares of the win and
 * awakening counters stay 0 until rollMissionDay has run for that day, which claimMission does
 * itself.
 */
#include "server/MissionRules.h"

#include <algorithm>

#include "app/public/info_code.h"
#include "build_paths.h"
#include "engine/base/Log.h"
#include "server/TableReader.h"

namespace devserver {

namespace {
constexpr const char* kTag = "devserver.missions";
constexpr int64_t kDaily = 4;
constexpr int64_t kAwakenings = 5, kArenaWins = 4, kIdleWins = 6, kSignIns = 7, kArenaRank = 2, kOwnCount = 37;

const MissionTableRow* rowOf(const MissionTables& t, int64_t id) {
    auto it = t.rows.find(id);
    return it == t.rows.end() ? nullptr : &it->second;
}

// The shared condition test: the arena rank (none or 0 counts as 5001) must reach the target or
// better; any other count must reach the target.
bool conditionMet(int64_t kind, int64_t target, int64_t current) {
    // A lower rank is better, so the comparison turns round: target 100 is met by rank 80, while
    // rank 0 counts as 5001 and fails it.
    if (kind == kArenaRank)
        return target >= (current != 0 ? current : 5001);
    return target <= current;
}

bool holds(const SocialHoldings& h, int64_t id) {
    return std::any_of(h.missions.begin(), h.missions.end(), [id](const SeededMission& m) { return m.id == id; });
}
} // namespace

// The error text is also the stop signal: both loops end once it is set, and the check at the end
// turns it into nullopt, so half-read tables are not returned.
std::optional<MissionTables> readMissionTables(const std::string& dir, std::string& error) {
    MissionTables t;
    const std::string missions = dir + "/Mission_BaseInfoSetup.json";
    std::optional<nlohmann::json> doc = tables::readDocument(missions, error);
    for (size_t i = 0; doc && i < doc->size() && error.empty(); ++i) {
        tables::Row r(missions + " row " + std::to_string(i + 1), (*doc)[i], error);
        MissionTableRow row;
        row.kind = r.integer("CType1");
        row.para1 = r.integer("CPara1");
        row.para2 = r.integer("CPara2");
        row.last = r.integer("LastMisID");
        row.bigType = r.integer("BigType");
        if (const nlohmann::json* reward = r.object("RewardsPara")) {
            tables::Row d(r.where() + " RewardsPara", *reward, error);
            row.reward = {d.integer("obj_type"), d.integer("obj_id"), d.integer("obj_lv"), d.integer("obj_num")};
        }
        t.rows[r.integer("id")] = row;
    }
    const std::string batches = dir + "/Mission_Bown.json";
    std::optional<nlohmann::json> bown = error.empty() ? tables::readDocument(batches, error) : std::nullopt;
    for (size_t i = 0; bown && i < bown->size() && error.empty(); ++i) {
        tables::Row r(batches + " row " + std::to_string(i + 1), (*bown)[i], error);
        t.batches.push_back(r.integers("missions"));
    }
    if (!error.empty())
        return std::nullopt;
    return t;
}

const MissionTables& shippedMissionTables() {
    // Built once, on the first call. A failed load is logged and leaves empty tables for the rest
    // of the run, with which no mission is handed out or complete.
    static const MissionTables tables = [] {
        std::string error;
        std::optional<MissionTables> t = readMissionTables(DEVSERVER_TABLES_DIR, error);
        if (!t)
            engine::logError(kTag, "the mission table did not load: ", error);
        return t ? std::move(*t) : MissionTables{};
    }();
    return tables;
}

std::vector<int64_t> followUps(const MissionTables& t, int64_t id) {
    std::vector<int64_t> next;
    // A row's last defaults to -1, so without this check every mission carrying that value would
    // count as a follow-up.
    if (id == -1)
        return next;
    for (const auto& [key, row] : t.rows)
        if (row.last == id)
            next.push_back(key);
    return next;
}

void rollMissionDay(Role& r, int64_t today, const MissionTables& t) {
    SocialHoldings& h = r.social;
    if (h.missionDay == today)
        return;
    h.missionDay = today;
    // The daily share is the running total minus these baselines: 12 idle wins at the roll and 15
    // later make 3 for the day.
    h.dayIdleWins = r.idle.wins;
    h.dayArenaWins = h.arenaWins;
    h.dayAwakenings = h.awakenings;
    for (int64_t id : h.dailiesClaimed)
        if (rowOf(t, id) && !holds(h, id))
            h.missions.push_back({id, 0});
    h.dailiesClaimed.clear();
}

void handOutMissions(Role& r, const MissionTables& t) {
    SocialHoldings& h = r.social;
    // newMissionNumber is the index of the next batch to give, a negative one read as 0. With 3
    // batches and a value of 1, batches 1 and 2 are given and it ends at 3.
    for (size_t b = size_t(std::max<int64_t>(h.newMissionNumber, 0)); b < t.batches.size(); ++b) {
        for (int64_t id : t.batches[b])
            if (rowOf(t, id) && !holds(h, id))
                h.missions.push_back({id, 0});
        h.newMissionNumber = int64_t(b + 1);
    }
}

int64_t missionProgress(const Role& r, const SeededMission& m, const MissionTables& t, int64_t today) {
    const MissionTableRow* row = rowOf(t, m.id);
    if (!row)
        return m.schedule;
    const SocialHoldings& h = r.social;
    const bool daily = row->bigType == kDaily;
    // Baselines of another day would let older wins count, so these dailies show 0 until the day
    // is rolled.
    const bool sameDay = h.missionDay == today;
    switch (row->kind) {
    case kAwakenings:
        return daily ? (sameDay ? h.awakenings - h.dayAwakenings : 0) : h.awakenings;
    case kArenaWins:
        return daily ? (sameDay ? h.arenaWins - h.dayArenaWins : 0) : h.arenaWins;
    case kIdleWins:
        return daily ? (sameDay ? r.idle.wins - h.dayIdleWins : 0) : r.idle.wins;
    case kSignIns:
        return daily ? (h.lastSignDay == today ? 1 : 0) : h.signIns;
    case kArenaRank:
        return r.arenaRank;
    default:
        return m.schedule;
    }
}

bool missionComplete(const Role& r, const SeededMission& m, const MissionTables& t, int64_t today) {
    const MissionTableRow* row = rowOf(t, m.id);
    if (!row)
        return false;
    const int64_t progress = missionProgress(r, m, t, today);
    const int64_t target = row->kind == kOwnCount ? row->para2 : row->para1;
    return conditionMet(row->kind, target, progress);
}

ClaimOutcome claimMission(Role& r, int64_t id, const MissionTables& t, int64_t today) {
    // Must come first: it brings back dailies claimed on an earlier day and resets the baselines
    // the completion test reads.
    rollMissionDay(r, today, t);
    SocialHoldings& h = r.social;
    ClaimOutcome out;
    auto it = std::find_if(h.missions.begin(), h.missions.end(), [id](const SeededMission& m) { return m.id == id; });
    const MissionTableRow* row = rowOf(t, id);
    if (it == h.missions.end() || !row) {
        out.result = std::find(h.dailiesClaimed.begin(), h.dailiesClaimed.end(), id) != h.dailiesClaimed.end()
                         ? app::eMISSION_DayMissionEnd
                         : app::eMISSION_ErrorID;
        return out;
    }
    if (!missionComplete(r, *it, t, today)) {
        out.result = app::eMISSION_False;
        return out;
    }
    h.missions.erase(it);
    if (row->bigType == kDaily)
        h.dailiesClaimed.push_back(id);
    for (int64_t next : followUps(t, id)) {
        if (holds(h, next))
            continue;
        h.missions.push_back({next, 0});
        // Totals run on across missions, so a follow-up can be complete the moment it is added.
        // The reward is only reported in the outcome, not added to the role here.
        out.nextAdds.push_back({next, missionProgress(r, h.missions.back(), t, today)});
    }
    out.result = app::eMISSION_Success;
    out.reward = row->reward;
    return out;
}

int64_t signInDaysBegun(const SocialHoldings& h, int64_t today, int64_t listDays) {
    // Before its first state request the role's activity would start today.
    const int64_t start = h.signInStartDay < 0 ? today : h.signInStartDay;
    // Both ends count: start 100 and today 102 give 3 days, and a start still ahead gives 0.
    // listDays must not be negative, since std::clamp needs ordered bounds.
    return std::clamp<int64_t>(today - start + 1, 0, listDays);
}

bool canSignIn(const SocialHoldings& h, int64_t today, int64_t listDays) {
    return h.lastSignDay != today && h.signIns < listDays && signInDaysBegun(h, today, listDays) > 0;
}

// A begun day was missed when fewer sign-ins were made than the days begun, today's own chance
// aside while it is still open.
bool canMakeUp(const SocialHoldings& h, int64_t today, int64_t listDays) {
    // With 5 days begun and today unsigned, 3 sign-ins are below 4 and one can be made up; 4
    // sign-ins are not.
    const int64_t todayOpen = h.lastSignDay == today ? 0 : 1;
    return h.makeUps > 0 && h.signIns < listDays && h.signIns < signInDaysBegun(h, today, listDays) - todayOpen;
}

} // namespace devserver
