#pragma once
// The nodes the screens bound through the node-binding helper (NodeBinding.h: need and needChild,
// and so needAs, bindButton and bindTab): what the frame check (app/client/FrameCheck.h) looks at.
#include "engine/core/Node.h"

namespace app::base {

// Whether a screen bound the node (a node gone, and another made at its address, does not count).
bool isBound(const engine::Node* node);
// Forgets every bound node (a fresh process).
void forgetBoundNodes();

} // namespace app::base
