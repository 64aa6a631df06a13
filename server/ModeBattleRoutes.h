#pragma once
// The development server's mode battles beside the idle and boss fights and the arena: the friend
// duel, the city war, the encounter and the revenge. Each start is answered with a record of the
// simulation, the opponent drawn from the request and the seed, and the reply's fields after it,
// or refused with its code.
//
// Per account, seeded at the role's first login (or first use) and kept in the state file (server/PlayState.h):
// robot friends, three encounters whose first choice is a battle and one revenge entry, whose raid
// is reported like a raid of a role (to the raid reporter, while it is set); a fought encounter or
// revenge entry leaves its list. The city war (server/CityWarRoutes.cpp) keeps its
// seats with the guilds in the state file.
//
//   devserver::ModeBattleRoutes modes(server, login, {});   // routes installed
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/net/PlayerDataMsgs.h"
#include "server/Accounts.h"
#include "server/BattleSim.h"
#include "server/DevServer.h"
#include "server/QiyuRules.h"

namespace devserver {

class LoginGame;

inline constexpr int64_t kSeededFriends = 3;
inline constexpr int64_t kSeededEncounters = 3;
inline constexpr int64_t kCityWarSilver = 1000; // a won city-war fight
// The event report of a raided role ("$J": the raider), the seeded revenge entry's too.
inline constexpr const char* kRaidNotice = "$J偷袭了你的营地";
// The event report of a role whose city-war seat was taken ("$J": the attacker).
inline constexpr const char* kCityWarNotice = "$J在城战中夺取了你的城池席位";

// The team a seeded opponent fights with: stronger with its level, spread by its seed.
SimTeam seededTeam(uint64_t seed, int64_t level);

struct ModeBattleOptions {
    uint64_t seed = 1; // the seeded lists and every fight
    // The attacking side when the server keeps no teams or the role's team 1 is empty (as in idle
    // and boss battles, server/TeamBattle.h); unset: the default player team.
    std::function<std::vector<SimTeam>()> playerTeams;
    // Every login counts as this long away for the encounters it brings (devserver --away);
    // unset: since the role was last seen.
    std::optional<int64_t> away;
    // The city table checked at the start (ServerTables::cityVolumes), which the city war seats
    // its cities from; nullptr: the shipped tables'.
    const std::map<int64_t, int64_t>* cityVolumes = nullptr;
};

// Where a raided role's event report goes (the arena's notice store, which pushes it while the
// role is online): the raided user and the report.
using RaidReporter = std::function<void(const std::string& user, app::msgwire::InteractNotice notice)>;

class ModeBattleRoutes {
public:
    ModeBattleRoutes(DevServer& server, LoginGame& login, ModeBattleOptions options);
    ModeBattleRoutes(const ModeBattleRoutes&) = delete;
    ModeBattleRoutes& operator=(const ModeBattleRoutes&) = delete;

    // The user's friends, encounters and revenge entries, seeded first when the role has none yet
    // (what the friend, encounter and revenge lists show). Empty for an unknown user.
    ModeHoldings listsOf(const std::string& user);
    // The raid reports go there from now on; unset, a raid gives its revenge entry alone.
    void reportRaidsTo(RaidReporter reporter) { reporter_ = std::move(reporter); }

private:
    void install(DevServer& server);
    // The city war's map and attack (server/CityWarRoutes.cpp).
    void installCityWar(DevServer& server);
    // To every open game-server connection of a role, the asker's first.
    void broadcast(Session& asker, const engine::CSendMsg& msg);
    std::string roleUser(Session& s, const char* what);
    // The player's side is team 1 of the session's role as it stands (server/TeamBattle.h).
    BattleSetup setupAgainst(const Session& s, uint64_t seed, int64_t level);
    // Fights the opponent, writes the record into `reply`, and says how it went (1 won).
    int64_t fight(const Session& s, engine::CSendMsg& reply, uint64_t seed, int64_t level);
    void silverPush(Session& s, const std::string& user, int64_t silver);
    static int64_t resultOf(int64_t kind, int64_t choice);
    std::vector<QiyuRival> rivalsOf(const std::string& user);
    void answerAtOnce(Session& s, const std::string& user, bool revenge, size_t index, int64_t choice, int64_t result);
    // Grants a prize (silver through its push, another reward through the gain writer's pushes
    // without its notice: the reply's rewards make the client's popup); a negative silver count
    // takes silver, never below 0.
    void grantPrize(Session& s, const std::string& user, const app::msgwire::GainWire& prize);
    // The encounters a time away brought, at login: one chance in kQiyuDropOdds per whole minute.
    void awayDrops(const std::string& user);
    std::mt19937_64 random_{20151022}; // the encounter draws
    RaidReporter reporter_;
    void raided(const std::string& attacker, const SeededEncounter& e);

    DevServer& server_;
    LoginGame& login_;
    ModeBattleOptions options_;
    const std::map<int64_t, int64_t>& cityVolumes_;
    std::mutex mutex_;
    uint64_t nextFight_ = 0;
};

} // namespace devserver
