/*
 * Answers the report button with a new report list: the screen joins the popup layer of the main
 * page's scene, is then tracked, and only then starts its pop-out.
 */
#include "app/views/gameWorld/notify/notifySystem.h"

#include "app/components/component_layerManager.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "app/views/gameWorld/notify/UI_Notify.h"
#include "engine/base/Log.h"

namespace app {

notifySystem::notifySystem() : ScreenSystem("notifySystem", {{"mainpage_popup_buttons2", "zhanbao_touched"}}) {}

UI_Notify* notifySystem::openScreen() const {
    // The tracked view is held as a base type, so the cast brings back the screen's own type; a
    // null view stays null.
    return dynamic_cast<UI_Notify*>(open_.view());
}

void notifySystem::onOpen(const std::string&, const std::string&, const Value&) {
    mainPageSystem* main = MainPageSystemInstance();
    ViewBase* scene = main ? main->scene : nullptr;
    if (!scene) {
        engine::logError("notify", "the report button came with no main page scene: no report list opens");
        return;
    }
    std::shared_ptr<UI_Notify> screen = UI_Notify::create();
    scene->addChildToLayer(LAYER_ID_POPUP, screen, 0);
    open_.track(screen.get());
    screen->popOut();
}

} // namespace app
