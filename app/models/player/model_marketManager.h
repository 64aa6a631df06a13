#pragma once
// The market manager: shop lists, first-recharge flags, the smelting shop and encounters.
// Made with the player root, before any login.
//
// The first-recharge double-bonus flags only grow within a login; a logout empties them, so that
// the next account does not see the previous account's used bonuses.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/commonLib/GlobalEvent.h"

namespace engine {
class EventDispatcher;
}

namespace app {

// An encounter as the server lists it; the encounter screen addresses it by its 1-based position.
struct QiyuRecord {
    int64_t id = 0, type_ = 0, count = 0, level = 0, zhanli = 0;
    std::string name;
};

class model_marketManager {
public:
    model_marketManager();
    ~model_marketManager();
    model_marketManager(const model_marketManager&) = delete;
    model_marketManager& operator=(const model_marketManager&) = delete;

    std::map<int64_t, int> shuangbei; // recharge product key -> 1 when its double bonus was used
    // The smelting shop's free refreshes and the time stamp (seconds) of their recovery: unset
    // until the first smelting-shop reply.
    std::optional<int64_t> freetimes;
    std::optional<int64_t> freetime;
    std::vector<QiyuRecord> qiyu;

private:
    GlobalEventListenerMap listeners_;
    engine::EventDispatcher* registeredOn_ = nullptr;
};

// Encounter-list replies still expected as the answer to an encounter operation: such a list
// redraws the open encounter screen instead of opening a new one. Kept for the process.
inline int64_t qiyurefresh = 0;

} // namespace app
