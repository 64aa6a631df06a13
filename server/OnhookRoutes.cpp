/*
 * Runs the idle side of the stages: which levels are open, what fights, sweeps, quick combats and
 * time away earn, and what they cost. The hooks from battleHooks judge a fight before it starts
 * and book its outcome, while the installed routes answer the client's stage requests. Idle fights
 * build up a count, seconds and wins in the role, and idleGain turns those averages into the yield
 * of a longer stretch. Role edits that the client must see go through change, which pushes the
 * difference. The map live_, guarded by mutex_, holds the connections whose login has finished,
 * and decides when a role's last-seen time may move.
 */
#include "server/OnhookRoutes.h"
#include "server/ShopRoutes.h"

#include <algorithm>
#include <chrono>

#include "app/net/ItemMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/net/MarketMsgs.h"
#include "app/net/OnhookMsgs.h"
#include "app/net/PlayerDataMsgs.h"
#include "app/net/WarMsgs.h"
#include "app/public/catalogues.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "engine/base/Log.h"
#include "server/ItemStore.h"
#include "server/LoginGame.h"
#include "server/RouteBase.h"

namespace devserver {

namespace {
namespace mw = app::msgwire;
constexpr const char* kTag = "devserver";
constexpr int64_t kDay = 86400;

// The idle levels: experience and silver of a won fight, the boss's equipment piece.
constexpr WarLevel kLevels[] = {
    {1, 10, 1000, 160014}, {2, 20, 1050, 160013}, {3, 30, 1100, 160012}, {4, 40, 1150, 160014},
    {5, 50, 1200, 160013}, {6, 60, 1250, 160012}, {7, 98, 1300, 160011}, {8, 128, 1350, 150014},
};
int64_t held(const Role& r, int64_t item) {
    return heldItems(r, item);
}

void take(Role& r, int64_t item, int64_t n) {
    takeItems(r, item, n);
}

// The idle drops of a gain: silver and experience as added, the equipment thrown away (the
// development server keeps no equipment bag for idle finds).
std::vector<mw::IdleDrop> dropsOf(const IdleGain& g) {
    std::vector<mw::IdleDrop> drops;
    // A gain of nothing gets no entry, so a stretch without wins gives an empty list.
    if (g.gold > 0)
        drops.push_back({app::eDT_Gold, 0, 0, g.gold, g.gold});
    if (g.exp > 0)
        drops.push_back({app::eDT_PlayerExp, 0, 0, g.exp, g.exp});
    if (g.equipment > 0)
        drops.push_back({app::eDT_Equip, kIdleDropEquipment, 1, g.equipment, 0});
    return drops;
}
} // namespace

// Null means that there is no such level, which callers also use as the test of a key sent by the
// client.
const WarLevel* warLevel(int64_t key) {
    for (const WarLevel& l : kLevels)
        if (l.key == key)
            return &l;
    return nullptr;
}

// The count equals the last key only because the keys run from 1 without a gap; a new level has to
// keep that up.
int64_t lastWarLevel() {
    return std::size(kLevels);
}

// By the shipped VIP table's row of the grade; a grade without a row allows none.
int64_t bossChallengesADay(int64_t vip) {
    const VipLevelRow* row = vipRow(vip, "boss challenge");
    return row ? row->bossNum : 0;
}

int64_t quickPurchasesADay(int64_t vip) {
    const VipLevelRow* row = vipRow(vip, "quick combat purchase");
    return row ? row->buyQuick : 0;
}

// A fight counts as at least one bout: 0 or 1 bouts take 16 seconds, 5 bouts take 40.
int64_t idleFightSeconds(int64_t bouts) {
    return 10 + 6 * std::max<int64_t>(bouts, 1);
}

// Projects the role's record onto a stretch of time. With 3 fights, 50 seconds and 2 wins on
// record, a fight takes 17 seconds (50 / 3 rounded up), so 600 seconds hold 35 fights and 35 * 2 /
// 3 = 23 wins. On level 1 that gives 230 experience, 23000 silver and 2 pieces of equipment.
IdleGain idleGain(const IdleHoldings& idle, int64_t seconds) {
    IdleGain g;
    g.seconds = std::max<int64_t>(seconds, 0);
    // Rounding up and the floor of 1 keep the divisor below from being 0. A role without fights on
    // record gets the default length, and half its fights count as won.
    const int64_t perFight =
        idle.fights > 0 ? std::max<int64_t>(1, (idle.seconds + idle.fights - 1) / idle.fights) : kDefaultFightSeconds;
    g.fights = g.seconds / perFight;
    g.wins = idle.fights > 0 ? g.fights * idle.wins / idle.fights : g.fights / 2;
    // An idle level without a row earns no experience or silver, but fights, wins and equipment
    // are still counted.
    if (const WarLevel* l = warLevel(idle.level)) {
        g.exp = g.wins * l->exp;
        g.gold = g.wins * l->gold;
    }
    g.equipment = g.wins / 10;
    return g;
}

OnhookRoutes::OnhookRoutes(DevServer& server, LoginGame& login, OnhookOptions options)
    : login_(login), options_(std::move(options)) {
    app::loadCatalogues();
    // Without a clock of the caller's, time is the system's Unix time in seconds.
    if (!options_.serverClock) {
        options_.serverClock = [] {
            return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
    }
    // Comes last because the handlers read the clock, which has to be set by then.
    install(server);
}

int64_t OnhookRoutes::now() const {
    return options_.serverClock();
}

std::string OnhookRoutes::roleUser(Session& s, const char* what) {
    return login_.roleUserOf(s, what);
}

// Returns nothing, so that a handler can refuse and leave in one return statement.
void OnhookRoutes::refuse(Session& s, int code, const std::string& why) {
    engine::logInfo(kTag, "stage request refused (", code, "): ", why);
    s.send(mw::encode(app::MSG_MS2C_WAR_ERROR, mw::Msg_MS2C_WAR_ERROR{code}));
}

// Edits the stored role and pushes what differs between the role before and after, then returns
// the new one. The user must have an account, since the lookup is dereferenced unchecked. Callers
// that hold an older copy of the role should go on with the returned one.
Role OnhookRoutes::change(Session& s, const std::string& user, const std::function<void(Role&)>& edit) {
    const std::optional<Role> before = login_.accounts().updateRole(user, edit);
    const Role after = login_.accounts().find(user)->role;
    if (before)
        pushRoleChange(s, *before, after);
    return after;
}

// Starts a new day's counts at the first request of that day; nothing runs at midnight. It must
// therefore come before a handler reads the counts, or yesterday's would still apply. Days are
// whole multiples of 86400 seconds, so with the default clock they turn at midnight UTC.
void OnhookRoutes::freshenDay(Session& s, const std::string& user) {
    const int64_t today = now() / kDay;
    if (login_.accounts().find(user)->role.idle.day == today)
        return;
    change(s, user, [&](Role& r) {
        // Day 0 marks a role that has had no day set yet: it gets today's date and keeps its
        // counts.
        if (r.idle.day != 0) {
            r.bossChallengeUsed = r.bossChallengeBought = 0;
            r.quickFightUsed = r.quickFightBought = 0;
        }
        r.idle.day = today;
    });
}

// The passed levels and the next one are open: with 3 passed, keys 1 to 4. The row lookup rules
// out 0, negative keys and whatever lies past the last level.
bool OnhookRoutes::levelOpen(const Role& r, int64_t key) const {
    return warLevel(key) && key <= r.idle.passed + 1;
}

// Takes the price of one boss fight or sweep: a challenge of the day while the VIP grade allows
// it, then a boss token. When it returns false, the refusal has been sent and nothing was taken.
// It reads today's count, so freshenDay has to run first.
bool OnhookRoutes::chargeBoss(Session& s, const std::string& user) {
    const Role r = login_.accounts().find(user)->role;
    if (r.bossChallengeUsed < bossChallengesADay(r.idle.vip)) {
        change(s, user, [](Role& x) { ++x.bossChallengeUsed; });
        return true;
    }
    if (held(r, kBossPlayToken) > 0) {
        change(s, user, [](Role& x) { take(x, kBossPlayToken, 1); });
        return true;
    }
    refuse(s, app::eIE_NotEnougthNum, "no boss challenge left today and no boss token");
    return false;
}

void OnhookRoutes::sendProgress(Session& s, const Role& r) {
    mw::MS2C_WarDataUpdate d;
    d.passedKey = r.idle.passed;
    d.rewardKeys.assign(r.idle.rewards.begin(), r.idle.rewards.end());
    s.send(mw::encode(app::MSG_MS2C_WAR_DATA_UPDATE, d));
}

void OnhookRoutes::sendHookInfo(Session& s, const Role& r) {
    s.send(mw::encode(app::MSG_MS2C_WAR_UPDATE_HOOK_INFO,
                      mw::MS2C_HookInfo{r.idle.level, r.idle.team, now(), r.idle.fights, r.idle.seconds, r.idle.wins}));
}

// ---------------------------------------------------------------- the idle and boss fights

BattleHooks OnhookRoutes::battleHooks() {
    BattleHooks h;
    // Only checks; an idle fight costs nothing, so nothing has to be given back if it doesn't take
    // place.
    h.beforeIdle = [this](Session& s, int64_t level) {
        const std::string user = roleUser(s, "idle record request");
        if (user.empty())
            return false;
        if (!levelOpen(login_.accounts().find(user)->role, level)) {
            refuse(s, app::eIE_LevelError, "idle record of level " + std::to_string(level) + ", which is not open");
            return false;
        }
        return true;
    };
    h.afterIdle = [this](Session& s, int64_t level, const SimReport& report) {
        const std::string user = login_.userOf(s);
        const WarLevel* row = warLevel(level);
        if (user.empty() || !row)
            return;
        const bool won = report.battleResult == 1;
        bool live = false;
        {
            // The lock covers just the lookup and is released before the accounts are touched.
            std::lock_guard lock(mutex_);
            live = live_.contains(s.id());
        }
        const int64_t at = now();
        // Lost fights are booked too, because idleGain needs the true win rate and fight length.
        const std::optional<Role> before = login_.accounts().updateRole(user, [&](Role& r) {
            ++r.idle.fights;
            r.idle.seconds += idleFightSeconds(report.bouts);
            r.idle.wins += won ? 1 : 0;
            // Before atInitEnd has run, the last-seen time must stay as it is: moving it now would
            // shorten the absence that is still to be paid out.
            if (live)
                r.idle.lastSeen = at;
        });
        if (!won || !before)
            return;
        s.send(mw::encode(app::MSG_MS2C_WAR_HOOK_RESULT, mw::MS2C_HookResult{row->exp, row->gold, {}}));
        change(s, user, [&](Role& r) {
            r.exp += row->exp;
            r.gold += row->gold;
        });
    };
    h.beforeBoss = [this](Session& s, int64_t level) {
        const std::string user = roleUser(s, "boss challenge");
        if (user.empty())
            return false;
        // The order matters: the new day is set before the count is read, and the charge comes
        // last, so a closed level costs nothing. A fight that is then lost stays paid for.
        freshenDay(s, user);
        if (!levelOpen(login_.accounts().find(user)->role, level)) {
            refuse(s, app::eIE_LevelError, "boss of level " + std::to_string(level) + ", which is not open");
            return false;
        }
        return chargeBoss(s, user);
    };
    h.afterBoss = [this](Session& s, int64_t level, const SimReport& report, int64_t gold, int64_t exp) {
        const std::string user = login_.userOf(s);
        if (user.empty())
            return;
        bool opened = false;
        const Role after = change(s, user, [&](Role& r) {
            r.gold += gold;
            r.exp += exp;
            // Only beating the next unpassed boss counts as progress: with 3 passed, beating 4
            // opens 5 and leaves one pass reward waiting on 4. Beating an older boss again adds
            // silver and experience but no second reward.
            if (report.battleResult == 1 && level == r.idle.passed + 1) {
                r.idle.passed = level;
                r.idle.rewards.insert(level);
                opened = true;
            }
        });
        if (opened)
            sendProgress(s, after);
    };
    return h;
}

// ---------------------------------------------------------------- the routes

void OnhookRoutes::install(DevServer& server) {
    // The handlers installed here capture this object, so it has to live for as long as the server
    // may call them.
    server.onClose([this](uint64_t connection, Side side) {
        if (side == Side::Game)
            closed(connection);
    });
    login_.beforeInitReturn([this](Session& s, const std::string& user) { atInitEnd(s, user); });

    // Stage progress and idle figures: the initial data's war-data request.
    server.route(app::MSG_C2MS_GET_WAR_DATA, [this](Session& s, engine::CRecvMsg&) {
        const std::string user = roleUser(s, "war-data request");
        if (user.empty())
            return;
        freshenDay(s, user);
        // Read after freshenDay, as the lookup gives a copy that later edits don't reach.
        const Role r = login_.accounts().find(user)->role;
        sendProgress(s, r);
        sendHookInfo(s, r);
    });
    server.route(app::MSG_C2MS_VIP_GET_INFO, [this](Session& s, engine::CRecvMsg&) {
        const std::string user = roleUser(s, "VIP request");
        // Unlike the other routes, this one answers even without a role, with the reply's default
        // values.
        mw::MS2C_VipInfo d;
        if (!user.empty())
            d = vipInfoOf(login_.accounts().find(user)->role);
        s.send(mw::encode(app::MSG_MS2C_VIP_INFO, d));
    });

    server.route(app::MSG_C2MS_WAR_HOOK_BEGIN, [this](Session& s, engine::CRecvMsg& msg) {
        mw::Msg_C2MS_WAR_HOOK_BEGIN begin;
        const std::string user = roleUser(s, "idle level change");
        if (user.empty() || !mw::decode(msg, begin))
            return;
        if (!levelOpen(login_.accounts().find(user)->role, begin.levelKey))
            return refuse(s, app::eIE_LevelError, "idle on level " + std::to_string(begin.levelKey) + ", not open");
        if (begin.team < 0)
            return refuse(s, app::eIE_TeamError, "idle with team " + std::to_string(begin.team));
        // Only level and team change. Fights, seconds and wins carry over, so the averages
        // gathered so far apply to the new level's yield.
        const Role r = change(s, user, [&](Role& x) {
            x.idle.level = begin.levelKey;
            x.idle.team = begin.team;
        });
        sendHookInfo(s, r);
    });

    server.route(app::MSG_C2MS_WAR_BOSS_RUSH, [this](Session& s, engine::CRecvMsg& msg) {
        mw::Msg_C2MS_WAR_BOSS_RUSH rush;
        const std::string user = roleUser(s, "sweep");
        if (user.empty() || !mw::decode(msg, rush))
            return;
        freshenDay(s, user);
        const Role r = login_.accounts().find(user)->role;
        // Stricter than levelOpen: the next level may be fought but not swept until its boss is
        // beaten.
        if (!warLevel(rush.levelKey) || rush.levelKey > r.idle.passed)
            return refuse(s, app::eIE_CantGetPass, "sweep of level " + std::to_string(rush.levelKey) + ", not passed");
        if (r.idle.vip < kSweepVip)
            return refuse(s, app::eIE_LevelError, "sweep below VIP " + std::to_string(kSweepVip));
        // Charged after the other checks, because nothing below gives the challenge or token back.
        if (!chargeBoss(s, user))
            return;
        // Sweeping level 4 pays 4000 silver and 400 experience, whatever the idle table says of
        // that level.
        const int64_t gold = 1000 * rush.levelKey, exp = 100 * rush.levelKey;
        mw::MS2C_RushResult result;
        result.levelKey = rush.levelKey;
        result.drops = {{app::eDT_Gold, 0, 0, gold}, {app::eDT_PlayerExp, 0, 0, exp}};
        s.send(mw::encode(app::MSG_MS2C_WAR_RUSH_RESULT, result));
        change(s, user, [&](Role& x) {
            x.gold += gold;
            x.exp += exp;
        });
    });

    server.route(app::MSG_C2MS_WAR_GET_REWARD, [this](Session& s, engine::CRecvMsg& msg) {
        mw::Msg_C2MS_WAR_GET_REWARD claim;
        const std::string user = roleUser(s, "pass-reward claim");
        if (user.empty() || !mw::decode(msg, claim))
            return;
        if (!login_.accounts().find(user)->role.idle.rewards.contains(claim.levelKey))
            return refuse(s, app::eIE_CantGetPass, "no pass reward waits on level " + std::to_string(claim.levelKey));
        // The claim is struck off before the silver is paid, so a repeated request finds nothing
        // waiting and is refused. The reply below tells the client which level was claimed.
        login_.accounts().updateRole(user, [&](Role& x) { x.idle.rewards.erase(claim.levelKey); });
        s.send(mw::encode(app::MSG_MS2C_WAR_REWARD, mw::MS2C_WarReward{claim.levelKey}));
        change(s, user, [&](Role& x) { x.gold += kPassRewardSilver * claim.levelKey; });
        // What the box held, for the items-obtained popup.
        mw::MS2C_GetNotice notice;
        notice.entries = {{app::eDT_Gold, 0, 0, kPassRewardSilver * claim.levelKey}};
        s.send(mw::encode(app::MSG_MS2C_GET_NOTICE, notice));
    });

    server.route(app::MSG_C2MS_WAR_QUICK_COMBAT, [this](Session& s, engine::CRecvMsg& msg) {
        mw::Msg_C2MS_WAR_QUICK_COMBAT quick;
        const std::string user = roleUser(s, "quick combat");
        if (user.empty() || !mw::decode(msg, quick))
            return;
        if (quick.payment != 0 && quick.payment != 1)
            return engine::logWarn(kTag, "quick combat paid in an unknown way (", quick.payment, "); ignored");
        freshenDay(s, user);
        const Role r = login_.accounts().find(user)->role;
        // Payment 0 buys the combat with yuanbao and counts against the day's limit; payment 1
        // spends a token and leaves that count alone.
        if (quick.payment == 0) {
            if (r.quickFightUsed >= quickPurchasesADay(r.idle.vip))
                return refuse(s, app::eIE_NotEnougthNum, "no quick combat left to buy today");
            // Priced by the purchases made before this one, so the day's first costs
            // quickCombatPrice(0).
            const int64_t price = quickCombatPrice(r.quickFightUsed);
            if (r.yuanBao < price)
                return refuse(s, app::eIE_NoEnoughtYB, "a quick combat costs " + std::to_string(price) + " yuanbao");
            change(s, user, [&](Role& x) {
                x.yuanBao -= price;
                ++x.quickFightUsed;
            });
        } else {
            if (held(r, kQuickPlayToken) < 1)
                return refuse(s, app::eIE_NoEnoughtItem, "no quick-combat token");
            change(s, user, [](Role& x) { take(x, kQuickPlayToken, 1); });
        }
        // The copy read before payment will do here, since paying doesn't touch the idle figures.
        // The projected fights are not added to the record either, so quick combats don't shift
        // the averages.
        const IdleGain g = idleGain(r.idle, kQuickCombatSeconds);
        s.send(
            mw::encode(app::MSG_MS2C_WAR_QUICK_RESULT, mw::MS2C_IdleResult{g.seconds, g.fights, g.wins, dropsOf(g)}));
        change(s, user, [&](Role& x) {
            x.exp += g.exp;
            x.gold += g.gold;
        });
    });
}

// ---------------------------------------------------------------- login and logout

void OnhookRoutes::atInitEnd(Session& s, const std::string& user) {
    // A copy from before this login is marked live, so the absence is measured from the last-seen
    // time it held then.
    std::optional<Account> a = user.empty() ? std::nullopt : login_.accounts().find(user);
    if (!a || !a->role.created)
        return;
    const int64_t at = now();
    const int64_t lastSeen = a->role.idle.lastSeen;
    // The option replaces the measured time, even for a role that was never seen; without it such
    // a role counts as not having been away.
    const int64_t away = options_.away ? *options_.away : (lastSeen > 0 ? at - lastSeen : 0);
    {
        std::lock_guard lock(mutex_);
        live_[s.id()] = user;
    }
    // Too short an absence pays nothing, but the time is still stamped, so short absences don't
    // add up.
    if (away < kOfflineMinimum) {
        login_.accounts().updateRole(user, [&](Role& r) { r.idle.lastSeen = at; });
        return;
    }
    // Time beyond the cap is lost, not saved for later, as the stamp below moves to now.
    const IdleGain g = idleGain(a->role.idle, std::min(away, kOfflineCap));
    engine::logInfo(kTag, user, " away ", away, " s: offline result of ", g.seconds, " s, ", g.fights, " fights");
    if (g.equipment > 0)
        engine::logInfo(kTag, "offline equipment thrown away: the server keeps no equipment bag for idle finds yet");
    s.send(mw::encode(app::MSG_MS2C_WAR_OFFLINE_RESULT, mw::MS2C_IdleResult{g.seconds, g.fights, g.wins, dropsOf(g)}));
    // Gain and stamp go in with one edit, so the same absence can't be paid again at the next
    // login.
    change(s, user, [&](Role& r) {
        r.exp += g.exp;
        r.gold += g.gold;
        r.idle.lastSeen = at;
    });
}

// A connection that closes before its login finished isn't in live_, and its role keeps the old
// last-seen time, so the absence is still owed. Otherwise the next absence starts counting here.
void OnhookRoutes::closed(uint64_t connection) {
    std::string user;
    {
        std::lock_guard lock(mutex_);
        auto it = live_.find(connection);
        if (it == live_.end())
            return;
        // Copied before the erase, which destroys the entry, so that the account update can run
        // outside the lock.
        user = it->second;
        live_.erase(it);
    }
    const int64_t at = now();
    login_.accounts().updateRole(user, [&](Role& r) { r.idle.lastSeen = at; });
}

} // namespace devserver
