#pragma once
// The pieces the older screens' lists share: a row copied from a row template's "main_layout" and
// sized to the visible area, a button that lets touches through to the area under it and acts on a
// tap (globalTouchEvent), showing its pressed frame while held, a node of the same kind of tap, and
// a row part that hands its touches on to the list under it.
// A family's own pieces stay with it (equip/equip_common.h, heros/heros_common.h).
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Node.h"

namespace engine::ui {
class Widget;
}

namespace app::legacy {

// A copy of the layout's "main_layout", sized to the visible area; null (logged) without it.
engine::NodePtr rowFromTemplate(engine::Node* templateRoot, std::string_view owner);
// The pass-through tap button: touches go on to the area below; began shows `pressed`, every
// other phase `normal` (frames of the sprite-frame cache); an accepted end runs `tap`.
engine::ui::Widget* bindTapButton(engine::Node* parent, std::string_view name, std::string_view owner,
                                  std::string pressed, std::string normal, std::function<void()> tap);
// A node whose touches pass through and whose accepted end runs `tap` (a row's "bg").
void bindPassThroughTap(engine::Node* node, std::function<void()> tap);
// A widget that also hands its touches on to its parent (a row's "bg", so the list still scrolls);
// a node that is not a widget is skipped.
void passTouches(engine::Node* node);

} // namespace app::legacy
