// The loading scene on the login road: the initial requests, the two legs of the bar, the icon
// sheets and the first idle record's resources, the game world; and every wait's other ends.
#include <algorithm>
#include <filesystem>

#include "LoadResFixture.h"
#include "app/commonLib/resLoadLogic.h"
#include "app/config/ResFrameConfig.h"
#include "app/manager/EffectConfig.h"
#include "app/manager/EffectResConfig.h"
#include "app/public/SkillConfig.h"
#include "app/public/catalogues.h"
#include "app/public/heroConfig.h"
#include "app/views/UI_Manager.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/texture/TextureCache.h"
#include "engine/ui/ImageView.h"

using namespace loadrestest;
using Stage = app::event_loadres::Stage;

namespace {

// Compared in order as well as by name: a request moved, dropped or added within the batch fails
// the test that uses this list.
const std::vector<std::string> kInitialRequests = {
    "MSG_C2MS_GET_BACKPACK",        "MSG_C2MS_ITEMS_GET",      "MSG_C2MS_GET_WAR_DATA",   "MSG_C2MS_GET_TEAM_DATA",
    "MSG_C2MS_VIP_GET_INFO",        "MSG_C2MS_EQUIPS_GETLIST", "MSG_C2MS_LOGIN_GET_TIME", "MSG_C2MS_INTERACT_INIT",
    "MSG_C2MS_WAR_GET_COMBAT_DATA", "MSG_C2MS_INIT_END"};

// The two animations go by their key without a file ending, the picture by its whole path. The
// same strings register the files and ask later whether they are still loaded.
constexpr const char* kTitleFile = "animation/login/login_e_title_1";
constexpr const char* kButtonFile = "ui_image/ui_effect/logineffect_button";
constexpr const char* kLoginBack = "ui_image/login/login_back.jpg";

// Bears the same short name as the view under test, so the view is written app::LoadScene
// throughout.
class LoadScene : public LoadResTest {
public:
    // The battle routes are set before any login, so that a test can afterwards replace or hold
    // back a single reply and leave the others working.
    void SetUp() override {
        LoadResTest::SetUp();
        devserver::routeBattles(server, servertest::shippedMonsters(), 5);
    }

    // The login scene's resource list as an update ships it, and its files loaded, as the login
    // scene leaves them behind.
    void loginResourcesLoaded() {
        // The loop has no break: with several matching search paths the last one wins. A failed
        // ASSERT leaves only this helper, and the calling test goes on.
        std::string scripts;
        for (const std::string& p : engine::FileUtils::getInstance()->getSearchPaths())
            if (p.find("update_scripts") != std::string::npos)
                scripts = p;
        ASSERT_FALSE(scripts.empty());
        std::filesystem::create_directories(scripts + "app/views/loginview");
        // The keys repeat the three constants above, and each animation_name repeats the armature
        // name in the data added below; they have to change together.
        std::ofstream(scripts + "app/views/loginview/resconfig.json") << R"([
          {"key": "animation/login/login_e_title_1", "restype": "ExportJson", "respath": "animation/login/",
           "res": ["effect_login_title_0"], "animation_name": "login_e_title_1"},
          {"key": "ui_image/ui_effect/logineffect_button", "restype": "ExportJson", "respath": "ui_image/ui_effect/",
           "res": ["effect_login_button"], "animation_name": "logineffect_button"},
          {"key": "ui_image/login/login_back.jpg", "restype": "jpg", "respath": "ui_image/login/",
           "res": ["login_back"], "animation_name": ""}])";
        // The animation data is handed over as text under the file's key, so this step reads no
        // animation file.
        auto* animations = engine::ArmatureDataManager::getInstance();
        const char* title = R"({"armature": "login_e_title_1", "box": {"width": 320, "height": 80}, "color": "#d8a040",
            "movements": [{"name": "Animation1", "frames": 45, "fps": 30, "loop": false},
                          {"name": "Animation2", "frames": 60, "fps": 30, "loop": true}]})";
        ASSERT_TRUE(animations->addArmatureFileData(kTitleFile, title));
        ASSERT_TRUE(animations->addArmatureFileData(
            kButtonFile, R"({"armature": "logineffect_button", "box": {"width": 10, "height": 10}, "color": "#ffffff",
            "movements": [{"name": "Animation1", "frames": 10, "fps": 30, "loop": true}]})"));
        engine::TextureCache::getInstance()->addImage(kLoginBack);
    }

    // The loading given up: the toast, no hold left, back at the login scene, the connection
    // closed, nothing of this login's battle kept, and nothing of the scene running on.
    void expectGivenUp(const std::string& toast) {
        // What is checked first must hold at once, without another frame. Only after that does
        // time run on, to show that nothing comes later.
        EXPECT_EQ(lastToast(), toast);
        EXPECT_EQ(lockCount(), 0);
        ASSERT_FALSE(scenes.empty());
        EXPECT_EQ(scenes.back(), app::SCENE_ID_LOGIN);
        EXPECT_EQ(logic().stage(), Stage::Abandoned);
        EXPECT_FALSE(logic().isListening());
        EXPECT_FALSE(app::GlobalDataUpdate().isTicking());
        EXPECT_EQ(app::Data_Battle_Msg().LoadInviData, nullptr);
        // The server notices the closed connection in its own time, so this is waited for and not
        // read once.
        EXPECT_TRUE(runUntil([&] { return server.connectionCount(Side::Game) == 0; }));
        // The login scene has only been asked for so far; a little over two seconds lets the scene
        // change finish before the running scene is read.
        director()->advance(2.1);
        EXPECT_EQ(runningScene(), "LoginScene");
        // Twenty seconds outlast both the ten-second wait for the record and the fifteen-second
        // wait for the data, so a timer left behind would show itself here.
        director()->advance(20);
        EXPECT_FALSE(asked(app::SCENE_ID_GAMEWORLD));
        EXPECT_EQ(lockCount(), 0);
    }
};

