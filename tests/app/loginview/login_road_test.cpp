// The login scene driven as a finger would, against the development server over real sockets:
// registering from the register popup and starting, a known account from the account popup, a
// refused password, the second server chosen from the server list, a connection cut between the
// game server's validation reply and the role data; and the tests of account and password that
// keep a request from going out at all.
#include "LoginViewFixture.h"

#include "app/config/ErrorDescribe.h"
#include "engine/platform/UserDefault.h"

using namespace loginviewtest;
using devserver::Side;

namespace {

constexpr const char* kAccount = "zhaoyun01";
constexpr const char* kPassword = "pw-Dragon-9";

class LoginRoadTest : public LoginViewTest {
public:
    void typeAccount(const char* view, const std::string& account, const std::string& password) {
        ASSERT_TRUE(scene()->fillField(view, "input_1", account));
        ASSERT_TRUE(scene()->fillField(view, "input_2", password));
        if (std::string(view) == "UI_Register") {
            ASSERT_TRUE(scene()->fillField(view, "input_3", password));
        }
    }
    // Taps the start button and waits for the scene the role data chooses.
    ::testing::AssertionResult startAndWaitForNextScene() {
        scenes.clear();
        if (!press("Panel_loginbutton"))
            return ::testing::AssertionFailure() << "no start button";
        if (!runUntil([&] { return !scenes.empty(); }))
            return ::testing::AssertionFailure() << testing::PrintToString(server.transcriptLines());
        return ::testing::AssertionSuccess();
    }
};

} // namespace

TEST_F(LoginRoadTest, ANewAccountRegisteredInThePopupLogsInAndGoesToRoleCreation) {
    ASSERT_TRUE(enterLoginScene());
    ASSERT_TRUE(press("loginass"));
    ASSERT_TRUE(press("button_register"));
    EXPECT_EQ(popup("UI_LoginAccount"), nullptr);
    ASSERT_NE(popup("UI_Register"), nullptr);
    typeAccount("UI_Register", kAccount, kPassword);
    ASSERT_TRUE(press("button_login"));
    ASSERT_TRUE(runUntil([&] { return popup("UI_Register") == nullptr; }));

    int result = 0;
    EXPECT_TRUE(loginGame->accounts().checkPassword(kAccount, kPassword, result).has_value());
    EXPECT_EQ(scene()->loginLogic()->operationState, 1);
    EXPECT_EQ(accountTitle(), app::kAccountButtonLogout);
    EXPECT_TRUE(accountLabelShown());
    EXPECT_EQ(lockCount(), 0);
    EXPECT_EQ(app::Data_Login().Logic_Operation, 3);

    ASSERT_TRUE(startAndWaitForNextScene());
    EXPECT_EQ(scenes, std::vector<std::string>{app::SCENE_ID_SELECT_HERO}); // no role yet
    EXPECT_EQ(app::Data_Login().Logic_Operation, 1);
    EXPECT_EQ(requests(Side::Login),
              (std::vector<std::string>{"MSG_C2LS_LOGIN_Register", "MSG_C2LS_LOGIN_ValidateInfo"}));
    ASSERT_FALSE(requests(Side::Game).empty());
    EXPECT_EQ(requests(Side::Game).front(), "MSG_C2MS_LOGIN_ValidateInfo");
    // The start saved the account, its protected password and the chosen server as the most recent.
    const std::string saved = engine::UserDefault::getInstance()->getStringForKey(app::kGameSaveEntry);
    EXPECT_NE(saved.find(kAccount), std::string::npos);
    EXPECT_EQ(saved.find(kPassword), std::string::npos);
    EXPECT_EQ(app::Data_Login().RECOVERY_SERVER_LIST.front(), 1);
}

TEST_F(LoginRoadTest, AKnownAccountFromThePopupThenStartGoesStraightToTheGameServer) {
    ASSERT_EQ(loginGame->accounts().registerAccount(kAccount, kPassword), engine::eLET_LoginNoError);
    ASSERT_TRUE(enterLoginScene());
    ASSERT_TRUE(press("loginass"));
    typeAccount("UI_LoginAccount", kAccount, kPassword);
    ASSERT_TRUE(press("button_login"));
    ASSERT_TRUE(runUntil([&] { return popup("UI_LoginAccount") == nullptr; }));
    EXPECT_EQ(accountTitle(), app::kAccountButtonLogout);
    EXPECT_EQ(app::Data_Login().Logic_Operation, 2);
    EXPECT_EQ(lockCount(), 0);

    ASSERT_TRUE(startAndWaitForNextScene());
    EXPECT_EQ(scenes, std::vector<std::string>{app::SCENE_ID_SELECT_HERO});
    // One validation at the login server, the popup's; the start dialled the game server alone.
    EXPECT_EQ(requests(Side::Login), std::vector<std::string>{"MSG_C2LS_LOGIN_ValidateInfo"});
    EXPECT_TRUE(received(Side::Game, "MSG_C2MS_LOGIN_ValidateInfo"));
}

