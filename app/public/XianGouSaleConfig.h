#pragma once
// The limited-purchase market's tables, shared with the game server: the goods catalogue, the
// discount classes, the must-have groups of a day's list, the random goods and the number of
// goods a day. The client reads only the display columns of the goods the server lists; building
// the day's list (a goods of each group, its stock roll, its discount) is the server's.
#include <map>
#include <string>
#include <vector>

namespace app {

// The number of goods on one day's list.
inline constexpr int eDaysItemNumber = 10;

// What one purchase gives: object kind (eDT_...), template id, level, count.
struct XianGouEntry {
    int obj_type = 0, obj_id = 0, obj_lv = 0, obj_num = 0;
    bool operator==(const XianGouEntry&) const = default;
};

struct XianGouRow {
    int type_ = 0;
    int itemTypeForIcon = 0, itemIDForIcon = 0; // the object whose icon stands for the goods
    std::string name;
    int price = 0; // the normal price of one purchase
    std::string subscription;
    int saleType = 0; // the discount class (a key of salezhekouConfig)
    std::vector<XianGouEntry> package;
    std::vector<int> num_fun; // the day's stock is one of these, each equally likely
};

// One option of a discount class: its weight and its discounts (tenths of the price paid).
struct SaleOption {
    int Odds = 0;
    std::vector<int> sale;
};

// One option of the random goods: its weight and the goods keys it picks from.
struct RandItemOption {
    int Odds = 0;
    std::vector<int> Drop;
};

// The goods keyed 1 to 74.
const std::map<int, XianGouRow>& XianGouConfig();
// The discount classes keyed 1 to 5.
const std::map<int, std::vector<SaleOption>>& salezhekouConfig();
// The must-have groups in their order: every day's list holds one goods of each.
const std::vector<std::vector<int>>& MustItemConfig();
// The random goods; it ships without an option.
const std::vector<RandItemOption>& RandItemConfig();

// The columns of goods `key`; for a key without a row, an empty package, 0, or -1 for the icon
// kind (no object kind).
const std::vector<XianGouEntry>& XianGou_Getpackage(int key);
int XianGou_Getprice(int key);
int XianGou_GetpitemIDForIcon(int key);
int XianGou_GetitemTypeForIcon(int key);
int XianGou_GetsaleType(int key);
// The row of goods `key`, or none.
const XianGouRow* GetXianGouRow(int key);

// For the shared-table loader.
void XianGouSaleConfig_load();
void XianGouSaleConfig_reset();

} // namespace app
