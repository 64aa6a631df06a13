#pragma once
// The welfare manager: the two monthly cards as the server last reported them. Made with the
// player root, before any login, and kept for the process; it listens to and fires nothing.
#include <cstdint>
#include <optional>

namespace app {

// Days left and claims open now of the monthly card, then of the premium monthly card (0 days:
// none active).
struct MonthlyCards {
    int64_t count = 0, ready = 0, count_pro = 0, ready_pro = 0;
};

class model_fuliManager {
public:
    // Empty until the first monthly-card state reply.
    std::optional<MonthlyCards> monthly;
};

} // namespace app
