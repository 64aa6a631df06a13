#pragma once
// The mission manager: missions, daily tasks and achievements. Made with the player root and
// kept for the process.
//
// The mission table is not loaded yet, so a mission list is kept as it came: (id, progress) pairs
// in arrival order, each list replacing the last. Sorting them into main missions, daily tasks and
// achievements, and their completion, come with the mission table and the mission screen.
#include <cstdint>
#include <vector>

namespace app {

struct MissionProgress {
    int64_t ID = 0;
    int64_t schedule = 0;
};

class model_missionManager {
public:
    std::vector<MissionProgress> received;
};

} // namespace app
