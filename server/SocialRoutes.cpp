/*
 * Answers the social, sign-in and mission requests from the role's stored state. The constructor
 * registers the handlers; each first resolves the session to a user and stops if there is none.
 * Handlers that need the social state call stateOf, which seeds it on first use, and changes are
 * made inside updateRole. Messages produced during an update are collected in a list and sent once
 * it has returned. The handlers capture this object, so it has to outlive their use.
 */
#include "server/SocialRoutes.h"

#include <array>
#include <functional>
#include <optional>

#include "app/net/ActivitorMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/net/RoleMsgs.h"
#include "app/net/SocialMsgs.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/public/qiandaoConfig.h"
#include "engine/base/Log.h"
#include "server/ArenaRoutes.h"
#include "server/ItemRoutes.h"
#include "server/LoginGame.h"
#include "server/MissionRules.h"
#include "server/ModeBattleRoutes.h"
#include "server/RouteBase.h"

namespace devserver {

namespace mw = app::msgwire;

namespace {
constexpr const char* kTag = "devserver.social";
constexpr int64_t kDay = 86400;

// Robots offered beside the other roles as recommended players, and the seeded applicant.
struct Robot {
    const char* guid;
    const char* name;
    int64_t level, vip, captain, power;
};
// The size is fixed by kRecommendedRobots: an extra entry does not compile, and a missing one
// would leave null pointers that cannot be turned into strings.
constexpr Robot kRecommended[kRecommendedRobots] = {
    {"{52424F54-0000-4000-8000-000000000001}", "张子布", 8, 0, 10001, 1200},
    {"{52424F54-0000-4000-8000-000000000002}", "鲁子敬", 12, 1, 10002, 2100},
};
constexpr Robot kApplicant = {"{52424F54-0000-4000-8000-000000000003}", "吕子明", 11, 2, 10003, 1800};

// Builds a complete starting state, which stateOf assigns over the whole of Role::social. Fields
// not set here fall back to their defaults, so lastSignDay is -1, no sign-in yet.
SocialHoldings seed() {
    SocialHoldings h;
    h.seeded = true;
    // The first three main missions, as roles were seeded before the login batches; the login
    // hands out the rest of the first batch.
    h.missions = {{1, 0}, {2, 1}, {3, 0}};
    SeededFriend a;
    a.guid = kApplicant.guid;
    a.name = kApplicant.name;
    a.level = kApplicant.level;
    a.vip = kApplicant.vip;
    a.captain = kApplicant.captain;
    a.power = kApplicant.power;
    a.online = 1;
    h.applicants.push_back(a);
    h.makeUps = kSeededMakeUps;
    return h;
}

} // namespace

std::vector<SeededFriend> recommendedRobots() {
    std::vector<SeededFriend> out;
    for (const Robot& r : kRecommended) {
        SeededFriend f;
        f.guid = r.guid;
        f.name = r.name;
        f.level = r.level;
        f.vip = r.vip;
        f.captain = r.captain;
        f.power = r.power;
        f.online = 1;
        // Derived from the GUID, so repeated calls in one run give a robot the same seed.
        f.seed = std::hash<std::string>{}(r.guid);
        out.push_back(f);
    }
    return out;
}

mw::FriendEntry friendEntryOf(const SeededFriend& f) {
    mw::FriendEntry e;
    // Only the value 1 counts as online; 0, 2 or anything else goes out as 0 and leaves the four
    // fields below at the entry's defaults.
    e.online = f.online == 1 ? 1 : 0;
    e.guid = f.guid;
    e.name = f.name;
    if (e.online == 1) {
        e.grade = f.level;
        e.vipgrade = f.vip;
        e.strength = f.power;
        e.captain = f.captain;
    }
    return e;
}

namespace {
mw::FriendEntry entryOf(const SeededFriend& f) {
    return friendEntryOf(f);
}
} // namespace

SocialRoutes::SocialRoutes(DevServer& server, LoginGame& login, ModeBattleRoutes& modes)
    : login_(login), modes_(modes) {
    installSignIn(server);
    installMissions(server);
    server.route(app::MSG_C2MS_GET_FRIENDS_DATA, [this](Session& s, CRecvMsg&) {
        const std::string user = roleUser(s, "friends list");
        if (user.empty())
            return;
        mw::MS2C_FriendsData reply;
        for (const SeededFriend& f : modes_.listsOf(user).friends)
            reply.friends.push_back(entryOf(f));
        s.send(mw::encode(app::MSG_MS2C_FRIENDS_DATA, reply));
    });
    // Recommended: every other created role that is no friend, then the robots.
    server.route(app::MSG_C2MS_FRIEND_MAKE, [this](Session& s, CRecvMsg&) {
        const std::string user = roleUser(s, "recommended players");
        if (user.empty())
            return;
        const ModeHoldings lists = modes_.listsOf(user);
        auto isFriend = [&](const std::string& guid) {
            for (const SeededFriend& f : lists.friends)
                if (f.guid == guid)
                    return true;
            return false;
        };
        mw::MS2C_FriendMakeList reply;
        // Other roles are listed with their hero template as leader and a power of 0; the robots
        // after them carry a power from their table.
        for (const auto& [other, role] : login_.accounts().roles())
            if (other != user && role.created && !isFriend(role.guid))
                reply.players.push_back({role.guid, role.name, role.level, role.idle.vip, role.heroTemplateId, 0});
        for (const Robot& r : kRecommended)
            reply.players.push_back({r.guid, r.name, r.level, r.vip, r.captain, r.power});
        s.send(mw::encode(app::MSG_MS2C_FRIEND_MAKE_LIST, reply));
    });
    server.route(app::MSG_C2MS_GET_APPLICANT_DATA, [this](Session& s, CRecvMsg&) {
        const std::string user = roleUser(s, "applicant list");
        if (user.empty())
            return;
        mw::MS2C_ApplicantData reply;
        // The range is a member of the temporary that stateOf returns; binding it directly keeps
        // the whole temporary alive for the loop.
        for (const SeededFriend& f : stateOf(user).applicants)
            reply.applicants.push_back(entryOf(f));
        s.send(mw::encode(app::MSG_MS2C_APPLICANT_DATA, reply));
    });
    server.route(app::MSG_C2MS_OPEN_QIYU_LIST, [this](Session& s, CRecvMsg&) {
        const std::string user = roleUser(s, "encounter list");
        if (user.empty())
            return;
        mw::MS2C_OpenQiyuList reply;
        for (const SeededEncounter& e : modes_.listsOf(user).encounters)
            reply.encounters.push_back({e.id, e.type_, e.count, e.level, e.zhanli, e.name});
        s.send(mw::encode(app::MSG_MS2C_OPEN_QIYU_LIST, reply));
    });
    login_.addHintSource([this](const std::string& user, std::array<int64_t, 19>& flags) {
        // stateOf has already seeded a created role, so an unseeded result means an unknown user
        // or a role not yet created, and the flags are left as they came.
        const SocialHoldings h = stateOf(user);
        if (!h.seeded)
            return;
        // Flags and kGameHintTipIds run in parallel by index. Only the three ids matched here are
        // written, so the values under other ids survive.
        for (size_t i = 0; i < flags.size(); ++i) {
            if (mw::kGameHintTipIds[i] == "hy_sq")
                flags[i] = h.applicants.empty() ? 0 : 1;
            // The || binds tighter than the ?:, so either possibility sets the flag to 1.
            if (mw::kGameHintTipIds[i] == "hd_qd")
                flags[i] = canSignIn(h, today(), listDays()) || canMakeUp(h, today(), listDays()) ? 1 : 0;
            if (mw::kGameHintTipIds[i] == "rw_wc")
                flags[i] = anyMissionComplete(user) ? 1 : 0;
        }
    });
}

// The length of the pushed list, which bounds SocialHoldings::signIns and so the reward index in
// signIn.
int64_t SocialRoutes::listDays() {
    return int64_t(serverQiandaoConfig().days.size());
}

// The sign-in state starts the role's activity; a sign-in once a server day while days of the
// pushed list are left; a make-up while make-ups are left and a begun day was missed, for
// eBuqianfeiyong yuanbao. A success answers its code, then grants the next day's reward.
void SocialRoutes::installSignIn(DevServer& server) {
    server.route(app::MSG_C2MS_START_QIANDAO, [this](Session& s, CRecvMsg&) {
        const std::string user = roleUser(s, "sign-in state");
        if (user.empty())
            return;
        // Called for its seeding alone, and it must come before the update: seeding replaces the
        // whole social state and would wipe a start day written earlier.
        stateOf(user);
        const int64_t day = today();
        std::optional<Role> r = login_.accounts().updateRole(user, [day](Role& role) {
            // Negative means not started; later requests keep the first day.
            if (role.social.signInStartDay < 0)
                role.social.signInStartDay = day;
        });
        if (!r)
            return;
        const SocialHoldings& h = r->social;
        // The first value is 1 when today's sign-in is open and 2 when it is not; the counts come
        // from the role as updated.
        s.send(mw::encode(app::MSG_MS2C_START_QIANDAO,
                          mw::MS2C_StartQiandao{canSignIn(h, day, listDays()) ? 1 : 2, h.signIns, h.makeUps}));
    });
    server.route(app::MSG_C2MS_QIANDAO, [this](Session& s, CRecvMsg&) { signIn(s, false); });
    server.route(app::MSG_C2MS_BUQIAN, [this](Session& s, CRecvMsg&) { signIn(s, true); });
}

// Serves both the daily sign-in and the paid make-up. The checks, the charge and the reward share
// one updateRole call, so they judge and change the same role; the code and the pushes leave the
// lambda through captured references.
void SocialRoutes::signIn(Session& s, bool makeUp) {
    const std::string user = roleUser(s, makeUp ? "make-up sign-in" : "sign-in");
    if (user.empty())
        return;
    stateOf(user);
    const int64_t day = today(), days = listDays();
    const mw::MS2C_QiandaoConfig list = serverQiandaoConfig();
    // Starts as the success code of the request's kind; the first check that fails replaces it.
    int64_t result = makeUp ? app::eRI_BuQianSucced : app::eRI_QiandaoSucced;
    std::vector<CSendMsg> pushes;
    login_.accounts().updateRole(user, [&](Role& r) {
        SocialHoldings& h = r.social;
        // The order picks the code a client sees. A sign-in past the list's end gets eRI_OutTime,
        // not eRI_QiandaoFalse, and a make-up that is not possible gets eRI_BuQianFalse even when
        // the yuanbao is short as well.
        if (!makeUp && h.signIns >= days)
            result = app::eRI_OutTime;
        else if (!makeUp && !canSignIn(h, day, days))
            result = app::eRI_QiandaoFalse;
        else if (makeUp && !canMakeUp(h, day, days))
            result = app::eRI_BuQianFalse;
        else if (makeUp && r.yuanBao < app::eBuqianfeiyong)
            result = app::eRI_BuQIan_NoYuanBao;
        if (result != app::eRI_BuQianSucced && result != app::eRI_QiandaoSucced)
            return;
        // A make-up leaves lastSignDay alone, so it is not recorded as today's sign-in.
        if (makeUp) {
            r.yuanBao -= app::eBuqianfeiyong;
            --h.makeUps;
            pushes.push_back(mw::encode(app::MSG_MS2C_ROLE_UPDATA_YUANBAO, mw::RoleValue{r.yuanBao}));
        } else {
            h.lastSignDay = day;
        }
        // The count before the increment is the zero-based index of the next reward: after 4
        // sign-ins the fifth entry, days[4], is granted. The index must stay below the list's
        // size, which the first check ensures for a sign-in and canMakeUp has to ensure for a
        // make-up.
        const mw::QiandaoEntry& e = list.days[size_t(h.signIns)];
        ++h.signIns;
        grantAndNotify(r, {{e.obj_type, e.obj_id, e.obj_lv, e.obj_num}}, random_, pushes);
    });
    engine::logInfo(kTag, user, makeUp ? " make-up sign-in: " : " sign-in: ", result);
    s.send(mw::encode(makeUp ? app::MSG_MS2C_BUQIAN : app::MSG_MS2C_QIANDAO, mw::ResultReply{result}));
    sendAll(s, pushes);
}

// The login hands out the batches a role has not had; the list and the claims read the progress
// the server counts.
void SocialRoutes::installMissions(DevServer& server) {
    login_.beforeInitReturn([this](Session&, const std::string& user) {
        if (user.empty() || !login_.accounts().find(user) || !login_.accounts().find(user)->role.created)
            return;
        // Seeding comes first here too, or it would later overwrite the missions handed out below.
        stateOf(user);
        const int64_t day = today();
        login_.accounts().updateRole(user, [day](Role& r) {
            handOutMissions(r, shippedMissionTables());
            rollMissionDay(r, day, shippedMissionTables());
        });
    });
    server.route(app::MSG_C2MS_GET_MISSION_DATA, [this](Session& s, CRecvMsg&) {
        const std::string user = roleUser(s, "mission list");
        if (user.empty())
            return;
        stateOf(user);
        // Taken once, so the day roll and the progress below agree even if midnight passes between
        // them.
        const int64_t day = today();
        // The roll precedes the reading of progress, so the daily baselines are brought to this
        // day before the list is built from the returned role.
        std::optional<Role> r = login_.accounts().updateRole(
            user, [day](Role& role) { rollMissionDay(role, day, shippedMissionTables()); });
        if (!r)
            return;
        mw::MS2C_MissionData reply;
        for (const SeededMission& m : r->social.missions)
            reply.missions.push_back({m.id, missionProgress(*r, m, shippedMissionTables(), day)});
        s.send(mw::encode(app::MSG_MS2C_MISSION_DATA, reply));
    });
    server.route(app::MSG_C2MS_COMPLETE_MISSION, [this](Session& s, CRecvMsg& msg) {
        const std::string user = roleUser(s, "mission claim");
        if (user.empty())
            return;
        mw::IntRequest q;
        if (!mw::decode(msg, q)) {
            engine::logWarn(kTag, user, ": a mission claim that does not read; ignored");
            return;
        }
        stateOf(user);
        const int64_t day = today();
        ClaimOutcome out;
        std::vector<CSendMsg> pushes;
        login_.accounts().updateRole(user, [&](Role& r) {
            // The reward is granted in the same update as the claim, and only on success. A
            // refused claim adds no pushes but is still answered with its code.
            out = claimMission(r, q.value, shippedMissionTables(), day);
            if (out.result == app::eMISSION_Success)
                grantAndNotify(r, {out.reward}, random_, pushes);
        });
        engine::logInfo(kTag, user, " claims mission ", q.value, ": ", out.result);
        // The gains go out before the claim's answer, the reverse of signIn, which sends its code
        // first.
        sendAll(s, pushes);
        s.send(mw::encode(app::MSG_MS2C_COMPLETE_MISSION,
                          mw::MS2C_CompleteMission{out.result, out.reward.type_, out.reward.num, out.nextAdds}));
    });
}

// Works on the account as found and changes nothing: it does not roll the mission day, but passes
// today's number to missionComplete. Stops at the first complete mission.
bool SocialRoutes::anyMissionComplete(const std::string& user) {
    std::optional<Account> a = login_.accounts().find(user);
    if (!a)
        return false;
    const int64_t day = today();
    for (const SeededMission& m : a->role.social.missions)
        if (missionComplete(a->role, m, shippedMissionTables(), day))
            return true;
    return false;
}

int64_t SocialRoutes::today() const {
    const int64_t now = login_.serverNow();
    // Rounds down on both sides of zero, where plain division would round towards it: 86399 gives
    // 0, 86400 gives 1, -1 gives -1 and -86401 gives -2.
    return now >= 0 ? now / kDay : (now - kDay + 1) / kDay;
}

// Returns a copy, so changing the result does not change the account; writers go through
// updateRole.
SocialHoldings SocialRoutes::stateOf(const std::string& user) {
    std::optional<Account> a = login_.accounts().find(user);
    if (!a || !a->role.created)
        return {};
    if (!a->role.social.seeded) {
        login_.accounts().updateRole(user, [](Role& r) {
            // Tested again on the role being updated, since the copy above may be out of date by
            // now and a second seeding would erase progress.
            if (!r.social.seeded)
                r.social = seed();
        });
        // The earlier copy still holds the unseeded state, so the account is read again.
        a = login_.accounts().find(user);
    }
    return a ? a->role.social : SocialHoldings{};
}

std::string SocialRoutes::roleUser(Session& s, const char* what) {
    return login_.roleUserOf(s, what);
}

} // namespace devserver