TEST_F(LoadScene, RequestsTheInitialDataPreloadsTheFirstIdleRecordAndEntersTheGameWorld) {
    loginResourcesLoaded();
    ASSERT_TRUE(reachLoadScene());
    // Only the address is kept, to compare it after the loading; the node itself is not used
    // again.
    const engine::Node* heroTemplate = app::UIManager::heroIconTemplate();
    EXPECT_EQ(lockCount(), 2) << "the login's holds";
    // Just short of the two seconds or so that the entrance takes, so a request sent too early
    // would already be in the transcript.
    director()->advance(1.9);
    EXPECT_TRUE(requestsAfterValidation().empty()) << "nothing is asked before the entrance has finished";

    ASSERT_TRUE(runUntil([&] { return asked(app::SCENE_ID_GAMEWORLD); }, 5000ms));
    // The batch, then at most the time asked again: a time reply that takes longer than the quick
    // limit (a slow server) is sampled again, which is the time synchronisation's own rule.
    std::vector<std::string> requests = requestsAfterValidation();
    // Has to stand before the resize below, which would fill a list that is too short with empty
    // names.
    ASSERT_GE(requests.size(), kInitialRequests.size());
    for (size_t i = kInitialRequests.size(); i < requests.size(); ++i)
        EXPECT_EQ(requests[i], "MSG_C2MS_LOGIN_GET_TIME") << "request " << i << " after the batch";
    requests.resize(kInitialRequests.size());
    EXPECT_EQ(requests, kInitialRequests);
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), app::SCENE_ID_GAMEWORLD), 1);
    // The bar's target is 50 once the initial data is in and 100 once the preload has ended; each
    // may be announced once only.
    EXPECT_EQ(targetsHeard(50), 1u);
    EXPECT_EQ(targetsHeard(100), 1u) << "the preload called back once";
    // The shown value is a sum of fractional steps and may end a hair below 100, hence the
    // tolerance.
    EXPECT_GE(logic().schedule_Showvaluse, 100 - 1e-4);
    ASSERT_NE(logic().bar(), nullptr);
    EXPECT_FLOAT_EQ(logic().bar()->getPercent(), 100);
    ASSERT_NE(logic().titleArmature(), nullptr);

    // Every starter of inning 1 shows its own figure: each counts the textures of the files its
    // entrance and idle clips list, and none stands as the default figure.
    const app::BattleRecordPtr first = app::Data_Battle_Msg().LoadInviData;
    ASSERT_NE(first, nullptr);
    const app::unitInningsData& inning = first->fightData.InningsData.at(0);
    // Team ids count from 1, so team 1 is at index 0. The list is a copy: the defenders are
    // appended to it without changing the record.
    std::vector<app::BattleActorData> starters = first->attackcamp.at(size_t(inning.AttackTeamId - 1)).FirstList;
    for (const auto& s : first->defendcamp.at(size_t(inning.DefendTeamId - 1)).FirstList)
        starters.push_back(s);
    ASSERT_GT(starters.size(), 6u);
    std::map<std::string, int> expected;
    for (const app::BattleActorData& starter : starters) {
        const app::HeroRow* hero = app::GetHeroTemplate(int(starter.actorID));
        ASSERT_NE(hero, nullptr) << starter.actorID;
        ASSERT_NE(hero->bigID, app::DEFAULT_FRAME_ID);
        const app::FrameShowData* figure = app::getFrameShowData(hero->bigID);
        ASSERT_NE(figure, nullptr) << "figure " << hero->bigID;
        // The road is clip, effect row, animation files, resource row, textures. Each use counts:
        // two starters with the same figure bring each of its textures to 2, as the preloader's
        // own counts do.
        for (const std::string* clip : {&figure->actionlist.entrance, &figure->actionlist.idle})
            for (const std::string& file : app::getEffectConfigById(std::string_view(*clip))->res)
                for (const std::string& texture : app::findResConfig(file)->textures())
                    ++expected[texture];
    }
    EXPECT_EQ(expected.count("herores/zhangjiao/zj_font_e.png"), 0u);
    // Beside them every action's skill: the caster's clip and the files its effect spawns.
    auto countFile = [&](const std::string& file) {
        for (const std::string& texture : app::findResConfig(file)->textures())
            ++expected[texture];
    };
    size_t skills = 0;
    for (const app::unitBoutData& bout : inning.boutData)
        for (const app::UnitActionData& action : bout.actionData) {
            // A skill without a row gives a null skill, and with it a null resource row; both
            // cases are passed over, just as they add nothing to the preloader's counts.
            const app::SkillRow* skill = app::GetSkill(int(action.skillID));
            const app::EffectResRow* res = skill ? app::getEffectResConfig(skill->CastingEffectID) : nullptr;
            if (!res)
                continue;
            // An action names its caster only by camp and position, so the hero has to be looked
            // up among the first line-up of that side.
            const auto& side = action.attackcamp == app::kRecordAttackCamp ? first->attackcamp : first->defendcamp;
            for (const app::BattleActorData& caster : side.front().FirstList)
                if (caster.pos == action.pos && !res->action.empty()) {
                    const app::FrameActionList& list =
                        app::getFrameShowData(app::GetHeroTemplate(int(caster.actorID))->bigID)->actionlist;
                    // The casting resource names the slot, not the clip: the same skill loads
                    // different files for casters with different figures.
                    const std::string& clip = res->action == "skill_1" ? list.skill_1 : list.skill_2;
                    for (const std::string& file : app::getEffectConfigById(std::string_view(clip))->res)
                        countFile(file);
                }
            // These keys also lead to effect rows, but here the row's single armature file counts,
            // not its list of files as for the caster's clip.
            for (const std::string& key : res->other)
                countFile(app::getEffectConfigById(std::string_view(key))->armature);
            // Counts only actions that reached a casting resource. With none, the comparison below
            // would pass without having tested any skill.
            ++skills;
        }
    EXPECT_GT(skills, 0u) << "the idle record casts skills";
    // Whole maps are compared, so a texture too many or a wrong count fails as surely as a missing
    // one. The counts matter because the next battle's preload keeps or releases textures by them.
    EXPECT_EQ(app::ManagerBattleRes().BattleRes, expected);
    auto* cache = engine::TextureCache::getInstance();
    for (const auto& [texture, n] : expected)
        EXPECT_NE(cache->getTextureForKey(texture), nullptr) << texture;
    for (const std::string& icon : app::loadResIconAtlases())
        EXPECT_NE(cache->getTextureForKey(icon), nullptr) << icon;
    EXPECT_NE(app::UIManager::heroIconTemplate(), nullptr);
    EXPECT_NE(app::UIManager::heroIconTemplate(), heroTemplate) << "the icon templates built again";

    // Up to here the game world was only asked for. The change has to finish before the old scene
    // is gone and its resources can be checked.
    director()->advance(2.1);
    EXPECT_EQ(runningScene(), "GameWorldScene");
    EXPECT_EQ(lockCount(), 0);
    // The scene has gone, and the login scene's resources with it.
    auto* animations = engine::ArmatureDataManager::getInstance();
    EXPECT_FALSE(animations->isFileLoaded(kTitleFile));
    EXPECT_FALSE(animations->isFileLoaded(kButtonFile));
    EXPECT_EQ(cache->getTextureForKey(kLoginBack), nullptr);
    // The fixture's own pointer keeps the loading scene alive after the change, which is why its
    // logic can still be asked.
    EXPECT_FALSE(logic().isListening());
}

