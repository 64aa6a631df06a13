#pragma once
// The arena state (`model_JJCManager`) as the role data at login gives it: the arena challenges
// used and bought today. Ranks, targets and the arena messages are not built yet.
#include <cstdint>

namespace app {

class model_JJCManager {
public:
    int64_t atttime = 0; // challenges used today
    int64_t getatk = 0;  // challenges bought today
};

} // namespace app
