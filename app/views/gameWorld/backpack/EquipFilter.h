#pragma once
// The equipment filter codes of the bag and the smelting picker, each a getter of the equipment
// manager: 1 to 4 the slots (weapon, helmet, armour, shoes), 5 to 10 the qualities (white to
// red), 0 every piece. The list is new, in the manager's order.
#include <optional>
#include <vector>

namespace app {

class equipment;

// None for a code outside 0 to 10.
std::optional<std::vector<equipment*>> equipFilter(int code);

} // namespace app
