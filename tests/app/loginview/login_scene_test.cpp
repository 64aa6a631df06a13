// The login scene without a finished login: its intro and when its controls start answering,
// the account state it starts in, the account label, the log-out question, the server row, and
// the channel login types that fall back to the game's own account where no bridge is loaded.
#include "LoginViewFixture.h"

#include "app/tools/ManagerSDK.h"
#include "app/tools/Script2J.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/platform/HostBridge.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextMetrics.h"

using namespace loginviewtest;

namespace {

// A title whose "finish" comes at frame 44 of 45, at 30 frames a second.
constexpr const char* kTitleWithFinish = R"({
  "armature": "login_e_title_1", "box": {"width": 320, "height": 80}, "color": "#d8a040",
  "movements": [{"name": "Animation1", "frames": 45, "fps": 30, "loop": false,
                 "events": [{"frame": 44, "name": "finish"}]}]})";

class LoginSceneTest : public LoginViewTest {};

// Every glyph the same width, so that a text's rendered width is known exactly.
class FixedMetrics : public engine::ui::FontMetrics {
public:
    explicit FixedMetrics(float advance) : advance_(advance) {}
    float advance(char32_t, std::string_view, float) const override { return advance_; }
    float lineHeight(std::string_view, float size) const override { return size; }

private:
    float advance_;
};

} // namespace

TEST_F(LoginSceneTest, NoControlAnswersUntilTheTitleHasFinishedAndTheBackgroundSaysFinish) {
    ASSERT_TRUE(
        engine::ArmatureDataManager::getInstance()->addArmatureFileData(app::kLoginTitleAnimation, kTitleWithFinish));
    app::Data_Login().account = "liubei01";
    app::APP->toScene(app::SCENE_ID_LOGIN);
    director()->advance(2.0 + 1.0); // the fade, then most of the title
    ASSERT_NE(scene(), nullptr);
    ASSERT_NE(scene()->screen(), nullptr);
    EXPECT_FALSE(scene()->isWired());
    EXPECT_FALSE(accountButtonShown());
    // Both buttons are on screen, but neither acts yet.
    EXPECT_TRUE(press("Panel_loginbutton"));
    EXPECT_EQ(lockCount(), 0);
    EXPECT_EQ(popup("UI_LoginAccount"), nullptr);

    director()->advance(0.5); // "finish" at 1.467 s: the background's timeline starts
    EXPECT_FALSE(scene()->isWired());
    director()->advance(0.5); // its "Finish" half a second later
    ASSERT_TRUE(scene()->isWired());
    EXPECT_TRUE(accountButtonShown());
    EXPECT_EQ(accountTitle(), app::kAccountButtonLogout);
    auto* versions = scene()->mainLayout()->findByNameAs<engine::ui::Text>("versions");
    ASSERT_NE(versions, nullptr);
    EXPECT_TRUE(versions->isVisible());
    EXPECT_EQ(versions->getString(), app::Data_Login().CurrentVersion);
    EXPECT_NE(onLayer<app::UI_Gonggao>(app::LAYER_ID_NOTICE), nullptr);
}

TEST_F(LoginSceneTest, ASavedAccountCountsFromFiveBytes) {
    struct Case {
        const char* account;
        bool counts;
    };
    for (const Case& c : {Case{"abcd", false}, Case{"abcde", true}}) {
        SCOPED_TRACE(c.account);
        app::Data_Login().account = c.account;
        ASSERT_TRUE(enterLoginScene());
        EXPECT_EQ(scene()->loginLogic()->operationState, c.counts ? 1 : 0);
        EXPECT_EQ(accountTitle(), c.counts ? app::kAccountButtonLogout : app::kAccountButtonLogin);
        EXPECT_EQ(accountLabelShown(), c.counts);
        // Without an account the start button does what the account button does.
        ASSERT_TRUE(press("Panel_loginbutton"));
        EXPECT_EQ(popup("UI_LoginAccount") != nullptr, !c.counts);
        EXPECT_EQ(lockCount(), c.counts ? 1 : 0); // with one, the start dials (the last case)
    }
}

