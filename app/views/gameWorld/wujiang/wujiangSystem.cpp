/*
 * Answers the fragment data message by building a collection screen on the main page's popup
 * layer. The screen reads its lists from the hero manager, not from the message payload, which is
 * ignored here.
 */
#include "app/views/gameWorld/wujiang/wujiangSystem.h"

#include "app/components/component_layerManager.h"
#include "app/public/msg_s2c.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "app/views/gameWorld/wujiang/UI_Wujiang.h"
#include "engine/base/Log.h"

namespace app {

wujiangSystem::wujiangSystem()
    : ScreenSystem("wujiangSystem", {{"netMsg", std::to_string(MSG_MS2C_PIECE_HERO_DATA)}}) {}

UI_Wujiang* wujiangSystem::openScreen() const {
    return dynamic_cast<UI_Wujiang*>(open_.view());
}

void wujiangSystem::onOpen(const std::string&, const std::string&, const Value&) {
    mainPageSystem* main = MainPageSystemInstance();
    ViewBase* scene = main ? main->scene : nullptr;
    if (!scene) {
        engine::logError(wujiang::kTag, "the fragment data came with no main page scene: no collection opens");
        return;
    }
    auto screen = std::make_shared<UI_Wujiang>();
    scene->addChildToLayer(LAYER_ID_POPUP, screen, 0);
    // Tracking follows the adding, so openScreen() reports a screen that has already been given to
    // the scene's layer.
    open_.track(screen.get());
    screen->popOut();
}

} // namespace app
