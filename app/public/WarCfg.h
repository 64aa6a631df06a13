#pragma once
// The idle-battle levels shared with the game server: one row per level, keyed 1, 2, 3 ...
// without gaps; the last level is the row that has no successor.
#include <map>
#include <string>
#include <vector>

#include "app/public/global_def.h"

namespace app {

struct WarHookCombat {
    int combat_id = 0; // the combat fought while idling at the level
};

struct WarBossCombat {
    int combat_id = 0;       // the boss combat
    int pass_rewards_id = 0; // the reward for passing the boss
    std::vector<RewardEntry> Rewards;
};

struct WarLevelRow {
    int Key = 0;
    std::string name; // "Lv" and the level number, a blank, and the level's title
    int player_lv = 0;
    int exp = 0;  // of one won idle fight
    int gold = 0; // silver of one won idle fight
    WarHookCombat hook_combat;
    WarBossCombat boss_combat;
};

const std::map<int, WarLevelRow>& WarConfig();
// The level's row, or none for a key the table lacks.
const WarLevelRow* GetWarlevel(int key);

// For the shared-table loader.
void WarCfg_load();
void WarCfg_reset();

} // namespace app
