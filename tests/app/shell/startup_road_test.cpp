#include <filesystem>
#include <fstream>

#include "ShellFixture.h"
#include "app/commands/G_onCommand.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/components/ModuleLoader.h"
#include "app/components/component_layerManager.h"
#include "app/public/msg_s2c.h"
#include "app/views/LogoScene.h"
#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"
#include "engine/base/StackTrace.h"
#include "engine/platform/HostBridge.h"
#include "engine/texture/TextureCache.h"
#include "support/EventWatch.h"

using namespace app;

namespace {
class StartupRoadTest : public testsupport::ShellTest {
protected:
    // Counts the scene changes asked for, by target id.
    void countTransitions() {
        GLOBAL_EVENT_DISPTACHER()->addCustomEventListener(
            EVENT_SCENE_TRANSITION_BEFORE,
            [this](engine::EventCustom& e) { asked.push_back(usedata(e).get("inSceneID").asText()); });
    }
    std::vector<std::string> asked;
};
} // namespace

TEST_F(StartupRoadTest, EntryLogoFinishUpdateExactlyOnce) {
    countTransitions();
    ASSERT_TRUE(runStartup());
    ASSERT_NE(APP, nullptr);
    // The entry scene asked for the logo at once, from its own enterTransitionFinish.
    EXPECT_EQ(asked, std::vector<std::string>{SCENE_ID_LOGO});
    EXPECT_EQ(APP->getCurScene()->getViewName(), "LogoScene");
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30);

    director()->advance(2.0); // the fade ends at frame 60; the logo starts playing then
    EXPECT_EQ(runningScene(), "LogoScene");
    EXPECT_EQ(asked.size(), 1u);
    ViewBase* logo = APP->getCurScene();
    auto* layers = logo->getComponentAs<component_layerManager>("layerManager");
    ASSERT_NE(layers, nullptr);
    engine::Node* logoNode = layers->getChildFromLayerWithName(LAYER_ID_UI, "logo_bg_layer");
    ASSERT_NE(logoNode, nullptr);
    EXPECT_EQ(logoNode->getPosition(), engine::Vec2(0, 0)); // visible centre minus (640, 360)

    director()->advance(2.5 - 1.0 / 30); // the timeline's "finish" sits at 2.5 s of logo
    EXPECT_EQ(asked.size(), 1u);
    director()->advance(1.0 / 30);
    EXPECT_EQ(asked, (std::vector<std::string>{SCENE_ID_LOGO, SCENE_ID_UPDATE}));
    director()->advance(2.0);
    EXPECT_EQ(runningScene(), "VersionCheckScene");
    EXPECT_NE(APP->getCurScene()->getComponent("layerManager"), nullptr);
    director()->advance(20.0);
    EXPECT_EQ(asked.size(), 2u); // played once: no second "finish"
}

TEST_F(StartupRoadTest, ALogoWithoutFinishStaysOnTheLogo) {
    // An update that ships a logo without the event: the client stays on the logo.
    std::string dir = tmp.path() + "/writable/updatefile/update_res/ui_instance/logo";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/logo_bg_layer.json") << R"({"root": {"type": "Node", "name": "logo_bg_layer"},
        "timeline": {"duration": 30, "events": [{"frame": 10, "text": "almost"}]}})";
    countTransitions();
    ASSERT_TRUE(runStartup());
    director()->advance(30.0);
    EXPECT_EQ(runningScene(), "LogoScene");
    EXPECT_EQ(asked, std::vector<std::string>{SCENE_ID_LOGO});
}

TEST_F(StartupRoadTest, LogoTexturesGoWithItsScene) {
    ASSERT_TRUE(runStartup());
    auto* textures = engine::TextureCache::getInstance();
    director()->advance(2.1);
    textures->addImage(LOGO_TEXTURE_COMPANY); // placeholders count as cached textures too
    textures->addImage(LOGO_TEXTURE_GAME);
    textures->addImage("ui_image/other.png");
    EXPECT_NE(textures->getTextureForKey(LOGO_TEXTURE_GAME), nullptr);
    director()->advance(6.0); // logo done, the update scene faded in
    EXPECT_EQ(runningScene(), "VersionCheckScene");
    EXPECT_EQ(textures->getTextureForKey(LOGO_TEXTURE_COMPANY), nullptr);
    EXPECT_EQ(textures->getTextureForKey(LOGO_TEXTURE_GAME), nullptr);
    EXPECT_NE(textures->getTextureForKey("ui_image/other.png"), nullptr);
}

TEST_F(StartupRoadTest, SearchPathsPutUpdatesFirstAndShippedResourcesLast) {
    ASSERT_TRUE(runStartup());
    auto paths = engine::FileUtils::getInstance()->getSearchPaths();
    std::string upd = tmp.path() + "/writable/updatefile/";
    std::string root = engine::FileUtils::getInstance()->getResourceRoot();
    EXPECT_EQ(paths, (std::vector<std::string>{upd + "update_scripts/", upd + "update_res/", root + "src/", upd,
                                               root + "res/"}));
    EXPECT_FALSE(engine::FileUtils::getInstance()->isPopupNotify());
}

