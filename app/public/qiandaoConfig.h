#pragma once
// The sign-in reward table: one list of reward entries per day, day 1 first. The shipped table
// holds until the game server pushes its own at login, which replaces it whole.
#include <vector>

#include "app/public/global_def.h"

namespace app {

using QiandaoDay = std::vector<RewardEntry>;

// Days 1 to n at indices 0 to n - 1.
const std::vector<QiandaoDay>& qiandao_rewardCfg();
// The number of days.
int Get_QiandaoNum();
// That day's rewards; none for a day without a row.
const QiandaoDay* Get_QiandaoDrop(int day);
// Replaces the whole table.
void setQiandaoRewardCfg(std::vector<QiandaoDay> days);

// For the shared-table loader.
void qiandaoConfig_load();
void qiandaoConfig_reset();

} // namespace app
