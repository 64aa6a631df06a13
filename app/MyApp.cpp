/*
 * Starts the application object and forwards scene requests to the scene manager bound to it.
 * run() first publishes APP and binds the manager, then enters the first scene, so a view built
 * there can already use both. The manager is looked up by name on each call instead of being
 * cached, so unbinding it leaves no stale pointer here.
 */
#include "app/MyApp.h"

#include <cstdlib>
#include <ctime>

#include "app/components/StartupConfig.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {

MyApp* APP = nullptr;

MyApp::MyApp(Config config) : AppBase(std::move(config)) {
    if (CONFIG().DEBUG > 1)
        engine::logInfo("MyApp", "config: views ", this->config().viewsRoot, ", models ", this->config().modelsRoot,
                        ", first scene ", this->config().defaultSceneName);
    if (CONFIG().showFrameStats)
        engine::Director::getInstance()->setDisplayStats(true);
}

MyApp::~MyApp() {
    // The base destructor unbinds too, but only after the MyApp part is gone and APP is cleared.
    unbindAllComponents();
    if (APP == this)
        APP = nullptr;
}

void MyApp::onCreate() {
    APP = this;
    std::srand(unsigned(std::time(nullptr)));
    bindComponent("appSceneManager");
}

void MyApp::run() {
    onCreate();
    enterScene(config().defaultSceneName);
}

component_appSceneManager* MyApp::sceneManager() const {
    return getComponentAs<component_appSceneManager>("appSceneManager");
}

void MyApp::toScene(const std::string& sceneId) {
    if (auto* m = sceneManager())
        return m->toScene(sceneId);
    engine::logError("MyApp", "toScene ", sceneId, " without a scene manager");
}

ViewBase* MyApp::getCurScene() const {
    auto* m = sceneManager();
    return m ? m->getCurScene() : nullptr;
}

bool MyApp::IsCanResumeConnect() const {
    auto* m = sceneManager();
    return m && m->IsCanResumeConnect();
}

} // namespace app