TEST_F(LoadScene, WithoutAFirstIdleRecordTheBarGoesOnToTheGameWorldAfterTenSeconds) {
    // The empty handler takes the request and answers nothing, so the wait for the record can end
    // only by its time-out.
    server.route(app::MSG_C2MS_WAR_GET_COMBAT_DATA, [](devserver::Session&, engine::CRecvMsg&) {});
    ASSERT_TRUE(reachLoadScene());
    ASSERT_TRUE(untilStage(Stage::LoadingResources, 5000ms));
    // 9.8 seconds stop just short of the limit. The 0.7 that follow make 10.5, which leaves the
    // bar about half a second to run to its end.
    director()->advance(9.8);
    EXPECT_EQ(targetsHeard(100), 0u);
    EXPECT_FALSE(asked(app::SCENE_ID_GAMEWORLD));
    director()->advance(0.7);
    EXPECT_EQ(targetsHeard(100), 1u);
    EXPECT_TRUE(asked(app::SCENE_ID_GAMEWORLD));
    EXPECT_TRUE(app::ManagerBattleRes().BattleRes.empty()) << "no record, nothing preloaded";
    director()->advance(2.1);
    EXPECT_EQ(runningScene(), "GameWorldScene");
    EXPECT_EQ(lockCount(), 0);
}

