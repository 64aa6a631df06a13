// The idle battle on the road, over real sockets on the manual clock, with the development
// server's idle routes answering: the first idle record plays without a request and freezes
// unseen at its drawn action until the player watches; the loop asks for the next record only
// after the result's countdown; a boss record takes over and hands back; ten idle-only minutes
// keep requests and battles in step; the hidden pause by case; a login without a first idle
// record; a logout in an idle battle and a new login.
#include "BattlefieldFixture.h"

#include "app/commonLib/GlobalTouchControl.h"
#include "app/components/component_layerManager.h"
#include "app/config/ErrorDescribe.h"
#include "app/public/VipConfig.h"
#include "app/public/WarCfg.h"
#include "app/public/msg_c2s.h"
#include "app/views/battlefield/control_OnhookSystem.h"
#include "engine/ui/Text.h"
#include "support/ToastWatch.h"

#include <thread>

using namespace battlefieldtest;

namespace {

using C = app::control_combat;

class OnhookRoad : public BattlefieldTest {
protected:
    bool withIdleRoutes() const override { return true; }

    // The draw answers `values` in turn (then the lowest value) and notes each range it was asked.
    void injectDraw(std::vector<int64_t> values) {
        app::Control_Onhook().setPauseDraw([this, values, i = size_t(0)](int64_t lo, int64_t hi) mutable {
            ranges.push_back({lo, hi});
            return i < values.size() ? values[i++] : lo;
        });
    }
    bool paused() const {
        const C& c = app::control_Combat();
        return c.IsPause && c.getState() == C::CONST_STATE_ATTACK_RUN;
    }
    void recordFlow() {
        for (const char* e : {"create", "execute_request_msg"})
            record("onhook", e);
        record("battlefield", "create_result");
        record("battlefield", "exit");
        record("battlefieldcut", "create");
        record("challengeboss", "initialize");
        record("newbieguide", "reaction");
    }
    // The replay is playing a record other than `old` (and has left its INVI).
    bool playingAnother(const app::BattleRecordPtr& old) const {
        const C& c = app::control_Combat();
        return c.executeData && c.executeData != old && c.getState() != "none";
    }

