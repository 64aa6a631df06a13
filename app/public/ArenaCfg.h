#pragma once
// The arena table shared with the game server: the two constants, the arena shop and the daily
// rank reward bands, with the band look-up.
#include <map>

#include "app/public/global_def.h"

namespace app {

inline constexpr int PER_PAGE_NUM = 5;  // players on one page of the arena ranking
inline constexpr int ARENA_DAT_NUM = 5; // arena challenges a day

// One good of the arena shop, bought with arena tokens.
struct ArenaGoodsRow {
    int id = 0;
    int price_sjl = 0;
    RewardEntry goods;
};

struct ArenaRankRewardValues {
    int gold = 0; // silver
    int yb = 0;   // premium currency
    int sjl = 0;  // arena tokens
};

// A reward band: ranks from `rank` up to the rank before the next band's first.
struct ArenaRankRewardRow {
    int rank = 0;
    ArenaRankRewardValues rank_reward;
    double upgrade_yb = 0; // premium currency per rank gained within the band
};

// Keys 1 to 6.
const std::map<int, ArenaGoodsRow>& ArenaGoodses();
const ArenaGoodsRow* GetArenaGoods(int id);
// Keys 1 to 26, in ascending order of `rank`.
const std::map<int, ArenaRankRewardRow>& ArenaRankReward();

// The band covering `rank`; none (with the call stack and a log line) for a rank below the
// first band.
const ArenaRankRewardRow* FindArenaReward(int rank);

// For the shared-table loader.
void ArenaCfg_load();
void ArenaCfg_reset();

} // namespace app
