/*
 * Opens a welfare screen on the main page's scene each time the welfare button's event arrives,
 * and remembers the newest one.
 */
#include "app/views/gameWorld/fuli/fuliSystem.h"

#include "app/components/component_layerManager.h"
#include "app/models/GameModel.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/fuli/UI_Fuli.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "engine/base/Log.h"

namespace app {

fuliSystem::fuliSystem() : ScreenSystem("fuliSystem", {{"mainpage_popup_buttons2", "meirifuli_touched"}}) {}

// Null when nothing is tracked, since the cast passes a null view through.
UI_Fuli* fuliSystem::openScreen() const {
    return dynamic_cast<UI_Fuli*>(open_.view());
}

void fuliSystem::onOpen(const std::string&, const std::string&, const Value&) {
    mainPageSystem* main = MainPageSystemInstance();
    ViewBase* scene = main ? main->scene : nullptr;
    if (!scene) {
        engine::logError("fuli", "the welfare button came with no main page scene: no welfare screen opens");
        return;
    }
    // The screen is attached before the pop-out plays. `screen` is a local shared pointer, so
    // after the return the layer has to keep the screen alive; `open_` is handed only a raw
    // pointer.
    std::shared_ptr<UI_Fuli> screen = UI_Fuli::create();
    scene->addChildToLayer(LAYER_ID_POPUP, screen, 0);
    open_.track(screen.get());
    screen->popOut();
    GAME_MODEL().getTipManager().setTipState("fl_vip_lb", 0);
}

} // namespace app
