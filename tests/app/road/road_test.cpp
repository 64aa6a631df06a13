// A player's whole road, headless on the manual clock against the development servers over real
// sockets: the update check finds the client current, the login scene, registering a new account
// (or logging in a known one), role creation for a new role, the loading scene and the game world.
// The screens are worked as a finger would, through the touch dispatcher.
#include "../update/UpdateFixture.h"
#include "support/LoginFixture.h"

#include <algorithm>
#include <random>

#include "BattleActorChecks.h"
#include "app/actors/actor_control.h"
#include "app/client/AutoPlay.h"
#include "app/client/AutoPlayGuide.h"
#include "app/client/AutoPlayTour.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/components/ModuleLoader.h"
#include "app/components/component_layerManager.h"
#include "app/effect/hurtprompt/hurtPromptManager.h"
#include "app/effect/newbieguide/NewbieGuideConfig.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/effect/newbieguide/NewbieGuide_view.h"
#include "app/effect/newbieguide/control_newbieGuide.h"
#include "app/manager/ManagerBattleRes.h"
#include "app/models/Data_Battle.h"
#include "app/models/Data_Login.h"
#include "app/models/player/model_user.h"
#include "app/public/PeerageCfg.h"
#include "app/views/GameWorldScene.h"
#include "app/views/battlefield/BattleSession.h"
#include "app/views/battlefield/battleshowLayer.h"
#include "app/views/battlefield/control_Combat.h"
#include "app/views/gameWorld/juewei/UI_Juewei.h"
#include "app/views/gameWorld/juewei/jueweiSystem.h"
#include "app/views/gameWorld/mainPage/controler_mainpage_select_zhanyi_node.h"
#include "app/views/gameWorld/team2/teamSystem2.h"
#include "app/views/inithero/InitHeroScene.h"
#include "app/views/inithero/UI_InviHero.h"
#include "app/views/inithero/event_inithero.h"
#include "app/views/loadres/LoadScene.h"
#include "app/views/loadres/event_loadres.h"
#include "app/views/loginview/LoginPopups.h"
#include "app/views/loginview/LoginScene.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/TouchTesting.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "server/ArenaRoutes.h"
#include "server/BattleSim.h"
#include "server/DevServer.h"
#include "server/EquipRoutes.h"
#include "server/ItemRoutes.h"
#include "server/LoginGame.h"
#include "server/MailRoutes.h"
#include "server/ModeBattleRoutes.h"
#include "server/RonglianShop.h"
#include "server/SocialRoutes.h"
#include "server/WelfareRoutes.h"
#include "tests/server/ServerTablesFixture.h"

