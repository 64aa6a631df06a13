/*
 * Turns a press of the bag button into a bag screen on the main page's popup layer; with no scene
 * it logs and opens nothing.
 */
#include "app/views/gameWorld/backpack/backpackSystem.h"

#include "app/components/component_layerManager.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/backpack/UI_Backpack.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "engine/base/Log.h"

namespace app {

backpackSystem::backpackSystem() : ScreenSystem("backpackSystem", {{"mainpage_popup_buttons2", "zhuangbei_touched"}}) {}

UI_Backpack* backpackSystem::openBag() const {
    return dynamic_cast<UI_Backpack*>(open_.view());
}

void backpackSystem::onOpen(const std::string&, const std::string&, const Value&) {
    mainPageSystem* main = MainPageSystemInstance();
    ViewBase* scene = main ? main->scene : nullptr;
    if (!scene) {
        engine::logError("backpack", "the bag button was pressed with no main page scene: no bag opens");
        return;
    }
    auto bag = std::make_shared<UI_Backpack>();
    scene->addChildToLayer(LAYER_ID_POPUP, bag, 0);
    // Tracked by plain pointer, as the local owner ends with this call. popOut comes last, on a
    // bag already in its layer.
    open_.track(bag.get());
    bag->popOut();
}

} // namespace app