TEST_F(LoginRoadTest, ARefusedPasswordShowsItsTextKeepsThePopupAndFreesTouches) {
    ASSERT_EQ(loginGame->accounts().registerAccount(kAccount, kPassword), engine::eLET_LoginNoError);
    int refusal = 0;
    ASSERT_FALSE(loginGame->accounts().checkPassword(kAccount, "not-the-password", refusal).has_value());
    ASSERT_TRUE(enterLoginScene());
    ASSERT_TRUE(press("loginass"));
    typeAccount("UI_LoginAccount", kAccount, "not-the-password");
    testsupport::clearShownPrompts();
    ASSERT_TRUE(press("button_login"));
    EXPECT_EQ(lockCount(), 1);
    ASSERT_TRUE(runUntil([&] { return !toasts().empty(); }));

    EXPECT_EQ(toasts(), std::vector<std::string>{app::getErrorDescribe(app::ResultCode(refusal))});
    EXPECT_EQ(lockCount(), 0);
    EXPECT_NE(popup("UI_LoginAccount"), nullptr);
    EXPECT_EQ(scene()->loginLogic()->operationState, 0);
    // The popup answers again: a second try with the right password goes through.
    typeAccount("UI_LoginAccount", kAccount, kPassword);
    ASSERT_TRUE(press("button_login"));
    ASSERT_TRUE(runUntil([&] { return popup("UI_LoginAccount") == nullptr; }));
    EXPECT_EQ(scene()->loginLogic()->operationState, 1);
}

TEST_F(LoginRoadTest, TheServerChosenInTheListIsTheGameServerDialled) {
    useOwnAccount(kAccount, kPassword);
    app::model_Login& login = app::Data_Login();
    // Nothing listens on port 1: a dial of the first server would fail.
    login.ServerList = {{1, {"一区 群雄逐鹿", "127.0.0.1", 1, 1, 10000}},
                        {2, {"二区 烽火连城", "127.0.0.1", server.msPort(), 4, 10001}}};
    login.chooseserver = 1;
    ASSERT_TRUE(enterLoginScene());
    ASSERT_TRUE(press("newserverlist"));
    auto* list = dynamic_cast<app::UI_serverList*>(popup("UI_serverList"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->scrollView(), nullptr);
    engine::Node* second = list->scrollView()->getInnerContainer()->getChildren().at(1)->findByName("Panel_1");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getTag(), 2);
    engine::injectTouch(engine::worldCenterOf(*second));
    director()->advance(1.0 / 30);

    EXPECT_EQ(popup("UI_serverList"), nullptr);
    EXPECT_EQ(login.chooseserver, 2);
    auto* name = scene()->mainLayout()->findByNameAs<engine::ui::Text>("bf_name_2");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "二区 烽火连城");

    ASSERT_TRUE(startAndWaitForNextScene());
    EXPECT_TRUE(received(Side::Game, "MSG_C2MS_LOGIN_ValidateInfo"));
    EXPECT_EQ(login.RECOVERY_SERVER_LIST.front(), 2);
}

// ---------------------------------------------------------------- the tests before any dial

namespace {

struct CredentialCase {
    const char* what;
    const char* event; // "event_loginAccount" or "event_registeraccount"
    std::string account, password, again;
    const char* toast; // null: accepted and dialled
};

void PrintTo(const CredentialCase& c, std::ostream* os) {
    *os << c.what;
}

class CredentialRules : public LoginViewTest, public ::testing::WithParamInterface<CredentialCase> {};

const std::string k20(20, 'a'), k21(21, 'a');

} // namespace

