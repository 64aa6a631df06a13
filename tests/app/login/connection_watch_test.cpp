// What ends a login wait other than a reply, and what watches the connection afterwards: the
// ten-second time-outs with their toasts and lock counts, a failed dial, a reply after its
// time-out, the heartbeat and its disconnect handling, and the reconnect trigger by scene.
#include "support/LoginFixture.h"

#include "app/net/LoginMsgs.h"

using namespace logintest;
namespace mw = app::msgwire;

namespace {

// Drives the client's login on a manual clock, so waits of ten seconds or a minute pass without
// real waiting. The tests withhold a reply, refuse a dial or cut a connection, then read the
// traces left behind: toasts shown, touch-lock holds counted and events heard. ConnectState marks
// how far the client got: 1 with the login server, 3 with the game server, 0 with neither. Times
// are taken from the frame in which a state was reached. The heartbeat and reconnect fixtures
// below extend this one and begin from a finished login.
class LoginWatch : public LoginTest {
public:
    // Advances the manual clock to `t` seconds of engine time.
    void advanceTo(double t) {
        // A moment already passed is left alone, so the clock is never asked to go back. From t0,
        // a call for t0 + 9.9 advances by 9.9, and a following one for t0 + 10.1 by only 0.2.
        const double left = t - director()->getTime();
        if (left > 0)
            director()->advance(left);
    }
    // Runs frames until the connection reaches `state`; the time of the frame that got it.
    double untilState(int state) {
        // GoogleTest's fatal assertions cannot be used in a function that returns a value. A state
        // not reached is therefore recorded as a failure, and the test goes on with the current
        // time.
        EXPECT_TRUE(runUntil([&] { return app::gameTcp().ConnectState == state; })) << "state " << state;
        return director()->getTime();
    }
    // Without these holds, a release of one and a release of ten would both end at 0. With them
    // the login server's time-out goes from 6 to 5, and the game server's from 7 to 0.
    static constexpr int kExtraHolds = 5; // so that each ending's own amount shows
};

} // namespace

TEST_F(LoginWatch, LoginServerSilenceTimesOutAfterTenSecondsAndALateTokenStillHandsOver) {
    // The empty handler replaces the answer: the request arrives and the connection stays up, but
    // no reply comes.
    server.route(app::MSG_C2LS_LOGIN_ValidateInfo, [](devserver::Session&, engine::CRecvMsg&) {});
    listen("prompt", "wait_close");
    recordScenes();
    useOwnAccount();
    app::GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(kExtraHolds, app::GlobalTouchControl::CONTROL_TYPE_FOREVER);
    app::Msg_Logic().ConnectLS_Logic();
    const double t0 = untilState(1);
    // Proves that the request got through, so the silence that follows is the server's and not a
    // message that never left.
    ASSERT_TRUE(server.waitForRequest("MSG_C2LS_LOGIN_ValidateInfo", 2000ms).has_value());

    advanceTo(t0 + 9.9);
    EXPECT_TRUE(testsupport::shownPrompts().empty());
    advanceTo(t0 + 10.1);
    ASSERT_EQ(testsupport::shownPrompts().size(), 1u);
    EXPECT_EQ(testsupport::shownPrompts()[0].text, "登陆超时,请检查下网络状况");
    EXPECT_EQ(lockCount(), kExtraHolds) << "one hold off: the one the dial took";
    EXPECT_EQ(heardCount("prompt_wait_close"), 1u);
    EXPECT_EQ(app::gameTcp().ConnectState, 1) << "the connection stays open";
    advanceTo(t0 + 30);
    EXPECT_EQ(testsupport::shownPrompts().size(), 1u) << "the check ran once";

    // The token arrives late: handled as ever.
    int result = -1;
    // The silenced handler issued no token, so the test takes one from the account store itself. A
    // failed password check leaves the user empty, and the assertion on the result stops the test
    // there.
    const std::string user = loginGame->accounts().checkPassword("liubei", "pw-Secret-1", result).value_or("");
    ASSERT_EQ(result, engine::eLET_LoginNoError);
    mw::LS2C_LoginToken token;
    token.userID = user;
    token.token = loginGame->accounts().issueToken(user);
    ASSERT_TRUE(server.push(mw::encode(app::MSG_LS2C_LOGIN_TOKEN, token), Side::Login));
    ASSERT_TRUE(runUntil([&] { return !scenes.empty(); }));
    EXPECT_EQ(scenes, std::vector<std::string>{app::SCENE_ID_SELECT_HERO});
}

