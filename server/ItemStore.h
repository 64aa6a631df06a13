#pragma once
// The role's item store as the routes change it, and the pushes that tell the client of a change:
// for every item whose count differs between two states of the role, one add or one removal push
// of the difference, in item order.
#include <cstdint>
#include <vector>

#include "engine/wire/Message.h"
#include "server/Accounts.h"

namespace devserver {

// How many of `item` the role holds; 0 for none.
int64_t heldItems(const Role& r, int64_t item);
// Adds `n` (above 0) of `item`.
void giveItems(Role& r, int64_t item, int64_t n);
// Takes `n` of `item`; the entry goes at 0 or below (callers check the count first).
void takeItems(Role& r, int64_t item, int64_t n);

// MSG_MS2C_ITEMS_ADD and MSG_MS2C_ITEMS_DEL pushes from `before` to `after`.
std::vector<engine::CSendMsg> itemPushes(const Role& before, const Role& after);

} // namespace devserver
