#pragma once
// What the older equipment screen's views share: the equipment manager, the type label of a row
// ("" stays "", a type is followed by ":"), the equipment icon put into a holder, a row template's
// "main_layout" copied and sized to the visible area, and a button that lets touches through to
// the area under it and acts on a tap (globalTouchEvent), showing its pressed frame while held.
#include <functional>
#include <string>
#include <string_view>

#include "app/models/player/model_equipManager.h"
#include "engine/core/Node.h"

namespace engine::ui {
class Widget;
}

namespace app::equipui {

inline constexpr const char* kTag = "equip";
inline constexpr const char* kModule = "equip_ctrl";

model_equipManager& equips();
// The record of a GUID the manager holds, else null (an unheld GUID counts as none).
equipment* held(const std::string& guid);
std::string typeLabel(const std::string& type);
void putEquipIcon(engine::Node* holder, int templateId, engine::Vec2 at);
void fitVisible(engine::Node* node);
// A copy of the layout's "main_layout", sized to the visible area; null (logged) without it.
engine::NodePtr rowFromTemplate(engine::Node* templateRoot, std::string_view owner);
// The pass-through tap button: touches go on to the area below; began shows `pressed`, every
// other phase `normal` (frames of the sprite-frame cache); an accepted end runs `tap`.
engine::ui::Widget* bindTapButton(engine::Node* parent, std::string_view name, std::string_view owner,
                                  std::string pressed, std::string normal, std::function<void()> tap);
// A node whose touches pass through and whose accepted end runs `tap` (a row's "bg").
void bindPassThroughTap(engine::Node* node, std::function<void()> tap);

} // namespace app::equipui