TEST_F(StartupRoadTest, DebugLevelDecidesTestCommandsAndTheConfigLine) {
    struct Case {
        int debug;
        bool commands;
        bool configLogged;
    };
    for (Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}}) {
        CONFIG().DEBUG = c.debug;
        engine::LogCapture capture(engine::LogLevel::Info);
        ASSERT_TRUE(runStartup());
        // Empty at 0; both groups, the server-message one also under its global name, above.
        std::vector<std::string> groups;
        for (const auto& [name, table] : G_onCommand())
            groups.push_back(name);
        const std::vector<std::string> both = {"cmd_test_chat", "cmd_test_serverMsg"};
        EXPECT_EQ(groups, c.commands ? both : std::vector<std::string>()) << c.debug;
        EXPECT_EQ(TEST_CMD_SERVER_MSG() != nullptr, c.commands) << c.debug;
        if (c.commands) {
            EXPECT_EQ(G_onCommand()["cmd_test_chat"].size(), 2u);
            EXPECT_EQ(TEST_CMD_SERVER_MSG()->size(), 6u);
        }
        EXPECT_EQ(capture.count("config: views app/views"), c.configLogged ? 1u : 0u) << c.debug;
        restartProcess();
    }
}

// The commands that write the player object, run after start-up loaded them but before the update
// loaded the models: each logs that nothing is written, throws nothing and fires no event.
TEST_F(StartupRoadTest, PlayerWritingCommandsBeforeTheModelsLogAndDoNothing) {
    CONFIG().DEBUG = 2;
    ASSERT_TRUE(runStartup());
    ASSERT_FALSE(isModuleLoaded("app/models/player/model_user"));
    // The events the commands fire once the models are there, beside every one that has a listener.
    const testsupport::EventWatch watch({"model_equipManager_openequip",
                                         createGlobaleEventName("net", std::to_string(MSG_MS2C_GUILD_CREATE)),
                                         createGlobaleEventName("net", std::to_string(MSG_MS2C_GUILD_GETINFO))});
    for (const char* command :
         {"MSG_MS2C_BACKPACK", "MSG_MS2C_EQUIPS_GETLIST", "MSG_MS2C_GUILD_CREATE", "MSG_MS2C_GUILD_GETINFO"}) {
        SCOPED_TRACE(command);
        engine::LogCapture capture(engine::LogLevel::Info);
        bool ran = false;
        EXPECT_NO_THROW(ran = runDebugCommand("cmd_test_serverMsg", command));
        EXPECT_TRUE(ran);
        EXPECT_EQ(capture.count(std::string(command) + ": the player models are not loaded yet: nothing written"), 1u);
        EXPECT_EQ(capture.count("网路日志"), 0u) << "no hero or piece is written";
    }
    EXPECT_EQ(watch.heard(), std::vector<std::string>{});
}

TEST_F(StartupRoadTest, TheIconTemplatesAreBuiltOnceAtStartUp) {
    ASSERT_TRUE(runStartup());
    for (auto* t : {UIManager::heroIconTemplate(), UIManager::heroIconLargeTemplate(), UIManager::equipIconTemplate(),
                    UIManager::goodsIconTemplate()}) {
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getParent(), nullptr); // kept outside any scene
    }
    EXPECT_NE(UIManager::heroIconTemplate()->getChildByName("main_layout"), nullptr);
}

namespace {
struct BrokenEntry : ViewBase {
    BrokenEntry() : ViewBase("MainScene", "") { throw engine::TracedError("MainScene: bad view"); }
};
} // namespace

TEST_F(StartupRoadTest, AnErrorDuringStartUpIsTrappedAndGoesNoFurther) {
    // The views module is taken as loaded with a broken entry scene in it.
    requireModule("app/views/views", [] { ViewFactory::registerType<BrokenEntry>("MainScene"); });
    engine::LogCapture capture(engine::LogLevel::Error);
    std::string error;
    EXPECT_FALSE(runStartup(&error));
    EXPECT_EQ(error.rfind("MainScene: bad view\nstack traceback:", 0), 0u);
    EXPECT_EQ(capture.count("MainScene: bad view"), 1u);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    director()->advance(5);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

TEST_F(StartupRoadTest, CallAndroidPrintOnlyOnAndroid) {
    auto host = std::make_shared<engine::RecordingHost>("linux");
    engine::HostBridge::setBackend(host);
    CallAndroidPrint("hello");
    EXPECT_EQ(host->calls().size(), 0u);
    auto android = std::make_shared<engine::RecordingHost>("android");
    engine::HostBridge::setBackend(android);
    CallAndroidPrint("hello");
    ASSERT_EQ(android->count("PrintAndroidLog"), 1u);
    EXPECT_EQ(android->calls()[0].args, engine::HostArgs{engine::HostValue("hello")});
}
