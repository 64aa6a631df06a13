#pragma once
// The item table (ItemsConfig) and the display-only rows for currencies, caps and event kinds
// (SimilarItemDisplayConfig, ids 11001 to 11040), with the one look-up that serves both.
#include <map>
#include <string>

namespace app {

inline constexpr int eSTID_QuickPlay = 10010; // quick-combat token of the idle battle
inline constexpr int eSTID_BossPlay = 10011;  // boss-challenge token of the idle battle

struct ItemRow {
    int id = 0;
    std::string name;
    std::string info;
    int quality = 0; // 1 to 5
    int price = 0;   // 0: cannot be sold
    int res_id = 0;  // icon: resource row 40000 + res_id
};

const std::map<int, ItemRow>& ItemsConfig();
const std::map<int, ItemRow>& SimilarItemDisplayConfig();

// The item row, or null (display-only ids are not items).
const ItemRow* GetItemCfg(int id);
// The item row if there is one, else the display-only row, else null.
const ItemRow* getItemDisplayConfig(int id);

void itemsCfg_load();
void itemsCfg_reset();

} // namespace app
