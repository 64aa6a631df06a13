#include "app/models/player/model_goodsManager.h"

#include <algorithm>

#include "app/commonLib/SaturatingMath.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "goods";
} // namespace

void model_goodsManager::add(int64_t id, int64_t count) {
    auto it = std::find_if(data.begin(), data.end(), [id](const GoodsEntry& e) { return e.id == id; });
    if (it == data.end())
        data.push_back({id, count});
    else
        it->count = saturatingAdd(it->count, count);
}

void model_goodsManager::remove(int64_t id, int64_t count) {
    auto it = std::find_if(data.begin(), data.end(), [id](const GoodsEntry& e) { return e.id == id; });
    if (it == data.end())
        return;
    const int64_t left = saturatingSub(it->count, count);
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
