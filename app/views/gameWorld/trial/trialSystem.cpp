/*
 * Puts a trial screen on the main page's popup layer and remembers it for openScreen(); without a
 * main page scene it logs an error and creates nothing, so no sheet is loaded in vain.
 */
#include "app/views/gameWorld/trial/trialSystem.h"

#include "app/components/component_layerManager.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "app/views/gameWorld/trial/UI_Trial.h"
#include "engine/base/Log.h"

namespace app {

trialSystem::trialSystem() : ScreenSystem("trialSystem", {}) {}

UI_Trial* trialSystem::openScreen() const {
    return dynamic_cast<UI_Trial*>(open_.view());
}

void trialSystem::open() {
    mainPageSystem* main = MainPageSystemInstance();
    ViewBase* scene = main ? main->scene : nullptr;
    if (!scene) {
        engine::logError("trial", "no main page scene: no trial screen opens");
        return;
    }
    std::shared_ptr<UI_Trial> screen = UI_Trial::create();
    scene->addChildToLayer(LAYER_ID_POPUP, screen, 0);
    // The tracker gets a raw pointer; the shared one goes to the layer.
    open_.track(screen.get());
    screen->popOut();
}

} // namespace app
