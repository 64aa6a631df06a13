/*
 * Small helpers that let the equipment views look up pieces by GUID and draw their labels and
 * icons the same way.
 */
#include "app/views/gameWorld/equip/equip_common.h"

#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/views/UI_Manager.h"
#include "app/views/gameWorld/backpack/BagWidgets.h"

namespace app::equipui {

model_equipManager& equips() {
    return MAIN_PLAYER().getEquipManager();
}

equipment* held(const std::string& guid) {
    // An empty GUID is answered here without asking the manager.
    return guid.empty() ? nullptr : equips().getEquipByGuid(guid);
}

std::string typeLabel(const std::string& type) {
    return type.empty() ? std::string() : type + ":";
}

void putEquipIcon(engine::Node* holder, int templateId, engine::Vec2 at) {
    // Leaves before the icon is made, so a missing holder costs no icon node.
    if (!holder)
        return;
    base::putIconAt(holder, UIManager::CreateDropOutFrame("装备", templateId), at);
}

} // namespace app::equipui
