/*
 * Loads the experience needed at each player level into one static map and looks it up by level.
 * Player_GetNeedExp builds on GetPlayerLvCfg.
 */
#include "app/public/LevelUpConfig.h"

#include "app/public/TableFile.h"

namespace app {

namespace {
std::map<int, PlayerLvRow>& rows() {
    static std::map<int, PlayerLvRow> table;
    return table;
}
} // namespace

const std::map<int, PlayerLvRow>& Player_BaseInfoSetup() {
    return rows();
}

const PlayerLvRow* GetPlayerLvCfg(int level) {
    auto it = rows().find(level);
    return it == rows().end() ? nullptr : &it->second;
}

std::optional<int> Player_GetNeedExp(int level) {
    const PlayerLvRow* row = GetPlayerLvCfg(level);
    // An absent value keeps a level without a row apart from a level whose NeedExp is 0.
    return row ? std::optional<int>(row->NeedExp) : std::nullopt;
}

void LevelUpConfig_load() {
    tables::loadTable("Player_BaseInfoSetup", rows(),
                      [](tables::RowReader& r, int) { return PlayerLvRow{r.integer("NeedExp")}; });
}

void LevelUpConfig_reset() {
    rows().clear();
}

} // namespace app