TEST_F(LoadScene, AFirstIdleRecordThatComesLateIsPreloadedWhenItComes) {
    // Held from before the login, so that the record cannot arrive before the scene waits for it.
    server.holdReplies(app::MSG_MS2C_WAR_HOOK_DATA);
    ASSERT_TRUE(reachLoadScene());
    ASSERT_TRUE(untilStage(Stage::LoadingResources, 5000ms));
    // Engine time, not wall-clock time: the ten-second limit runs on frames. The two seconds
    // advanced next already use up part of it.
    const double waitFrom = director()->getTime();
    director()->advance(2.0);
    ASSERT_EQ(app::Data_Battle_Msg().LoadInviData, nullptr);
    EXPECT_FALSE(asked(app::SCENE_ID_GAMEWORLD)) << "the loading waits for the record";

    server.releaseReplies(app::MSG_MS2C_WAR_HOOK_DATA);
    // Slow frames, so that the record's wall-clock way and its preload stay well inside the ten
    // seconds of waiting.
    const auto end = std::chrono::steady_clock::now() + 5000ms;
    // Every round moves the engine by a thirtieth of a second and takes at least 10 ms of real
    // time. The eight seconds left are 240 frames, so the record has at least 2.4 real seconds to
    // arrive.
    while (!asked(app::SCENE_ID_GAMEWORLD) && std::chrono::steady_clock::now() < end) {
        director()->advance(1.0 / 30);
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(asked(app::SCENE_ID_GAMEWORLD));
    // Both ends of the wait lead to the game world; only the time tells them apart.
    EXPECT_LT(director()->getTime() - waitFrom, 10.0) << "the record ended the wait, not the time-out";
    EXPECT_NE(app::Data_Battle_Msg().LoadInviData, nullptr);
    EXPECT_FALSE(app::ManagerBattleRes().BattleRes.empty());
    EXPECT_EQ(targetsHeard(100), 1u);
}

TEST_F(LoadScene, NoEndOfTheInitialDataFifteenSecondsAfterTheRequestsGoesBackToTheLoginScene) {
    // All other replies still come; without the answer to this last request the data never counts
    // as complete.
    server.route(app::MSG_C2MS_INIT_END, [](devserver::Session&, engine::CRecvMsg&) {});
    loginResourcesLoaded();
    ASSERT_TRUE(reachLoadScene());
    ASSERT_TRUE(untilStage(Stage::WaitingForData));
    // Makes sure the last request has really reached the server, so that the silence afterwards is
    // the server's and not an unsent request.
    ASSERT_TRUE(server.waitForRequest("MSG_C2MS_INIT_END", 2000ms).has_value());
    director()->advance(14.8);
    EXPECT_EQ(logic().stage(), Stage::WaitingForData);
    // 1 is the value the bar starts from, before any target has been set.
    EXPECT_EQ(logic().schedule_Showvaluse, 1) << "the bar stands until the data has come";
    ASSERT_NE(logic().bar(), nullptr);
    EXPECT_FLOAT_EQ(logic().bar()->getPercent(), 1);
    EXPECT_FALSE(asked(app::SCENE_ID_LOGIN));
    EXPECT_GT(lockCount(), 0);
    // 14.8 and 0.3 make 15.1 seconds, just past the limit.
    director()->advance(0.3);
    expectGivenUp(app::kLoadInitTimeoutText);
    // The opposite of the road to the game world, where these files are released with the scene.
    EXPECT_TRUE(engine::ArmatureDataManager::getInstance()->isFileLoaded(kTitleFile))
        << "back at the login scene, its resources stay";
}

class LoadSceneConnectionLost : public LoadScene, public ::testing::WithParamInterface<bool> {};

// Lost while the scene waits for the data, or already during its entrance.
TEST_P(LoadSceneConnectionLost, GoesBackToTheLoginSceneWithAToast) {
    const bool duringEntrance = GetParam();
    // Keeps the scene from completing its data before the connection is dropped.
    server.route(app::MSG_C2MS_INIT_END, [](devserver::Session&, engine::CRecvMsg&) {});
    ASSERT_TRUE(reachLoadScene());
    if (!duringEntrance) {
        ASSERT_TRUE(untilStage(Stage::WaitingForData));
    }
    server.drop(Side::Game);
    // The loss is noticed in real time, so frames run until the logic has given up, for five
    // seconds at most.
    ASSERT_TRUE(runUntil([&] { return logic().stage() == Stage::Abandoned; }, 5000ms));
    if (duringEntrance) {
        EXPECT_TRUE(requestsAfterValidation().empty()) << "no requests over a lost connection";
    }
    expectGivenUp(app::kLoadConnectionLostText);
}

INSTANTIATE_TEST_SUITE_P(Moments, LoadSceneConnectionLost, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "DuringTheEntrance" : "WaitingForTheData"; });