TEST_F(LoginSceneTest, TheAccountLabelWidensOnlyForLongWideTexts) {
    ASSERT_TRUE(enterLoginScene());
    auto* back = scene()->mainLayout()->findByName("Image_4");
    ASSERT_NE(back, nullptr);
    const engine::Size layoutSize = back->getContentSize();
    struct Case {
        std::string text;
        float glyph;
        engine::Size expected;
    };
    const Case cases[] = {
        {"abcdefghijk", 320.0f / 11, {340, 50}}, // 11 bytes, 320 wide
        {"abcdefghij", 40, layoutSize},          // 10 bytes, 400 wide: stays
        {"abcdefghijk", 20, layoutSize},         // 11 bytes, 220 wide: stays
        {"abcdefghijklmnop", 25, {420, 50}},     // 16 bytes, 400 wide
        {"", 25, layoutSize},                    // emptied: back to the layout's size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::ui::setFontMetrics(std::make_shared<FixedMetrics>(c.glyph));
        scene()->setCurrentShowAccount(c.text, true);
        EXPECT_FLOAT_EQ(back->getContentSize().width, c.expected.width);
        EXPECT_FLOAT_EQ(back->getContentSize().height, c.expected.height);
    }
}

TEST_F(LoginSceneTest, LogOutAsksFirstAndOnlyTheFirstButtonOpensTheAccountPopup) {
    app::Data_Login().account = "liubei01";
    ASSERT_TRUE(enterLoginScene());
    for (int button : {2, 1}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(press("loginass"));
        director()->advance(0.5);
        auto* ask = onLayer<app::UI_Prompt_Operate_1>(app::LAYER_ID_NOTICE);
        ASSERT_NE(ask, nullptr);
        EXPECT_EQ(ask->markType(), app::kLogoutMark);
        ASSERT_NE(ask->PromptText(), nullptr);
        EXPECT_EQ(ask->PromptText()->getString(), app::kLogoutText);
        engine::ui::Button* answer = button == 1 ? ask->Button_Ok() : ask->Button_Cancel();
        ASSERT_NE(answer, nullptr);
        engine::injectTouch(engine::worldCenterOf(*answer));
        director()->advance(0.1);
        EXPECT_EQ(onLayer<app::UI_Prompt_Operate_1>(app::LAYER_ID_NOTICE), nullptr);
        if (button == 2) {
            EXPECT_TRUE(accountButtonShown());
            EXPECT_TRUE(accountLabelShown());
            EXPECT_EQ(popup("UI_LoginAccount"), nullptr);
        } else {
            EXPECT_FALSE(accountButtonShown());
            EXPECT_FALSE(accountLabelShown());
            EXPECT_NE(popup("UI_LoginAccount"), nullptr);
        }
    }
    // The account is not forgotten by the question; the next successful login replaces it.
    EXPECT_EQ(app::Data_Login().account, "liubei01");
    EXPECT_EQ(scene()->loginLogic()->operationState, 1);
}

TEST_F(LoginSceneTest, ChannelLoginTypesUseTheOwnAccountWhereNoBridgeIsLoaded) {
    auto host = std::make_shared<engine::RecordingHost>("linux");
    engine::HostBridge::setBackend(host);
    for (int type : {4, 6, 7, 1}) {
        SCOPED_TRACE(type);
        app::Data_Login().login_type = type;
        app::Data_Login().account.clear();
        ASSERT_TRUE(enterLoginScene());
        EXPECT_EQ(app::Data_Login().login_type, type == 1 ? 1 : 0);
        ASSERT_TRUE(press("loginass"));
        EXPECT_NE(popup("UI_LoginAccount"), nullptr);
        EXPECT_FALSE(accountButtonShown());
    }
    EXPECT_TRUE(host->calls().empty());
}

