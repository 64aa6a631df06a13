#include "app/views/gameWorld/goods/goodsSystem.h"

#include "app/components/component_layerManager.h"
#include "app/views/gameWorld/goods/UI_Goods.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "engine/base/Log.h"

namespace app {

goodsSystem::goodsSystem() : ScreenSystem("goodsSystem", {}) {}

UI_Goods* goodsSystem::openScreen() const {
    return dynamic_cast<UI_Goods*>(open_.view());
}

void goodsSystem::open() {
    mainPageSystem* main = MainPageSystemInstance();
    ViewBase* scene = main ? main->scene : nullptr;
    if (!scene) {
        engine::logError("goods", "goodsSystem: no main page scene to open the item screen on");
        return;
    }
    auto screen = std::make_shared<UI_Goods>();
    scene->addChildToLayer(LAYER_ID_POPUP, screen, 0);
    open_.track(screen.get());
    screen->popOut();
}

} // namespace app
