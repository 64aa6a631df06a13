/*
 * Opens the upgrade screen for a hero the player holds. `onOpen` checks the payload and then the
 * main page's scene before it makes anything, so a refused opening leaves no half-built screen
 * behind. The new screen is filled, put on its layer and tracked, in that order, and `openScreen`
 * reads it back through `open_`.
 */
#include "app/views/gameWorld/wujiangup/wujiangupSystem.h"

#include "app/components/component_layerManager.h"
#include "app/models/player/model_user.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "app/views/gameWorld/wujiangup/UI_Wujiangup.h"
#include "engine/base/Log.h"

namespace app {

wujiangupSystem::wujiangupSystem() : ScreenSystem("wujiangupSystem", {{"wujiangup_ctrl", "open"}}) {}

UI_Wujiangup* wujiangupSystem::openScreen() const {
    return dynamic_cast<UI_Wujiangup*>(open_.view());
}

void wujiangupSystem::onOpen(const std::string&, const std::string&, const Value& payload) {
    const Value data = payload.isTable() ? payload.get("data") : Value();
    const Value guid = data.isTable() ? data.get("guid") : Value();
    if (!guid.isText() || !MAIN_PLAYER().getHeroManager().getHero(guid.asText())) {
        engine::logWarn(wujiangup::kTag, "the upgrade screen's opening names no held hero: nothing opens");
        return;
    }
    mainPageSystem* main = MainPageSystemInstance();
    ViewBase* scene = main ? main->scene : nullptr;
    if (!scene) {
        engine::logError(wujiangup::kTag, "no main page scene: the upgrade screen does not open");
        return;
    }
    auto screen = std::make_shared<UI_Wujiangup>();
    // Runs before the screen joins the layer, so it first appears with its hero already drawn.
    screen->updateTo(guid.asText());
    scene->addChildToLayer(LAYER_ID_POPUP, screen, 0);
    open_.track(screen.get());
    screen->popOut();
}

} // namespace app