TEST_F(LoginSceneTest, WithTheChannelBridgeLoadedTheHostLogsInAndOnlyAWholeCallbackDials) {
    auto host = std::make_shared<engine::RecordingHost>("android");
    engine::HostBridge::setBackend(host);
    app::Script2J_load();
    app::Data_Login().login_type = 6; // 360: "account|token"
    ASSERT_TRUE(enterLoginScene());
    EXPECT_EQ(app::Data_Login().login_type, 6);
    ASSERT_TRUE(press("loginass"));
    EXPECT_EQ(popup("UI_LoginAccount"), nullptr);
    EXPECT_EQ(host->count("LoginMsg"), 1u);

    app::J2Script_LoginSuccess("no-separator");
    director()->advance(0.5);
    EXPECT_EQ(lockCount(), 0);
    EXPECT_TRUE(requests(devserver::Side::Login).empty());

    app::J2Script_LoginSuccess("caocao|qh-Secret-token");
    ASSERT_TRUE(runUntil([&] { return accountTitle() == app::kAccountButtonLogout; }));
    EXPECT_TRUE(accountButtonShown());
    EXPECT_TRUE(accountLabelShown());
    auto* label = scene()->mainLayout()->findByNameAs<engine::ui::Text>("account");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "caocao");
    EXPECT_EQ(app::Data_Login().Logic_Operation, 2);
    EXPECT_EQ(lockCount(), 0);
    // With the token held the start dials the game server directly.
    scenes.clear();
    ASSERT_TRUE(press("Panel_loginbutton"));
    ASSERT_TRUE(runUntil([&] { return !scenes.empty(); }));
    EXPECT_EQ(requests(devserver::Side::Login), std::vector<std::string>{"MSG_C2LS_LOGIN_ValidateInfo"});
    EXPECT_TRUE(received(devserver::Side::Game, "MSG_C2MS_LOGIN_ValidateInfo"));
}

TEST_F(LoginSceneTest, TheServerRowShowsTheChosenServerInItsStateColour) {
    app::model_Login& login = app::Data_Login();
    login.ServerList = {{1, {"一区 群雄逐鹿", "127.0.0.1", 1, 4, 10000}},
                        {2, {"二区 烽火连城", "127.0.0.1", 2, 3, 10001}}};
    login.chooseserver = 2;
    ASSERT_TRUE(enterLoginScene());
    auto* name = scene()->mainLayout()->findByNameAs<engine::ui::Text>("bf_name_2");
    auto* state = scene()->mainLayout()->findByNameAs<engine::ui::ImageView>("bf_state_2");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(name->getString(), "二区 烽火连城");
    EXPECT_EQ(name->getTextColor(), (engine::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(state->getImage().name, "server_state_3.png");
    // A choice of a server the list does not have changes nothing.
    for (app::Value bad : {app::Value(9), app::Value(1.5), app::Value(1e20), app::Value("1"), app::Value()}) {
        app::dispatchGlobaleEvent(app::kLoginModule, "event_chooseserver", bad);
        EXPECT_EQ(login.chooseserver, 2);
    }
    app::dispatchGlobaleEvent(app::kLoginModule, "event_chooseserver", app::Value(1));
    EXPECT_EQ(login.chooseserver, 1);
    EXPECT_EQ(name->getString(), "一区 群雄逐鹿");
    EXPECT_EQ(name->getTextColor(), (engine::Color4B{15, 178, 25, 255}));
}

TEST_F(LoginSceneTest, LeavingTheSceneRemovesTheLoginLogicsListeners) {
    ASSERT_TRUE(enterLoginScene());
    app::login_event* logic = scene()->loginLogic();
    ASSERT_TRUE(logic->isRegistered());
    app::APP->toScene(app::SCENE_ID_SELECT_HERO);
    director()->advance(2.5);
    app::Data_Login().Logic_Operation = 1;
    // Nothing of the old scene hears the login events any more.
    app::dispatchGlobaleEvent(app::kLoginModule, "event_loginAccount", app::Value::list({"abcdefg", "abcdefg"}));
    EXPECT_EQ(app::Data_Login().Logic_Operation, 1);
    EXPECT_EQ(lockCount(), 0);
}
