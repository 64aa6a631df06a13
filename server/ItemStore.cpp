/*
 * Reads and changes the item counts of a role and turns the difference between two role states
 * into pushes. useItem and sellItems copy the role, change one of the two, then hand both to
 * itemPushes.
 */
#include "server/ItemStore.h"

#include <set>

#include "app/net/ItemMsgs.h"
#include "app/public/msg_s2c.h"

namespace devserver {

namespace mw = app::msgwire;

int64_t heldItems(const Role& r, int64_t item) {
    auto it = r.items.find(item);
    return it == r.items.end() ? 0 : it->second;
}

void giveItems(Role& r, int64_t item, int64_t n) {
    if (n > 0)
        r.items[item] += n;
}

void takeItems(Role& r, int64_t item, int64_t n) {
    // Indexing creates a missing entry at 0, which is erased again, so taking an unheld item
    // leaves no entry.
    if ((r.items[item] -= n) <= 0)
        r.items.erase(item);
}

std::vector<engine::CSendMsg> itemPushes(const Role& before, const Role& after) {
    // Ids of both states are collected, so items gone entirely or newly gained are found too.
    std::set<int64_t> ids;
    for (const auto& [id, n] : before.items)
        ids.insert(id);
    for (const auto& [id, n] : after.items)
        ids.insert(id);
    std::vector<engine::CSendMsg> out;
    for (int64_t id : ids) {
        const int64_t delta = heldItems(after, id) - heldItems(before, id);
        if (delta > 0)
            out.push_back(mw::encode(app::MSG_MS2C_ITEMS_ADD, mw::MS2C_ItemsChange{id, delta}));
        else if (delta < 0)
            out.push_back(mw::encode(app::MSG_MS2C_ITEMS_DEL, mw::MS2C_ItemsChange{id, -delta}));
    }
    return out;
}

} // namespace devserver