namespace {

using devserver::Side;
using devserver::TranscriptEntry;

constexpr const char* kAccount = "zhugeliang";
constexpr const char* kPassword = "pw-Kongming-7";

std::string textOf(engine::Node* root, std::string_view name) {
    auto* t = root ? root->findByNameAs<engine::ui::Text>(name) : nullptr;
    return t ? t->getString() : "<none>";
}

class RoadTest : public testsupport::UpdateTest {
public:
    void SetUp() override {
        UpdateTest::SetUp();
        devserver::LoginGameOptions options;
        options.serverClock = [] { return int64_t(1'800'000'000); };
        options.seed = 7;
        // The self-playing player's server as tools/run starts it: the role reaches the guild
        // button's gate on the tour's way, and a role past its guides holds a red piece for the
        // rank-up view.
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        if (test.find("SelfPlayingPlayer") != std::string::npos) {
            options.roleLevel = 25;
            options.redPiece = true;
        }
        loginGame = std::make_unique<devserver::LoginGame>(game, options);
        // The first idle record of the initial data, as the devserver fights it.
        devserver::routeBattles(game, servertest::shippedMonsters(), 7);
        arena = std::make_unique<devserver::ArenaRoutes>(game, *loginGame, devserver::ArenaOptions{});
        // The sign-in state and the mission list the tour's activity and mission screens ask for.
        modes = std::make_unique<devserver::ModeBattleRoutes>(game, *loginGame, devserver::ModeBattleOptions{});
        // The raid reports (the seeded revenge entry's too) go to the arena's notice store, as the
        // devserver has it.
        modes->reportRaidsTo(
            [this](const std::string& user, app::msgwire::InteractNotice n) { arena->report(user, std::move(n)); });
        social = std::make_unique<devserver::SocialRoutes>(game, *loginGame, *modes);
        // The limited-purchase list pushed after the initial data, as tools/run has it.
        devserver::WelfareOptions welfareOptions;
        welfareOptions.limitedPurchase = test.find("SelfPlayingPlayer") != std::string::npos;
        welfare = std::make_unique<devserver::WelfareRoutes>(game, *loginGame, welfareOptions);
        // The mailbox the tour's mail screen shows.
        mail = std::make_unique<devserver::MailRoutes>(game, *loginGame);
        // The exchange shop the tour's smelting screen asks for.
        ronglian = std::make_unique<devserver::RonglianRoutes>(game, *loginGame);
        ASSERT_TRUE(game.start());

        // The login server and the server list come from the server-info file the check keeps;
        // the deployment names the same, so that nothing dials the shipped ports.
        app::DeploySettings deploy = app::deploySettings();
        deploy.loginHost = "127.0.0.1";
        deploy.loginPort = game.lsPort();
        deploy.serverEntry = {"一区 群雄逐鹿", "127.0.0.1", game.msPort(), 4, 10000};
        app::setDeploySettings(deploy);
        updatescenario::Scenario s;
        s.lsPort = game.lsPort();
        s.servers = {{"一区 群雄逐鹿", "127.0.0.1", game.msPort(), 4, 10000}};
        build(s);
    }
    void TearDown() override {
        game.stop();
        welfare.reset();
        mail.reset();
        ronglian.reset();
        social.reset();
        modes.reset();
        UpdateTest::TearDown();
    }
    std::unique_ptr<devserver::MailRoutes> mail;
    std::unique_ptr<devserver::ModeBattleRoutes> modes;
    std::unique_ptr<devserver::SocialRoutes> social;
    std::unique_ptr<devserver::WelfareRoutes> welfare;

    // The first tour step opened by a tap on a button (the team tab; the pushed market's steps
    // before it open nothing).
    static size_t firstTapStep() {
        for (size_t i = 0; i < app::tourSteps().size(); ++i)
            if (app::tourSteps()[i].open.kind == app::TourAction::Kind::Tap)
                return i;
        return 0;
    }

    // The new role's guide is not under test in the tour's own cases: once the role is in the game
    // world it is put past every guide, so that the player goes straight on to the tour.
    void passEveryGuideInTheGameWorld() {
        ASSERT_TRUE(pumpUntil([&] { return current<app::GameWorldScene>() != nullptr; }, 60));
        app::NewbieGuideManager().IsFinish = true;
        app::NewbieGuideManager().EexecuteStepPos = 11;
        app::dispatchGlobaleEvent("newbieguide", "finish");
    }

    template <typename T> T* current() const { return app::APP ? dynamic_cast<T*>(app::APP->getCurScene()) : nullptr; }
    int lockCount() const { return app::GLOBAL_TOUCH_CONTROL().foreverControlCount; }

    // Start-up to a login scene whose controls answer, its notice board closed.
    void bootToLogin() {
        boot();
        ASSERT_TRUE(pumpUntil([&] { return current<app::LoginScene>() && current<app::LoginScene>()->isWired(); }))
            << "results " << testing::PrintToString(results);
        EXPECT_EQ(results, std::vector<int>{app::RESULT_UPDATE_CURRENT});
        // The loading stage after the check loaded the game's models.
        EXPECT_TRUE(app::isModuleLoaded("app/models/player/model_user"));
        pumpFor(0.5); // the notice board's opening
        if (engine::tapNodeByName("button_exit"))
            pumpFor(0.1);
    }
    // Game time while the server's thread keeps up.
    void pumpFor(double seconds) {
        const double end = director()->getTime() + seconds;
        pumpUntil([&] { return director()->getTime() >= end; });
    }
    bool press(const char* name) {
        const bool tapped = engine::tapNodeByName(name);
        pumpFor(1.0 / 30);
        return tapped;
    }
    void fill(const char* view, const char* input, const std::string& text) {
        ASSERT_TRUE(current<app::LoginScene>()->fillField(view, input, text)) << view << " " << input;
    }
    void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        engine::injectTouch(engine::worldCenterOf(*node));
        pumpFor(1.0 / 30);
    }

    app::UI_InviHero* roleScreen() const {
        auto* scene = current<app::InitHeroScene>();
        return scene && scene->getLogic() ? scene->getLogic()->inviHeroUI() : nullptr;
    }

    // From the start button to the game world; on the way the loading bar's highest value.
    void startAndLoad() {
        ASSERT_TRUE(press("Panel_loginbutton"));
        ASSERT_TRUE(pumpUntil([&] { return current<app::LoadScene>() || roleScreen(); }));
    }
    void loadIntoTheGameWorld() {
        ASSERT_TRUE(pumpUntil([&] {
            if (auto* load = current<app::LoadScene>(); load && load->eventLogic() && load->eventLogic()->bar())
                barHighest = std::max(barHighest, double(load->eventLogic()->bar()->getPercent()));
            return current<app::GameWorldScene>() && !director()->isInTransition() && lockCount() == 0;
        })) << "lock "
            << lockCount() << ", scenes " << testing::PrintToString(scenes);
        // The game world's entry asks for the red-dot hints; the server's thread logs it.
        ASSERT_TRUE(pumpUntil([&] { return count(Side::Game, "MSG_C2MS_GET_GAME_HINT") > 0; }));
    }

    std::vector<std::string> requests(Side side) const {
        std::vector<std::string> out;
        for (const TranscriptEntry& e : game.transcript())
            if (e.side == side && e.direction == TranscriptEntry::Direction::In)
                out.push_back(e.name);
        return out;
    }
    size_t count(Side side, const std::string& name) const {
        const auto r = requests(side);
        return size_t(std::count(r.begin(), r.end(), name));
    }
    // Whether `names` were received on the game side in this order (others may lie between).
    bool receivedInOrder(const std::vector<std::string>& names) const {
        const auto r = requests(Side::Game);
        auto at = r.begin();
        for (const std::string& name : names) {
            at = std::find(at, r.end(), name);
            if (at == r.end())
                return false;
            ++at;
        }
        return true;
    }
    // The initial requests of the loading scene, in the order they go out.
    static std::vector<std::string> initialRequests() {
        return {"MSG_C2MS_GET_BACKPACK",   "MSG_C2MS_ITEMS_GET",     "MSG_C2MS_GET_WAR_DATA",
                "MSG_C2MS_GET_TEAM_DATA",  "MSG_C2MS_VIP_GET_INFO",  "MSG_C2MS_EQUIPS_GETLIST",
                "MSG_C2MS_LOGIN_GET_TIME", "MSG_C2MS_INTERACT_INIT", "MSG_C2MS_WAR_GET_COMBAT_DATA",
                "MSG_C2MS_INIT_END"};
    }

    devserver::DevServer game;
    std::unique_ptr<devserver::LoginGame> loginGame;
    std::unique_ptr<devserver::ArenaRoutes> arena;
    std::unique_ptr<devserver::RonglianRoutes> ronglian;
    double barHighest = 0;
};

} // namespace

TEST_F(RoadTest, ANewAccountRegistersCreatesItsRoleAndEntersTheGameWorld) {
    engine::LogCapture log(engine::LogLevel::Verbose);
    ASSERT_NO_FATAL_FAILURE(bootToLogin());
    ASSERT_TRUE(press("loginass"));
    ASSERT_TRUE(press("button_register"));
    fill("UI_Register", "input_1", kAccount);
    fill("UI_Register", "input_2", kPassword);
    fill("UI_Register", "input_3", kPassword);
    ASSERT_TRUE(press("button_login"));
    ASSERT_TRUE(pumpUntil([&] { return !current<app::LoginScene>()->findPopup("UI_Register"); }));
    EXPECT_EQ(lockCount(), 0);

    ASSERT_NO_FATAL_FAILURE(startAndLoad());
    ASSERT_TRUE(pumpUntil([&] { return roleScreen() && !roleScreen()->nameText().empty(); }))
        << "the role-creation screen with its first random name";
    EXPECT_EQ(count(Side::Game, "MSG_C2MS_ROLE_GET_RANDOM_NAME"), 1u);
    // Ten names a request: nine presses show the other nine, the tenth asks for more.
    for (int press = 1; press <= 9; ++press)
        tap(roleScreen()->layoutNode("b_request"));
    EXPECT_EQ(count(Side::Game, "MSG_C2MS_ROLE_GET_RANDOM_NAME"), 1u);
    tap(roleScreen()->layoutNode("b_request"));
    ASSERT_TRUE(pumpUntil([&] { return count(Side::Game, "MSG_C2MS_ROLE_GET_RANDOM_NAME") == 2; }));
    ASSERT_TRUE(pumpUntil([&] { return !roleScreen()->nameText().empty(); }));
    const std::string name = roleScreen()->nameText();

    tap(roleScreen()->layoutNode("ok"));
    ASSERT_NO_FATAL_FAILURE(loadIntoTheGameWorld());

    EXPECT_EQ(scenes, (std::vector<std::string>{app::SCENE_ID_LOGO, app::SCENE_ID_UPDATE, app::SCENE_ID_LOGIN,
                                                app::SCENE_ID_SELECT_HERO, app::SCENE_ID_GAMEWORLD_RES_LOADING,
                                                app::SCENE_ID_GAMEWORLD}));
    EXPECT_EQ(requests(Side::Login),
              (std::vector<std::string>{"MSG_C2LS_LOGIN_Register", "MSG_C2LS_LOGIN_ValidateInfo"}));
    std::vector<std::string> road = {"MSG_C2MS_LOGIN_ValidateInfo", "MSG_C2MS_ROLE_GET_RANDOM_NAME",
                                     "MSG_C2MS_ROLE_GET_RANDOM_NAME", "MSG_C2MS_ROLE_CREATE_ROLE"};
    for (const std::string& r : initialRequests())
        road.push_back(r);
    road.push_back("MSG_C2MS_GET_GAME_HINT");
    EXPECT_TRUE(receivedInOrder(road)) << testing::PrintToString(requests(Side::Game));
    EXPECT_EQ(count(Side::Game, "MSG_C2MS_ROLE_CREATE_ROLE"), 1u);
    EXPECT_EQ(count(Side::Game, "MSG_C2MS_INIT_END"), 1u);
    EXPECT_DOUBLE_EQ(barHighest, 100);
    EXPECT_EQ(lockCount(), 0);
    // The first idle record came with the initial data and its resources were preloaded.
    EXPECT_NE(app::Data_Battle_Msg().LoadInviData, nullptr);
    EXPECT_FALSE(app::ManagerBattleRes().BattleRes.empty());
    // The player state holds the new role under the chosen name.
    EXPECT_EQ(app::MAIN_PLAYER().getBaseAttr().getName(), name);
    // At the first peerage title, which the peerage screen shows with its promotion's cost.
    EXPECT_EQ(app::MAIN_PLAYER().getBaseAttr().getTitle(), 1);
    app::dispatchGlobaleEvent("mainpage_popup_buttons2", "juewei_touched");
    ASSERT_TRUE(pumpUntil([] { return app::jueweiSystemOfRegistry() && app::jueweiSystemOfRegistry()->openScreen(); }));
    engine::Node* peerage = app::jueweiSystemOfRegistry()->openScreen()->part("Panel_7");
    auto* badge = static_cast<engine::ui::ImageView*>(peerage->findByName("Image_9"));
    EXPECT_EQ(badge->getImage().name, "icon/juewei/jw1.png");
    EXPECT_EQ(textOf(peerage, "Text_8_0_0_1"), std::to_string(app::GetPeerageCfg(2)->exp));
    EXPECT_EQ(textOf(peerage, "Text_8_0_0_1_0"), std::to_string(app::GetPeerageCfg(1)->yinliang));
    // The password went to the servers and the local save, never to the log (the client's lines
    // and the development server's transcript alike).
    for (const auto& line : log.lines())
        EXPECT_EQ(line.text.find(kPassword), std::string::npos) << line.tag << ": " << line.text;
    EXPECT_GT(log.count("MSG_C2LS_LOGIN_Register"), 0u) << "the capture saw the road";
}

TEST_F(RoadTest, AKnownAccountGoesFromLoginThroughLoadingToTheGameWorld) {
    ASSERT_EQ(loginGame->accounts().registerAccount(kAccount, kPassword), engine::eLET_LoginNoError);
    int result = 0;
    const std::string user = loginGame->accounts().checkPassword(kAccount, kPassword, result).value_or("");
    ASSERT_FALSE(user.empty());
    devserver::Role role;
    role.created = true;
    role.guid = "{21212121-3434-5656-7878-909090909090}";
    role.name = "卧龙";
    role.heroTemplateId = 100120;
    role.numId = 4242;
    role.level = 12;
    ASSERT_TRUE(loginGame->accounts().setRole(user, role));

    ASSERT_NO_FATAL_FAILURE(bootToLogin());
    ASSERT_TRUE(press("loginass"));
    fill("UI_LoginAccount", "input_1", kAccount);
    fill("UI_LoginAccount", "input_2", kPassword);
    ASSERT_TRUE(press("button_login"));
    ASSERT_TRUE(pumpUntil([&] { return !current<app::LoginScene>()->findPopup("UI_LoginAccount"); }));
    ASSERT_NO_FATAL_FAILURE(startAndLoad());
    ASSERT_NO_FATAL_FAILURE(loadIntoTheGameWorld());

    EXPECT_EQ(scenes, (std::vector<std::string>{app::SCENE_ID_LOGO, app::SCENE_ID_UPDATE, app::SCENE_ID_LOGIN,
                                                app::SCENE_ID_GAMEWORLD_RES_LOADING, app::SCENE_ID_GAMEWORLD}));
    EXPECT_EQ(requests(Side::Login), std::vector<std::string>{"MSG_C2LS_LOGIN_ValidateInfo"});
    std::vector<std::string> road = {"MSG_C2MS_LOGIN_ValidateInfo"};
    for (const std::string& r : initialRequests())
        road.push_back(r);
    road.push_back("MSG_C2MS_GET_GAME_HINT");
    EXPECT_TRUE(receivedInOrder(road)) << testing::PrintToString(requests(Side::Game));
    EXPECT_EQ(count(Side::Game, "MSG_C2MS_ROLE_CREATE_ROLE"), 0u);
    EXPECT_EQ(count(Side::Game, "MSG_C2MS_ROLE_GET_RANDOM_NAME"), 0u);
    EXPECT_DOUBLE_EQ(barHighest, 100);
    EXPECT_EQ(lockCount(), 0);
    // The first idle record came with the initial data and its resources were preloaded.
    EXPECT_NE(app::Data_Battle_Msg().LoadInviData, nullptr);
    EXPECT_FALSE(app::ManagerBattleRes().BattleRes.empty());
    EXPECT_EQ(app::MAIN_PLAYER().getBaseAttr().getName(), "卧龙");
    EXPECT_EQ(app::MAIN_PLAYER().getBaseAttr().getLv(), 12);
}

TEST_F(RoadTest, TheSelfPlayingPlayerRegistersCreatesItsRoleAndReachesTheGameWorld) {
    engine::LogCapture log(engine::LogLevel::Info);
    boot();
    app::AutoPlay player("zhaoyun01");
    // Each step of the tour settles once, in the table's order.
    std::vector<std::string> shown, expected;
    player.setScreenShown([&](const app::TourStep& step) { shown.push_back(step.name); });
    // The guide's walk is the guide roads' and the two-run tour's: this road is the tour's own.
    passEveryGuideInTheGameWorld();
    ASSERT_TRUE(pumpUntil([&] { return player.step() == app::AutoPlay::Step::Done; }, 300))
        << "stopped at step " << int(player.step()) << " (tour step " << player.tourIndex() << ", missed \""
        << player.missedScreen() << "\"), scenes " << testing::PrintToString(scenes);
    // The server raises the new role to the level of every screen on the tour (as tools/run has it),
    // and a new role is in no guild: every step is played but the pushed limited market, which
    // the server holds back while the role has an ordered guide to run (its list comes at a later
    // login).
    for (const app::TourStep& step : app::tourSteps())
        if (step.name != "limited market")
            expected.push_back(step.name);
    EXPECT_EQ(log.count("is passed over"), 1u);
    EXPECT_EQ(log.count("step: the limited market is passed over"), 1u);
    EXPECT_EQ(player.road(), app::AutoPlay::Road::NewAccount);
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(app::teamSystem2Instance()->isOpen()) << "closed from the formation tab";
    EXPECT_TRUE(app::battleShowManager().isShow()) << "the tour ends with the idle battle in front";
    EXPECT_EQ(scenes.back(), app::SCENE_ID_GAMEWORLD);
    EXPECT_EQ(count(Side::Game, "MSG_C2MS_ROLE_CREATE_ROLE"), 1u);
    EXPECT_EQ(requests(Side::Login),
              (std::vector<std::string>{"MSG_C2LS_LOGIN_Register", "MSG_C2LS_LOGIN_ValidateInfo"}));
}

TEST_F(RoadTest, TheSelfPlayingPlayerLogsInWithTheRememberedAccountAndReachesTheGameWorld) {
    // What an earlier run left: the account and its role on the server, the account in the save.
    ASSERT_EQ(loginGame->accounts().registerAccount(kAccount, kPassword), engine::eLET_LoginNoError);
    int result = 0;
    const std::string user = loginGame->accounts().checkPassword(kAccount, kPassword, result).value_or("");
    devserver::Role role;
    role.created = true;
    role.guid = "{21212121-3434-5656-7878-909090909090}";
    role.name = "卧龙";
    role.heroTemplateId = 100120;
    role.numId = 4242;
    role.level = app::kArenaEntryLevel; // the tour's arena is played
    std::mt19937_64 random(5);
    devserver::seedStartingEquipment(role, random); // the pieces the tour's bag shows
    devserver::seedStartingItems(role);             // and the items its item, sale and use dialogs show
    role.gold = 2000000;                            // the silver of the attack swap
    ASSERT_TRUE(loginGame->accounts().setRole(user, role));
    app::Data_Login().account = kAccount;
    app::Data_Login().password = kPassword;
    app::Data_Login().saveToLocal();

    engine::LogCapture log(engine::LogLevel::Info);
    boot();
    app::AutoPlay player("zhaoyun01");
    ASSERT_TRUE(pumpUntil(
        [&] { return player.step() == app::AutoPlay::Step::Done || player.step() == app::AutoPlay::Step::GaveUp; },
        300));
    ASSERT_EQ(player.step(), app::AutoPlay::Step::Done)
        << "tour step " << player.tourIndex() << ", missed \"" << player.missedScreen() << "\", scenes "
        << testing::PrintToString(scenes);
    EXPECT_EQ(player.road(), app::AutoPlay::Road::RememberedAccount);
    EXPECT_EQ(scenes.back(), app::SCENE_ID_GAMEWORLD);
    EXPECT_EQ(requests(Side::Login), std::vector<std::string>{"MSG_C2LS_LOGIN_ValidateInfo"});
    EXPECT_EQ(count(Side::Game, "MSG_C2MS_ROLE_CREATE_ROLE"), 0u);
    EXPECT_EQ(app::MAIN_PLAYER().getBaseAttr().getName(), "卧龙");
    EXPECT_EQ(log.count("logging in with the remembered account \"zhugeliang\""), 1u);
    EXPECT_EQ(log.count("is passed over"), 0u) << "every step played";
    EXPECT_EQ(log.count("opening the arena with the button layer_zhanyi3/Button_1"), 1u);
}

TEST_F(RoadTest, TheSelfPlayingPlayerOfARoleInAGuildPassesOverTheGuildList) {
    ASSERT_EQ(loginGame->accounts().registerAccount(kAccount, kPassword), engine::eLET_LoginNoError);
    int result = 0;
    const std::string user = loginGame->accounts().checkPassword(kAccount, kPassword, result).value_or("");
    devserver::Role role;
    role.created = true;
    role.guid = "{21212121-3434-5656-7878-909090909091}";
    role.name = "卧龙";
    role.heroTemplateId = 100120;
    role.numId = 4243;
    std::mt19937_64 random(5);
    devserver::seedStartingEquipment(role, random);
    devserver::seedStartingItems(role); // the items of the bag's item, sale and use dialogs
    role.gold = 2000000;                // the silver of the attack swap
    ASSERT_TRUE(loginGame->accounts().setRole(user, role));
    const devserver::GuildBook guilds = loginGame->accounts().guilds();
    ASSERT_FALSE(guilds.guilds.empty());
    ASSERT_TRUE(loginGame->guilds().moveIn(user, guilds.guilds.back().guid, 4));
    app::Data_Login().account = kAccount;
    app::Data_Login().password = kPassword;
    app::Data_Login().saveToLocal();

    engine::LogCapture log(engine::LogLevel::Info);
    boot();
    app::AutoPlay player("zhaoyun01");
    std::vector<std::string> shown, expected;
    player.setScreenShown([&](const app::TourStep& step) { shown.push_back(step.name); });
    for (const app::TourStep& step : app::tourSteps())
        if (step.name != "guild list")
            expected.push_back(step.name);
    ASSERT_TRUE(pumpUntil([&] { return player.step() == app::AutoPlay::Step::Done; }, 300))
        << "stopped at step " << int(player.step()) << " (tour step " << player.tourIndex() << ")";
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(count(Side::Game, "MSG_C2MS_GET_GUILD_LIST"), 0u);
    const auto guildList = std::find_if(app::tourSteps().begin(), app::tourSteps().end(),
                                        [](const app::TourStep& step) { return step.name == "guild list"; });
    ASSERT_NE(guildList, app::tourSteps().end());
    EXPECT_EQ(log.count(app::tourStepPassedOver(*guildList)), 1u);
}

TEST_F(RoadTest, TheSelfPlayingPlayerNamesTheScreenThatDidNotComeWhenTheRememberedAccountIsRefused) {
    // The save remembers an account this server has never seen.
    app::Data_Login().account = kAccount;
    app::Data_Login().password = kPassword;
    app::Data_Login().saveToLocal();
    engine::LogCapture log(engine::LogLevel::Info);
    boot();
    app::AutoPlay player("zhaoyun01");
    ASSERT_TRUE(pumpUntil([&] { return player.step() == app::AutoPlay::Step::GaveUp; }, 60))
        << "at step " << int(player.step());
    EXPECT_EQ(player.road(), app::AutoPlay::Road::RememberedAccount);
    EXPECT_EQ(player.missedScreen(), "role creation or loading scene");
    EXPECT_EQ(log.count("the role creation or loading scene did not come within 30 s; stopping here"), 1u);
    EXPECT_EQ(count(Side::Login, "MSG_C2LS_LOGIN_Register"), 0u) << "it does not register instead";
}

// A tour step whose button is gone: the step waits its limit for its screen, then names it.
TEST_F(RoadTest, TheSelfPlayingPlayerNamesTheTourScreenThatDidNotCome) {
    boot();
    engine::LogCapture log(engine::LogLevel::Info);
    app::AutoPlay player("zhaoyun01");
    passEveryGuideInTheGameWorld();
    const size_t first = firstTapStep();
    ASSERT_TRUE(
        pumpUntil([&] { return player.step() == app::AutoPlay::Step::Tour && player.tourIndex() == first; }, 60))
        << "stopped at step " << int(player.step()) << " (tour step " << player.tourIndex() << ", missed \""
        << player.missedScreen() << "\")";
    engine::Node* button = director()->getRunningScene()->findByName(app::tourSteps()[first].open.path);
    ASSERT_NE(button, nullptr);
    button->setVisible(false);
    ASSERT_TRUE(pumpUntil([&] { return player.step() == app::AutoPlay::Step::GaveUp; }, 60));
    EXPECT_EQ(player.missedScreen(), app::tourSteps()[first].screen);
    EXPECT_EQ(log.count("the " + app::tourSteps()[first].screen + " did not come within 30 s; stopping here"), 1u);
    EXPECT_FALSE(player.reachedGameWorld()) << "a run that gave up failed";
}

// The first guide's first step shown and settled, its hole in place.
static bool firstStepShows() {
    const app::control_newbieGuide& c = app::control_NewbieGuide();
    app::NewbieGuide_view* v = c.NewbieGuide_view_();
    return v && v->rect() && !v->focusing() && c.currentStep == "bosschanage" && c.currentStepPos == 1;
}

// A cover above the guide that takes every touch, counting them: the shown step's control is
// out of reach, so the step does not move on.
static engine::NodePtr coverAboveTheGuide(int& taken) {
    auto* layers = app::APP->getCurScene()->getComponentAs<app::component_layerManager>("layerManager");
    if (!layers)
        return nullptr;
    auto cover = engine::Node::create();
    layers->getLayer(app::LAYER_ID_GUIDE)->addChild(cover, 100);
    engine::TouchListener l;
    l.swallowTouches = true;
    l.onTouchBegan = [&taken](engine::Touch&) {
        ++taken;
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addTouchListenerWithSceneGraphPriority(std::move(l),
                                                                                                  cover.get());
    return cover;
}

// A guide step whose control no tap reaches (a cover above the guide takes every touch): the
// player taps it meanwhile, never lets it go, and when the step has not moved on within its limit
// the run ends there, naming the guide and the step, as a run that gave up (status 3).
TEST_F(RoadTest, TheSelfPlayingPlayerNamesTheGuideStepThatDidNotMoveOn) {
    boot();
    engine::LogCapture log(engine::LogLevel::Info);
    app::AutoPlay player("zhaoyun01");
    ASSERT_TRUE(pumpUntil(firstStepShows, 120));
    int taken = 0;
    const engine::NodePtr cover = coverAboveTheGuide(taken);
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return player.step() == app::AutoPlay::Step::GaveUp; }, 120));
    EXPECT_EQ(player.missedScreen(), "guide step bosschanage 1");
    EXPECT_EQ(log.count("the guide step bosschanage 1 did not move on within 30 s; stopping here"), 1u);
    EXPECT_GE(taken, 2) << "the player tapped the step meanwhile";
    EXPECT_TRUE(firstStepShows()) << "the step was let go";
    EXPECT_EQ(log.count("letting it go"), 0u) << "the step was let go";
    EXPECT_FALSE(player.reachedGameWorld()) << "a run that gave up failed";
}