// ---------------------------------------------------------------- the bar, frame by frame

class LoadBar : public LoadResTest {
public:
    void SetUp() override {
        LoadResTest::SetUp();
        // The view is created but not made the current scene; the tests call updateUI themselves
        // and so decide the length of every frame.
        view = std::dynamic_pointer_cast<app::LoadScene>(app::ViewFactory::createView("LoadScene"));
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override {
        // Released before the base class takes down what the view was built on.
        view.reset();
        LoadResTest::TearDown();
    }
    app::event_loadres& bar() { return *view->eventLogic(); }
    // Steady frames until `done`; how many it took.
    int framesUntil(const std::function<bool()>& done, float dt = 1.0f / 30) {
        // The condition is asked before each frame, so one that already holds costs 0 frames. One
        // that is never met stops at 100, which fails a count instead of hanging.
        int frames = 0;
        while (!done() && frames < 100) {
            bar().updateUI(dt);
            ++frames;
        }
        return frames;
    }
    std::shared_ptr<app::LoadScene> view;
};

TEST_F(LoadBar, TwoLegsAtThirtyFramesASecondLoadOnceAndFinishOnce) {
    engine::LogCapture log(engine::LogLevel::Info);
    for (int i = 0; i < 5; ++i)
        bar().updateUI(1.0f / 30);
    EXPECT_EQ(bar().schedule_Showvaluse, 1) << "no target yet: the bar stands";

    bar().register_event_update_logic_schedule(50);
    // The leg from 1 to 50 is 49 long and a frame moves the bar a sixth of it, about 8.17. Six
    // frames reach 50; the seventh carries it past, to 1 + 7 * 8.17 = 58.17, and closes the leg.
    EXPECT_EQ(framesUntil([&] { return bar().executeRun == 0; }), 7);
    EXPECT_NEAR(bar().schedule_Showvaluse, 58.17, 0.01);
    EXPECT_EQ(bar().stage(), Stage::LoadingResources);
    EXPECT_EQ(log.count("icon sheets loaded"), 1u);

    bar().register_event_update_logic_schedule(100);
    bar().register_event_update_logic_schedule(50); // an end of the data again: the bar only moves on
    EXPECT_EQ(bar().schedule_Logicvaluse, 100);
    // Recording starts only now, so the list holds just what the end of the second leg asks for.
    recordScenes();
    EXPECT_EQ(framesUntil([&] { return bar().stage() == Stage::Finished; }), 7) << "six to 100, the seventh finishes";
    EXPECT_EQ(scenes, std::vector<std::string>{app::SCENE_ID_GAMEWORLD});
    // The condition is never true, so this runs a hundred frames more, each of which could finish
    // a second time.
    framesUntil([] { return false; });
    EXPECT_EQ(scenes.size(), 1u) << "the finish happens once";
    EXPECT_EQ(log.count("icon sheets loaded"), 1u) << "passing 100 loads nothing";
}

TEST_F(LoadBar, AFrameLongerThanALegMovesTheBarATenthOfTheLeg) {
    // At the steady pace half a second is fifteen frames, or 122.5, far beyond the target. The
    // frame counts as a tenth of the leg instead: 49 / 10 = 4.9, from 1 to 5.9, and executeRun
    // stays 1 because the leg is not done.
    bar().register_event_update_logic_schedule(50);
    bar().updateUI(0.5f);
    EXPECT_NEAR(bar().schedule_Showvaluse, 1 + 4.9, 1e-6);
    EXPECT_EQ(bar().executeRun, 1);
}

} // namespace
