/*
 * Checks how the app moves between scenes: the event sent before a change, the fade, the reuse of
 * the game world view and the ids that allow a reconnect. Bare views are registered under the
 * scene names, so the app runs its scene changes without the real screens. The current id and view
 * change inside toScene, while the fade needs the director to advance.
 */
#include <gtest/gtest.h>

#include "app/MyApp.h"
#include "app/Startup.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/components/ComponentRegistry.h"
#include "support/EngineFixture.h"

using namespace app;

namespace {
// A bare view standing in for the real scenes; counts how many were made.
int g_made = 0;
class PlainView : public ViewBase {
public:
    explicit PlainView(const char* name) : ViewBase(name, "") { ++g_made; }
};

class SceneManagerTest : public testsupport::EngineTest {
protected:
    // The counter is a global and outlives a test, so it is reset here. The components and views
    // are registered before run(), which already enters the first scene.
    void SetUp() override {
        EngineTest::SetUp();
        g_made = 0;
        registerCommonComponents();
        for (const char* name : {"MainScene", "LogoScene", "VersionCheckScene", "LoginScene", "InitHeroScene",
                                 "LoadScene", "GameWorldScene", "BattlefieldScene"})
            ViewFactory::registerView(name, [name] { return std::make_shared<PlainView>(name); });
        app = std::make_unique<MyApp>(AppBase::Config{});
        app->run();
    }
    void TearDown() override {
        // The app goes first, while the engine it was built on is still up.
        app.reset();
        EngineTest::TearDown();
    }
    std::unique_ptr<MyApp> app;
};
} // namespace

TEST_F(SceneManagerTest, TransitionEventSeesTheOldIdAndTheViewIsCurrentAtOnce) {
    std::vector<std::string> seen;
    GLOBAL_EVENT_DISPTACHER()->addCustomEventListener(EVENT_SCENE_TRANSITION_BEFORE, [&](engine::EventCustom& e) {
        seen.push_back(usedata(e).get("outSceneID").asText() + ">" + usedata(e).get("inSceneID").asText() +
                       " cur=" + APP->sceneManager()->getCurSceneID());
    });
    EXPECT_EQ(APP, app.get());
    APP->toScene(SCENE_ID_LOGO);
    ASSERT_NE(APP->getCurScene(), nullptr);
    EXPECT_EQ(APP->getCurScene()->getViewName(), "LogoScene"); // before the fade has even begun
    // No frame has passed since the first call, yet the event already names SCENE_LOGO as the
    // scene being left.
    APP->toScene(SCENE_ID_UPDATE);
    EXPECT_EQ(seen, (std::vector<std::string>{"SCENE_MAIN>SCENE_LOGO cur=SCENE_MAIN",
                                              "SCENE_LOGO>SCENE_UPDATE cur=SCENE_LOGO"}));
}

TEST_F(SceneManagerTest, ScenesChangeWithATwoSecondFade) {
    APP->toScene(SCENE_ID_LOGO);
    director()->advance(1.0 / 30);
    EXPECT_TRUE(director()->isInTransition());
    // With the step above this makes 1 + 58 = 59 frames of 1/30 s, one short of the 2 s fade; the
    // next step is frame 60 and ends it.
    director()->advance(2.0 - 2.0 / 30);
    EXPECT_TRUE(director()->isInTransition());
    director()->advance(1.0 / 30);
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(director()->getRunningScene()->getName(), "LogoScene");
}

TEST_F(SceneManagerTest, GameWorldViewIsMadeOnceAndShownAgain) {
    APP->toScene(SCENE_ID_GAMEWORLD);
    director()->advance(2.5);
    // A bare pointer doesn't keep the view alive, so the checks after leaving rely on the view
    // being kept while another scene is shown.
    ViewBase* world = APP->getCurScene();
    int made = g_made;
    APP->toScene(SCENE_ID_LOGIN);
    director()->advance(2.5);
    EXPECT_FALSE(world->isRunning());
    APP->toScene(SCENE_ID_GAMEWORLD);
    director()->advance(2.5);
    EXPECT_EQ(APP->getCurScene(), world);
    EXPECT_EQ(g_made, made + 1); // only the login view was made in between
    EXPECT_TRUE(world->isRunning());
    EXPECT_EQ(director()->getRunningScene(), world->getParent());
}

TEST_F(SceneManagerTest, ReconnectIsOfferedOnlyInTheGameWorldAndBattle) {
    const std::pair<const char*, bool> road[] = {
        {SCENE_ID_LOGO, false},
        {SCENE_ID_UPDATE, false},
        {SCENE_ID_LOGIN, false},
        {SCENE_ID_SELECT_HERO, false},
        {SCENE_ID_GAMEWORLD_RES_LOADING, false},
        {SCENE_ID_GAMEWORLD, true},
        {SCENE_ID_BATTLE, true},
        {SCENE_ID_BATTLE_RES_LOADING, false},
    };
    // The director isn't advanced between rows, so the answer follows the id at once and not the
    // fade. The last row turns it false while the battle view is still current.
    for (auto& [id, canResume] : road) {
        APP->toScene(id);
        EXPECT_EQ(APP->IsCanResumeConnect(), canResume) << id;
    }
    // An id without a view changes the id but no scene.
    EXPECT_EQ(APP->getCurScene()->getViewName(), "BattlefieldScene");
}

TEST_F(SceneManagerTest, UnboundManagerOffersNothing) {
    APP->toScene(SCENE_ID_GAMEWORLD);
    // True before the unbinding, so the false below comes from the missing manager and not from
    // the scene.
    EXPECT_TRUE(APP->IsCanResumeConnect());
    APP->unbindComponent("appSceneManager");
    EXPECT_FALSE(APP->IsCanResumeConnect());
    EXPECT_EQ(APP->getCurScene(), nullptr);
    APP->toScene(SCENE_ID_LOGIN); // logged, nothing else
    // Binding again starts from the entry id.
    APP->bindComponent("appSceneManager");
    EXPECT_EQ(APP->sceneManager()->getCurSceneID(), SCENE_ID_MAIN);
}
