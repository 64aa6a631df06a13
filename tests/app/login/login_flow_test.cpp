// The login road over real sockets against the in-process development server: the login-server
// validation in the layout of each login type (and the registration), the hand-over to the game
// server with mark 5, the game-server validation with the version text, the initial requests in
// their order, and the end of the batch starting the game timer; then the rejections.
#include "support/LoginFixture.h"

#include "app/config/ErrorDescribe.h"
#include "app/net/LoginMsgs.h"
#include "app/public/PhoneGuid.h"
#include "engine/base/Log.h"

using namespace logintest;
namespace mw = app::msgwire;

namespace {

// The game server's incoming messages after the validation, by name, with their fields.
std::vector<std::string> gameRequestsAfterValidation(const devserver::DevServer& server) {
    // Walks the transcript once and keeps just the game server's incoming entries, so login-server
    // traffic and replies never reach the result. Without a validation in the transcript the list
    // stays empty.
    std::vector<std::string> out;
    bool validated = false;
    for (const auto& e : server.transcript()) {
        if (e.side != Side::Game || e.direction != devserver::TranscriptEntry::Direction::In)
            continue;
        // The text of an entry starts with the connection and direction. Cutting behind the five
        // characters of " in  " turns "ms#2 in  MSG_C2MS_ITEMS_GET {}" into "MSG_C2MS_ITEMS_GET
        // {}".
        const std::string text = e.text();
        const std::string body = text.substr(text.find(" in  ") + 5);
        if (validated)
            out.push_back(body);
        // Raised after the push above, so the validation itself stays out of the list and the next
        // incoming message is the first one in it.
        validated = validated || e.name == "MSG_C2MS_LOGIN_ValidateInfo";
    }
    return out;
}

// Returns the first matching line, or an empty string, which then fails the caller's comparison.
// The blank before the name and the " {" after it keep a longer name that merely contains this one
// from matching.
std::string lineOf(const devserver::DevServer& server, const std::string& name) {
    for (const std::string& line : server.transcriptLines())
        if (line.find(" " + name + " {") != std::string::npos)
            return line;
    return {};
}

// One row of the parameterised test. The test sets the login type and then calls prepare, compares
// layout and runs checkRequest on the sent validation, and runs checkAfterToken last, once the
// token reply has been handled.
struct LoginCase {
    const char* what;
    int loginType;
    std::function<void(LoginTest&)> prepare;
    std::string layout; // the validation as the transcript shows it (strings masked)
    // Takes the decoded message, because the transcript masks strings and so proves their number
    // and place but not their content.
    std::function<void(const mw::C2LS_LoginValidateInfo&)> checkRequest;
    std::function<void()> checkAfterToken;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of LoginCase. Failures then name the case instead of dumping its bytes.
void PrintTo(const LoginCase& c, std::ostream* os) {
    *os << c.what;
}

class LoginRoad : public LoginTest, public ::testing::WithParamInterface<LoginCase> {};

} // namespace

TEST_P(LoginRoad, ValidatesHandsOverWithMarkFiveAndLoadsTheInitialData) {
    const LoginCase& c = GetParam();
    app::model_Login& login = app::Data_Login();
    // 1 is the full login that goes on to the game server. The registration test below uses 3.
    login.Logic_Operation = 1;
    login.login_type = c.loginType;
    c.prepare(*this);
    std::vector<int> disconnectStates;
    // The installed handler is copied first and captured by value, since the next statement
    // overwrites the place it came from. The wrapper notes ConnectState before calling it, as the
    // handler may change the state, and must call it because the hand-over to the game server
    // happens there.
    auto flow = app::Msg_Logic().eDisconnect_logic;
    app::Msg_Logic().eDisconnect_logic = [&, flow](app::SocketTcp& tcp, engine::CRecvMsg& msg) {
        disconnectStates.push_back(tcp.ConnectState);
        flow(tcp, msg);
    };
    // Registered before connecting, so that no event can slip past. The two parts are joined by an
    // underscore when counted: "models_loadres_update_logic_schedule".
    listen("models_loadres", "update_logic_schedule");
    recordScenes();
    // Captures from the lowest level used here and before the first connection, so the search for
    // secrets at the end covers the whole login.
    engine::LogCapture log(engine::LogLevel::Debug);

    app::Msg_Logic().ConnectLS_Logic();
    // The first scene change marks the end of the validation on both servers; on a time-out the
    // transcript shows how far the login came.
    ASSERT_TRUE(runUntil([&] { return !scenes.empty(); })) << testing::PrintToString(server.transcriptLines());

    // The login server's validation, in this type's layout.
    EXPECT_EQ(lineOf(server, "MSG_C2LS_LOGIN_ValidateInfo"), "ls#1 in  MSG_C2LS_LOGIN_ValidateInfo " + c.layout);
    // The raw request is fetched as well, to compare the values behind the masked strings.
    auto request = server.waitForRequest("MSG_C2LS_LOGIN_ValidateInfo", 1000ms);
    ASSERT_TRUE(request.has_value());
    mw::C2LS_LoginValidateInfo sent;
    ASSERT_TRUE(mw::decode(*request, sent));
    EXPECT_EQ(sent.login_type, c.loginType);
    EXPECT_EQ(sent.version, 10006);
    EXPECT_EQ(sent.constant, 10000);
    c.checkRequest(sent);
    c.checkAfterToken();

    // The token reply closed the login server with mark 5, whose notice dialled the game server.
    ASSERT_FALSE(disconnectStates.empty());
    // The first disconnect is the one from the login server. front() on an empty vector would be
    // undefined, hence the assertion before it.
    EXPECT_EQ(disconnectStates.front(), 5);
    auto validation = server.waitForRequest("MSG_C2MS_LOGIN_ValidateInfo", 1000ms);
    ASSERT_TRUE(validation.has_value());
    mw::C2MS_LoginValidateInfo ms;
    ASSERT_TRUE(mw::decode(*validation, ms));
    // Keeps the next comparison from passing with two empty ids.
    EXPECT_FALSE(login.userID.empty());
    EXPECT_EQ(ms.userID, login.userID);
    EXPECT_EQ(ms.token, login.token);
    EXPECT_EQ(ms.version, "1.0.0.0.0.6");
    EXPECT_EQ(lineOf(server, "MSG_C2MS_LOGIN_ValidateInfo"),
              "ms#2 in  MSG_C2MS_LOGIN_ValidateInfo {str ***, str ***, str ***}");
    // A new account has no role: role creation, and the login's two holds still on the lock.
    EXPECT_EQ(scenes, std::vector<std::string>{app::SCENE_ID_SELECT_HERO});
    EXPECT_EQ(app::gameTcp().ConnectState, 3);
    EXPECT_EQ(lockCount(), 2);

    // The loading scene's initial requests, in order with their fields.
    const int64_t now = director()->getDeviceTime();
    // The device time is read before this call because the time request carries it as its field.
    app::Msg_Logic().requestData();
    ASSERT_TRUE(runUntil([] { return app::GlobalDataUpdate().isTicking(); }));
    const std::vector<std::string> expected = {
        "MSG_C2MS_GET_BACKPACK {}",
        "MSG_C2MS_ITEMS_GET {}",
        "MSG_C2MS_GET_WAR_DATA {}",
        "MSG_C2MS_GET_TEAM_DATA {}",
        "MSG_C2MS_VIP_GET_INFO {}",
        "MSG_C2MS_EQUIPS_GETLIST {}",
        "MSG_C2MS_LOGIN_GET_TIME {int " + std::to_string(now) + "}",
        "MSG_C2MS_INTERACT_INIT {}",
        "MSG_C2MS_WAR_GET_COMBAT_DATA {int 1}",
        "MSG_C2MS_INIT_END {}",
    };
    std::vector<std::string> got = gameRequestsAfterValidation(server);
    // Drops what the client sent after the batch: twelve messages are cut to ten. With fewer than
    // ten the minimum keeps the list short, so the comparison fails on the missing request rather
    // than on padded empty strings.
    got.resize(std::min(got.size(), expected.size()));
    EXPECT_EQ(got, expected);

    // MSG_MS2C_INIT_RETURN: the game timer with a fresh heartbeat countdown, the bar to 50.
    const auto& countdowns = app::GlobalDataUpdate().countdowns();
    // An assertion, since at() in the next check would throw without the entry.
    ASSERT_EQ(countdowns.count(app::CONST_UPDATA_TYPE_HEARTBEAT), 1u);
    EXPECT_EQ(countdowns.at(app::CONST_UPDATA_TYPE_HEARTBEAT).time, app::CONST_TIME_HEARTBEAT);
    ASSERT_EQ(heardCount("models_loadres_update_logic_schedule"), 1u);
    EXPECT_EQ(heard.back().payload.get(1).asNumber(), 50);
    // The quick time reply settled the offset against the server's clock.
    EXPECT_NEAR(double(director()->getDeviceTime() + app::g_time), double(serverClock.load()), 2);

    // The passwords and channel tokens in the cases contain "Secret", so one search finds them in
    // any log line. By now login.token holds the token issued by the login server, which needs a
    // search of its own.
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find("Secret"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(login.token), std::string::npos) << line.text;
    }
}

