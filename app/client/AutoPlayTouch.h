#pragma once
// The self-playing player's finger: taps that go through the touch dispatcher as a person's
// would, so that shades, swallowing listeners and the touch lock have their say; and the link's
// state its limits go by.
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
// Whether the game server's link is known alive: no reconnect under way, and no heartbeat sent
// since the last reply still unanswered. A stall is judged by the heartbeat only 40 to 60 s in;
// until then a step's wait may be the stall's, so the player's limits count only while this holds.
bool linkKnownAlive();

} // namespace app::autoplay