// A guide step that does not move on while the game server falls silent: the heartbeat judges
// the stall 40 to 60 s in, the reconnect follows, and the time the link was not known alive does
// not count toward the step's limit, so the run does not end inside the stall. With the link back
// the limit counts again: the step still not moving on, the run ends there, naming it.
TEST_F(RoadTest, TheSelfPlayingPlayersStepLimitWaitsOutAStallAndItsReconnect) {
    boot();
    engine::LogCapture log(engine::LogLevel::Info);
    app::AutoPlay player("zhaoyun01");
    ASSERT_TRUE(pumpUntil(firstStepShows, 120));
    ASSERT_TRUE(pumpUntil([&] { return log.count("following the guide step bosschanage 1") == 1; }, 5));
    int taken = 0;
    const engine::NodePtr cover = coverAboveTheGuide(taken);
    ASSERT_NE(cover, nullptr);
    const double stalledAt = director()->getTime();
    game.setSilent(true);
    ASSERT_TRUE(pumpUntil([] { return app::Data_Login().ResumeConnect; }, 60)) << "the stall was never judged";
    ASSERT_GE(director()->getTime() - stalledAt, app::AutoPlayGuide::kStepLimit) << "judged before the limit";
    EXPECT_NE(player.step(), app::AutoPlay::Step::GaveUp)
        << "the run ended inside the stall, at \"" << player.missedScreen() << "\"";
    game.setSilent(false);
    ASSERT_TRUE(pumpUntil([] { return !app::Data_Login().ResumeConnect; }, 60)) << "the reconnect never ended";
    EXPECT_NE(player.step(), app::AutoPlay::Step::GaveUp) << "the run ended in the reconnect";
    ASSERT_TRUE(pumpUntil([&] { return player.step() == app::AutoPlay::Step::GaveUp; }, 60))
        << "the step's limit never ran out with the link alive";
    EXPECT_EQ(player.missedScreen(), "guide step bosschanage 1");
    EXPECT_EQ(log.count("the guide step bosschanage 1 did not move on within 30 s; stopping here"), 1u);
    EXPECT_GE(taken, 2) << "the player tapped the step meanwhile";
}