    std::vector<std::pair<int64_t, int64_t>> ranges;
};

// Login → game world: the held first record starts hidden, stops after action 3 of bout 2, stays
// there for 120 s with nothing requested; a watch lets it play on; the next request goes out with
// the idle key only when the result's countdown has run, and its record plays.
TEST_F(OnhookRoad, FirstRecordPausesUnseenAndTheLoopGoesOnWhenWatched) {
    ASSERT_TRUE(app::isOnhookLoaded());
    injectDraw({1, 2, 3});
    recordFlow();
    ASSERT_TRUE(enterGameWorld());
    ASSERT_TRUE(play([&] { return paused(); }, 120));
    EXPECT_EQ(idleSent(), 1u) << "the first record came with the login's request";
    EXPECT_FALSE(app::battleShowManager().isShow());
    const app::BattleRecordPtr firstRecord = app::control_Combat().executeData;
    ASSERT_TRUE(firstRecord);
    EXPECT_EQ(firstRecord, app::Data_Battle_Onhook().currentOnhookFightData);
    EXPECT_EQ(app::Data_Battle().BattleType, app::model_battle::CONST_BATTLE_TYPE_ONHOOK);
    EXPECT_EQ(app::Control_Onhook().OnhookLogicState, 1);
    // The three draws: an inning of the record, a bout of inning 1, an action of bout 2.
    app::unitInningsData* in1 = firstRecord->inning(1);
    ASSERT_TRUE(in1 && in1->boutData.size() >= 2);
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0], (std::pair<int64_t, int64_t>{1, firstRecord->fightData.InningsCount}));
    EXPECT_EQ(ranges[1], (std::pair<int64_t, int64_t>{1, in1->boutCount}));
    EXPECT_EQ(ranges[2], (std::pair<int64_t, int64_t>{1, in1->boutData[1].actionCount}));
    EXPECT_EQ(app::control_Combat().CurrentBout, 2);
    EXPECT_EQ(app::control_Combat().CurrentBoutAction, 3);

    const double frozenAt = director()->getTime();
    play([] { return false; }, 120);
    EXPECT_TRUE(paused());
    EXPECT_EQ(app::control_Combat().CurrentBoutAction, 3);
    EXPECT_EQ(idleSent(), 1u) << "nothing is asked while the record waits unseen";
    EXPECT_EQ(countOf("battlefield_create_result"), 0u);

    touch();
    EXPECT_TRUE(app::battleShowManager().isShow());
    EXPECT_EQ(app::control_Combat().PauseInfo_Inning, -1);
    ASSERT_TRUE(play([&] { return countOf("battlefield_create_result") == 1; }, 300));
    const double over = first("battlefield_create_result")->at;
    EXPECT_GT(over, frozenAt + 120);
    // Six steps of the countdown (5 down to 0), then the request: not before.
    ASSERT_TRUE(play([&] { return idleSent() == 2; }, 10));
    const Timed* asked = first("onhook_execute_request_msg");
    ASSERT_TRUE(asked);
    EXPECT_GE(asked->at, over + 5.0);
    const auto sent = received("MSG_C2MS_WAR_GET_COMBAT_DATA");
    ASSERT_EQ(sent.back().fields.size(), 1u);
    EXPECT_EQ(sent.back().fields[0].integer, app::Data_Battle_Onhook().LevelData->Key);
    ASSERT_TRUE(play([&] { return playingAnother(firstRecord); }, 30));
    EXPECT_EQ(countOf("onhook_create"), 2u);
    // Started while shown: no pause point for it.
    EXPECT_EQ(app::control_Combat().PauseInfo_Inning, -1);
    EXPECT_EQ(ranges.size(), 3u);
}

