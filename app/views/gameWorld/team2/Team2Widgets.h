#pragma once
// What the team screen's controllers share beyond the node binding (app/views/base/NodeBinding.h;
// they look up direct children, since the tab's own children share names with the panels' ones):
// texts set (in a colour) and shown or hidden on a node, and a button's action on its release with
// its sound.
#include <functional>
#include <string>
#include <string_view>

#include "app/views/base/NodeBinding.h"
#include "engine/base/Geometry.h"
#include "engine/core/Node.h"

namespace app::team2 {

inline constexpr const char* kTag = "teamSystem2";

// Sets the text of the Text node (a missing or other node is logged by the caller's look-up).
using base::setText;
using base::setVisible;
// A touch-ended handler that first plays the button sound.
void onButton(engine::Node* widget, std::function<void()> fn);

} // namespace app::team2
