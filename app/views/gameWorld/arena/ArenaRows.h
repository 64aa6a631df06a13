#pragma once
// What the arena's tabs share: the reading of a ladder player's information, which comes from the
// network and so may lack any key (each read has its default, and what is missing is logged once
// per row), the drawing of one player row (name, rank, power, the large picture of the first
// hero, the rank reward of the row's rank), the reward texts of a rank and the challenges left.
#include <cstdint>
#include <optional>
#include <string>

#include "app/commonLib/Value.h"
#include "app/models/player/model_JJCManager.h"
#include "engine/core/Node.h"

namespace app::arena {

inline constexpr const char* kTag = "arena";
// Own ranks above this have no daily reward.
inline constexpr int64_t kRankedPlaces = 5000;

// The keys of a ladder player's information that a row shows.
struct RowInfo {
    std::string name;                // owner_name, "" when absent
    double fc = 0;                   // fc, 0 when absent
    std::optional<int> heroTemplate; // hero_t_id of member 1, none when absent
    std::string missing;             // the keys that were absent, for the log line
};
RowInfo readRowInfo(const Value& data);

// The yuanbao and token reward of `rank` (its band); 0 and 0 for an own rank above 5000 when
// `own`, or when the arena table has no band.
struct RankReward {
    int yb = 0, sjl = 0;
};
RankReward rewardOf(int64_t rank, bool own);

// "战斗力:" and the power with its fraction dropped.
std::string powerText(double fc);

// Fills a row node (name, rank, zhanli, iconnode, Text_4, Text_4_0) from `entry`; one log line
// names the keys its information lacked. `owner` names the tab for the binding's log lines.
void fillPlayerRow(engine::Node* row, const ArenaRow& entry, const char* owner);

// The VIP row's daily challenges - the challenges made + the challenges bought.
int64_t challengesLeft();

} // namespace app::arena
