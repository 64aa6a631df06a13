// The reconnect road against the development server on the manual clock: the connection lost in
// the game world, the prompt on the reconnect layer, failed and refused dials, tap to retry, the
// heartbeat stopped and restarted, the battlefield paused and resumed, the counted touch lock
// given back by each failed attempt and released at the success; a login the game server turns down during a reconnect,
// which goes back to the login scene; a later attempt's prompt that an earlier failure's timers leave alone; and a
// reconnect that ends in role creation, after which the next loss reconnects again.
#include "app/components/component_layerManager.h"
#include "app/config/ErrorDescribe.h"
#include "app/models/player/model_user.h"
#include "app/net/LoginMsgs.h"
#include "app/net/MsgArchive.h"
#include "app/net/RoleMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/views/UI_Manager.h"
#include "app/views/VersionCheckScene.h"
#include "app/views/prompt/promptevent_logic_ResumeConnect.h"
#include "engine/core/TouchTesting.h"
#include "engine/ui/Text.h"
#include "support/LoginFixture.h"

using namespace logintest;
using app::promptevent_logic_ResumeConnect;

namespace {

constexpr double kFrame = 1.0 / 30;

class Reconnect : public LoginTest {
public:
    void SetUp() override {
        LoginTest::SetUp();
        for (const char* e : {"pause", "recover"})
            listen("battlefield", e);
        listen("resumeconnect", "create");
        listen("gameCtrl", "logout");
    }

    // Logs an account with a role in, loads, and enters the game world (its fade over); the time
    // the game timer started.
    double inGameWorld(bool answerHeartbeats) {
        useAccountWithRole();
        loginGame->setAnswerHeartbeats(answerHeartbeats);
        recordScenes();
        EXPECT_TRUE(connectAndLoad());
        EXPECT_EQ(scenes, std::vector<std::string>{app::SCENE_ID_GAMEWORLD_RES_LOADING});
        EXPECT_TRUE(runUntil([] { return app::GlobalDataUpdate().isTicking(); }));
        const double t0 = director()->getTime();
        app::APP->toScene(app::SCENE_ID_GAMEWORLD);
        director()->advance(2.0 + kFrame);
        EXPECT_EQ(runningScene(), "GameWorldScene");
        EXPECT_EQ(lockCount(), 0);
        return t0;
    }
    void advanceTo(double t) {
        const double left = t - director()->getTime();
        if (left > 0)
            director()->advance(left);
    }
    // Takes the heartbeats the server has had so far; how many.
    size_t takeHeartbeats() {
        size_t n = 0;
        while (server.waitForRequest("MSG_C2MS_HEARTBEAT", 50ms))
            ++n;
        return n;
    }
    size_t reconnectPrompts() const {
        auto* layers = app::APP->getCurScene()->getComponentAs<app::component_layerManager>("layerManager");
        size_t n = 0;
        for (auto& c : layers->getLayer(app::LAYER_ID_RESUME_CONNECT)->getChildren())
            n += c->getName() == "UI_Prompt_Wait_0";
        return n;
    }
    static promptevent_logic_ResumeConnect& logic() { return app::ResumeConnectLogic(); }
    static bool showsError() {
        auto* p = logic().prompt();
        return p && p->errorStateNode()->isVisible() && !p->loadStateNode()->isVisible() &&
               p->nodes().errorText->getString() == app::kResumeConnectFailText;
    }
    // Runs frames until the attempt under way has failed.
    bool untilFailed() {
        return runUntil([] { return showsError(); });
    }
};

} // namespace

