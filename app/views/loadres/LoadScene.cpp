#include "app/views/loadres/LoadScene.h"

#include "app/MyApp.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/resReleaseLogicByFile.h"
#include "app/views/loadres/event_loadres.h"
#include "engine/base/Log.h"

namespace app {

LoadScene::LoadScene() : ViewBase("LoadScene", "common_scene") {}
LoadScene::~LoadScene() = default;

void LoadScene::onCreate() {
    bindComponent("layerManager");
    eventLogic_ = std::make_unique<event_loadres>(this);
}

void LoadScene::onViewEvent(engine::NodeEvent e) {
    if (e == engine::NodeEvent::EnterTransitionFinish && !opened_) {
        opened_ = true;
        openAnimationEffect();
    } else if (e == engine::NodeEvent::Cleanup) {
        releaselogic();
    }
}

void LoadScene::openAnimationEffect() {
    // A change away during the entrance cuts the fade short: a scene that is already being left
    // loads nothing and sends nothing.
    if (APP && APP->getCurScene() != this) {
        engine::logInfo("loadres", "the loading scene was left during its entrance");
        return;
    }
    eventLogic_->register_event();
    dispatchGlobaleEvent("models_loadres", "create");
}

void LoadScene::releaselogic() {
    eventLogic_->register_event_close();
    // The login scene's animations, effect and background go once the game world has the
    // screen; a loading given up goes back to the login scene, which needs them again.
    if (eventLogic_->stage() == event_loadres::Stage::Abandoned)
        return;
    resReleaseLogicByFile& release = ResRelease();
    release.setCallback(nullptr);
    release.setResConfig(LOGIN_RES_LIST);
    release.releaseRes();
}

} // namespace app
