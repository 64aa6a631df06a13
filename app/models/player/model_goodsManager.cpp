/*
 * Keeps the player's item counts in a flat list searched by id, and opens the items-obtained popup
 * when a gain notice arrives. The two paths are separate: the notice only feeds the popup, while
 * the counts change through add and remove. Both of those drop an entry rather than store a count
 * of 0 or below.
 */
#include "app/models/player/model_goodsManager.h"

#include <algorithm>
#include <string>

#include "app/commonLib/SaturatingMath.h"
#include "app/public/msg_s2c.h"
#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "goods";

// The popup's list from the notice's payload, entry by entry in its order (an encounter's list
// carries no level: 0).
UIManager::RewardList rewardsOf(const Value& list) {
    UIManager::RewardList out;
    // The payload list is indexed from 1, so the loop includes length() itself.
    for (size_t i = 1; i <= list.length(); ++i) {
        const Value e = list.get(Value(int64_t(i)));
        out.push_back({UIManager::DropKind(int(e.get("type_").asInt())), int(e.get("ID").asInt()),
                       e.get("num").asNumber(), int(e.get("lv").asInt())});
    }
    return out;
}
} // namespace

model_goodsManager::model_goodsManager() {
    GlobalEventConfig notice;
    notice.modelName = "netMsg";
    notice.eventName = std::to_string(MSG_MS2C_GET_NOTICE);
    // The callback captures nothing and leaves the item counts alone, so a notice does not count
    // its items a second time.
    notice.callBack = [](engine::EventCustom& e) { UIManager::createGoodsGet(rewardsOf(usedata(e).get("data"))); };
    _globalEventListeners = createGlobalEventListenerWithConfig({notice});
}

model_goodsManager::~model_goodsManager() {
    _globalEventListeners.removeAll();
}

void model_goodsManager::add(int64_t id, int64_t count) {
    auto it = std::find_if(data.begin(), data.end(), [id](const GoodsEntry& e) { return e.id == id; });
    // The saturating sum stops at the 64-bit limit. A plain overflow could turn a huge stock
    // negative and have it erased below.
    const int64_t total = it == data.end() ? count : saturatingAdd(it->count, count);
    // Reached with a zero or negative count: holding 5 and adding -5 gives 0, and the entry goes.
    if (total <= 0) {
        // An entry at 0 or below would show in the bag as an item the player cannot use or sell.
        engine::logWarn(kTag, "item ", id, ": adding ", count, " leaves ", total, "; no entry is kept");
        if (it != data.end())
            data.erase(it);
        return;
    }
    if (it == data.end())
        data.push_back({id, total});
    else
        it->count = total;
}

void model_goodsManager::remove(int64_t id, int64_t count) {
    auto it = std::find_if(data.begin(), data.end(), [id](const GoodsEntry& e) { return e.id == id; });
    if (it == data.end())
        return;
    const int64_t left = saturatingSub(it->count, count);
    if (left > 0) {
        it->count = left;
        return;
    }
    // Holding 3 and removing 5 gives -2: the entry is erased and the shortfall logged. Removing
    // exactly 3 erases it silently.
    data.erase(it);
    if (left < 0)
        engine::logError(kTag, "item ", id, ": removing ", count, " leaves ", left);
}

int64_t model_goodsManager::getCount(int64_t id) const {
    auto it = std::find_if(data.begin(), data.end(), [id](const GoodsEntry& e) { return e.id == id; });
    return it == data.end() ? 0 : it->count;
}

} // namespace app
