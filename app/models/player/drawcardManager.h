#pragma once
// The hero-draw state (`drawcardManager`) as the role data at login gives it: the free draws used
// today, the draws left until a guaranteed purple hero, and the results of the last draw. The
// draw requests and their replies are not built yet.
#include <cstdint>
#include <vector>

namespace app {

struct DrawCardResult {
    int64_t type_ = 0; // the kind of what was drawn
    int64_t id = 0;
    int64_t level = 0;
    int64_t num = 0;
    bool operator==(const DrawCardResult&) const = default;
};

class drawcardManager {
public:
    int64_t drwaedCardTime = 0;  // free draws used today
    int64_t purpleCardTimes = 0; // draws left until a guaranteed purple hero
    int64_t drwaedCardNum = 0;   // number of results in data
    std::vector<DrawCardResult> data;
};

} // namespace app
