#pragma once
// The item table shared with the game server (the rows the idle battle names: its two tokens),
// and the special item ids that screens and other tables refer to by name.
#include <map>
#include <string>

namespace app {

inline constexpr int eSTID_QuickPlay = 10010; // quick-combat token of the idle battle
inline constexpr int eSTID_BossPlay = 10011;  // boss-challenge token of the idle battle

struct ItemRow {
    std::string name;
    std::string info; // what it is for, a line break, then where it comes from
    int quality = 0;  // 1 to 5
    int price = 0;    // of one unit; 0: cannot be sold
    int res_id = 0;   // icon: entry 40000 + res_id of the resource table
};

const std::map<int, ItemRow>& ItemsConfig();
// The item's row, or none for an id the table lacks.
const ItemRow* GetItemCfg(int id);

// For the shared-table loader.
void itemsCfg_load();
void itemsCfg_reset();

} // namespace app