// The rows differ in their strings: types 0 and 4 send two, the others one. Types 6 and 7 also
// check what the reply adds, the channel user id and the account name. The login type forms the
// test name, as in "Type6", so it must be unique among the rows.
INSTANTIATE_TEST_SUITE_P(
    LoginTypes, LoginRoad,
    ::testing::Values(
        LoginCase{"own account", 0, [](LoginTest& t) { t.useOwnAccount("guanyu", "pw-Secret-1"); },
                  "{int 0, int 10006, int 10000, str ***, str ***}",
                  [](const mw::C2LS_LoginValidateInfo& r) {
                      EXPECT_EQ(r.account, "guanyu");
                      EXPECT_EQ(r.password, "pw-Secret-1");
                  },
                  [] { EXPECT_EQ(app::Data_Login().account, "guanyu"); }},
        LoginCase{"phone", 1, [](LoginTest&) {}, "{int 1, int 10006, int 10000, str ***}",
                  [](const mw::C2LS_LoginValidateInfo& r) { EXPECT_EQ(r.phoneGuid, app::PHONE_GUID()); }, [] {}},
        LoginCase{"Dangle", 4,
                  [](LoginTest&) {
                      // The channel's values are written straight into the login data, standing
                      // for a finished channel login.
                      app::Data_Login().menberid = "member-4";
                      app::Data_Login().token = "dl-Secret-token";
                  },
                  "{int 4, int 10006, int 10000, str ***, str ***}",
                  [](const mw::C2LS_LoginValidateInfo& r) {
                      EXPECT_EQ(r.menberid, "member-4");
                      EXPECT_EQ(r.token, "dl-Secret-token");
                  },
                  [] {}},
        LoginCase{"360", 6, [](LoginTest&) { app::Data_Login().token = "qh-Secret-token"; },
                  "{int 6, int 10006, int 10000, str ***}",
                  [](const mw::C2LS_LoginValidateInfo& r) { EXPECT_EQ(r.token, "qh-Secret-token"); },
                  [] { EXPECT_EQ(app::Data_Login().qihuID, "qh" + app::Data_Login().userID); }},
        LoginCase{"UC", 7, [](LoginTest&) { app::Data_Login().token = "uc-Secret-token"; },
                  "{int 7, int 10006, int 10000, str ***}",
                  [](const mw::C2LS_LoginValidateInfo& r) { EXPECT_EQ(r.token, "uc-Secret-token"); },
                  [] { EXPECT_EQ(app::Data_Login().account, "uc:uc-Secret-token") << "the reply names the account"; }}),
    [](const ::testing::TestParamInfo<LoginCase>& info) { return "Type" + std::to_string(info.param.loginType); });