// A guide step its screen lets go (as a refused press does) has not moved on either: the run ends
// at once, naming the step and the screen's reason, instead of going on with that screen open.
TEST_F(RoadTest, TheSelfPlayingPlayerNamesTheGuideStepItsScreenLetGo) {
    boot();
    engine::LogCapture log(engine::LogLevel::Info);
    app::AutoPlay player("zhaoyun01");
    ASSERT_TRUE(pumpUntil(firstStepShows, 120));
    ASSERT_TRUE(pumpUntil([&] { return log.count("following the guide step bosschanage 1") == 1; }, 5));
    ASSERT_TRUE(app::NewbieGuideManager().ReleaseStep("bosschanage", 1, "refused by the test"));
    ASSERT_TRUE(pumpUntil([&] { return player.step() == app::AutoPlay::Step::GaveUp; }, 5));
    EXPECT_EQ(player.missedScreen(), "guide step bosschanage 1");
    EXPECT_EQ(log.count("the guide step bosschanage 1 was let go by its screen (refused by the test) instead of "
                        "moving on; stopping here"),
              1u);
    EXPECT_FALSE(player.reachedGameWorld()) << "a run that gave up failed";
}

// A guide step that stops on its missing control key draws nothing, so there is nothing to follow
// and the guide does not move on: the run ends at once, naming the step, as a run that gave up.
TEST_F(RoadTest, TheSelfPlayingPlayerNamesTheGuideStepThatStoppedOnAMissingKey) {
    boot();
    engine::LogCapture log(engine::LogLevel::Info);
    app::AutoPlay player("zhaoyun01");
    ASSERT_TRUE(pumpUntil(firstStepShows, 120));
    ASSERT_TRUE(pumpUntil([&] { return log.count("following the guide step bosschanage 1") == 1; }, 5));
    app::GuideManager& guide = app::NewbieGuideManager();
    guide.SetNewbieGuideConfigByPos("mainpage_zhanyi1", std::nullopt);
    app::dispatchGlobaleEvent("newbieguide", "finish");
    guide.CreateNewbieGuide("bosschanage", 1);
    ASSERT_TRUE(pumpUntil([&] { return player.step() == app::AutoPlay::Step::GaveUp; }, 10))
        << "the player went on past a step that drew nothing";
    EXPECT_EQ(player.missedScreen(), "guide step bosschanage 1");
    EXPECT_EQ(log.count("the guide step bosschanage 1 stopped (its control key mainpage_zhanyi1 is not published) "
                        "with nothing drawn; stopping here"),
              1u);
    EXPECT_FALSE(player.reachedGameWorld()) << "a run that gave up failed";
}

