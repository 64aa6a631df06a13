/*
 * Opens a new activity screen whenever the sign-in state message arrives, and clears the "hd_qd"
 * tip once the screen is up. If the main page has no scene, the message opens nothing and the tip
 * stays as it was.
 */
#include "app/views/gameWorld/huodong2/huodongSystem.h"

#include "app/components/component_layerManager.h"
#include "app/models/GameModel.h"
#include "app/public/msg_s2c.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/huodong2/UI_Huodong.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "engine/base/Log.h"

namespace app {

huodongSystem::huodongSystem() : ScreenSystem("huodongSystem", {{"netMsg", std::to_string(MSG_MS2C_START_QIANDAO)}}) {}

UI_Huodong* huodongSystem::openScreen() const {
    return dynamic_cast<UI_Huodong*>(open_.view());
}

void huodongSystem::onOpen(const std::string&, const std::string&, const Value&) {
    mainPageSystem* main = MainPageSystemInstance();
    ViewBase* scene = main ? main->scene : nullptr;
    if (!scene) {
        engine::logError("huodong", "the sign-in state came with no main page scene: no activity screen opens");
        return;
    }
    std::shared_ptr<UI_Huodong> screen = UI_Huodong::create();
    // The layer takes shared ownership here, which keeps the screen alive after the local pointer
    // ends; track() is handed only a raw pointer.
    scene->addChildToLayer(LAYER_ID_POPUP, screen, 0);
    open_.track(screen.get());
    screen->popOut();
    GAME_MODEL().getTipManager().setTipState("hd_qd", 0);
}

} // namespace app
