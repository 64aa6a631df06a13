/*
 * Opens the smelting screen on the main page's scene when the registered button event arrives.
 * onOpen() builds the screen, hands it to the popup layer, tracks it in open_ and starts its
 * pop-out.
 */
#include "app/views/gameWorld/ronglian/ronglianSystem.h"

#include "app/components/component_layerManager.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "app/views/gameWorld/ronglian/UI_Ronglian.h"
#include "engine/base/Log.h"

namespace app {

ronglianSystem::ronglianSystem() : ScreenSystem("ronglianSystem", {{"mainpage_popup_buttons2", "ronglian_touched"}}) {}

UI_Ronglian* ronglianSystem::openScreen() const {
    return dynamic_cast<UI_Ronglian*>(open_.view());
}

void ronglianSystem::onOpen(const std::string&, const std::string&, const Value&) {
    mainPageSystem* main = MainPageSystemInstance();
    ViewBase* scene = main ? main->scene : nullptr;
    if (!scene) {
        engine::logError("ronglian", "the smelting button came with no main page scene: no smelting screen opens");
        return;
    }
    // Built through create() rather than the constructor, because create() loads the sheet the
    // layout needs.
    std::shared_ptr<UI_Ronglian> screen = UI_Ronglian::create();
    scene->addChildToLayer(LAYER_ID_POPUP, screen, 0);
    // Only a raw pointer is tracked; the scene holds the screen.
    open_.track(screen.get());
    screen->popOut();
}

} // namespace app
