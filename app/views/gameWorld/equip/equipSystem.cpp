#include "app/views/gameWorld/equip/equipSystem.h"

#include "app/components/component_layerManager.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/equip/UI_Equip.h"
#include "app/views/gameWorld/equip/equip_common.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "engine/base/Log.h"

namespace app {

equipSystem::equipSystem() : ScreenSystem("equipSystem", {{kEquipManagerModule, "openequip"}}) {}

UI_Equip* equipSystem::openScreen() const {
    return dynamic_cast<UI_Equip*>(open_.view());
}

void equipSystem::onOpen(const std::string&, const std::string&, const Value& payload) {
    open(payload);
}

void equipSystem::open(const Value& params) {
    mainPageSystem* main = MainPageSystemInstance();
    ViewBase* scene = main ? main->scene : nullptr;
    if (!scene) {
        engine::logError(equipui::kTag, "the equipment screen was asked for with no main page scene: none opens");
        return;
    }
    std::string target = "装备列表", guid;
    if (params.isTable()) {
        target = params.get("target").asText("装备列表");
        guid = params.get("guid").asText("");
    }
    auto screen = std::make_shared<UI_Equip>();
    screen->switchDisplay(target, true, guid);
    scene->addChildToLayer(LAYER_ID_POPUP, screen, 0);
    open_.track(screen.get());
    screen->popOut();
}

equipSystem* equipSystemOfRegistry() {
    return dynamic_cast<equipSystem*>(equipSystemInstance());
}

} // namespace app