TEST_P(CredentialRules, OnlyTheFirstFailingTestShowsItsToastAndNothingIsSent) {
    const CredentialCase& c = GetParam();
    ASSERT_TRUE(enterLoginScene());
    testsupport::clearShownPrompts();
    const std::string before = app::Data_Login().account;
    const bool registering = std::string(c.event) == "event_registeraccount";
    app::Value payload =
        registering ? app::Value::list({c.account, c.password, c.again}) : app::Value::list({c.account, c.password});
    app::dispatchGlobaleEvent(app::kLoginModule, c.event, payload);
    director()->advance(1.0 / 30);

    if (c.toast) {
        EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
        EXPECT_EQ(lockCount(), 0);
        EXPECT_EQ(app::Data_Login().Logic_Operation, 1);
        EXPECT_EQ(app::Data_Login().account, before);
    } else {
        EXPECT_TRUE(toasts().empty());
        EXPECT_EQ(lockCount(), 1); // the dial holds the touches
        EXPECT_EQ(app::Data_Login().Logic_Operation, registering ? 3 : 2);
        EXPECT_EQ(app::Data_Login().account, c.account);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, CredentialRules,
    ::testing::Values(
        CredentialCase{"empty fields", "event_loginAccount", "", "", "", app::kAccountLengthText},
        CredentialCase{"account of 5", "event_loginAccount", "abcde", "abcdef", "", app::kAccountLengthText},
        CredentialCase{"account of 6", "event_loginAccount", "abcdef", "abcdef", "", nullptr},
        CredentialCase{"account of 20", "event_loginAccount", k20, "abcdef", "", nullptr},
        CredentialCase{"account of 21", "event_loginAccount", k21, "abcdef", "", app::kAccountLengthText},
        CredentialCase{"two Chinese characters are 6 bytes", "event_loginAccount", "赵云", "abcdef", "", nullptr},
        CredentialCase{"password of 5", "event_loginAccount", "abcdef", "abcde", "", app::kPasswordLengthText},
        CredentialCase{"password of 21", "event_loginAccount", "abcdef", k21, "", app::kPasswordLengthText},
        CredentialCase{"register: short account, passwords differ", "event_registeraccount", "abcde", "abcdef",
                       "abcdeg", app::kAccountLengthText},
        CredentialCase{"register: passwords differ", "event_registeraccount", "abcdef", "abcdef", "abcdeg",
                       app::kPasswordsDifferText},
        CredentialCase{"register: accepted", "event_registeraccount", "abcdef", k20, k20, nullptr}));

TEST_F(LoginRoadTest, AStartThatCannotDialStillSavesTheServerAndLeavesNoWaitPromptBehind) {
    useOwnAccount(kAccount, kPassword);
    app::model_Login& login = app::Data_Login();
    // A server entry without an address: the dial fails before it starts.
    login.ServerList[2] = {"二区 烽火连城", "", 0, 1, 10001};
    login.chooseserver = 2;
    login.Logic_Operation = 2; // a token held: the start dials the game server
    ASSERT_TRUE(enterLoginScene());
    testsupport::clearShownPrompts();
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(press("Panel_loginbutton"));
        director()->advance(1.0);
        EXPECT_EQ(toasts().size(), size_t(attempt));
        EXPECT_EQ(toasts().back(), app::kConnectFailText);
        EXPECT_EQ(onLayer<app::UI_Prompt_Wait>(app::LAYER_ID_NOTICE), nullptr);
        EXPECT_EQ(lockCount(), 0);
    }
    EXPECT_TRUE(requests(Side::Login).empty());
    login.LoadGameData();
    EXPECT_EQ(login.SaveDataList.get(std::string(app::GameSaveKey::KEY_GSERVER) + "1").asNumber(), 2);
    EXPECT_EQ(login.SaveDataList.get(app::GameSaveKey::KEY_LOGIN_ACCOUNT).asText(), kAccount);
}

// After the game server's validation reply, the role data may never come: the connection is cut
// (the login ends at once) or stays open and silent (the login ends on its time-out, and the client
// closes the connection so that a late role data cannot move the player on). Either way the toast,
// no wait prompt, the lock given back, the login scene, and the next start logs in.
struct RoleDataFault {
    const char* name;
    void (devserver::LoginGame::*arm)(size_t);
    double endsAfter, endsBefore; // seconds of game time from the start press
    const char* toast;
};

TEST_F(LoginRoadTest, RoleDataThatNeverComesEndsTheLoginAndAStartLogsIn) {
    const RoleDataFault faults[] = {
        {"connection cut", &devserver::LoginGame::cutAfterValidation, 0.0, 2.0, "与服务器的连接已断开,请重新登录"},
        {"role data withheld", &devserver::LoginGame::withholdRoleData, 9.0, 12.0, "登陆超时,请检查下网络状况"},
    };
    ASSERT_EQ(loginGame->accounts().registerAccount(kAccount, kPassword), engine::eLET_LoginNoError);
    ASSERT_TRUE(enterLoginScene());
    ASSERT_TRUE(press("loginass"));
    typeAccount("UI_LoginAccount", kAccount, kPassword);
    ASSERT_TRUE(press("button_login"));
    ASSERT_TRUE(runUntil([&] { return popup("UI_LoginAccount") == nullptr; }));
    for (const RoleDataFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        ((*loginGame).*fault.arm)(1);
        testsupport::clearShownPrompts();
        scenes.clear();

        const double pressedAt = director()->getTime();
        ASSERT_TRUE(press("Panel_loginbutton"));
        ASSERT_TRUE(runUntil([&] { return !toasts().empty(); }, std::chrono::milliseconds(10000)));
        EXPECT_EQ(toasts(), std::vector<std::string>{fault.toast});
        const double endedAfter = director()->getTime() - pressedAt;
        EXPECT_GE(endedAfter, fault.endsAfter);
        EXPECT_LT(endedAfter, fault.endsBefore);
        EXPECT_EQ(lockCount(), 0) << "given back at once, not by the watchdog";
        director()->advance(1.0);
        EXPECT_EQ(onLayer<app::UI_Prompt_Wait>(app::LAYER_ID_NOTICE), nullptr);
        EXPECT_TRUE(scenes.empty());
        EXPECT_EQ(runningScene(), "LoginScene");
        EXPECT_NE(app::gameTcp().ConnectState, 3) << "the game-server connection is not left in use";
        // Nothing of the failed attempt is left to fire later.
        director()->advance(30.0);
        EXPECT_EQ(toasts().size(), 1u);
        EXPECT_EQ(lockCount(), 0);
    }

    ASSERT_TRUE(startAndWaitForNextScene());
    EXPECT_EQ(scenes, std::vector<std::string>{app::SCENE_ID_SELECT_HERO});
}
