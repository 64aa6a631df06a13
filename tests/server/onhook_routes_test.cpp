// The development server's idle battle over real sockets on a manual clock: progress and idle
// figures, the idle level, idle records only for an open level and counted, a won boss of the
// newest level opening the next with its reward waiting, the sweep, the award claim, the quick
// combat with their payments and pushes, each refusal as its stage code with nothing changed, the
// state kept across a restart, and the offline result at login (60 s away or more, at most 12 h)
// before the end of the initial data.
#include <gtest/gtest.h>

#include <random>

#include "app/net/ItemMsgs.h"
#include "app/net/MarketMsgs.h"
#include "app/net/OnhookMsgs.h"
#include "app/net/PlayerDataMsgs.h"
#include "app/net/RoleMsgs.h"
#include "app/net/WarMsgs.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "server/LoginGame.h"
#include "server/Usage.h"
#include "support/HandWrittenMessage.h"
#include "tests/server/ModeServerFixture.h"

namespace {

using namespace servertest;
using devserver::Role;
using Ids = std::vector<engine::MsgId>;

class Onhook : public ModeServer {};

TEST_F(Onhook, ProgressIdleLevelAndCountedIdleRecords) {
    const std::string user = account();
    Peer& p = online(user);
    p.send(app::MSG_C2MS_GET_WAR_DATA, mw::NoFields{});
    const auto progress = p.reply<mw::MS2C_WarDataUpdate>(app::MSG_MS2C_WAR_DATA_UPDATE);
    EXPECT_EQ(progress.passedKey, 0);
    EXPECT_TRUE(progress.rewardKeys.empty());
    const auto info = p.reply<mw::MS2C_HookInfo>(app::MSG_MS2C_WAR_UPDATE_HOOK_INFO);
    EXPECT_EQ(info.levelKey, 1);
    EXPECT_EQ(info.fights, 0);

    // Level 1 is open: a record, a won one with its idle reward and the experience and silver pushes.
    const Role before = role(user);
    size_t mark = p.mark();
    p.send(app::MSG_C2MS_WAR_GET_COMBAT_DATA, mw::IntRequest{1});
    p.barrier();
    EXPECT_EQ(p.since(mark),
              (Ids{app::MSG_MS2C_WAR_HOOK_DATA, app::MSG_MS2C_WAR_HOOK_RESULT, app::MSG_MS2C_ROLE_UPDATA_EXP,
                   app::MSG_MS2C_ROLE_UPDATA_GOLD, app::MSG_MS2C_WAR_DATA_UPDATE, app::MSG_MS2C_WAR_UPDATE_HOOK_INFO}));
    const auto reward = p.reply<mw::MS2C_HookResult>(app::MSG_MS2C_WAR_HOOK_RESULT);
    EXPECT_EQ(reward.exp, devserver::warLevel(1)->exp);
    EXPECT_EQ(reward.gold, devserver::warLevel(1)->gold);
    EXPECT_EQ(role(user).gold, before.gold + devserver::warLevel(1)->gold);
    const auto counted = p.reply<mw::MS2C_HookInfo>(app::MSG_MS2C_WAR_UPDATE_HOOK_INFO, 2);
    EXPECT_EQ(counted.fights, 1);
    EXPECT_EQ(counted.wins, 1);
    EXPECT_GT(counted.seconds, 0);

    // A lost fight is counted and brings nothing.
    strong = false;
    mark = p.mark();
    p.send(app::MSG_C2MS_WAR_GET_COMBAT_DATA, mw::IntRequest{1});
    p.barrier();
    EXPECT_EQ(p.since(mark),
              (Ids{app::MSG_MS2C_WAR_HOOK_DATA, app::MSG_MS2C_WAR_DATA_UPDATE, app::MSG_MS2C_WAR_UPDATE_HOOK_INFO}));
    EXPECT_EQ(role(user).idle.fights, 2);
    EXPECT_EQ(role(user).idle.wins, 1);

    // Level 2 opens once level 1 is passed; idling moves there with the team named.
    p.send(app::MSG_C2MS_WAR_HOOK_BEGIN, mw::Msg_C2MS_WAR_HOOK_BEGIN{2, 3});
    EXPECT_EQ(p.reply<mw::Msg_MS2C_WAR_ERROR>(app::MSG_MS2C_WAR_ERROR).result, app::eIE_LevelError);
    edit(user, [](Role& r) { r.idle.passed = 1; });
    p.send(app::MSG_C2MS_WAR_HOOK_BEGIN, mw::Msg_C2MS_WAR_HOOK_BEGIN{2, 3});
    p.barrier();
    EXPECT_EQ(role(user).idle.level, 2);
    EXPECT_EQ(role(user).idle.team, 3);
    const auto moved = p.reply<mw::MS2C_HookInfo>(app::MSG_MS2C_WAR_UPDATE_HOOK_INFO, 4);
    EXPECT_EQ(moved.levelKey, 2);
    EXPECT_EQ(moved.team, 3);
    p.send(app::MSG_C2MS_WAR_GET_COMBAT_DATA, mw::IntRequest{2});
    EXPECT_TRUE(p.wait(app::MSG_MS2C_WAR_HOOK_DATA, 3));
}

TEST_F(Onhook, AWonBossOfTheNewestLevelOpensTheNextWithItsRewardWaiting) {
    const std::string user = account();
    Peer& p = online(user);
    size_t mark = p.mark();
    p.send(app::MSG_C2MS_WAR_BOSS_BEGIN, mw::C2MS_WarBossBegin{1, 0});
    p.barrier();
    EXPECT_EQ(p.since(mark),
              (Ids{app::MSG_MS2C_ROLE_UPDATA_BOSS, app::MSG_MS2C_WAR_BOSS_RESULT, app::MSG_MS2C_ROLE_UPDATA_EXP,
                   app::MSG_MS2C_ROLE_UPDATA_GOLD, app::MSG_MS2C_WAR_DATA_UPDATE, app::MSG_MS2C_WAR_DATA_UPDATE,
                   app::MSG_MS2C_WAR_UPDATE_HOOK_INFO}));
    EXPECT_EQ(p.reply<mw::RoleDayCount>(app::MSG_MS2C_ROLE_UPDATA_BOSS).used, 1);
    const auto opened = p.reply<mw::MS2C_WarDataUpdate>(app::MSG_MS2C_WAR_DATA_UPDATE);
    EXPECT_EQ(opened.passedKey, 1);
    EXPECT_EQ(opened.rewardKeys, std::vector<int64_t>{1});

    // Beating a passed level's boss again opens nothing more.
    mark = p.mark();
    p.send(app::MSG_C2MS_WAR_BOSS_BEGIN, mw::C2MS_WarBossBegin{1, 0});
    p.barrier();
    EXPECT_EQ(p.count(app::MSG_MS2C_WAR_DATA_UPDATE), 3u); // the barriers' only
    EXPECT_EQ(role(user).idle.passed, 1);

    // A lost boss of the newest level opens nothing.
    strong = false;
    p.send(app::MSG_C2MS_WAR_BOSS_BEGIN, mw::C2MS_WarBossBegin{2, 0});
    p.barrier();
    EXPECT_EQ(role(user).idle.passed, 1);
    EXPECT_EQ(role(user).bossChallengeUsed, 3);

    // No daily challenge left: a boss token is taken, as its removal push.
    edit(user, [](Role& r) { r.items[devserver::kBossPlayToken] = 2; });
    strong = true;
    mark = p.mark();
    p.send(app::MSG_C2MS_WAR_BOSS_BEGIN, mw::C2MS_WarBossBegin{2, 0});
    p.barrier();
    ASSERT_FALSE(p.since(mark).empty());
    EXPECT_EQ(p.since(mark).front(), app::MSG_MS2C_ITEMS_DEL);
    const auto spent = p.reply<mw::IdCount>(app::MSG_MS2C_ITEMS_DEL);
    EXPECT_EQ(spent.id, devserver::kBossPlayToken);
    EXPECT_EQ(spent.count, 1);
    EXPECT_EQ(role(user).items.at(devserver::kBossPlayToken), 1);
    EXPECT_EQ(role(user).idle.passed, 2);
    EXPECT_EQ(role(user).idle.rewards, (std::set<int64_t>{1, 2}));
}

// A role as its creation seeds it beats the boss of level 1 with its own team 1, whatever the
// fight's draw (the newbie guide's walk fights it), and can pay the day's first quick combat.
TEST_F(Onhook, ANewRolesOwnTeamBeatsTheFirstBossAndItsYuanbaoPaysTheFirstQuickCombat) {
    strong = false; // the side a role without a team fights with loses every fight
    for (uint64_t seed : {1u, 7u, 11u, 23u, 42u}) {
        std::mt19937_64 random(seed);
        const std::string user = account([&](Role& r) {
            r.level = devserver::kNewRoleLevel;
            r.yuanBao = devserver::kNewRoleYuanbao;
            devserver::seedNewRole(r, random, kNoon);
        });
        Peer& p = online(user);
        for (int fight = 0; fight < 3; ++fight) {
            edit(user, [](Role& r) {
                r.idle.passed = 0;
                r.idle.rewards.clear();
                r.bossChallengeUsed = 0;
            });
            p.send(app::MSG_C2MS_WAR_BOSS_BEGIN, mw::C2MS_WarBossBegin{1, 0});
            p.barrier();
            EXPECT_EQ(role(user).idle.passed, 1) << "seed " << seed << ", fight " << fight << " lost";
        }
        p.send(app::MSG_C2MS_WAR_QUICK_COMBAT, mw::Msg_C2MS_WAR_QUICK_COMBAT{0});
        EXPECT_TRUE(p.wait(app::MSG_MS2C_WAR_QUICK_RESULT)) << "seed " << seed;
        EXPECT_EQ(role(user).yuanBao, 0);
        EXPECT_EQ(role(user).quickFightUsed, 1);
    }
}

TEST_F(Onhook, SweepAwardClaimAndQuickCombatWithTheirPushes) {
    const std::string user = account([](Role& r) {
        r.idle.passed = 3;
        r.idle.rewards = {2};
        r.idle.vip = 1;
        r.yuanBao = 100;
    });
    Peer& p = online(user);

    size_t mark = p.mark();
    p.send(app::MSG_C2MS_WAR_BOSS_RUSH, mw::Msg_C2MS_WAR_BOSS_RUSH{3});
    p.barrier();
    EXPECT_EQ(p.since(mark),
              (Ids{app::MSG_MS2C_ROLE_UPDATA_BOSS, app::MSG_MS2C_WAR_RUSH_RESULT, app::MSG_MS2C_ROLE_UPDATA_EXP,
                   app::MSG_MS2C_ROLE_UPDATA_GOLD, app::MSG_MS2C_WAR_DATA_UPDATE, app::MSG_MS2C_WAR_UPDATE_HOOK_INFO}));
    const auto rush = p.reply<mw::MS2C_RushResult>(app::MSG_MS2C_WAR_RUSH_RESULT);
    EXPECT_EQ(rush.levelKey, 3);
    EXPECT_FALSE(rush.drops.empty());

    const int64_t silver = role(user).gold;
    mark = p.mark();
    p.send(app::MSG_C2MS_WAR_GET_REWARD, mw::Msg_C2MS_WAR_GET_REWARD{2});
    p.barrier();
    EXPECT_EQ(p.since(mark), (Ids{app::MSG_MS2C_WAR_REWARD, app::MSG_MS2C_ROLE_UPDATA_GOLD, app::MSG_MS2C_GET_NOTICE,
                                  app::MSG_MS2C_WAR_DATA_UPDATE, app::MSG_MS2C_WAR_UPDATE_HOOK_INFO}));
    EXPECT_EQ(p.reply<mw::MS2C_WarReward>(app::MSG_MS2C_WAR_REWARD).levelKey, 2);
    // The box's silver, for the items-obtained popup.
    const auto got = p.reply<mw::MS2C_GetNotice>(app::MSG_MS2C_GET_NOTICE);
    ASSERT_EQ(got.entries.size(), 1u);
    EXPECT_EQ(got.entries[0].type_, app::eDT_Gold);
    EXPECT_EQ(got.entries[0].num, 2 * devserver::kPassRewardSilver);
    EXPECT_EQ(role(user).gold, silver + 2 * devserver::kPassRewardSilver);
    EXPECT_TRUE(role(user).idle.rewards.empty());

    // Quick combat in yuanbao: 20, then 40 (20 × (n + 1)).
    for (int64_t n : {0, 1}) {
        SCOPED_TRACE(n);
        const int64_t yuanbao = role(user).yuanBao;
        mark = p.mark();
        p.send(app::MSG_C2MS_WAR_QUICK_COMBAT, mw::Msg_C2MS_WAR_QUICK_COMBAT{0});
        p.barrier();
        const Ids got = p.since(mark);
        ASSERT_GE(got.size(), 3u);
        EXPECT_EQ(
            (Ids{got[0], got[1], got[2]}),
            (Ids{app::MSG_MS2C_ROLE_UPDATA_YUANBAO, app::MSG_MS2C_ROLE_UPDATA_QUICK, app::MSG_MS2C_WAR_QUICK_RESULT}));
        EXPECT_EQ(role(user).yuanBao, yuanbao - devserver::quickCombatPrice(n));
        EXPECT_EQ(role(user).quickFightUsed, n + 1);
        const auto result = p.reply<mw::MS2C_IdleResult>(app::MSG_MS2C_WAR_QUICK_RESULT, size_t(n + 1));
        EXPECT_EQ(result.seconds, devserver::kQuickCombatSeconds);
        EXPECT_GT(result.fights, 0);
    }
    // With a token.
    edit(user, [](Role& r) { r.items[devserver::kQuickPlayToken] = 1; });
    mark = p.mark();
    p.send(app::MSG_C2MS_WAR_QUICK_COMBAT, mw::Msg_C2MS_WAR_QUICK_COMBAT{1});
    p.barrier();
    ASSERT_GE(p.since(mark).size(), 2u);
    EXPECT_EQ(p.since(mark)[0], app::MSG_MS2C_ITEMS_DEL);
    EXPECT_EQ(p.since(mark)[1], app::MSG_MS2C_WAR_QUICK_RESULT);
    EXPECT_FALSE(role(user).items.contains(devserver::kQuickPlayToken));
    EXPECT_EQ(role(user).quickFightUsed, 2);
    // The item list carries what is held.
    edit(user, [](Role& r) { r.items[devserver::kBossPlayToken] = 4; });
    p.send(app::MSG_C2MS_ITEMS_GET, mw::NoFields{});
    const auto items = p.reply<mw::MS2C_ItemsData>(app::MSG_MS2C_ITEMS_DATA);
    ASSERT_EQ(items.items.size(), 1u);
    EXPECT_EQ(items.items[0].id, devserver::kBossPlayToken);
    EXPECT_EQ(items.items[0].count, 4);
}

// Each refusal: MSG_MS2C_WAR_ERROR with its code and nothing else; the role unchanged.
TEST_F(Onhook, EachRefusalIsItsStageCodeAndChangesNothing) {
    struct Refusal {
        const char* name;
        std::function<void(Role&)> setup;
        engine::CSendMsg request;
        int code;
    };
    using testsupport::written;
    const std::vector<Refusal> refusals = {
        {"idle record of a level not open", {}, written(app::MSG_C2MS_WAR_GET_COMBAT_DATA, {3}), app::eIE_LevelError},
        {"idle record of a level without a row", [](Role& r) { r.idle.passed = 8; },
         written(app::MSG_C2MS_WAR_GET_COMBAT_DATA, {9}), app::eIE_LevelError},
        {"idle on a level not open", {}, written(app::MSG_C2MS_WAR_HOOK_BEGIN, {5, 0}), app::eIE_LevelError},
        {"boss of a level not open", {}, written(app::MSG_C2MS_WAR_BOSS_BEGIN, {3, 0}), app::eIE_LevelError},
        {"boss without a challenge or a token", [](Role& r) { r.bossChallengeUsed = 3; },
         written(app::MSG_C2MS_WAR_BOSS_BEGIN, {1, 0}), app::eIE_NotEnougthNum},
        {"sweep of a level not passed", [](Role& r) { r.idle.vip = 1; }, written(app::MSG_C2MS_WAR_BOSS_RUSH, {1}),
         app::eIE_CantGetPass},
        {"sweep below VIP 1", [](Role& r) { r.idle.passed = 2; }, written(app::MSG_C2MS_WAR_BOSS_RUSH, {1}),
         app::eIE_LevelError},
        {"sweep without a challenge or a token",
         [](Role& r) {
             r.idle.passed = 2, r.idle.vip = 1;
             r.bossChallengeUsed = 3;
         },
         written(app::MSG_C2MS_WAR_BOSS_RUSH, {1}), app::eIE_NotEnougthNum},
        {"award with no reward waiting", [](Role& r) { r.idle.passed = 2, r.idle.rewards = {1}; },
         written(app::MSG_C2MS_WAR_GET_REWARD, {2}), app::eIE_CantGetPass},
        {"quick combat with no purchase left", [](Role& r) { r.quickFightUsed = 3; },
         written(app::MSG_C2MS_WAR_QUICK_COMBAT, {0}), app::eIE_NotEnougthNum},
        {"quick combat without the yuanbao", [](Role& r) { r.yuanBao = 19; },
         written(app::MSG_C2MS_WAR_QUICK_COMBAT, {0}), app::eIE_NoEnoughtYB},
        {"quick combat without a token", {}, written(app::MSG_C2MS_WAR_QUICK_COMBAT, {1}), app::eIE_NoEnoughtItem},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        const std::string user = account(r.setup);
        Peer& p = online(user);
        p.barrier(); // the day's counts settle
        const Role before = role(user);
        const size_t mark = p.mark();
        p.send(r.request);
        p.barrier();
        EXPECT_EQ(p.since(mark),
                  (Ids{app::MSG_MS2C_WAR_ERROR, app::MSG_MS2C_WAR_DATA_UPDATE, app::MSG_MS2C_WAR_UPDATE_HOOK_INFO}));
        EXPECT_EQ(p.reply<mw::Msg_MS2C_WAR_ERROR>(app::MSG_MS2C_WAR_ERROR).result, r.code);
        const Role after = role(user);
        EXPECT_EQ(after.idle, before.idle);
        EXPECT_EQ(after.yuanBao, before.yuanBao);
        EXPECT_EQ(after.bossChallengeUsed, before.bossChallengeUsed);
        EXPECT_EQ(after.quickFightUsed, before.quickFightUsed);
    }
}

TEST_F(Onhook, MalformedRequestsChangeNothing) {
    const std::string user = account();
    Peer& p = online(user);
    p.barrier();
    const Role before = role(user);
    const size_t mark = p.mark();
    p.send(testsupport::written(app::MSG_C2MS_WAR_HOOK_BEGIN, {2}));
    p.send(testsupport::written(app::MSG_C2MS_WAR_QUICK_COMBAT, {"0"}));
    p.send(testsupport::written(app::MSG_C2MS_WAR_QUICK_COMBAT, {7}));
    p.send(testsupport::written(app::MSG_C2MS_WAR_GET_REWARD, {}));
    p.barrier();
    EXPECT_EQ(p.since(mark), (Ids{app::MSG_MS2C_WAR_DATA_UPDATE, app::MSG_MS2C_WAR_UPDATE_HOOK_INFO}));
    EXPECT_EQ(role(user).idle, before.idle);
    EXPECT_EQ(role(user).yuanBao, before.yuanBao);
}

TEST_F(Onhook, TheDaysCountsStartAgainAtTheServersMidnight) {
    const std::string user = account();
    Peer& p = online(user);
    p.barrier();
    edit(user, [](Role& r) { r.bossChallengeUsed = 3, r.quickFightUsed = 2; });
    clock = kNoon + 43200;
    const size_t mark = p.mark();
    p.barrier();
    EXPECT_EQ(p.since(mark), (Ids{app::MSG_MS2C_ROLE_UPDATA_BOSS, app::MSG_MS2C_ROLE_UPDATA_QUICK,
                                  app::MSG_MS2C_WAR_DATA_UPDATE, app::MSG_MS2C_WAR_UPDATE_HOOK_INFO}));
    EXPECT_EQ(role(user).bossChallengeUsed, 0);
    EXPECT_EQ(role(user).quickFightUsed, 0);
}

TEST_F(Onhook, TheStateFileKeepsTheIdleStateAcrossARestart) {
    const std::string file = tmp.file("state.json");
    stop();
    start(file);
    const std::string user = account();
    {
        Peer& p = online(user);
        p.send(app::MSG_C2MS_WAR_BOSS_BEGIN, mw::C2MS_WarBossBegin{1, 0});
        p.send(app::MSG_C2MS_WAR_HOOK_BEGIN, mw::Msg_C2MS_WAR_HOOK_BEGIN{2, 2});
        p.send(app::MSG_C2MS_WAR_GET_COMBAT_DATA, mw::IntRequest{2});
        p.barrier();
    }
    edit(user, [](Role& r) { r.items[devserver::kQuickPlayToken] = 3, r.idle.vip = 2; });
    const Role kept = role(user);
    ASSERT_EQ(kept.idle.passed, 1);
    ASSERT_EQ(kept.idle.fights, 1);
    stop();
    start(file);
    EXPECT_EQ(role(user).idle, kept.idle);
    EXPECT_EQ(role(user).bossChallengeUsed, 1);
    Peer& p = online(user);
    p.send(app::MSG_C2MS_GET_WAR_DATA, mw::NoFields{});
    const auto progress = p.reply<mw::MS2C_WarDataUpdate>(app::MSG_MS2C_WAR_DATA_UPDATE);
    EXPECT_EQ(progress.passedKey, 1);
    EXPECT_EQ(progress.rewardKeys, std::vector<int64_t>{1});
    const auto info = p.reply<mw::MS2C_HookInfo>(app::MSG_MS2C_WAR_UPDATE_HOOK_INFO);
    EXPECT_EQ(info.levelKey, 2);
    EXPECT_EQ(info.team, 2);
    EXPECT_EQ(info.fights, 1);
    p.send(app::MSG_C2MS_VIP_GET_INFO, mw::NoFields{});
    EXPECT_EQ(p.reply<mw::MS2C_VipInfo>(app::MSG_MS2C_VIP_INFO).level, 2);
}

// Away from the last logout: no result under 60 s, the time itself from 60 s, at most 12 h;
// the result comes before the end of the initial data.
TEST_F(Onhook, TheOfflineResultAtLoginFromSixtySecondsAwayCappedAtTwelveHours) {
    struct Away {
        int64_t seconds;
        std::optional<int64_t> covered;
    };
    for (const Away& a : {Away{59, std::nullopt}, Away{60, 60}, Away{3600, 3600}, Away{12 * 3600, 12 * 3600},
                          Away{12 * 3600 + 1, 12 * 3600}, Away{5 * 86400, 12 * 3600}}) {
        SCOPED_TRACE(a.seconds);
        const std::string user = account();
        online(user);
        const int64_t gold = role(user).gold;
        peers.clear(); // logout: the connection closes
        for (int i = 0; i < 400 && server->connectionCount(devserver::Side::Game) > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(server->connectionCount(devserver::Side::Game), 0u);
        clock += a.seconds;
        Peer& p = online(user);
        const Ids got = p.since(0);
        const auto offline = std::find(got.begin(), got.end(), app::MSG_MS2C_WAR_OFFLINE_RESULT);
        if (!a.covered) {
            EXPECT_EQ(offline, got.end());
            EXPECT_EQ(role(user).gold, gold);
            continue;
        }
        ASSERT_NE(offline, got.end());
        EXPECT_LT(offline - got.begin(), std::find(got.begin(), got.end(), app::MSG_MS2C_INIT_RETURN) - got.begin());
        const auto result = p.reply<mw::MS2C_IdleResult>(app::MSG_MS2C_WAR_OFFLINE_RESULT);
        EXPECT_EQ(result.seconds, *a.covered);
        const devserver::IdleGain gain = devserver::idleGain(role(user).idle, *a.covered);
        EXPECT_EQ(result.fights, gain.fights);
        EXPECT_EQ(role(user).gold, gold + gain.gold);
        // Equipment found is thrown away: none of it was added.
        for (const mw::IdleDrop& d : result.drops)
            EXPECT_EQ(d.addcount, d.droptype == app::eDT_Equip ? 0 : d.count);
        // A login right after finds no time away.
        peers.clear();
    }
}

TEST_F(Onhook, AwayPretendsTheTimeAtEveryLogin) {
    stop();
    start({}, 7200);
    const std::string user = account();
    Peer& p = online(user);
    EXPECT_EQ(p.reply<mw::MS2C_IdleResult>(app::MSG_MS2C_WAR_OFFLINE_RESULT).seconds, 7200);

    struct Line {
        std::vector<std::string> args;
        std::optional<int64_t> away;
        bool ok;
    };
    for (const Line& l :
         {Line{{"--serve", "--away", "90"}, 90, true}, Line{{"--serve"}, std::nullopt, true},
          Line{{"--serve", "--away"}, std::nullopt, false}, Line{{"--serve", "--away", "-5"}, std::nullopt, false},
          Line{{"--serve", "--away", "9x"}, std::nullopt, false}}) {
        std::string error;
        const auto line = devserver::parseCommandLine(l.args, error);
        EXPECT_EQ(line.has_value(), l.ok) << error;
        if (line) {
            EXPECT_EQ(line->away, l.away);
        }
    }
}

} // namespace
