#pragma once
// What the older equipment screen's views share: the equipment manager, the type label of a row
// ("" stays "", a type is followed by ":") and the equipment icon put into a holder. What it shares
// with the other older screens is in legacy/LegacyWidgets.h.
#include <string>

#include "app/models/player/model_equipManager.h"
#include "engine/core/Node.h"

namespace app::equipui {

inline constexpr const char* kTag = "equip";
inline constexpr const char* kModule = "equip_ctrl";

model_equipManager& equips();
// The record of a GUID the manager holds, else null (an unheld GUID counts as none).
equipment* held(const std::string& guid);
std::string typeLabel(const std::string& type);
void putEquipIcon(engine::Node* holder, int templateId, engine::Vec2 at);

} // namespace app::equipui
