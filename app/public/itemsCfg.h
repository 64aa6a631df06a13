#pragma once
// The item table (ItemsConfig) and the display-only rows for currencies, caps and event kinds
// (SimilarItemDisplayConfig, ids 11001 to 11040), with the one look-up that serves both.
#include <map>
#include <set>
#include <string>

namespace app {

// The special items that screens and other tables name.
inline constexpr int eSTID_SkillBook1 = 10001;    // skill book for skill levels 0 to 2
inline constexpr int eSTID_SkillBook2 = 10002;    // skill book for levels 3 to 5
inline constexpr int eSTID_SkillBook3 = 10003;    // skill book for levels 6 to 8
inline constexpr int eSTID_ShenJiangLing = 10004; // arena token
inline constexpr int eSTID_ClearBossCD = 10005;   // clears the world-boss attack cool-down
inline constexpr int eSTID_ZhengJiLing = 10006;   // recruit order
inline constexpr int eSTID_QiuXianLing = 10007;   // advanced recruit order
inline constexpr int eSTID_QuickPlay = 10010;     // quick-combat token of the idle battle
inline constexpr int eSTID_BossPlay = 10011;      // boss-challenge token of the idle battle
inline constexpr int eSTID_Euip_SS = 90002;       // equipment strengthening material
inline constexpr int eSTID_Euip_US = 90003;       // equipment rank-up material
inline constexpr int eSTID_QinBi = 60001;         // Qin coin of the maze
inline constexpr int eSTID_CBT = 60012;           // treasure map of the overlord's treasure
inline constexpr int eSTID_HJZC = 60101;          // Yellow Turban supplies of the guild maze

struct ItemRow {
    int id = 0;
    std::string name;
    std::string info;
    int quality = 0; // 1 to 5
    int price = 0;   // 0: cannot be sold
    int res_id = 0;  // icon: resource row 40000 + res_id
    // The item has a use rule and can be used from the bag (the rule itself runs on the game
    // server; the client only asks whether there is one).
    bool use_fun = false;
};

// The items that have a use rule: the boxes, keys, packs, orders and the other usable items.
// The item table marks exactly these with use_fun, and a copy of the table lacking a row for one
// of them, or marking another item, is refused whole.
const std::set<int>& itemUseRules();

const std::map<int, ItemRow>& ItemsConfig();
const std::map<int, ItemRow>& SimilarItemDisplayConfig();

// The item row, or null (display-only ids are not items).
const ItemRow* GetItemCfg(int id);
// The item row if there is one, else the display-only row, else null.
const ItemRow* getItemDisplayConfig(int id);

void itemsCfg_load();
void itemsCfg_reset();

} // namespace app
