#pragma once
// The development server's arena, world boss, leaderboards and interaction notices, beside the
// login (LoginGame), whose accounts and connections they use.
//
// The arena ladder holds the accounts' roles and seeded robots: ranks 1 to kArenaRobots start as
// robots, and a role enters below the last rank the first time it asks for its arena information.
// A role's rank, its day's challenge counts (reset when the server clock passes midnight) and its
// arena tokens are kept with the role in the state file; the robots' places are not (at a restart
// they fill the ranks no role holds, in their order). Notices and world-boss damage are kept in
// memory.
//
//   devserver::LoginGame login(server, {});
//   devserver::ArenaRoutes arena(server, login, {});   // routes installed
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/net/ArenaMsgs.h"
#include "app/net/PlayerDataMsgs.h"
#include "server/BattleSim.h"
#include "server/DevServer.h"

namespace devserver {

class LoginGame;

inline constexpr int64_t kArenaRobots = 30;
inline constexpr int64_t kArenaTargets = 5;
inline constexpr int64_t kArenaPerPage = 5;        // players on one ranking page
inline constexpr int64_t kArenaPages = 1000;       // ranking pages the client pages through
inline constexpr int64_t kArenaChallengesADay = 5; // challenges a day before the bought ones
inline constexpr int64_t kArenaExtraPrice = 50;    // premium currency per extra challenge
inline constexpr int64_t kArenaExtraLimit = 15;    // extra challenges a day
inline constexpr int64_t kLeaderboardSize = 100;
inline constexpr int64_t kBossCoolDown = 30; // seconds between two attacks on the world boss
inline constexpr int64_t kBossLevel = 40;
inline constexpr int64_t kBossMaxHp = 5000000;
inline constexpr const char* kArenaNotice = "$J在竞技场中挑战了你，你的排名降低了";

// The serialised-value text of `value` (objects as tables with text keys, arrays as lists from
// index 1), as the client's reader takes a player's information.
std::string serialisedValue(const nlohmann::json& value);
// A ladder player's information: owner_name, fc, and the members of the team with their heroes.
nlohmann::json arenaPlayerInfo(const std::string& name, const SimTeam& team);
// The power of one of the server's own teams (a robot's, a seeded opponent's) wherever it is shown:
// the sum over its starters of the one power function the client shows (app/public/HeroPower.h)
// over the values the player information shows the hero with (its fighting hit points and
// attack, a quarter of the attack as either defence, the rates of a plain hero, skill level 1),
// so that it stands on the leaderboards beside the roles' team power by the same measure.
int64_t teamPower(const SimTeam& team);
// The sign-in table the login pushes: a list of its own, unlike the client's built-in one.
app::msgwire::MS2C_QiandaoConfig serverQiandaoConfig();

// The daily arena rewards, by band (the first rank of each band, then silver, premium, tokens).
struct ArenaBand {
    int64_t rank, gold, yb, sjl;
};
const std::vector<ArenaBand>& arenaBands();
const ArenaBand& arenaBandOf(int64_t rank);
// The arena shop: good id -> its price in arena tokens and what it gives (hero or equipment
// fragments), as the client's shop table lists them.
struct ArenaGood {
    int64_t price, kind, id, num;
};
const std::map<int64_t, ArenaGood>& arenaGoods();
const std::map<int64_t, int64_t>& arenaGoodsPrices();

struct ArenaOptions {
    uint64_t seed = 1; // the robots' teams and every fight
    // The server's clock in whole seconds; unset: the system clock.
    std::function<int64_t()> serverClock;
};

class ArenaRoutes {
public:
    ArenaRoutes(DevServer& server, LoginGame& login, ArenaOptions options);
    ArenaRoutes(const ArenaRoutes&) = delete;
    ArenaRoutes& operator=(const ArenaRoutes&) = delete;

    // The rank of the user's role, placing it below the last rank when it has none.
    int64_t rankOf(const std::string& user);
    // The ranks the holder of `rank` may challenge: the five above, or below for the top ones.
    std::vector<int64_t> targetsOf(int64_t rank) const;
    // The name at `rank`, empty when nobody holds it.
    std::string nameAt(int64_t rank) const;
    int64_t ladderSize() const;
    // Stores a report for the user and pushes it while the user is online (the raid reports of
    // the encounter rules come here too).
    void report(const std::string& user, app::msgwire::InteractNotice notice) { notify(user, std::move(notice)); }

private:
    struct Slot {
        std::string user;  // an account's role, or
        int64_t robot = 0; // a robot (1 up)
    };
    struct Robot {
        std::string name;
        int64_t level = 1, gold = 0;
        SimTeam team;
    };
    struct BossMark {
        int64_t damage = 0;
        int64_t lastAttack = -1;
    };

    void install(DevServer& server);
    void placeRolesLocked();
    int64_t rankOfLocked(const std::string& user);
    std::vector<int64_t> targetsOfLocked(int64_t rank) const;
    std::string nameAtLocked(int64_t rank) const;
    SimTeam teamAtLocked(int64_t rank) const;
    app::msgwire::PvpRow rowLocked(int64_t rank) const;
    // The user's day counts brought to today; the role after it.
    void freshenDay(const std::string& user);
    int64_t now() const;
    void sendToUser(const std::string& user, const CSendMsg& msg);
    void notify(const std::string& user, app::msgwire::InteractNotice notice);

    DevServer& server_;
    LoginGame& login_;
    ArenaOptions options_;
    mutable std::mutex mutex_;
    std::map<int64_t, Slot> ladder_; // rank -> holder
    std::vector<Robot> robots_;      // robot i at index i - 1
    uint64_t nextFight_ = 0;
    std::map<std::string, std::vector<app::msgwire::InteractNotice>> notices_;
    std::map<std::pair<std::string, int64_t>, BossMark> boss_; // (user, activity) -> mark
    std::map<int64_t, int64_t> bossHp_;                        // activity -> HP left
};

} // namespace devserver
