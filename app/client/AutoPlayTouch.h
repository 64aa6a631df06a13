#pragma once
// The self-playing player's finger: taps that go through the touch dispatcher as a person's
// would, so that shades, swallowing listeners and the touch lock have their say.
#include <string_view>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace app::autoplay {

// A press and a release at one world point.
void tapAt(engine::Vec2 worldPoint);
// The world centre of the node's content rectangle.
engine::Vec2 centreOf(const engine::Node& node);
// Taps the centre of the first visible node of that name in the running scene (depth first);
// false when there is none.
bool tapNamed(std::string_view name);
// Taps the first visible node named `name` inside the first visible node named `within`; false
// when either is missing.
bool tapNamedWithin(std::string_view within, std::string_view name);
// The node a path of names leads to ("tabList/tab2": the first visible "tab2" inside the first
// visible "tabList" of the running scene), or null when one of them is missing.
const engine::Node* findPath(std::string_view path);

} // namespace app::autoplay