// A boss request made while a later idle battle is in INVI and walking in (the scheduler closed
// since the idle request) goes out at that battle's pre-battle phase, not before; the boss record stops the
// idle battle at once with a one-step result, the old battle is left 1 s later, the boss battle
// starts after the load and walks in 1 s after its start; the award popup only for a won fight;
// the next idle request only after the boss result's countdown.
TEST_F(OnhookRoad, BossTakesOverALaterIdleBattleAndHandsBack) {
    recordFlow();
    ASSERT_TRUE(enterGameWorld());
    touch(); // watched: the first record plays through
    // The view closed again: the next record pauses after its last action, so that it still
    // plays when the boss record comes, however long the server takes.
    app::dispatchGlobaleEvent("onhook", "closeonhook");
    app::Control_Onhook().setPauseDraw([](int64_t, int64_t hi) { return hi; });
    ASSERT_TRUE(play([&] { return countOf("onhook_create") == 2; }, 300));
    ASSERT_EQ(app::control_Combat().getState(), C::CONST_STATE_INVI);
    EXPECT_EQ(app::control_Battlefield().operateListen, 1);
    app::BattleRequest boss;
    boss.des = "BOSS挑战";
    boss.battletype = app::model_battle::CONST_BATTLE_TYPE_BOSS;
    boss.isexecute = true;
    boss.levelkey = 1;
    // Counted before the request: the server's answer may be played within the frame in which
    // the test first sees the request at the server.
    const size_t results = countOf("battlefield_create_result");
    app::control_Battlefield().addRequestData(boss);
    EXPECT_TRUE(received("MSG_C2MS_WAR_BOSS_BEGIN").empty());
    std::string stateAtSend;
    ASSERT_TRUE(play([&] { return !received("MSG_C2MS_WAR_BOSS_BEGIN").empty(); }, 10,
                     [&] {
                         if (stateAtSend.empty() && app::control_Battlefield().NextExecuteData == std::nullopt)
                             stateAtSend = app::control_Combat().getState();
                     }));
    EXPECT_NE(stateAtSend, C::CONST_STATE_INVI);
    EXPECT_NE(stateAtSend, C::CONST_STATE_ENTRANCE);

    ASSERT_TRUE(play([&] { return countOf("battlefieldcut_create") == 2; }, 30));
    const double arrived = director()->getTime();
    // The idle battle ends at once: its result within the arrival's own step, counting one step.
    EXPECT_EQ(countOf("battlefield_create_result"), results + 1);
    EXPECT_EQ(app::Control_Onhook().OnhookLogicState, 2);
    const app::BattleRecordPtr idle = app::Data_Battle_Onhook().currentOnhookFightData;
    ASSERT_TRUE(idle);
    EXPECT_FALSE(idle->ResultData.countdown.has_value());
    EXPECT_EQ(idle->ResultData.nextprompt, std::optional<std::string>(""));

    double entrance = 0;
    ASSERT_TRUE(play([&] { return entrance > 0; }, 30,
                     [&] {
                         if (entrance == 0 && countOf("challengeboss_initialize") == 1 &&
                             app::control_Combat().getState() == C::CONST_STATE_ENTRANCE)
                             entrance = director()->getTime();
                     }));
    const Timed* exit = nullptr;
    for (const Timed& t : timed)
        if (t.name == "battlefield_exit" && t.at >= arrived)
            exit = exit ? exit : &t;
    ASSERT_TRUE(exit);
    EXPECT_NEAR(exit->at - arrived, 1.0, kFrame + 1e-6);
    const Timed* bossStart = first("challengeboss_initialize");
    ASSERT_TRUE(bossStart);
    EXPECT_GE(bossStart->at - arrived, 1.3 - kFrame);
    EXPECT_NEAR(entrance - bossStart->at, 1.0, kFrame + 1e-6);
    EXPECT_EQ(app::Data_Battle().BattleType, app::model_battle::CONST_BATTLE_TYPE_BOSS);

    const app::BattleRecordPtr bossRecord = app::control_Combat().executeData;
    ASSERT_TRUE(bossRecord);
    const size_t idleBefore = idleSent();
    ASSERT_TRUE(play([&] { return countOf("battlefield_create_result") == results + 2; }, 300));
    const double bossOver = director()->getTime();
    EXPECT_EQ(awards().size(), bossRecord->battleResult != 0 ? 1u : 0u);
    ASSERT_TRUE(play([&] { return idleSent() == idleBefore + 1; }, 20));
    EXPECT_GE(director()->getTime() - bossOver, 1.0) << "the idle request waits for the boss countdown";
    ASSERT_TRUE(play([&] { return playingAnother(bossRecord); }, 30));
    EXPECT_EQ(app::Data_Battle().BattleType, app::model_battle::CONST_BATTLE_TYPE_ONHOOK);
    EXPECT_EQ(app::Control_Onhook().OnhookLogicState, 1);
}

// Ten minutes of idle battles only, watched: every request brings one battle, no switch begins
// while another runs, and no touch lock is left.
TEST_F(OnhookRoad, TenIdleMinutesKeepRequestsAndBattlesInStep) {
    recordFlow();
    ASSERT_TRUE(enterGameWorld());
    touch();
    int switching = 0, overlaps = 0;
    listeners.push_back(app::createGlobalEventListener("battlefieldcut", "create", [&](engine::EventCustom&) {
        overlaps += switching;
        switching = 1;
    }));
    listeners.push_back(
        app::createGlobalEventListener("onhook", "create", [&](engine::EventCustom&) { switching = 0; }));
    play([] { return false; }, 600);
    // Stop where a record plays past its entrance: its request answered, the next not yet sent.
    ASSERT_TRUE(play(
        [&] {
            return app::Control_BattlefieldCut().LogicState == 0 &&
                   app::control_Combat().getState().find("ROUND") != std::string::npos;
        },
        120));
    EXPECT_GE(countOf("onhook_create"), 5u);
    EXPECT_EQ(idleSent(), countOf("onhook_create")) << "the first record came with the login's request";
    EXPECT_EQ(countOf("battlefieldcut_create") + 1, countOf("onhook_create"));
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(app::GLOBAL_TOUCH_CONTROL().foreverControlCount, 0);
}