TEST_F(LoginWatch, GameServerSilenceTimesOutTakingTenHolds) {
    // Only the game server's validation is silenced. The login server's half completes as usual,
    // and the wait under test begins at state 3.
    server.route(app::MSG_C2MS_LOGIN_ValidateInfo, [](devserver::Session&, engine::CRecvMsg&) {});
    useOwnAccount();
    app::GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(kExtraHolds, app::GlobalTouchControl::CONTROL_TYPE_FOREVER);
    app::Msg_Logic().ConnectLS_Logic();
    const double t0 = untilState(3);
    EXPECT_EQ(lockCount(), kExtraHolds + 2);
    advanceTo(t0 + 9.9);
    EXPECT_TRUE(testsupport::shownPrompts().empty());
    advanceTo(t0 + 10.1);
    ASSERT_EQ(testsupport::shownPrompts().size(), 1u);
    EXPECT_EQ(testsupport::shownPrompts()[0].text, "登陆超时,请检查下网络状况");
    // Ten holds taken from 7 leave 0 and not -3: the count stops at zero.
    EXPECT_EQ(lockCount(), 0) << "ten holds off";
    EXPECT_EQ(app::gameTcp().ConnectState, 3);
}

TEST_F(LoginWatch, AFailedDialShowsItsToastOrTellsTheReconnectPrompt) {
    ASSERT_TRUE(server.refuseConnections(Side::Login, true));
    listen("resumeconnect", "fail");
    listen("prompt", "wait_close");
    for (bool reconnecting : {false, true}) {
        SCOPED_TRACE(reconnecting ? "while reconnecting" : "at the login");
        // Both rounds share one fixture. An event kept from the first would end the second round's
        // wait at once.
        heard.clear();
        testsupport::clearShownPrompts();
        app::Data_Login().ResumeConnect = reconnecting;
        app::GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(kExtraHolds, app::GlobalTouchControl::CONTROL_TYPE_FOREVER);
        app::Msg_Logic().ConnectLS_Logic();
        // Only the two endings listened for above are recorded, so whichever arrives ends the
        // wait, and the branches below check that it was the right one.
        ASSERT_TRUE(runUntil([&] { return !heard.empty(); }));
        EXPECT_EQ(app::gameTcp().ConnectState, 0);
        EXPECT_FALSE(app::gameTcp().isConnected);
        if (!reconnecting) {
            ASSERT_EQ(testsupport::shownPrompts().size(), 1u);
            EXPECT_EQ(testsupport::shownPrompts()[0].text, "连接服务器失败,请检查下网络状况");
            EXPECT_EQ(heardCount("prompt_wait_close"), 1u);
            EXPECT_EQ(lockCount(), 0) << "ten holds off";
        } else {
            EXPECT_EQ(heardCount("resumeconnect_fail"), 1u);
            EXPECT_TRUE(testsupport::shownPrompts().empty());
        }
        // Empties the lock count for the next round. The amount is far above what is held, which
        // is harmless because the count does not go below zero.
        app::GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(-100, app::GlobalTouchControl::CONTROL_TYPE_FOREVER);
    }
}

TEST_F(LoginWatch, NoLoginServerAddressEndsLikeAFailedDial) {
    app::Data_Login().LS_IP.clear();
    app::Msg_Logic().ConnectLS_Logic();
    // No frame has run since the call: without an address the ending comes inside ConnectLS_Logic
    // itself.
    ASSERT_EQ(testsupport::shownPrompts().size(), 1u);
    EXPECT_EQ(testsupport::shownPrompts()[0].text, "连接服务器失败,请检查下网络状况");
    EXPECT_EQ(lockCount(), 0) << "the hold of the dial given back";
}

