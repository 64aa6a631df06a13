/*
 * Opens a new mission screen on the main page's popup layer at each open event. The screen is
 * made, added to the layer, tracked and then popped out, and the rw_wc tip is cleared last.
 * Without a main page scene no screen is made and the tip keeps its state.
 */
#include "app/views/gameWorld/mission2/missionSystem.h"

#include "app/components/component_layerManager.h"
#include "app/models/GameModel.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "app/views/gameWorld/mission2/UI_Mission.h"
#include "engine/base/Log.h"

namespace app {

missionSystem::missionSystem() : ScreenSystem("missionSystem", {{"model_missionManager", "open_mission"}}) {}

UI_Mission* missionSystem::openScreen() const {
    return dynamic_cast<UI_Mission*>(open_.view());
}

void missionSystem::onOpen(const std::string&, const std::string&, const Value&) {
    mainPageSystem* main = MainPageSystemInstance();
    ViewBase* scene = main ? main->scene : nullptr;
    if (!scene) {
        engine::logError("missions", "the mission list came with no main page scene: no mission screen opens");
        return;
    }
    std::shared_ptr<UI_Mission> screen = UI_Mission::create();
    scene->addChildToLayer(LAYER_ID_POPUP, screen, 0);
    // Given the plain pointer, since the local shared pointer ends with this method and the layer
    // has the screen by now.
    open_.track(screen.get());
    screen->popOut();
    GAME_MODEL().getTipManager().setTipState("rw_wc", 0);
}

} // namespace app