TEST_F(Reconnect, LostInTheGameWorldTwoRefusedDialsThenBackInTheGame) {
    const double t0 = inGameWorld(false);
    // The dials of the first attempt find no listener.
    ASSERT_TRUE(server.refuseConnections(Side::Game, true));

    advanceTo(t0 + 60 - kFrame);
    EXPECT_EQ(takeHeartbeats(), 2u); // at 20 and 40 s, unanswered
    EXPECT_EQ(reconnectPrompts(), 0u);
    advanceTo(t0 + 60 + kFrame); // the second unanswered one hands the connection over
    ASSERT_EQ(heardCount("resumeconnect_create"), 1u);
    EXPECT_EQ(reconnectPrompts(), 1u);
    EXPECT_EQ(heardCount("battlefield_pause"), 1u);
    // A second notice while the prompt opens opens nothing more.
    app::dispatchGlobaleEvent("resumeconnect", "create");
    EXPECT_EQ(reconnectPrompts(), 1u);
    EXPECT_EQ(heardCount("resumeconnect_create"), 2u);

    // Attempt 1: started by the end of the opening; the dial is refused at once.
    ASSERT_TRUE(untilFailed());
    EXPECT_TRUE(app::Data_Login().ResumeConnect);
    EXPECT_EQ(logic().RunState, 1);
    EXPECT_EQ(lockCount(), 0) << "the failed attempt gave its hold back at once";
    engine::injectTouch({640, 360}); // within the first second: nothing
    director()->advance(promptevent_logic_ResumeConnect::RETRY_DELAY);
    EXPECT_EQ(logic().RunState, 0);

    // Attempt 2: the server takes the connection and closes it at once; the second disconnect
    // notice opens no second prompt, and the attempt ends by its 10 s timer.
    ASSERT_TRUE(server.refuseConnections(Side::Game, false));
    server.refuseNextConnections(Side::Game, 1);
    engine::injectTouch({100, 100});
    EXPECT_EQ(logic().RunState, 1);
    EXPECT_EQ(lockCount(), 1) << "the attempt's dial holds the lock";
    EXPECT_TRUE(logic().prompt()->loadStateNode()->isVisible());
    const double dial2 = director()->getTime();
    ASSERT_TRUE(runUntil([&] { return server.waitForRequest("MSG_C2MS_LOGIN_ValidateInfo", 1ms).has_value(); }));
    ASSERT_TRUE(runUntil([] { return app::gameTcp().ConnectState == 0 && !app::gameTcp().isConnected; }));
    EXPECT_FALSE(showsError());
    advanceTo(dial2 + promptevent_logic_ResumeConnect::FAIL_TIMEOUT + kFrame);
    EXPECT_TRUE(showsError());
    EXPECT_EQ(lockCount(), 0) << "the timed-out attempt gave its hold back";
    EXPECT_EQ(reconnectPrompts(), 1u);
    EXPECT_EQ(heardCount("resumeconnect_create"), 2u) << "the hang-up while reconnecting starts nothing";

    // Hidden after 1 + 3 s, the prompt still takes the tap that starts attempt 3, which succeeds.
    director()->advance(4.0 + kFrame);
    EXPECT_FALSE(logic().prompt()->isPromptVisible());
    EXPECT_EQ(takeHeartbeats(), 0u) << "no heartbeat while it waits";
    EXPECT_EQ(lockCount(), 0);
    engine::injectTouch({1200, 700});
    EXPECT_TRUE(logic().prompt()->isPromptVisible());
    ASSERT_TRUE(runUntil([] { return logic().prompt() == nullptr; }));

    EXPECT_EQ(logic().RunState, 2);
    EXPECT_FALSE(app::Data_Login().ResumeConnect);
    EXPECT_EQ(reconnectPrompts(), 0u);
    EXPECT_EQ(heardCount("battlefield_pause"), 1u);
    EXPECT_EQ(heardCount("battlefield_recover"), 1u);
    EXPECT_EQ(lockCount(), 0);
    director()->advance(kFrame); // the timed lock of 0 s ends with the frame
    EXPECT_FALSE(app::GLOBAL_TOUCH_CONTROL().isControl());
    EXPECT_EQ(runningScene(), "GameWorldScene");
    EXPECT_EQ(server.connectionCount(Side::Game), 1u);

    // The heartbeat is back: the next one 20 ticks on, the count of unanswered ones at 0.
    ASSERT_EQ(app::GlobalDataUpdate().countdowns().count(app::CONST_UPDATA_TYPE_HEARTBEAT), 1u);
    EXPECT_EQ(app::HeartBeatLogic, 0);
    loginGame->setAnswerHeartbeats(true);
    const double back = director()->getTime();
    advanceTo(back + 19);
    EXPECT_EQ(takeHeartbeats(), 0u);
    advanceTo(back + 20 + kFrame);
    EXPECT_EQ(takeHeartbeats(), 1u);
}

