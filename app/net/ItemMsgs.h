#pragma once
// The item messages: one item's count added or removed, the item-gain notice, the item use and
// sale requests, and the replies the bag needs beside them (the generic error notice and the
// capacity purchase). (The whole item list, MSG_MS2C_ITEMS_DATA, is MS2C_ItemsData of
// PlayerDataMsgs.h.)
#include <cstdint>
#include <vector>

#include "app/net/MsgArchive.h"
#include "app/net/PlayerDataMsgs.h"

namespace app::msgwire {

// MSG_MS2C_ITEMS_ADD and MSG_MS2C_ITEMS_DEL: the item id, then the count added or removed.
struct MS2C_ItemsChange {
    int64_t id = 0, count = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(id);
        ar.value(count);
    }
};

// One gained object of the notice: object kind (eDT_...), template id, level, amount.
struct GainWire {
    int64_t type_ = 0, ID = 0, lv = 0, num = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(type_);
        ar.value(ID);
        ar.value(lv);
        ar.value(num);
    }
    bool operator==(const GainWire&) const = default;
};

// MSG_MS2C_GET_NOTICE: a count, then that many gained objects.
struct MS2C_GetNotice {
    std::vector<GainWire> entries;
    template <typename Ar> void Serialize(Ar& ar) { ar.list(entries, 4); }
};

// MSG_MS2C_ERROR_INFO (a refusal the server may send for any request) and MSG_MS2C_BUY_GOODS
// (the answer to a capacity purchase) carry the result code alone: ResultReply of LoginMsgs.h.

// ---- requests

// MSG_C2MS_ITEMS_USE: the item id, then the quantity used.
struct C2MS_ItemsUse {
    int64_t id = 0, count = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(id);
        ar.value(count);
    }
};

// MSG_C2MS_ITEMS_SELL: the number of kinds sold, then item id and quantity of each.
struct C2MS_ItemsSell {
    std::vector<IdCount> items;
    template <typename Ar> void Serialize(Ar& ar) { ar.list(items, 2); }
};

// The purchase kinds of MSG_C2MS_BUY_GOODS that the client sends.
inline constexpr int64_t kBuyEquipCapacity = 5;  // ten more places in the equipment bag
inline constexpr int64_t kBuyFriendCapacity = 6; // ten more places on the friend list

// MSG_C2MS_BUY_GOODS: the purchase kind.
struct C2MS_BuyGoods {
    int64_t kind = 0;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(kind); }
};

} // namespace app::msgwire
