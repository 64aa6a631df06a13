/*
 * Opens a peerage screen on the main page's popup layer for either of two title events, without
 * asking whether one is already open.
 */
#include "app/views/gameWorld/juewei/jueweiSystem.h"

#include "app/components/component_layerManager.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/juewei/UI_Juewei.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "engine/base/Log.h"

namespace app {

jueweiSystem::jueweiSystem()
    : ScreenSystem("jueweiSystem", {{"mainpage_popup_buttons2", "juewei_touched"},
                                    {"controler_mainpage_head_node", "juewei_touched"}}) {}

UI_Juewei* jueweiSystem::openScreen() const {
    // A dynamic_cast of a null pointer gives null, so no separate check is needed.
    return dynamic_cast<UI_Juewei*>(open_.view());
}

void jueweiSystem::onOpen(const std::string&, const std::string&, const Value&) {
    mainPageSystem* main = MainPageSystemInstance();
    ViewBase* scene = main ? main->scene : nullptr;
    // The event is dropped here, not kept for later: another touch is needed once the scene
    // exists.
    if (!scene) {
        engine::logError("juewei", "the title button was touched with no main page scene: no peerage screen opens");
        return;
    }
    auto screen = std::make_shared<UI_Juewei>();
    scene->addChildToLayer(LAYER_ID_POPUP, screen, 0);
    open_.track(screen.get());
    screen->popOut();
}

} // namespace app
