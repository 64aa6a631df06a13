#include "app/views/gameWorld/market/marketSystem.h"

#include "app/components/component_layerManager.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "app/views/gameWorld/market/UI_Market.h"
#include "engine/base/Log.h"

namespace app::legacy {

marketSystem::marketSystem() {
    listeners_.set(createGlobalEventListenerWithConfig(
        {mainpage::on("mainpage_popup_buttons2", "shangcheng_touched", [this](engine::EventCustom&) { open(); })}));
}

UI_Market* marketSystem::openScreen() const {
    return dynamic_cast<UI_Market*>(open_.view());
}

void marketSystem::open() {
    mainPageSystem* main = MainPageSystemInstance();
    ViewBase* scene = main ? main->scene : nullptr;
    if (!scene) {
        engine::logError("market", "legacy::marketSystem: no main page scene to open the older shop on");
        return;
    }
    auto screen = std::make_shared<UI_Market>();
    scene->addChildToLayer(LAYER_ID_POPUP, screen, 0);
    open_.track(screen.get());
    screen->popOut();
}

} // namespace app::legacy
