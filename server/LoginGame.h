#pragma once
// The login of the development server: the login server (validation in its four layouts by login
// type, registration, tokens) and the game server's side of the login (validation with user id,
// token and version text, the role data at login, random names and role creation, heartbeat, time,
// game hints, and the initial data requests answered in their empty forms until the later issues
// fill them, ending with MSG_MS2C_INIT_RETURN), and the role's own requests (the guide progress,
// the advert gift) with the role pushes their changes cause.
//
//   devserver::DevServer server;
//   devserver::LoginGame login(server, {});   // routes installed
//   server.start();
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/net/RoleMsgs.h"
#include "server/Accounts.h"
#include "server/DevServer.h"
#include "server/GuildRoutes.h"

namespace devserver {

// What the game server's validation accepts: "1.0.0." and the resource version the update root
// serves, this one when it serves none.
inline constexpr const char* kInstalledVersion = "1.0.0";
inline constexpr const char* kNoResourceVersion = "0.0.6";
// What a new role starts with. This server gives no level for experience, so a new role starts at
// the level that opens team position 2, where the team guide changes a hero.
inline constexpr int64_t kNewRoleLevel = 5;
inline constexpr int64_t kNewRoleSilver = 1000;
// Yuanbao a new role starts with: the price of the day's first quick combat, which the newbie
// guide's walk has it fight.
inline constexpr int64_t kNewRoleYuanbao = 20;
inline constexpr int64_t kNewRoleFriendsCaps = 20;
// The peerage title a role starts at: the first row of the peerage table.
inline constexpr int64_t kNewRoleTitle = 1;
inline constexpr int64_t kNewRoleEquipCaps = 100;
// The count toward a sure purple card a role starts at: its tenth ordinary draw holds one.
inline constexpr int64_t kNewRoleDrawsToPurple = 9;
// The guide value a role starts at: its first ordered guide. The role data of an account without
// a role already carries it, as the client hears no role data after the role's creation.
inline constexpr int64_t kNewRoleGuideMark = 1;
// Guide values 1 to 10 (mod 100) name an ordered guide still to run; 11 and up: all are through.
inline constexpr int64_t kLastOrderedGuide = 10;
// Advert gifts a role may take a day, and the premium currency each gives.
inline constexpr int64_t kAdGiftsPerDay = 10;
inline constexpr int64_t kAdGiftYuanBao = 20;

// The role data at login of `role`: all of it for a created role; for an account without one the
// role-chosen flag 0, the empty GUID and name, no guild, level 0 and nothing else.
app::msgwire::MS2C_RoleDataLogin roleDataLogin(const Role& role);
// The role pushes that bring a client holding `before` to `after`: one per value that changed, in
// this order: level, experience, silver, premium currency, hero soul, guild, guild post, boss,
// quick-fight and arena counts, peerage, smelt value, city-war attacks, silver purchases, advert
// gifts, equipment capacity, then the item store's add and removal pushes. Level comes before
// experience, whose bar the client measures against the new level.
std::vector<engine::CSendMsg> rolePushes(const Role& before, const Role& after);

// What a created role holds beside its level, silver and yuanbao: the starting heroes, equipment
// and items, and what the newbie guide's walk needs of them (a team that beats the boss of level 1).
void seedNewRole(Role& role, std::mt19937_64& random, int64_t now);
// Gives `role` one unworn red piece (the first red template that ranks up into its own type) when
// its ordered guides are through and it holds no red piece; true when one was given.
bool giveRedPiece(Role& role, std::mt19937_64& random);

// Takes "--seed N" out of `args`; false (and `error`) when N is not a whole number from 0 up.
bool takeSeedOption(std::vector<std::string>& args, std::optional<uint64_t>& seed, std::string& error);

struct LoginGameOptions {
    std::string stateFile;       // accounts kept here when given
    bool anyVersion = false;     // accept any version text
    std::string resourceVersion; // the resource version the update root serves; empty: none
    // The server's clock in whole seconds (the time reply); unset: the system clock.
    std::function<int64_t()> serverClock;
    // Draws the random fields of new roles (GUID, numeric id): the same seed and the same requests
    // make the same roles. Unset: a seed of its own, logged so that a run can be repeated.
    std::optional<uint64_t> seed;
    // A role below this level is raised to it at login and at its creation, and kept so in the
    // state (0: no raise).
    int64_t roleLevel = 0;
    // A created role with less silver has this much at login, kept so in the state (0: none).
    int64_t roleSilver = 0;
    // A created role past its ordered guides (the dress and smelting guides among them) that holds
    // no red (quality 6) piece is given one unworn at login, kept in the state: the equipment
    // dialog's rank-up view opens for a red piece only, and the guides' own red piece can be gone.
    bool redPiece = false;
};

// Installs its routes on `server`, which calls into it until it stops: stop the server before this
// goes.
class LoginGame {
public:
    LoginGame(DevServer& server, LoginGameOptions options);
    ~LoginGame(); // takes back the battle side it installed on the server
    LoginGame(const LoginGame&) = delete;
    LoginGame& operator=(const LoginGame&) = delete;

