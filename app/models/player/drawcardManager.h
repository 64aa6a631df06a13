#pragma once
// The hero-draw state (`drawcardManager`): the free draws used today, the draws left until a
// guaranteed purple hero, and the results of the last draw not yet settled, as the role data at
// login and the draw updates leave them. On each draw update that brings results it fires
// ("zhaomuctrl", "refresh", {data}) for the recruit tab.
#include <cstdint>
#include <optional>
#include <vector>

#include "app/commonLib/GlobalEvent.h"

namespace engine {
class EventDispatcher;
}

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
    drawcardManager();
    ~drawcardManager();
    drawcardManager(const drawcardManager&) = delete;
    drawcardManager& operator=(const drawcardManager&) = delete;

    int64_t drwaedCardTime = 0;  // free draws used today
    int64_t purpleCardTimes = 0; // draws left until a guaranteed purple hero
    int64_t drwaedCardNum = 0;   // number of results in data
    std::vector<DrawCardResult> data;

    // The results as the refresh event carries them: a list of {type_, id, level, num}.
    Value dataPayload() const;

private:
    void onDrawUpdate();

    GlobalEventListenerMap listeners_;
    engine::EventDispatcher* registeredOn_ = nullptr;
};

} // namespace app
