#pragma once
// The market manager: shop lists, first-recharge flags, the smelting shop and encounters.
// Made with the player root, before any login.
//
// The first-recharge double-bonus flags only grow within a login; a logout empties them, so that
// the next account does not see the previous account's used bonuses.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "app/public/XianGouSaleConfig.h"

namespace engine {
class EventDispatcher;
}

namespace app {

// An encounter as the server lists it; the encounter screen addresses it by its 1-based position.
struct QiyuRecord {
    int64_t id = 0, type_ = 0, count = 0, level = 0, zhanli = 0;
    std::string name;
    bool operator==(const QiyuRecord&) const = default;
};

// A revenge target as the server lists it, addressed by its 1-based position.
struct FuchouRecord {
    int64_t type_ = 0, price = 0, level = 0, zhanli = 0;
    std::string name;
    bool operator==(const FuchouRecord&) const = default;
};

// A goods of the limited-purchase list: the wire's fields, then the display columns of its row.
struct XianGouRecord {
    int64_t index = 0;              // its number in the server's list, which a purchase sends back
    int64_t buycount = 0;           // the role's purchases of it
    int64_t id = 0;                 // the goods key
    int64_t count1 = 0, count2 = 0; // the day's stock and what is left
    int64_t price1 = 0, price2 = 0; // the normal and the sale price
    int64_t dc = 0;                 // the discount in tenths
    std::string name, subscription;
    std::vector<XianGouEntry> package;
    int itemTypeForIcon = 0, itemIDForIcon = 0;
};

// A goods of the smelting exchange shop, as the server lists it.
struct RonglianRecord {
    int64_t type_ = 0, id = 0, lv = 0, num = 0, pricetype = 0, price = 0, discount = 0;
    bool operator==(const RonglianRecord&) const = default;
};

class model_marketManager {
public:
    model_marketManager();
    ~model_marketManager();
    model_marketManager(const model_marketManager&) = delete;
    model_marketManager& operator=(const model_marketManager&) = delete;

    std::map<int64_t, int> shuangbei;         // recharge product key -> 1 when its double bonus was used
    std::vector<XianGouRecord> shijiData;     // the limited-purchase list, in wire order
    std::vector<RonglianRecord> ronglianShop; // the smelting shop's goods, in wire order
    // How many smelting-shop lists were stored (or emptied) in this process: a good is known by
    // its position in the list of a generation.
    int64_t ronglianGeneration = 0;
    // The smelting shop's free refreshes and the time stamp (seconds) of their recovery: unset
    // until the first smelting-shop reply.
    std::optional<int64_t> freetimes;
    std::optional<int64_t> freetime;
    std::vector<QiyuRecord> qiyu;     // the encounters, in wire order
    std::vector<FuchouRecord> fuchou; // the revenge targets, in wire order
    // Bumped by every reply that changes the list: a row filled at another generation looks its
    // entry up again.
    int64_t qiyuGeneration = 0;
    int64_t fuchouGeneration = 0;

private:
    GlobalEventListenerMap listeners_;
    engine::EventDispatcher* registeredOn_ = nullptr;
};

// Encounter-list replies still expected as the answer to an encounter operation: such a list
// redraws the open encounter screen instead of opening a new one. Kept for the process; each
// login's role data sets it back to 0, so a reply lost with the connection is not waited for.
inline int64_t qiyurefresh = 0;

} // namespace app
