/*
 * Builds and shows an encounter screen for either of its two trigger events, or logs an error and
 * opens nothing without a main page scene.
 */
#include "app/views/gameWorld/qiyu/qiyuSystem.h"

#include "app/components/component_layerManager.h"
#include "app/public/msg_s2c.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "app/views/gameWorld/qiyu/UI_Qiyu.h"
#include "engine/base/Log.h"

namespace app {

qiyuSystem::qiyuSystem()
    : ScreenSystem("qiyuSystem",
                   {{"netMsg", std::to_string(MSG_MS2C_OPEN_QIYU_LIST)}, {"model_qiyuManager", "open_qiyu"}}) {}

UI_Qiyu* qiyuSystem::openScreen() const {
    return dynamic_cast<UI_Qiyu*>(open_.view());
}

// The arguments go unused because the new screen reads its entries from the player's model. It is
// put on the layer before popOut, and tracked in between so that openScreen can already find it.
void qiyuSystem::onOpen(const std::string&, const std::string&, const Value&) {
    mainPageSystem* main = MainPageSystemInstance();
    ViewBase* scene = main ? main->scene : nullptr;
    if (!scene) {
        engine::logError("qiyu", "the encounter list came with no main page scene: no encounter screen opens");
        return;
    }
    std::shared_ptr<UI_Qiyu> screen = UI_Qiyu::create();
    scene->addChildToLayer(LAYER_ID_POPUP, screen, 0);
    open_.track(screen.get());
    screen->popOut();
}

} // namespace app
