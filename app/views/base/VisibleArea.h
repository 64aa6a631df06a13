#pragma once
// Sizing a layout part to the visible area, for every screen: the node's content size becomes the
// Director's visible size, and a widget applies its children's relative layout again as it is
// resized. A missing node (its binding has logged it) is skipped.
//
//   app::base::fitVisible(root.get());
#include "engine/core/Node.h"

namespace app::base {

void fitVisible(engine::Node* node);

} // namespace app::base