class LoginFlow : public LoginTest {};

TEST_F(LoginFlow, RegistrationSendsAccountAndPasswordAndKeepsTheLoginServerOpen) {
    app::model_Login& login = app::Data_Login();
    // Makes the same ConnectLS_Logic call send a registration instead of a validation.
    login.Logic_Operation = 3;
    login.account = "zhangfei";
    login.password = "pw-Secret-3";
    listen("login", "event_registersucceed");

    app::Msg_Logic().ConnectLS_Logic();
    ASSERT_TRUE(runUntil([&] { return heardCount("login_event_registersucceed") == 1; }));
    EXPECT_EQ(lineOf(server, "MSG_C2LS_LOGIN_Register"), "ls#1 in  MSG_C2LS_LOGIN_Register {str ***, str ***}");
    auto request = server.waitForRequest("MSG_C2LS_LOGIN_Register", 1000ms);
    ASSERT_TRUE(request.has_value());
    mw::C2LS_LoginRegister sent;
    ASSERT_TRUE(mw::decode(*request, sent));
    EXPECT_EQ(sent.account, "zhangfei");
    EXPECT_EQ(sent.password, "pw-Secret-3");
    EXPECT_EQ(lockCount(), 0) << "its one hold given back";
    director()->advance(11); // no time-out after the reply
    EXPECT_TRUE(testsupport::shownPrompts().empty());
    // No hand-over follows a registration: the game connection does not reach the 3 seen after a
    // full login.
    EXPECT_EQ(app::gameTcp().ConnectState, 1);
    EXPECT_EQ(server.connectionCount(Side::Login), 1u);

    // The same account again: the login server refuses it, the popup stays.
    app::Msg_Logic().ConnectLS_Logic();
    // The prompts were still empty after the first round, so the one awaited here belongs to the
    // second registration.
    ASSERT_TRUE(runUntil([&] { return !testsupport::shownPrompts().empty(); }));
    EXPECT_EQ(testsupport::shownPrompts().back().text, app::getErrorDescribe(engine::eLET_RepeatAccount));
    // Still one from the first round: the refusal raises no success event.
    EXPECT_EQ(heardCount("login_event_registersucceed"), 1u);
}

