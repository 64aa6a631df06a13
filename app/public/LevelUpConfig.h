#pragma once
// Player (role) levels 1 to 200: the experience each level needs to reach the next. The player's
// experience counts from 0 again after every level-up.
#include <map>
#include <optional>

namespace app {

struct PlayerLvRow {
    int NeedExp = 0;
};

const std::map<int, PlayerLvRow>& Player_BaseInfoSetup();

// NeedExp of the level; nothing for a level without a row.
std::optional<int> Player_GetNeedExp(int level);
const PlayerLvRow* GetPlayerLvCfg(int level);

// For the shared-table loader.
void LevelUpConfig_load();
void LevelUpConfig_reset();

} // namespace app
