/*
 * Turns an opening request into a new equipment screen on the wanted tab, with the list at its
 * top.
 */
#include "app/views/gameWorld/equip/equipSystem.h"

#include "app/models/player/model_equipManager.h"

namespace app {

equipSystem::equipSystem()
    : LegacySystem("equipSystem", {{kEquipManagerModule, "openequip"}}, "the equipment screen") {}

void equipSystem::onOpen(const std::string&, const std::string&, const Value& payload) {
    open(payload);
}

void equipSystem::open(const Value& params) {
    std::string target = "装备列表", guid;
    if (params.isTable()) {
        // The list tab is the default twice over: for a payload that is no table, and for a table
        // whose target is no text.
        target = params.get("target").asText("装备列表");
        guid = params.get("guid").asText("");
    }
    openWith([&](UI_Equip& screen) { screen.switchDisplay(target, true, guid); });
}

equipSystem* equipSystemOfRegistry() {
    return dynamic_cast<equipSystem*>(equipSystemInstance());
}

} // namespace app
