#pragma once
// The item pushes: one item's count added or removed. (The whole item list, MSG_MS2C_ITEMS_DATA,
// is MS2C_ItemsData of PlayerDataMsgs.h.)
#include <cstdint>

#include "app/net/MsgArchive.h"

namespace app::msgwire {

// MSG_MS2C_ITEMS_ADD and MSG_MS2C_ITEMS_DEL: the item id, then the count added or removed.
struct MS2C_ItemsChange {
    int64_t id = 0, count = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(id);
        ar.value(count);
    }
};

} // namespace app::msgwire
