// The roads where a battle start brings no battle, over real sockets on the manual clock from a
// game world with no battle yet: a start the server swallows is followed when the watchdog
// expires; a logout during a switch leaves no late step, no wait view and no touch hold, and the
// next entry starts clean, and so does a logout during a battle followed by a new login; a
// preload that never completes holds the battle back until the load limit and not after. (The
// refused starts: refused_start_roads_test.cpp.)
#include "BattlefieldFixture.h"

#include "app/commonLib/resLoadLogic.h"
#include "app/manager/ManagerBattleRes.h"
#include "app/public/msg_c2s.h"

using namespace battlefieldtest;
using B = app::model_battle;

namespace {

class FailureRoads : public BattlefieldTest {
public:
    void SetUp() override {
        BattlefieldTest::SetUp();
        ASSERT_TRUE(enterGameWorld());
        record("onhook", "execute_request_msg");
        record("battlefieldcut", "create");
        record("battlefield", "executebattle_fail");
    }
    // A duel with the account's first seeded friend, as the friends screen hands it in.
    void duelFirstFriend(app::BattleRequest& r) {
        const devserver::ModeHoldings lists = modes->listsOf(user());
        ASSERT_FALSE(lists.friends.empty());
        app::FRIENDSQC = lists.friends.front().name;
        r.battletype = B::CONST_BATTLE_TYPE_FRIEND;
        r.guid = lists.friends.front().guid;
        r.teamdex = team();
        r.isexecute = true;
    }
};

TEST_F(FailureRoads, ASwallowedStartIsFollowedWhenTheWatchdogExpires) {
    swallowBoss = true;
    app::BattleRequest r;
    r.battletype = B::CONST_BATTLE_TYPE_BOSS;
    r.levelkey = 1;
    r.isexecute = true;
    app::control_Battlefield().addRequestData(r);
    ASSERT_TRUE(runUntil([&] { return received("MSG_C2MS_WAR_BOSS_BEGIN").size() == 1; }));
    // The watchdog starts at the client's send; the server sees the request some frames later.
    const double sentAt = app::control_Battlefield().lastSendTime();
    advanceUntil([] { return false; }, 9.9 - (director()->getTime() - sentAt));
    EXPECT_EQ(countOf("onhook_execute_request_msg"), 0u) << "nothing before the 10 s";
    advanceUntil([&] { return countOf("onhook_execute_request_msg") == 1; }, 0.2 + kFrame);
    EXPECT_EQ(countOf("onhook_execute_request_msg"), 1u) << "the next request at the expiry";
    EXPECT_EQ(countOf("battlefieldcut_create"), 0u);
}

TEST_F(FailureRoads, ALogoutDuringASwitchLeavesNothingBehindAndTheNextEntryStartsClean) {
    app::BattleRequest r;
    ASSERT_NO_FATAL_FAILURE(duelFirstFriend(r));
    record("friendsfight", "initialize");
    app::control_Battlefield().addRequestData(r);
    ASSERT_TRUE(runUntil([&] { return countOf("battlefieldcut_create") == 1; }));
    advanceUntil([] { return false; }, 1.1); // left, wait view up
    const app::control_loadbattleres* wait = app::Control_BattlefieldCut().loadWait();
    ASSERT_NE(wait, nullptr);
    auto view = wait->loadView;

    app::dispatchGlobaleEvent("gameCtrl", "logout");
    EXPECT_EQ(app::Control_BattlefieldCut().LogicState, 0);
    EXPECT_EQ(app::Control_BattlefieldCut().loadWait(), nullptr);
    EXPECT_FALSE(view && view->getParent()) << "the wait view has gone";
    EXPECT_EQ(lockCount(), 0);
    EXPECT_FALSE(app::battleShowManager().target_);
    EXPECT_EQ(app::Data_Battle_Msg().count, 0) << "the next record goes into slot 1";
    EXPECT_FALSE(app::control_Battlefield().watchdogScheduled());
    advanceUntil([] { return false; }, app::kLoadTimeoutSeconds + 2);
    EXPECT_EQ(countOf("friendsfight_initialize"), 0u) << "no late step of the ended switch";
    EXPECT_EQ(countOf("onhook_execute_request_msg"), 0u) << "no watchdog after the logout";

    // The next entry: a new view, one set of listeners. No first idle record came (the server
    // leaves idle requests unanswered): the idle battle asks for one at once, and the request
    // handed in then waits for the watchdog.
    app::dispatchGlobaleEvent("battlefield", "initialize");
    ASSERT_TRUE(app::battleShowManager().target_);
    EXPECT_EQ(countOf("onhook_execute_request_msg"), 1u);
    EXPECT_EQ(app::control_Battlefield().operateListen, 1);
    EXPECT_FALSE(app::control_Battlefield().NextExecuteData);
    app::control_Battlefield().addRequestData(r);
    ASSERT_TRUE(runUntil([&] { return countOf("battlefieldcut_create") == 2; }));
    EXPECT_EQ(received("MSG_C2MS_FRIEND_COMBAT").size(), 2u);
    ASSERT_TRUE(advanceUntil([&] { return countOf("friendsfight_initialize") == 1; }, app::kLoadTimeoutSeconds + 2));
    advanceUntil([] { return false; }, 1.0);
    EXPECT_EQ(countOf("friendsfight_initialize"), 1u);
    EXPECT_EQ(app::Data_Battle().BattleType, B::CONST_BATTLE_TYPE_FRIEND);
    EXPECT_EQ(app::Data_Battle_Msg().currentEcecuteIndex, 1);
}

// The preload is started by hand and its loader job dropped in the same call, before any texture
// can come back: it never completes, whatever the loader's thread does.
TEST_F(FailureRoads, APreloadThatNeverCompletesStartsTheBattleAtTheLoadLimit) {
    app::BattleRequest r;
    ASSERT_NO_FATAL_FAILURE(duelFirstFriend(r));
    record("friendsfight", "initialize");
    app::control_Battlefield().addRequestData(r);
    ASSERT_TRUE(runUntil([&] { return countOf("battlefieldcut_create") == 1; }));
    ASSERT_TRUE(advanceUntil([] { return app::Control_BattlefieldCut().loadWait() != nullptr; }, 1.1));
    ASSERT_FALSE(app::ManagerBattleRes().isLoading()) << "the load waits its 0.3 s";

    app::dispatchGlobaleEvent("loadbattleres", "loadbattleres_start");
    ASSERT_TRUE(app::ManagerBattleRes().isLoading()) << "textures to load";
    app::resetResLoad();
    const double begun = director()->getTime();
    EXPECT_GT(lockCount(), 0);

    advanceUntil([] { return false; }, app::kLoadTimeoutSeconds - 2 * kFrame);
    EXPECT_EQ(countOf("friendsfight_initialize"), 0u) << "not before the load limit";
    EXPECT_EQ(app::Control_BattlefieldCut().LogicState, 1);
    EXPECT_NE(app::Control_BattlefieldCut().loadWait(), nullptr);
    EXPECT_GT(lockCount(), 0) << "touches held while loading";

    ASSERT_TRUE(advanceUntil([&] { return countOf("friendsfight_initialize") == 1; }, 4 * kFrame));
    const Timed* started = first("friendsfight_initialize");
    EXPECT_NEAR(started->at - begun, app::kLoadTimeoutSeconds, 2 * kFrame);
    EXPECT_EQ(app::Control_BattlefieldCut().LogicState, 0);
    EXPECT_EQ(app::Control_BattlefieldCut().loadWait(), nullptr);
    EXPECT_FALSE(app::ManagerBattleRes().isLoading());
    EXPECT_EQ(lockCount(), 0) << "the hold given back";

    // A completion arriving now changes nothing: no second start, the hold not given back twice.
    app::dispatchGlobaleEvent("loadbattleres", "loadbattleres_finish");
    advanceUntil([] { return false; }, 1.0);
    EXPECT_EQ(countOf("friendsfight_initialize"), 1u);
    EXPECT_EQ(lockCount(), 0);
    EXPECT_EQ(app::Data_Battle().BattleType, B::CONST_BATTLE_TYPE_FRIEND);
}

TEST_F(FailureRoads, ALogoutDuringABattleLeavesNothingBehindAndTheNextEntryStartsClean) {
    app::BattleRequest r;
    ASSERT_NO_FATAL_FAILURE(duelFirstFriend(r));
    record("friendsfight", "initialize");
    record("battlefield", "create_result");
    app::control_Battlefield().addRequestData(r);
    ASSERT_TRUE(runUntil([&] { return countOf("battlefieldcut_create") == 1; }));
    ASSERT_TRUE(advanceUntil([&] { return countOf("friendsfight_initialize") == 1; }, app::kLoadTimeoutSeconds + 2));
    // Into the bouts: past the entrance, the fight not over.
    ASSERT_TRUE(advanceUntil(
        [] { return app::control_Combat().getState() == app::control_combat::CONST_STATE_ATTACK_RUN; }, 10.0));
    ASSERT_EQ(countOf("battlefield_create_result"), 0u);
    auto oldView = app::battleShowManager().target_;
    ASSERT_TRUE(oldView);

    app::dispatchGlobaleEvent("gameCtrl", "logout");
    EXPECT_EQ(app::Control_BattlefieldCut().LogicState, 0);
    EXPECT_EQ(lockCount(), 0);
    EXPECT_FALSE(app::battleShowManager().target_);
    EXPECT_EQ(app::Data_Battle_Msg().count, 0) << "the next record goes into slot 1";
    EXPECT_FALSE(app::control_Battlefield().watchdogScheduled());
    advanceUntil([] { return false; }, 30.0);
    EXPECT_EQ(countOf("battlefield_create_result"), 0u) << "no late step of the left battle";
    EXPECT_EQ(countOf("onhook_execute_request_msg"), 0u) << "no watchdog after the logout";

    // A new login into the game world: a new view, one set of listeners.
    ASSERT_TRUE(connectAndLoad());
    ASSERT_TRUE(runUntil([] { return app::GlobalDataUpdate().isTicking(); }));
    app::GlobalDataUpdate().CloseGameTimer(app::CONST_UPDATA_TYPE_HEARTBEAT);
    if (!dynamic_cast<app::GameWorldScene*>(app::APP->getCurScene()))
        app::APP->toScene(app::SCENE_ID_GAMEWORLD);
    ASSERT_TRUE(advanceUntil([] { return app::battleShowManager().target_ != nullptr; }, 3.0));
    EXPECT_NE(app::battleShowManager().target_, oldView) << "a new battle view";
    // No first idle record came (the server leaves idle requests unanswered): the idle battle
    // asks for one at once, and the request handed in then waits for the watchdog.
    EXPECT_EQ(countOf("onhook_execute_request_msg"), 1u);
    EXPECT_EQ(app::control_Battlefield().operateListen, 1);
    app::control_Battlefield().addRequestData(r);
    ASSERT_TRUE(runUntil([&] { return countOf("battlefieldcut_create") == 2; }));
    EXPECT_EQ(received("MSG_C2MS_FRIEND_COMBAT").size(), 2u);
    ASSERT_TRUE(advanceUntil([&] { return countOf("friendsfight_initialize") == 2; }, app::kLoadTimeoutSeconds + 3));
    EXPECT_EQ(app::Data_Battle_Msg().currentEcecuteIndex, 1);
    ASSERT_TRUE(advanceUntil([&] { return countOf("battlefield_create_result") >= 1; }, 600));
    advanceUntil([] { return false; }, 1.0);
    EXPECT_EQ(countOf("friendsfight_initialize"), 2u);
    EXPECT_EQ(countOf("battlefield_create_result"), 1u) << "one replay, one fight over";
}

} // namespace