// A function guide's step that the guide's net lets go (its hole over nothing a touch reaches) did
// not move on either: the run ends there, naming the step and the net's reason.
TEST_F(RoadTest, TheSelfPlayingPlayerNamesTheFunctionGuideStepTheNetLetGo) {
    boot();
    engine::LogCapture log(engine::LogLevel::Info);
    app::AutoPlay player("zhaoyun01");
    ASSERT_TRUE(pumpUntil(firstStepShows, 120));
    ASSERT_TRUE(pumpUntil([&] { return log.count("following the guide step bosschanage 1") == 1; }, 5));
    app::NewbieGuideManager().SetNewbieGuideConfigByPos("qiyu_item1_1", app::GuideRect{-500, -500, 140, 40});
    app::FunctionGuideConfig().guides.at("qiyu").isOpen = true;
    app::NewbieGuideManager().CreateFunctionGuide("qiyu", 1);
    ASSERT_TRUE(pumpUntil([&] { return player.step() == app::AutoPlay::Step::GaveUp; }, 10))
        << "the player went on past a step let go";
    EXPECT_EQ(player.missedScreen(), "guide step qiyu 1");
    EXPECT_EQ(log.count("the guide step qiyu 1 was let go by its screen (nothing at the hole's centre takes a touch) "
                        "instead of moving on; stopping here"),
              1u);
}

