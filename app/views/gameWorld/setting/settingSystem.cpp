/*
 * Turns the settings button's event into a screen: the event reaches onOpen, which drops its
 * arguments and calls open, and openScreen reads back whichever screen was tracked last.
 */
#include "app/views/gameWorld/setting/settingSystem.h"

#include "app/components/component_layerManager.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "app/views/gameWorld/setting/UI_Setting.h"
#include "engine/base/Log.h"

namespace app {

settingSystem::settingSystem() : ScreenSystem("settingSystem", {{"mainpage_popup_buttons1", "shezhi_touched"}}) {}

UI_Setting* settingSystem::openScreen() const {
    return dynamic_cast<UI_Setting*>(open_.view());
}

void settingSystem::onOpen(const std::string&, const std::string&, const Value&) {
    open();
}

void settingSystem::open() {
    mainPageSystem* main = MainPageSystemInstance();
    ViewBase* scene = main ? main->scene : nullptr;
    if (!scene) {
        engine::logError("setting", "the settings button came with no main page scene: no settings screen opens");
        return;
    }
    auto screen = std::make_shared<UI_Setting>();
    scene->addChildToLayer(LAYER_ID_POPUP, screen, 0);
    // Nothing above refuses a second screen while one is open, so the record is moved to each new
    // one.
    open_.track(screen.get());
    screen->popOut();
}

} // namespace app