TEST_F(Reconnect, ASilentServerFailsByTheTimerTheRedialClosesTheOldLinkAndLateRoleDataStillEndsIt) {
    const double t0 = inGameWorld(true);
    advanceTo(t0 + 25);
    EXPECT_EQ(takeHeartbeats(), 1u); // answered
    server.setSilent(true);          // from now on it takes the dials and answers no login
    server.drop(Side::Game);
    ASSERT_TRUE(runUntil([&] { return reconnectPrompts() == 1; }));
    EXPECT_EQ(heardCount("resumeconnect_create"), 1u);
    ASSERT_TRUE(runUntil([] { return app::Data_Login().ResumeConnect; }));
    const double dial1 = director()->getTime(); // the attempt and its timer start in this frame
    ASSERT_TRUE(runUntil([] { return app::gameTcp().ConnectState == 3; }));
    advanceTo(dial1 + promptevent_logic_ResumeConnect::FAIL_TIMEOUT - kFrame);
    EXPECT_FALSE(showsError());
    advanceTo(dial1 + promptevent_logic_ResumeConnect::FAIL_TIMEOUT + kFrame);
    EXPECT_TRUE(showsError());

    director()->advance(1.0);
    engine::injectTouch({640, 360});
    // The new dial replaced the old connection: one game connection at the server.
    ASSERT_TRUE(server.waitForRequest("MSG_C2MS_LOGIN_ValidateInfo", 2000ms)); // the first attempt's
    ASSERT_TRUE(runUntil([&] { return server.waitForRequest("MSG_C2MS_LOGIN_ValidateInfo", 1ms).has_value(); }));
    ASSERT_TRUE(runUntil([&] { return server.connectionCount(Side::Game) == 1; }));

    // The role data comes 12 s into this attempt, after its error has shown.
    const double dial2 = director()->getTime();
    advanceTo(dial2 + 12);
    EXPECT_TRUE(showsError());
    app::msgwire::MS2C_RoleDataLogin data;
    data.guid = "{11111111-2222-3333-4444-555555555555}";
    data.name = "刘备";
    data.roleChosen = 1;
    EXPECT_EQ(takeHeartbeats(), 0u) << "none in the 23 s of the reconnect";
    ASSERT_TRUE(server.push(app::msgwire::encode(app::MSG_MS2C_ROLE_DATA_LOGIN, data), Side::Game));
    ASSERT_TRUE(runUntil([] { return logic().prompt() == nullptr; }));
    EXPECT_EQ(heardCount("battlefield_pause"), 1u);
    EXPECT_EQ(heardCount("battlefield_recover"), 1u);
    EXPECT_EQ(lockCount(), 0);
    EXPECT_EQ(app::GlobalDataUpdate().countdowns().count(app::CONST_UPDATA_TYPE_HEARTBEAT), 1u);
}

TEST_F(Reconnect, ALoginRefusedDuringTheReconnectGoesToTheLoginSceneWithNoLockLeft) {
    const double t0 = inGameWorld(false);
    advanceTo(t0 + 60 + kFrame);
    ASSERT_EQ(reconnectPrompts(), 1u);
    app::Data_Login().token = "stale"; // the game server no longer knows it
    scenes.clear();
    ASSERT_TRUE(runUntil([&] { return !scenes.empty(); }));

    EXPECT_EQ(scenes, std::vector<std::string>{app::SCENE_ID_LOGIN});
    EXPECT_EQ(logic().prompt(), nullptr);
    EXPECT_FALSE(app::Data_Login().ResumeConnect);
    EXPECT_EQ(lockCount(), 0);
    EXPECT_EQ(heardCount("gameCtrl_logout"), 1u);
    // The refusal's text, on the login scene.
    ASSERT_EQ(app::APP->getCurScene()->getViewName(), "LoginScene");
    auto* layers = app::APP->getCurScene()->getComponentAs<app::component_layerManager>("layerManager");
    engine::Node* notice = layers->getLayer(app::LAYER_ID_NOTICE);
    ASSERT_EQ(notice->getChildrenCount(), 1u);
    director()->advance(2.5); // the fade, then the toast's opening
    auto* text = notice->getChildren()[0]->findByNameAs<engine::ui::Text>("Text_1");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), app::getErrorDescribe(engine::eLET_LoginOutTime));

    // Nothing dials again, no heartbeat goes, and touches are free.
    takeHeartbeats();
    director()->advance(60);
    EXPECT_FALSE(server.waitForRequest("MSG_C2MS_HEARTBEAT", 50ms).has_value());
    EXPECT_EQ(server.connectionCount(Side::Game), 0u);
    EXPECT_FALSE(app::GLOBAL_TOUCH_CONTROL().isControl());
    EXPECT_EQ(heardCount("resumeconnect_create"), 1u);
}

