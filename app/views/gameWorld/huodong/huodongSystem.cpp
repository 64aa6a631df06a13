#include "app/views/gameWorld/huodong/huodongSystem.h"

#include "app/components/component_layerManager.h"
#include "app/public/msg_s2c.h"
#include "app/views/gameWorld/huodong/UI_Huodong.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "engine/base/Log.h"

namespace app::legacy {

huodongSystem::huodongSystem() {
    listeners_.set(createGlobalEventListenerWithConfig(
        {mainpage::on("netMsg", std::to_string(MSG_MS2C_START_QIANDAO), [this](engine::EventCustom&) { open(); })}));
}

UI_Huodong* huodongSystem::openScreen() const {
    return dynamic_cast<UI_Huodong*>(open_.view());
}

void huodongSystem::open() {
    mainPageSystem* main = MainPageSystemInstance();
    ViewBase* scene = main ? main->scene : nullptr;
    if (!scene) {
        engine::logError("huodong", "legacy::huodongSystem: no main page scene to open the older activity screen on");
        return;
    }
    auto screen = std::make_shared<UI_Huodong>();
    scene->addChildToLayer(LAYER_ID_POPUP, screen, 0);
    open_.track(screen.get());
    screen->popOut();
}

} // namespace app::legacy