// A tour tap is not made while touches are locked (it would be swallowed), and a tap that
// something in front of the button took is made again.
TEST_F(RoadTest, TheSelfPlayingPlayerTapsOnlyUnlockedAndTapsAgainWhenItsTapWasTaken) {
    boot();
    engine::LogCapture log(engine::LogLevel::Info);
    app::AutoPlay player("zhaoyun01");
    passEveryGuideInTheGameWorld();
    const size_t first = firstTapStep();
    ASSERT_TRUE(
        pumpUntil([&] { return player.step() == app::AutoPlay::Step::Tour && player.tourIndex() == first; }, 60))
        << "stopped at step " << int(player.step()) << " (tour step " << player.tourIndex() << ", missed \""
        << player.missedScreen() << "\")";
    const std::string opening = "opening the " + app::tourSteps()[first].name + " with";
    app::GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(1, app::GlobalTouchControl::CONTROL_TYPE_FOREVER);
    director()->advance(5);
    EXPECT_EQ(log.count(opening), 0u) << "no tap while touches are locked";
    EXPECT_FALSE(app::teamSystem2Instance()->isOpen());

    // A cover over the whole scene takes the first tap; it goes before the retry.
    auto cover = engine::ui::Widget::create();
    cover->setContentSize(director()->getWinSize());
    cover->setTouchEnabled(true);
    director()->getRunningScene()->addChild(cover, 100000);
    app::GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(-1, app::GlobalTouchControl::CONTROL_TYPE_FOREVER);
    ASSERT_TRUE(pumpUntil([&] { return log.count(opening) == 1; }, 5));
    director()->advance(1);
    EXPECT_FALSE(app::teamSystem2Instance()->isOpen()) << "the cover took the tap";
    cover->removeFromParent();
    ASSERT_TRUE(pumpUntil([&] { return player.tourIndex() > first; }, 15));
    EXPECT_EQ(log.count(opening), 2u);
    EXPECT_NE(player.step(), app::AutoPlay::Step::GaveUp);
}