// The hidden pause by case.
TEST_F(OnhookRoad, HiddenPauseByCase) {
    recordFlow();
    ASSERT_TRUE(enterGameWorld());
    // A record started while shown plays to its end even when the view is closed meanwhile; the
    // next one (started hidden) pauses.
    touch();
    ASSERT_TRUE(play([&] { return countOf("onhook_create") == 2; }, 300));
    injectDraw({1, 1, 1});
    app::dispatchGlobaleEvent("onhook", "closeonhook");
    EXPECT_FALSE(app::battleShowManager().isShow());
    EXPECT_FALSE(app::Control_Onhook().UI_Bottom && app::Control_Onhook().UI_Bottom->view()->isVisible());
    const app::BattleRecordPtr shown = app::control_Combat().executeData;
    ASSERT_TRUE(play([&] { return playingAnother(shown) || paused(); }, 300));
    EXPECT_NE(app::control_Combat().executeData, shown) << "the record started while shown did not stop";
    ASSERT_TRUE(play([&] { return paused(); }, 60));
    EXPECT_EQ(app::control_Combat().CurrentBout, 1);
    EXPECT_EQ(app::control_Combat().CurrentBoutAction, 1);

    // "zhanyi_touched" in state 2 fires only the guide reaction: the point stays, the bar too.
    const C& c = app::control_Combat();
    for (int state : {0, 2}) {
        SCOPED_TRACE(state);
        app::Control_Onhook().PauseOnhookExecute(state);
        const size_t reactions = countOf("newbieguide_reaction");
        touch();
        EXPECT_EQ(countOf("newbieguide_reaction"), reactions + 1);
        EXPECT_EQ(c.PauseInfo_Inning, 1);
        EXPECT_EQ(c.PauseInfo_Act, 1);
        const Timed* r = nullptr;
        for (const Timed& t : timed)
            if (t.name == "newbieguide_reaction")
                r = &t;
        ASSERT_TRUE(r);
        EXPECT_EQ(r->payload.get(1).asText(""), "战斗");
        EXPECT_EQ(r->payload.get(2).asText(""), "show");
    }
}

// No first idle record at login: the game world's "create" starts nothing and asks at once; the
// record that answers plays.
TEST_F(OnhookRoad, WithoutAFirstRecordTheIdleBattleAsksAtOnce) {
    swallowIdle = 1;
    recordFlow();
    ASSERT_TRUE(enterGameWorld());
    ASSERT_TRUE(play([&] { return idleSent() == 2; }, 5));
    EXPECT_TRUE(app::Data_Battle_Msg().LoadInviData == nullptr);
    ASSERT_TRUE(play([&] { return countOf("onhook_create") == 2; }, 30));
    ASSERT_TRUE(play([&] { return app::control_Combat().executeData != nullptr; }, 5));
    EXPECT_EQ(app::Data_Battle().BattleType, app::model_battle::CONST_BATTLE_TYPE_ONHOOK);
    EXPECT_EQ(app::Control_Onhook().OnhookLogicState, 1);
    EXPECT_EQ(countOf("battlefieldcut_create"), 1u);
}

