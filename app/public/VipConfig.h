#pragma once
// The VIP levels shared with the game server: per level from 0 the cumulative recharge that
// reaches it, its gift pack, its purchase caps, its daily allowances and the text listing its
// benefits; and the player caps and prices that go with them. The client never works out a VIP
// level itself: it looks up the row of the level the server sent.
#include <cstdint>
#include <map>
#include <string>

namespace app {

inline constexpr int MaxStamina = 12;
inline constexpr int MaxVigour = 60;
// From this VIP level an idle level's boss is swept instead of fought.
inline constexpr int ReshOpenLv = 1;
inline constexpr int MAP_WAR_PAYE_PRICE = 50;
inline constexpr int DRAW_CARD_PRICE = 100;
inline constexpr int MULTIPLE_DRAW_CARD_PRICE = 800;

struct VipEveryDay {
    int jjc_num = 0;          // arena challenges
    int buy_jjc = 0;          // extra arena challenges that may be bought
    int boss_num = 0;         // idle-battle boss challenges
    int buy_boss = 0;         // extra boss challenges that may be bought
    int buy_quick = 0;        // quick combats paid in yuanbao
    int quick_item_num = 0;   // quick-combat tokens that may be used
    int peerage_exp = 0;      // cap on peerage experience
    int map_war_play_num = 0; // city-war attacks
    int buy_map_war_num = 0;  // extra city-war attacks that may be bought
    int draw_num = 0;         // free hero draws
    int buy_gold = 0;         // silver purchases
    int refresh_save = 0;     // free exchange-shop refreshes that can be stored
};

struct VipRow {
    int recharge_amount = 0; // VIP experience that reaches the level (10 per yuan)
    int gift_id = 0;         // the level's gift pack; 0 for level 0
    int buy_friend = 0;
    int buy_equip = 0;
    int able_rush = 0;
    VipEveryDay every_day;
    std::string info; // the benefits, one line each
};

// Keyed 0, 1, 2 ... without gaps; counting from key 1 gives the highest level.
const std::map<int, VipRow>& VipConfig();
// The level's row, or none for a level the table lacks.
const VipRow* GetVipCfg(int level);

// The VIP level a cumulative recharge (VIP experience) reaches: the level before the first whose
// recharge_amount is above it, or the highest level; 0 below level 1's threshold.
int GetVipLevel(int64_t amount);

// Yuanbao prices of the n-th purchase of the day, keyed n from 1: an extra arena challenge (15
// entries), an extra idle-battle boss challenge (16) and a quick battle paid in yuanbao (15).
const std::map<int, int>& ArenaPlayPrice();
const std::map<int, int>& BossPlayPrice();
const std::map<int, int>& QuickPlayPrice();

// For the shared-table loader.
void VipConfig_load();
void VipConfig_reset();

} // namespace app
