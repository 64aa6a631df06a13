#pragma once
// The goods manager (model_goosManager): how many of each item the player holds, in the order in
// which each id was first added; each id at most once. Filled by the item list the game server
// sends after login and kept current by its add and removal pushes. Made with the player root,
// before any login; nothing clears it at logout (the next item list replaces it).
#include <cstdint>
#include <vector>

namespace app {

struct GoodsEntry {
    int64_t id = 0;    // the item's template id
    int64_t count = 0; // how many the player holds
    bool operator==(const GoodsEntry&) const = default;
};

class model_goodsManager {
public:
    static constexpr const char* kModule = "model_goodsManager";

    // Adds `count` to the entry of `id`, appending a new entry at the end when there is none
    // (an add of 0 appends an entry of 0). Fires nothing.
    void add(int64_t id, int64_t count);
    // Takes `count` from the entry of `id`: at exactly 0 the entry leaves the list; below 0 it
    // stays with that count and an error line is logged. An id without an entry is ignored.
    void remove(int64_t id, int64_t count);
    // The count of `id`; 0 when none is held.
    int64_t getCount(int64_t id) const;
    // Empties the list (before the item list reply fills it again).
    void clear() { data.clear(); }

    std::vector<GoodsEntry> data;
};

} // namespace app