TEST_F(LoginWatch, TheConnectNoticeIsMatchedAgainstTheLoginServerFirst) {
    app::model_Login& login = app::Data_Login();
    // A peer that is neither server: nothing sent, no state.
    login.LS_PORT = 1;
    // Neither configured port is the one dialled next, so the dial succeeds while its notice
    // matches no server.
    login.ServerList[1].Port = 2;
    ASSERT_TRUE(app::gameTcp().connect("127.0.0.1", server.lsPort()));
    ASSERT_TRUE(runUntil([] { return app::gameTcp().isConnected; }));
    // Gives a wrong reaction half a second of frames to show itself before its absence is checked.
    director()->advance(0.5);
    EXPECT_EQ(app::gameTcp().ConnectState, 0);
    EXPECT_FALSE(server.waitForRequest("MSG_C2LS_LOGIN_ValidateInfo", 50ms).has_value());
    EXPECT_FALSE(server.waitForRequest("MSG_C2MS_LOGIN_ValidateInfo", 50ms).has_value());

    // Both servers at one address: the login server's branch.
    login.LS_PORT = server.lsPort();
    // With the same port in both places the peer fits either server, and only the order of the
    // comparisons decides. State 1 and the login server's request show which came first.
    login.ServerList[1].Port = server.lsPort();
    useOwnAccount();
    app::Msg_Logic().ConnectLS_Logic();
    untilState(1);
    EXPECT_TRUE(server.waitForRequest("MSG_C2LS_LOGIN_ValidateInfo", 2000ms).has_value());
}

// ---------------------------------------------------------------- heartbeat

class Heartbeat : public LoginWatch {
public:
    // Logged in, in the game world, heartbeats unanswered; the time the timer started.
    double loggedInSilently() {
        // Set before the login, so that the very first heartbeat already goes unanswered.
        loginGame->setAnswerHeartbeats(false);
        EXPECT_TRUE(loginAndLoad());
        // Read before the scene change, because the 20-second periods count from the end of
        // loading and not from the entry into the game world.
        const double t0 = director()->getTime();
        app::APP->toScene(app::SCENE_ID_GAMEWORLD);
        listen("resumeconnect", "create");
        return t0;
    }
};

TEST_F(Heartbeat, TwoUnansweredHeartbeatsAt20And40HandTheConnectionOverAt60) {
    const double t0 = loggedInSilently();
    // Each period ends by sending a heartbeat and raising the count, 0 to 1 at 20 s and 1 to 2 at
    // 40 s. At 60 s the count already stands at 2, so the connection is given up instead.
    advanceTo(t0 + 19.9);
    EXPECT_EQ(app::HeartBeatLogic, 0);
    advanceTo(t0 + 20.1);
    EXPECT_EQ(app::HeartBeatLogic, 1);
    ASSERT_TRUE(server.waitForRequest("MSG_C2MS_HEARTBEAT", 2000ms).has_value());
    advanceTo(t0 + 40.1);
    EXPECT_EQ(app::HeartBeatLogic, 2);
    ASSERT_TRUE(server.waitForRequest("MSG_C2MS_HEARTBEAT", 2000ms).has_value());
    advanceTo(t0 + 59.9);
    EXPECT_EQ(heardCount("resumeconnect_create"), 0u);
    EXPECT_EQ(app::gameTcp().ConnectState, 3);
    advanceTo(t0 + 60.1);
    EXPECT_EQ(heardCount("resumeconnect_create"), 1u) << "no disconnect notice came: the monitor itself";
    EXPECT_EQ(app::gameTcp().ConnectState, 0);
    EXPECT_TRUE(app::GlobalDataUpdate().countdowns().empty());
    // A countdown left running would have ended at 80, 100 and 120 s, so this leaves room for
    // three stray heartbeats.
    advanceTo(t0 + 125);
    EXPECT_FALSE(server.waitForRequest("MSG_C2MS_HEARTBEAT", 100ms).has_value()) << "none until added again";
    EXPECT_EQ(heardCount("resumeconnect_create"), 1u);
}

TEST_F(Heartbeat, AnAnswerAt50KeepsTheConnection) {
    const double t0 = loggedInSilently();
    advanceTo(t0 + 50);
    ASSERT_EQ(app::HeartBeatLogic, 2);
    ASSERT_TRUE(server.push(engine::CSendMsg(app::MSG_MS2C_HEARTBEAT_RE)));
    // The answer must be handled before the clock reaches 60 s, or the monitor would still find
    // two unanswered.
    ASSERT_TRUE(runUntil([] { return app::HeartBeatLogic == 0; }));
    // The answer resets the count but not the countdown, so the next heartbeat is still due at 60
    // s and takes the count from 0 to 1.
    advanceTo(t0 + 60.1);
    EXPECT_EQ(app::HeartBeatLogic, 1) << "a third heartbeat went out";
    EXPECT_EQ(heardCount("resumeconnect_create"), 0u);
    EXPECT_EQ(app::gameTcp().ConnectState, 3);
}