TEST_F(Reconnect, ATapTwoSecondsAfterAFailureKeepsTheNewAttemptsPromptShown) {
    const double t0 = inGameWorld(false);
    ASSERT_TRUE(server.refuseConnections(Side::Game, true));
    advanceTo(t0 + 60 + kFrame);
    ASSERT_TRUE(untilFailed());
    const double failed = director()->getTime();

    // The next attempt reaches a server that takes the dial and never answers the login.
    ASSERT_TRUE(server.refuseConnections(Side::Game, false));
    server.setSilent(true);
    advanceTo(failed + 2);
    engine::injectTouch({640, 360});
    ASSERT_EQ(logic().RunState, 1);
    const double retried = director()->getTime();
    for (double at : {1.0, 2.5, 3.0, 9.5}) {
        SCOPED_TRACE(at);
        advanceTo(retried + at);
        ASSERT_NE(logic().prompt(), nullptr);
        EXPECT_TRUE(logic().prompt()->isPromptVisible()) << "the earlier failure's hide does nothing now";
        EXPECT_TRUE(logic().prompt()->loadStateNode()->isVisible());
        EXPECT_FALSE(showsError());
        EXPECT_EQ(logic().RunState, 1) << "no tap starts a third attempt while this one runs";
    }
    // This attempt's own time-out still ends it, and its own hide follows.
    advanceTo(retried + promptevent_logic_ResumeConnect::FAIL_TIMEOUT + kFrame);
    EXPECT_TRUE(showsError());
    advanceTo(director()->getTime() + promptevent_logic_ResumeConnect::RETRY_DELAY +
              promptevent_logic_ResumeConnect::HIDE_DELAY + kFrame);
    EXPECT_FALSE(logic().prompt()->isPromptVisible());
    EXPECT_EQ(logic().RunState, 0);
}

TEST_F(Reconnect, AReconnectEndingInRoleCreationEndsItAndTheNextLossOpensThePromptAgain) {
    const double t0 = inGameWorld(false);
    // The role is gone by the time the reconnect logs in: the role data sends the client to role
    // creation.
    int result = 0;
    const std::string user = loginGame->accounts().checkPassword("liubei", "pw-Secret-1", result).value_or("");
    ASSERT_TRUE(loginGame->accounts().setRole(user, devserver::Role{}));
    advanceTo(t0 + 60 + kFrame);
    ASSERT_EQ(reconnectPrompts(), 1u);
    scenes.clear();
    ASSERT_TRUE(runUntil([&] { return !scenes.empty(); }));
    EXPECT_EQ(scenes, std::vector<std::string>{app::SCENE_ID_SELECT_HERO});
    EXPECT_EQ(logic().prompt(), nullptr);
    EXPECT_FALSE(app::Data_Login().ResumeConnect);
    EXPECT_EQ(lockCount(), 0);
    EXPECT_EQ(heardCount("battlefield_recover"), 1u);

    // The new role, then the game world as after any role creation.
    director()->advance(2.5);
    app::InviHeroName() = "关羽";
    const size_t batches = initialBatches();
    app::msgwire::sendRequest(app::MSG_C2MS_ROLE_CREATE_ROLE, app::msgwire::C2MS_CreateRole{2, "关羽"});
    scenes.clear();
    ASSERT_TRUE(runUntil([&] { return !scenes.empty(); }));
    EXPECT_EQ(scenes, std::vector<std::string>{app::SCENE_ID_GAMEWORLD_RES_LOADING});
    ASSERT_TRUE(loadingSceneAsked(batches));
    ASSERT_TRUE(runUntil([] { return app::GlobalDataUpdate().isTicking(); }));
    app::APP->toScene(app::SCENE_ID_GAMEWORLD);
    director()->advance(2.0 + kFrame);
    ASSERT_EQ(runningScene(), "GameWorldScene");

    // A second loss opens the reconnect again, and its login is watched by the attempt's timer.
    server.setSilent(true);
    server.drop(Side::Game);
    ASSERT_TRUE(runUntil([&] { return reconnectPrompts() == 1; }));
    EXPECT_EQ(heardCount("resumeconnect_create"), 2u);
    ASSERT_TRUE(runUntil([] { return app::Data_Login().ResumeConnect; }));
    const double dial = director()->getTime();
    advanceTo(dial + promptevent_logic_ResumeConnect::FAIL_TIMEOUT + kFrame);
    EXPECT_TRUE(showsError());
}

