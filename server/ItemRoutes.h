#pragma once
// The development server's items: the item list of the initial data, using an item by its use rule, selling items, and
// buying a larger equipment bag; with the one gain writer through which every rule grants what it gives. Each request
// is checked in full before anything changes; a refusal changes nothing and goes out as MSG_MS2C_ERROR_INFO with its
// code (the capacity purchase answers with its own reply).
//
// The item table is the client's shipped one (its prices and use marks); the drop tables the
// boxes, packs and orders roll are the server's own (server/data/ItemDrops.json).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/net/ItemMsgs.h"
#include "engine/wire/Message.h"
#include "server/Accounts.h"
#include "server/DevServer.h"

namespace devserver {

// ---- tables

// One outcome of a drop table: the entries it gives (kind eDT_..., template id, level, amount),
// and its weight among the table's outcomes.
struct DropOutcome {
    int64_t weight = 1;
    std::vector<app::msgwire::GainWire> entries;
};

struct ItemTables {
    std::map<int64_t, int64_t> prices;                 // item id -> sell price of one (0: cannot be sold)
    std::map<int64_t, std::vector<DropOutcome>> drops; // drop table id -> its outcomes
    std::vector<int64_t> equipBagPurchases;            // by VIP grade: how many larger bags may be bought
    bool sellable(int64_t id) const;
};

// Reads the item table and the VIP table from `clientTables` and the drop tables from `dataDir`;
// nothing, with `error` naming the file, row and field, when one does not read.
std::optional<ItemTables> readItemTables(const std::string& clientTables, const std::string& dataDir,
                                         std::string& error);
// The shipped tables as the start's loaders read and checked them (shippedServerTables().items,
// server/ServerTables.h).
const ItemTables& shippedItemTables();

// ---- the rules

inline constexpr int64_t kMostUsedAtOnce = 30;
inline constexpr int64_t kEquipBagStep = 10, kEquipBagPrice = 100;
// Ten more places on the friend list for 100 yuanbao, while the limit is below 100.
inline constexpr int64_t kFriendCapsStep = 10, kFriendCapsPrice = 100, kFriendCapsMax = 100;

// What a change of the role sends, in order: the pushes, then the notice of what was gained
// (when the rule sends one).
struct ItemOutcome {
    int64_t refusal = 0; // a result code; 0 when the request stands
    std::vector<engine::CSendMsg> pushes;
};

// Grants each entry with its push (items, silver, yuanbao, hero soul, equipment pieces and
// fragments, heroes and hero fragments through the hero store), in entry order, then appends one
// MSG_MS2C_GET_NOTICE of what was given: an entry the writer cannot grant is logged and left out,
// and a hero whose type the role holds already is given, and noticed, as its fragments. `now`:
// the server time a granted hero is acquired at.
void grantAndNotify(Role& r, const std::vector<app::msgwire::GainWire>& entries, std::mt19937_64& random,
                    std::vector<engine::CSendMsg>& out, int64_t now = 0);

// The use of `count` of `item` by its rule, on `r`; on refusal `r` is left as it was. A recruit
// order's hero is acquired at `now`.
ItemOutcome useItem(Role& r, int64_t item, int64_t count, const ItemTables& t, std::mt19937_64& random,
                    int64_t now = 0);
// The sale of the listed items; silver for each at its price.
ItemOutcome sellItems(Role& r, const std::vector<app::msgwire::IdCount>& items, const ItemTables& t);
// A purchase of `kind`: for kind 5, ten more places in the equipment bag for 100 yuanbao.
ItemOutcome buyGoods(Role& r, int64_t kind, const ItemTables& t);

// A new role's items: strengthen and rank-up stones, a gold box with its key, a silver box
// without one, a hero-soul item and a skill book.
void seedStartingItems(Role& r);

struct ItemRouteContext {
    Accounts& accounts;
    std::function<std::string(const Session&)> userOf; // the user validated on the session, or ""
    uint64_t seed = 0;
    std::function<int64_t()> serverClock; // the time a recruited hero is acquired at; empty: 0
    const ItemTables* tables = nullptr;   // the tables checked at the start; nullptr: the shipped ones
};

void routeItems(DevServer& server, ItemRouteContext context);

} // namespace devserver