TEST_F(RoadTest, TheSelfPlayingPlayerGivesUpWhenItsScreenNeverComes) {
    app::AutoPlay player("zhaoyun01"); // no start-up: no login scene will come
    director()->advance(29.9);
    EXPECT_EQ(player.step(), app::AutoPlay::Step::Login);
    director()->advance(0.2);
    EXPECT_EQ(player.step(), app::AutoPlay::Step::GaveUp);
    EXPECT_EQ(player.missedScreen(), "login scene");
}

namespace {

// The hurt queue as the replay sees it, counting what it hands to the hurt numbers.
class CountingQueue : public app::HurtPromptQueue {
public:
    explicit CountingQueue(std::shared_ptr<app::hurtPromptManager> real) : real_(std::move(real)) {}
    void AddPromptObject(const app::HurtPrompt& prompt) override {
        if (!(prompt.hurtType == 1 && prompt.valuse == 0))
            ++added;
        real_->AddPromptObject(prompt);
    }
    void clearPrompt() override { real_->clearPrompt(); }
    int added = 0;

private:
    std::shared_ptr<app::hurtPromptManager> real_;
};

} // namespace

// The first idle record the development server sent over the socket during loading, started by
// the idle battle when the game world is entered, with the battle actors in the battle view: the
// units created hidden, the entrances end by their clips, halos and names after them, HP bars from
// the inning on, every number shown once, the living under bars of their HP and the dead hidden.
TEST_F(RoadTest, TheFirstIdleRecordPlaysWithTheBattleActors) {
    engine::LogCapture log(engine::LogLevel::Verbose);
    boot();
    auto queue = std::make_shared<CountingQueue>(app::hurtPromptManager::create());
    app::setHurtPromptManager(queue);
    int numbersShown = 0;
    std::vector<app::BattleUnit*> entered;
    std::vector<app::actor_control*> actors;
    app::BattleRecordPtr started;
    app::createGlobalEventListener("battleshowlayer", "event_addshowobject", [&](engine::EventCustom& e) {
        if (const auto* p = e.get<app::BattleShowObject>())
            numbersShown += dynamic_cast<app::HurtPrompt_view*>(p->node.get()) != nullptr;
    });
    app::createGlobalEventListener("battle", "actor_entrance_finish", [&](engine::EventCustom& e) {
        if (const auto* p = e.get<app::ActorEntranceFinishEvent>())
            entered.push_back(p->sender);
    });
    // The idle battle cuts the view right after it has created the units of its record.
    const size_t linesBefore = log.lines().size();
    app::createGlobalEventListener("battleshowlayer", "event_cut", [&](engine::EventCustom&) {
        auto& c = app::control_Combat();
        if (started || c.getState() != app::control_combat::CONST_STATE_INVI)
            return;
        started = c.executeData;
        // The new role's guide is not under test here: past every guide, so that the player does
        // not walk it (its boss fight would end this record).
        app::NewbieGuideManager().IsFinish = true;
        app::NewbieGuideManager().EexecuteStepPos = 11;
        app::dispatchGlobaleEvent("newbieguide", "finish");
        for (const auto& u : c.actorPool) {
            auto* a = dynamic_cast<app::actor_control*>(u.get());
            ASSERT_NE(a, nullptr) << "the battle actor is the road's unit";
            actors.push_back(a);
            EXPECT_FALSE(a->buttonview->isVisible());
            EXPECT_FALSE(a->topview->isVisible());
        }
    });
    app::AutoPlay player("zhaoyun01");
    ASSERT_TRUE(pumpUntil([&] { return started != nullptr; }, 60));
    ASSERT_EQ(started, app::Data_Battle_Msg().LoadInviData) << "the record held for the loading scene";
    ASSERT_FALSE(actors.empty());
    auto& combat = app::control_Combat();
    ASSERT_TRUE(pumpUntil([&] { return combat.getState() != app::control_combat::CONST_STATE_INVI; }, 2));
    EXPECT_TRUE(entered.empty()) << "entrances end by their clips, not at once";
    for (auto* a : actors)
        EXPECT_NE(a->showObject->getEntranceView(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !combat.checkIsEntranceState(); }, 30));
    EXPECT_EQ(entered.size(), actors.size());
    roadtest::expectHalosAndNames(actors);
    ASSERT_TRUE(roadtest::playWatchingBars(combat, actors, [this](const std::function<bool()>& done, double seconds) {
        return pumpUntil(done, seconds);
    }));
    pumpFor(2.0);
    EXPECT_GT(queue->added, 0);
    EXPECT_EQ(numbersShown, queue->added) << "every number once";
    for (auto* a : actors) {
        SCOPED_TRACE(a->getId());
        EXPECT_EQ(a->showObject->isVisible(), !a->isDead());
        if (!a->isDead() && a->sumHp() > 0) {
            EXPECT_FLOAT_EQ(a->topview->hpBar()->getPercent(),
                            float(std::min(100.0, 100.0 * double(a->currentHp()) / double(a->sumHp()))));
        }
    }
    combat.doEvent("event_exit_battle");
    // Nothing the battle shows is missing: no figure, animation, layout, font or frame.
    for (size_t i = linesBefore; i < log.lines().size(); ++i) {
        const auto& line = log.lines()[i];
        if (line.level > engine::LogLevel::Warn || line.tag == "audio")
            continue;
        for (const char* missing : {"no EffectConfig row", "has no row", "no halo", "not found", "missing"}) {
            EXPECT_EQ(line.text.find(missing), std::string::npos) << line.tag << ": " << line.text;
        }
    }
}
