#pragma once
// Test helpers: touches injected as if a finger did them.
#include <string_view>

#include "engine/base/Geometry.h"

namespace engine {

class Node;

// A began and an ended at one world point.
void injectTouch(Vec2 worldPoint);
// A began at `from`, moves in `steps` steps, an ended at `to`.
void injectDrag(Vec2 from, Vec2 to, int steps = 4);
// Taps the centre of the first visible node of that name in the running scene; false when
// there is none.
bool tapNodeByName(std::string_view name);
// The world centre of a node's content rectangle.
Vec2 worldCenterOf(const Node& node);

} // namespace engine
