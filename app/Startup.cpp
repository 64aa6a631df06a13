/*
 * Brings the client from a bare process to its first scene, and later tears the application object
 * down again. Files and resolution are set first, then the update modules load, and then the
 * application module registers components, UI and views before the application object is created,
 * because its run() creates a view by name at once. Errors in the last two steps become a logged
 * text and a false result.
 */
#include "app/Startup.h"

#include <exception>

#include "app/MyApp.h"
#include "app/commands/G_onCommand.h"
#include "app/commonLib/GLOBAL_COMMON_ACTION.h"
#include "app/commonLib/resLoadLogic.h"
#include "app/commonLib/resReleaseLogicByFile.h"
#include "app/commonLib/widgetHelper.h"
#include "app/components/ComponentRegistry.h"
#include "app/components/ModuleLoader.h"
#include "app/components/StartupConfig.h"
#include "app/tools/AudioManager.h"
#include "app/update/GameUpdateConfig.h"
#include "app/update/ManageResUpdate.h"
#include "app/views/BattlefieldScene.h"
#include "app/views/GameWorldScene.h"
#include "app/views/LogoScene.h"
#include "app/views/MainScene.h"
#include "app/views/UI_Manager.h"
#include "app/views/VersionCheckScene.h"
#include "app/views/inithero/InitHeroScene.h"
#include "app/views/loadres/LoadScene.h"
#include "app/views/loginview/LoginScene.h"
#include "engine/base/Log.h"
#include "engine/base/StackTrace.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"

namespace app {

namespace {

MyApp* g_app = nullptr; // owned here; APP points at it

void step1Files() {
    auto* files = engine::FileUtils::getInstance();
    files->setPopupNotify(false);
    files->addSearchPath("src/");
}

void step3Platform() {
    auto* director = engine::Director::getInstance();
    const StartupConfig& c = CONFIG();
    director->setDesignResolutionSize(c.designWidth, c.designHeight, engine::ResolutionPolicy::FixedWidth);
}

void step7ApplicationModule() {
    // The first common group: the event bus and the short names need no loading of their own.
    requireModule("app/components/components", [] { registerCommonComponents(); });
    requireModule("app/commands/G_onCommand", [] {
        if (CONFIG().DEBUG > 0)
            loadTestCommands();
    });
    reloadModule("app/views/UI_Manager", [] { UIManager::load(); });
    requireModule("app/tools/AudioManager", [] { loadAudioManager(); });
    requireModule("app/views/views", [] { registerViews(); });
}

void step8Application() {
    // The pointer is stored before run(), so if the first scene throws, the object is still owned
    // and destroyApplication() can delete it.
    g_app = new MyApp(AppBase::Config{});
    g_app->run();
}

} // namespace

// Each string is the key enterScene() looks up. "MainScene" must match Config::defaultSceneName,
// or run() finds no view and shows no scene.
void registerViews() {
    ViewFactory::registerType<MainScene>("MainScene");
    ViewFactory::registerType<LogoScene>("LogoScene");
    ViewFactory::registerType<VersionCheckScene>("VersionCheckScene");
    ViewFactory::registerType<LoginScene>("LoginScene");
    ViewFactory::registerType<InitHeroScene>("InitHeroScene");
    ViewFactory::registerType<LoadScene>("LoadScene");
    ViewFactory::registerType<GameWorldScene>("GameWorldScene");
    ViewFactory::registerType<BattlefieldScene>("BattlefieldScene");
}

bool runStartup(std::string* error) {
    step1Files();
    // Step 2: the configuration is CONFIG(), set up before anything reads it.
    step3Platform();
    // These two loads stand outside the try block, so an exception from them goes to the caller
    // instead of becoming a false result.
    requireModule("app/update/GameUpdateConfig", loadGameUpdateConfig);
    requireModule("app/update/ManageResUpdate", loadManageResUpdate);
    try {
        step7ApplicationModule();
        step8Application();
    } catch (const std::exception& e) {
        // A TracedError brings the trace it carries. For any other exception the trace is taken
        // here, after unwinding, so it shows the path to this handler and not the place of the
        // throw.
        auto* traced = dynamic_cast<const engine::TracedError*>(&e);
        std::string text = std::string(e.what()) + "\n" + (traced ? traced->trace() : engine::stackTrace());
        engine::logError("startup", text);
        if (error)
            *error = text;
        return false;
    }
    return true;
}

void LoadCommonLib_Model() {
    // The second common group, in its order. The value serialisation, the popup animations and
    // the widget helpers hold no state to set up; the loader and releaser start empty.
    requireModule("app/commonLib/resReleaseLogicByFile", [] { resetResRelease(); });
    requireModule("app/commonLib/serialize", nullptr);
    requireModule("app/commonLib/GLOBAL_COMMON_ACTION", [] { (void)GLOBAL_COMMON_ACTION(); });
    requireModule("app/commonLib/resLoadLogic", [] { resetResLoad(); });
    requireModule("app/commonLib/widgetHelper", [] { (void)widgetHelper(); });
}

// Deletes through the owning pointer. APP stays set until ~MyApp has unbound its components, so
// code run by the unbinding can still reach the application. A second call deletes null and does
// nothing.
void destroyApplication() {
    delete g_app;
    g_app = nullptr;
    APP = nullptr;
}

} // namespace app
