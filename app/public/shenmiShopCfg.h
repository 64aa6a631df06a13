#pragma once
// The smelting exchange shop's table, shared with the game server: the goods 1 to 102 with their
// currency, full price and drop package, the draw groups of goods and of discounts, and the
// refresh constants. The client reads only the two refresh constants; drawing a shop is the
// server's.
#include <map>
#include <optional>
#include <vector>

namespace app {

struct ShenmiShopConstants {
    int item_rush_num = 8;    // goods offered by one draw
    int rush_yuanbao = 20;    // yuanbao price of a refresh without free refresh or item
    int rush_item_id = 10012; // the item one refresh takes
};

struct RlShopGood {
    int jiageleixing = 0; // the price's currency (eDT_SmeltValue or eDT_YuanBao)
    int jiage = 0;        // the full price
    int package = 0;      // the drop package that makes the good
};

struct RlOutputGroup {
    int itemOdds = 0;
    std::vector<int> itemList; // good keys, repeats weigh more
};

struct RlZhekouGroup {
    int zhekouOdds = 0;
    std::vector<int> zhekouList; // discounts in tenths of the full price
};

const ShenmiShopConstants& shenmiShopCfg();
const std::map<int, RlShopGood>& Rl_Shop_Item_list();
const std::vector<RlOutputGroup>& Rl_output_OddConfig();
const std::vector<RlZhekouGroup>& Rl_zhekou_OddConfig();

// The columns of good `key`; nothing for a key without a row.
std::optional<int> RlShop_Getpackage(int key);
std::optional<int> RlShop_Getjiageleixing(int key);
std::optional<int> RlShop_Getjiage(int key);

// For the shared-table loader.
void shenmiShopCfg_load();
void shenmiShopCfg_reset();

} // namespace app
