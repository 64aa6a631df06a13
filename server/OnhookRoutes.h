#pragma once
// The development server's idle battle, per role and kept in the state file (server/PlayState.h):
// the stage progress and idle figures, the idle level, the idle records (through the battle
// routes' hooks) counted in the figures, boss challenges and sweeps paid with a daily challenge or
// a boss token, the pass-reward claim, the quick combat paid in yuanbao out of the day's purchases
// or with a quick-combat token (both tokens items of the role's item store), and the offline result
// at login.
// Refusals go out as MSG_MS2C_WAR_ERROR with their stage code.
//
//   devserver::LoginGame login(server, {});
//   devserver::OnhookRoutes onhook(server, login, {});
//   devserver::routeBattles(server, monsters, seed, {}, onhook.battleHooks());
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "server/Accounts.h"
#include "server/BattleSim.h"
#include "server/DevServer.h"

namespace devserver {

class LoginGame;

// One idle level as the server plays it: its key, the experience and silver of one won idle
// fight, and the equipment piece its boss gives.
struct WarLevel {
    int64_t key = 0, exp = 0, gold = 0, rewardPiece = 0;
};
// The level of `key`, or nothing for a key without a row.
const WarLevel* warLevel(int64_t key);
int64_t lastWarLevel();

// The day's allowances by VIP grade: boss challenges, and quick combats that may be bought.
int64_t bossChallengesADay(int64_t vip);
int64_t quickPurchasesADay(int64_t vip);
// The yuanbao price of the next quick combat after `used` today.
inline int64_t quickCombatPrice(int64_t used) {
    return 20 * (used + 1);
}

inline constexpr int64_t kQuickPlayToken = 10010;
inline constexpr int64_t kBossPlayToken = 10011;
inline constexpr int64_t kSweepVip = 1;              // the VIP grade a sweep needs
inline constexpr int64_t kOfflineMinimum = 60;       // seconds away before an offline result
inline constexpr int64_t kOfflineCap = 12 * 3600;    // the most an offline result covers
inline constexpr int64_t kQuickCombatSeconds = 7200; // the idle time one quick combat covers
inline constexpr int64_t kDefaultFightSeconds = 55;  // before the figures hold a fight
inline constexpr int64_t kIdleDropEquipment = 10011; // the equipment idle time finds
inline constexpr int64_t kPassRewardSilver = 5000;   // per level key, for a claimed pass reward

// What `seconds` of idling at the role's idle level come to, by its figures (or 55 s a fight and
// one win in two before it has any): fights, wins, and the experience and silver of the wins.
struct IdleGain {
    int64_t seconds = 0, fights = 0, wins = 0, exp = 0, gold = 0, equipment = 0;
};
IdleGain idleGain(const IdleHoldings& idle, int64_t seconds);
// The seconds an idle fight of `bouts` bouts counts for in the figures.
int64_t idleFightSeconds(int64_t bouts);

struct OnhookOptions {
    // The server's clock in whole seconds; unset: the system clock.
    std::function<int64_t()> serverClock;
    // Every login counts as this long away (devserver --away); unset: since the role was last seen.
    std::optional<int64_t> away;
};

class OnhookRoutes {
public:
    OnhookRoutes(DevServer& server, LoginGame& login, OnhookOptions options);
    OnhookRoutes(const OnhookRoutes&) = delete;
    OnhookRoutes& operator=(const OnhookRoutes&) = delete;

    // The hooks through which the idle-record and boss routes (routeBattles) play by the role's
    // idle state.
    BattleHooks battleHooks();

private:
    void install(DevServer& server);
    int64_t now() const;
    // The user of a validated session with a created role, or empty (logged).
    std::string roleUser(Session& s, const char* what);
    // The day's counts brought to today; the role pushes of a change go to `s`.
    void freshenDay(Session& s, const std::string& user);
    // Changes the role and sends the pushes its change causes: role values, then items.
    Role change(Session& s, const std::string& user, const std::function<void(Role&)>& edit);
    void refuse(Session& s, int code, const std::string& why);
    bool levelOpen(const Role& r, int64_t key) const;
    // Takes a daily boss challenge or else a boss token; false (refused) when neither is left.
    bool chargeBoss(Session& s, const std::string& user);
    void sendProgress(Session& s, const Role& r);
    void sendHookInfo(Session& s, const Role& r);
    void atInitEnd(Session& s, const std::string& user);
    void closed(uint64_t connection);

    LoginGame& login_;
    OnhookOptions options_;
    std::mutex mutex_;
    std::map<uint64_t, std::string> live_; // sessions past their initial data -> user
};

} // namespace devserver