    Accounts& accounts() { return accounts_; }
    // The guilds and their routes.
    GuildRoutes& guilds() { return *guilds_; }
    // The version text the validation accepts (when not any).
    std::string acceptedVersion() const;
    uint64_t seed() const { return seed_; }
    // The server's clock in whole seconds (what the time reply carries).
    int64_t serverNow() const { return options_.serverClock(); }
    // The user validated on this game-server connection, or empty.
    std::string userOf(const Session& s) const;
    // The user of this connection when it has a created role, or empty with a line saying that
    // `what` (a request) came without one and is ignored.
    std::string roleUserOf(const Session& s, const char* what) const;
    // The open game-server connections validated for the user, newest first.
    std::vector<uint64_t> sessionsOf(const std::string& user) const;

    // Runs at the end of the initial data requests, before MSG_MS2C_INIT_RETURN goes (on the
    // server's thread), with the session and its user (empty when not validated). Set before the
    // server starts.
    void beforeInitReturn(std::function<void(Session&, const std::string& user)> hook);
    // When the user's role was last seen (its idle state's server time, 0: never) as it stood
    // when this login's initial data ended, before the hooks above ran (which see it updated).
    int64_t lastSeenAtLogin(const std::string& user) const;
    // Runs just after MSG_MS2C_INIT_RETURN goes, with the session and its user (empty when not
    // validated). Set before the server starts.
    void afterInitReturn(std::function<void(Session&, const std::string& user)> hook);
    // Runs once a new role is stored, before its creation reply goes (on the server's thread),
    // with its user. Set before the server starts.
    void afterRoleCreated(std::function<void(const std::string& user)> hook);
    // Adds the account's own hint flags (ORed into the reply beside those a test sets), by the
    // reply's tip ids. Set before the server starts.
    void addHintSource(std::function<void(const std::string& user, std::array<int64_t, 19>& flags)> source);

    // ---- fault switches and test settings (any thread)
    void setAnswerHeartbeats(bool answer) { answerHeartbeats_ = answer; }
    bool answersHeartbeats() const { return answerHeartbeats_; }
    void setHintFlags(const std::array<int64_t, 19>& flags);
    // The next `n` accepted game-server validations are answered and their connection closed at
    // once, before the role data (0: none).
    void cutAfterValidation(size_t n) { cutAfterValidation_ = n; }
    // The next `n` accepted game-server validations are answered and nothing follows: the
    // connection stays open without the role data (0: none).
    void withholdRoleData(size_t n) { withholdRoleData_ = n; }

private:
    void installLoginServer(DevServer& server);
    void installGameServer(DevServer& server);
    void installRoleRequests(DevServer& server);
    // A new role's random fields: a GUID and a numeric id no other role has.
    void drawRandomFields(Role& role);

    LoginGameOptions options_;
    Accounts accounts_;
    std::atomic<bool> answerHeartbeats_{true};
    std::atomic<size_t> cutAfterValidation_{0};
    std::atomic<size_t> withholdRoleData_{0};
    mutable std::mutex mutex_;
    std::array<int64_t, 19> hintFlags_{};
    std::map<uint64_t, std::string> sessions_; // game-server connection -> user id
    std::vector<std::function<void(Session&, const std::string&)>> initEndHooks_;
    std::map<std::string, int64_t> seenAtLogin_;
    std::vector<std::function<void(Session&, const std::string&)>> afterInitHooks_;
    std::vector<std::function<void(const std::string&)>> roleCreatedHooks_;
    std::vector<std::function<void(const std::string&, std::array<int64_t, 19>&)>> hintSources_;
    int64_t nextName_ = 0;
    uint64_t seed_ = 0;
    std::mt19937_64 random_;
    DevServer* server_ = nullptr;
    std::unique_ptr<GuildRoutes> guilds_;
};

} // namespace devserver
