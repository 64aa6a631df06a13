#include "server/SocialRoutes.h"

#include <array>
#include <optional>

#include "app/net/ActivitorMsgs.h"
#include "app/net/SocialMsgs.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"
#include "server/LoginGame.h"
#include "server/ModeBattleRoutes.h"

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
constexpr Robot kRecommended[kRecommendedRobots] = {
    {"{52424F54-0000-4000-8000-000000000001}", "张子布", 8, 0, 10001, 1200},
    {"{52424F54-0000-4000-8000-000000000002}", "鲁子敬", 12, 1, 10002, 2100},
};
constexpr Robot kApplicant = {"{52424F54-0000-4000-8000-000000000003}", "吕子明", 11, 2, 10003, 1800};

SocialHoldings seed() {
    SocialHoldings h;
    h.seeded = true;
    // A main mission, a daily task and an achievement (ids of the mission table, from 1).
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

mw::FriendEntry entryOf(const SeededFriend& f) {
    mw::FriendEntry e;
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
} // namespace

SocialRoutes::SocialRoutes(DevServer& server, LoginGame& login, ModeBattleRoutes& modes)
    : login_(login), modes_(modes) {
    server.route(app::MSG_C2MS_START_QIANDAO, [this](Session& s, CRecvMsg&) {
        const std::string user = roleUser(s, "sign-in state");
        if (user.empty())
            return;
        const SocialHoldings h = stateOf(user);
        s.send(mw::encode(app::MSG_MS2C_START_QIANDAO,
                          mw::MS2C_StartQiandao{h.lastSignDay == today() ? 2 : 1, h.signIns, h.makeUps}));
    });
    server.route(app::MSG_C2MS_GET_MISSION_DATA, [this](Session& s, CRecvMsg&) {
        const std::string user = roleUser(s, "mission list");
        if (user.empty())
            return;
        mw::MS2C_MissionData reply;
        for (const SeededMission& m : stateOf(user).missions)
            reply.missions.push_back({m.id, m.schedule});
        s.send(mw::encode(app::MSG_MS2C_MISSION_DATA, reply));
    });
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
        const SocialHoldings h = stateOf(user);
        if (!h.seeded)
            return;
        for (size_t i = 0; i < flags.size(); ++i) {
            if (mw::kGameHintTipIds[i] == "hy_sq")
                flags[i] = h.applicants.empty() ? 0 : 1;
            if (mw::kGameHintTipIds[i] == "hd_qd")
                flags[i] = h.lastSignDay == today() ? 0 : 1;
        }
    });
}

int64_t SocialRoutes::today() const {
    const int64_t now = login_.serverNow();
    return now >= 0 ? now / kDay : (now - kDay + 1) / kDay;
}

SocialHoldings SocialRoutes::stateOf(const std::string& user) {
    std::optional<Account> a = login_.accounts().find(user);
    if (!a || !a->role.created)
        return {};
    if (!a->role.social.seeded) {
        login_.accounts().updateRole(user, [](Role& r) {
            if (!r.social.seeded)
                r.social = seed();
        });
        a = login_.accounts().find(user);
    }
    return a ? a->role.social : SocialHoldings{};
}

std::string SocialRoutes::roleUser(Session& s, const char* what) {
    return login_.roleUserOf(s, what);
}

} // namespace devserver
