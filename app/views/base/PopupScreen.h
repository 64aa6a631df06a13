#pragma once
// Full-screen popup screens: a view whose layout root holds a shadow ("shadow_layout") over the
// whole visible area and the screen's body ("main_layout") in its middle, popped out on opening and
// back on closing.
#include <functional>

#include "engine/core/Node.h"

namespace app::base {

// Places `view` on the visible area: `root` (its layout) and the shadow sized to it, the body centred.
void fitPopupToVisible(engine::Node& view, engine::Node* root);

// Pops the body back, then removes `view` from its parent; at once when there is no body or `view`
// is in no parent (nothing would draw the pop-back).
void popBackAndRemove(engine::Node& view, engine::Node* root);

// Pops the body out over its shadow, `then` once it is done; false, and `then` never run, when the
// layout has no body.
bool popOutBody(engine::Node* root, std::function<void()> then = {});

// A screen's one closing: the first call sets `closing` and pops back and removes, a later one does
// nothing (a second tap on a closing screen's exit).
void closeOnce(bool& closing, engine::Node& view, engine::Node* root);

} // namespace app::base
