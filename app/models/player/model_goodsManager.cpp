#include "app/models/player/model_goodsManager.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "goods";

// Counts from the server, kept within 64 bits.
int64_t clamped(__int128 v) {
    constexpr __int128 lo = std::numeric_limits<int64_t>::min(), hi = std::numeric_limits<int64_t>::max();
    return int64_t(std::clamp(v, lo, hi));
}
} // namespace

void model_goodsManager::add(int64_t id, int64_t count) {
    auto it = std::find_if(data.begin(), data.end(), [id](const GoodsEntry& e) { return e.id == id; });
    if (it == data.end())
        data.push_back({id, count});
    else
        it->count = clamped(__int128(it->count) + count);
}

void model_goodsManager::remove(int64_t id, int64_t count) {
    auto it = std::find_if(data.begin(), data.end(), [id](const GoodsEntry& e) { return e.id == id; });
    if (it == data.end())
        return;
    const int64_t left = clamped(__int128(it->count) - count);
    if (left == 0) {
        data.erase(it);
        return;
    }
    it->count = left;
    if (left < 0)
        engine::logError(kTag, "item ", id, ": removing ", count, " leaves ", left);
}

int64_t model_goodsManager::getCount(int64_t id) const {
    auto it = std::find_if(data.begin(), data.end(), [id](const GoodsEntry& e) { return e.id == id; });
    return it == data.end() ? 0 : it->count;
}

} // namespace app
