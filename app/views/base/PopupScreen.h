#pragma once
// Full-screen popup screens: a view whose layout root holds a shadow ("shadow_layout") over the
// whole visible area and the screen's body ("main_layout") in its middle, popped out on opening and
// back on closing.
#include "engine/core/Node.h"

namespace app::base {

// Places `view` on the visible area: `root` (its layout) and the shadow sized to it, the body centred.
void fitPopupToVisible(engine::Node& view, engine::Node* root);

// Pops the body back, then removes `view` from its parent; at once when there is no body or `view`
// is in no parent (nothing would draw the pop-back).
void popBackAndRemove(engine::Node& view, engine::Node* root);

} // namespace app::base