TEST_F(Heartbeat, TimerContract) {
    app::GlobalUpdate& timer = app::GlobalDataUpdate();
    const double t = director()->getTime();
    timer.startCheck();
    timer.startCheck();
    EXPECT_TRUE(timer.countdowns().empty());
    // The return value is 1 when the countdown is added and 0 when it was already there.
    EXPECT_EQ(timer.SetGameUpData(app::CONST_UPDATA_TYPE_HEARTBEAT), 1);
    // Half a second past the fifth tick keeps the reading clear of a tick's edge. A tick scheduled
    // twice would have taken off 10 instead of 5.
    advanceTo(t + 5.5);
    EXPECT_EQ(timer.countdowns().at(app::CONST_UPDATA_TYPE_HEARTBEAT).time, app::CONST_TIME_HEARTBEAT - 5)
        << "one tick a second: started twice, scheduled once";
    // Set by hand, so that a second SetGameUpData resetting the count would be noticed.
    app::HeartBeatLogic = 1;
    EXPECT_EQ(timer.SetGameUpData(app::CONST_UPDATA_TYPE_HEARTBEAT), 0);
    EXPECT_EQ(timer.countdowns().at(app::CONST_UPDATA_TYPE_HEARTBEAT).time, app::CONST_TIME_HEARTBEAT - 5)
        << "not restarted";
    EXPECT_EQ(app::HeartBeatLogic, 1) << "nor the count reset";
    timer.CloseGameTimer(app::CONST_UPDATA_TYPE_HEARTBEAT);
    advanceTo(t + 40);
    EXPECT_TRUE(timer.isTicking());
    EXPECT_EQ(app::HeartBeatLogic, 1) << "the tick runs on and sends nothing";
    // Unlike CloseGameTimer, which removed one countdown and left the tick running, this stops the
    // tick as well.
    timer.ClearGameTimer();
    EXPECT_FALSE(timer.isTicking());
    EXPECT_TRUE(timer.countdowns().empty());
}

// ---------------------------------------------------------------- the reconnect trigger

struct TriggerCase {
    const char* scene;
    // True when a reconnect is already under way as the connection is lost.
    bool resumeConnect;
    bool opens;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TriggerCase. Failing cases are then named by scene.
void PrintTo(const TriggerCase& c, std::ostream* os) {
    *os << c.scene << (c.resumeConnect ? ", reconnecting" : "");
}

class ReconnectTrigger : public LoginWatch, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(ReconnectTrigger, ALostGameConnectionOpensThePromptOnlyInTheGameWorldAndInBattle) {
    ASSERT_TRUE(loginAndLoad());
    app::APP->toScene(GetParam().scene);
    // Outlasts the scene's fade, so the loss meets a settled scene and not the change to it.
    director()->advance(2.5);
    app::Data_Login().ResumeConnect = GetParam().resumeConnect;
    listen("resumeconnect", "create");
    server.drop(Side::Game);
    // The wait is for the state and not for the event, because three of the five cases expect no
    // event.
    ASSERT_TRUE(runUntil([] { return app::gameTcp().ConnectState == 0; }));
    EXPECT_EQ(heardCount("resumeconnect_create"), GetParam().opens ? 1u : 0u);
}

// The third case repeats the first with a reconnect under way, so there the flag alone holds the
// prompt back. The last two are held back by their scenes.
INSTANTIATE_TEST_SUITE_P(Scenes, ReconnectTrigger,
                         ::testing::Values(TriggerCase{app::SCENE_ID_GAMEWORLD, false, true},
                                           TriggerCase{app::SCENE_ID_BATTLE, false, true},
                                           TriggerCase{app::SCENE_ID_GAMEWORLD, true, false},
                                           TriggerCase{app::SCENE_ID_GAMEWORLD_RES_LOADING, false, false},
                                           TriggerCase{app::SCENE_ID_SELECT_HERO, false, false}));
