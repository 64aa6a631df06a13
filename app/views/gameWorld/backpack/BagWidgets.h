#pragma once
// What the bag and its dialogs share: texts written (in a colour), nodes shown or hidden, the
// colour of a quality, an icon put into a layout's holder node, and the button sound before an
// action.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/views/base/IconHolder.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/base/Geometry.h"
#include "engine/core/Node.h"
#include "engine/ui/Widget.h"

namespace app::bag {

inline constexpr const char* kTag = "backpack";

using base::setText;
using base::setVisible;

// The colour of a quality 1 to 6; white for any other.
engine::Color3B qualityColour(std::optional<int> quality);
using base::putIcon;
// need + onTouchEnded with the button sound first.
engine::ui::Widget* bindSounded(engine::Node* parent, std::string_view name, std::string_view owner,
                                std::function<void()> fn);
// A guide rectangle: the world position of the node's lower-left corner plus the offset.
void publishGuide(const std::string& key, engine::Node* node, engine::Vec2 offset, float w, float h);
// ("newbieguide", "reaction", {"背包", action}).
void guideReaction(const char* action);

} // namespace app::bag
