#pragma once
// The goods manager (model_goosManager): how many of each item the player holds, in the order in
// which each id was first added; each id at most once, and never with a count of 0 or below.
// Filled by the item list the game server sends after login and kept current by its add and
// removal pushes. Made with the player root, before any login; nothing clears it at logout (the
// next item list replaces it). For the life of the process it opens the items-obtained popup on
// every item-gain notice.
#include <cstdint>
#include <vector>

#include "app/commonLib/GlobalEvent.h"

namespace app {

struct GoodsEntry {
    int64_t id = 0;    // the item's template id
    int64_t count = 0; // how many the player holds, above 0
    bool operator==(const GoodsEntry&) const = default;
};

class model_goodsManager {
public:
    static constexpr const char* kModule = "model_goodsManager";

    model_goodsManager();
    ~model_goodsManager();
    model_goodsManager(const model_goodsManager&) = delete;
    model_goodsManager& operator=(const model_goodsManager&) = delete;

    // Adds `count` to the entry of `id`, appending a new entry at the end when there is none. An
    // add that would leave 0 or below keeps no entry (logged). Fires nothing.
    void add(int64_t id, int64_t count);
    // Takes `count` from the entry of `id`: at 0 or below the entry leaves the list (below 0 with
    // an error line). An id without an entry is ignored. Fires nothing.
    void remove(int64_t id, int64_t count);
    // The count of `id`; 0 when none is held.
    int64_t getCount(int64_t id) const;
    // Empties the list (before the item list reply fills it again).
    void clear() { data.clear(); }

    std::vector<GoodsEntry> data;

private:
    GlobalEventListenerMap _globalEventListeners;
};

} // namespace app