TEST_F(LoginFlow, RejectionsShowTheirTextAndFreeTheLock) {
    struct Case {
        const char* what;
        int loginType;
        std::string token;
        int result;
        // Whether event_loginAccountfail is expected; a wrong password shows its text without that
        // event.
        bool loginButtonAgain;
    };
    listen("login", "event_loginAccountfail");
    listen("prompt", "wait_close");
    for (const Case& c : {Case{"wrong password", 0, "", engine::eLET_ErroreMailOrPassword, false},
                          Case{"UC channel without a token", 7, "", engine::eLET_NoAccount, true}}) {
        SCOPED_TRACE(c.what);
        // Events and prompts are cleared for each row, otherwise the second would count and wait
        // on those of the first.
        heard.clear();
        testsupport::clearShownPrompts();
        app::model_Login& login = app::Data_Login();
        if (c.loginType == 0) {
            useOwnAccount("caocao" + std::to_string(c.result), "right");
            // Set after the helper was given "right", so the login sends a password that differs
            // from the account's.
            login.password = "wrong";
        }
        login.login_type = c.loginType;
        login.token = c.token;
        app::Msg_Logic().ConnectLS_Logic();
        // Waits for both the closed connection and the prompt, so the checks below do not depend
        // on which comes first.
        ASSERT_TRUE(runUntil([&] { return app::gameTcp().ConnectState == 0 && !testsupport::shownPrompts().empty(); }));
        EXPECT_EQ(testsupport::shownPrompts().back().text, app::getErrorDescribe(c.result));
        EXPECT_EQ(heardCount("login_event_loginAccountfail"), c.loginButtonAgain ? 1u : 0u);
        ASSERT_GE(heardCount("prompt_wait_close"), 1u);
        // The list holds both events in order of arrival, so this also requires the closing of the
        // wait prompt to be the last of them.
        EXPECT_EQ(heard.back().payload.get("markType").asText(), "loginwait");
        EXPECT_EQ(lockCount(), 0);
        EXPECT_EQ(server.connectionCount(Side::Game), 0u) << "no hand-over";
    }
}

TEST_F(LoginFlow, AWrongVersionAsksForARestartAndTheNextStartBeginsAtTheLoginServer) {
    auto& login = app::Data_Login();
    useOwnAccount();
    // One below the "1.0.0.0.0.6" that the full login sends. The login server lets this login
    // pass, and the refusal comes from the game server.
    login.CurrentVersion = "1.0.0.0.0.5";
    app::Msg_Logic().ConnectLS_Logic();
    ASSERT_TRUE(runUntil([&] { return !testsupport::shownPrompts().empty(); }));
    const testsupport::ShownPrompt& p = testsupport::shownPrompts().back();
    EXPECT_EQ(p.kind, "operate");
    EXPECT_EQ(p.mark, "banbentis");
    EXPECT_EQ(p.text, "检查到游戏版本错误，请重启游戏?");
    EXPECT_EQ(lockCount(), 0);
    // With 1 kept, the next ConnectLS_Logic begins a full login again.
    EXPECT_EQ(login.Logic_Operation, 1);
    // Waited for separately, because the prompt may show before the connection has closed.
    ASSERT_TRUE(runUntil([] { return app::gameTcp().ConnectState == 0; })) << "the game server closed";
}