TEST_F(Reconnect, RoleDataOfAnotherRoleEndsTheReconnectAtTheLoginSceneWithNothingStored) {
    const double t0 = inGameWorld(true);
    advanceTo(t0 + 5);
    const auto validations = [&] {
        size_t n = 0;
        for (const devserver::TranscriptEntry& e : server.transcript())
            n += e.direction == devserver::TranscriptEntry::Direction::In && e.name == "MSG_C2MS_LOGIN_ValidateInfo";
        return n;
    };
    const size_t before = validations();
    server.setSilent(true);
    server.drop(Side::Game);
    ASSERT_TRUE(runUntil([&] { return reconnectPrompts() == 1; }));
    ASSERT_TRUE(runUntil([] { return app::gameTcp().ConnectState == 3; }));
    // The push goes to the server's newest game connection: the redial's, once the server has read
    // its login (the client's connect can come before the server took the connection).
    ASSERT_TRUE(runUntil([&] { return validations() > before && server.connectionCount(Side::Game) == 1; }));
    app::msgwire::MS2C_RoleDataLogin other;
    other.guid = "{99999999-8888-7777-6666-555555555555}";
    other.name = "曹操";
    other.roleChosen = 1;
    other.level = 60;
    scenes.clear();
    ASSERT_TRUE(server.push(app::msgwire::encode(app::MSG_MS2C_ROLE_DATA_LOGIN, other), Side::Game));
    ASSERT_TRUE(runUntil([&] { return !scenes.empty(); }));

    EXPECT_EQ(scenes, std::vector<std::string>{app::SCENE_ID_LOGIN});
    EXPECT_EQ(app::MAIN_PLAYER().getBaseAttr().getName(), "刘备");
    EXPECT_EQ(app::MAIN_PLAYER().getBaseAttr().getGUID(), "{11111111-2222-3333-4444-555555555555}");
    EXPECT_EQ(logic().prompt(), nullptr);
    EXPECT_FALSE(app::Data_Login().ResumeConnect);
    EXPECT_EQ(lockCount(), 0);
    EXPECT_EQ(heardCount("battlefield_recover"), 0u);
    EXPECT_EQ(heardCount("gameCtrl_logout"), 1u);
    ASSERT_TRUE(runUntil([] { return !app::gameTcp().isConnected; })) << "closed by the client";
    director()->advance(60);
    EXPECT_EQ(heardCount("resumeconnect_create"), 1u) << "no reconnect starts from that close";
}

TEST_F(Reconnect, TheHeartbeatStopsAtTheLossNotWhenTheFirstAttemptStarts) {
    const double t0 = inGameWorld(true);
    advanceTo(t0 + 19.85); // the next heartbeat is due at 20 s, within the prompt's opening
    EXPECT_EQ(takeHeartbeats(), 0u);
    engine::LogCapture log(engine::LogLevel::Info);
    server.drop(Side::Game);
    // The notice is waiting before the next frame, so that the loss is known before the heartbeat.
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(runUntil([&] { return heardCount("resumeconnect_create") == 1; }));
    ASSERT_LT(director()->getTime(), t0 + 20) << "the loss must be known before the heartbeat is due";
    EXPECT_EQ(app::GlobalDataUpdate().countdowns().count(app::CONST_UPDATA_TYPE_HEARTBEAT), 0u)
        << "stopped at the loss";
    EXPECT_FALSE(app::Data_Login().ResumeConnect) << "the first attempt has not started yet";

    ASSERT_TRUE(runUntil([] { return app::Data_Login().ResumeConnect; }));
    advanceTo(t0 + 21);
    EXPECT_EQ(log.count("心跳"), 0u) << "no heartbeat after the loss";
    EXPECT_EQ(log.count("没有连接服务器无法发送消息"), 0u) << "nothing sent into the dead link";
    ASSERT_TRUE(runUntil([] { return logic().prompt() == nullptr; })) << "the reconnect succeeds";
    EXPECT_EQ(app::GlobalDataUpdate().countdowns().count(app::CONST_UPDATA_TYPE_HEARTBEAT), 1u);
}