// A logout in an idle battle forgets the controller's bar and state, and nothing of the old
// battle runs afterwards; a new login starts the idle battle afresh.
TEST_F(OnhookRoad, LogoutInAnIdleBattleThenANewLogin) {
    recordFlow();
    ASSERT_TRUE(enterGameWorld());
    ASSERT_TRUE(play([&] { return app::control_Combat().getState() == C::CONST_STATE_INVI; }, 5));
    app::dispatchGlobaleEvent("gameCtrl", "logout");
    EXPECT_EQ(app::Control_Onhook().OnhookLogicState, 0);
    EXPECT_EQ(app::Control_Onhook().OnhookLevelState, -1);
    EXPECT_FALSE(app::Control_Onhook().UI_Bottom);
    EXPECT_TRUE(app::Control_Onhook().ShowLevelList.empty());
    EXPECT_EQ(app::Data_Battle().BattleType, 0);
    play([] { return false; }, 3);
    EXPECT_EQ(app::control_Combat().getState(), "none") << "the delayed entrance of the old battle ran";

    const size_t creates = countOf("onhook_create");
    app::APP->toScene(app::SCENE_ID_LOGIN);
    ASSERT_TRUE(runUntil([&] { return !dynamic_cast<app::GameWorldScene*>(app::APP->getCurScene()); }));
    ASSERT_TRUE(loginIntoGameWorld());
    ASSERT_TRUE(play([&] { return countOf("onhook_create") > creates; }, 10));
    ASSERT_TRUE(play([&] { return app::control_Combat().getState() != "none"; }, 30));
    EXPECT_EQ(app::Control_Onhook().OnhookLogicState, 1);
    EXPECT_EQ(app::Data_Battle().BattleType, app::model_battle::CONST_BATTLE_TYPE_ONHOOK);
    if (app::Control_Onhook().UI_Bottom) {
        // One card per open level.
        size_t open = 0;
        for (const auto& [key, row] : app::WarConfig())
            open += key >= 1 && key <= app::Data_Battle_Onhook().Open_Level;
        EXPECT_EQ(app::Control_Onhook().ShowLevelList.size(), open);
    }
}

// The development server refuses the idle battle's own requests with their stage codes: each
// refusal shows its text as a toast and leaves the idle battle as it was.
TEST_F(OnhookRoad, EachRefusalOfTheIdleRequestsIsAToastAndTheIdleBattleGoesOn) {
    recordFlow();
    ASSERT_TRUE(enterGameWorld());
    // The role has no yuanbao and no tokens.
    devserver::Role role = loginGame->accounts().find(user())->role;
    role.yuanBao = 0;
    ASSERT_TRUE(loginGame->accounts().setRole(user(), role));
    touch();
    ASSERT_TRUE(play([&] { return app::control_Combat().getState().find("ROUND") != std::string::npos; }, 60));
    struct Case {
        const char* event;
        int64_t value;
        int code;
    };
    const Case cases[] = {
        {"getaward", 1, app::eIE_CantGetPass},          // no pass reward waits on level 1
        {"msg_quickcombat", 1, app::eIE_NoEnoughtItem}, // no quick-combat token
        {"msg_quickcombat", 0, app::eIE_NoEnoughtYB},   // a purchase left, no yuanbao for it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " " + std::to_string(c.value));
        const app::BattleRecordPtr playing = app::control_Combat().executeData;
        const size_t sent = idleSent(), switches = countOf("battlefieldcut_create");
        const testsupport::ToastWatch refused(layers() ? layers()->getLayer(app::LAYER_ID_NOTICE) : nullptr);
        app::dispatchGlobaleEvent("onhook", c.event, app::Value::list({app::Value(c.value)}));
        ASSERT_TRUE(runUntil([&] { return refused.shown(); }));
        EXPECT_EQ(refused.text(), app::getErrorDescribe(app::ResultCode(c.code)));
        play([] { return false; }, 1.5);
        EXPECT_EQ(app::control_Combat().executeData, playing);
        EXPECT_EQ(app::Control_Onhook().OnhookLogicState, 1);
        EXPECT_EQ(app::Data_Battle().BattleType, app::model_battle::CONST_BATTLE_TYPE_ONHOOK);
        EXPECT_EQ(idleSent(), sent);
        EXPECT_EQ(countOf("battlefieldcut_create"), switches);
    }
}

} // namespace
