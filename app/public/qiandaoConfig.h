#pragma once
// The sign-in reward table: one list of reward entries per day, day 1 first. The shipped table
// holds until the game server pushes its own at login, which replaces it whole.
#include <cstdint>
#include <string_view>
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

// The activity's dates, read as local time where they are evaluated, and the yuanbao a make-up
// sign-in costs. The server runs these rules; nothing in the client calls them.
struct QiandaoDate {
    int year = 0, month = 0, day = 0, hour = 0, min = 0, sec = 0;
};
inline constexpr QiandaoDate eQiandaoStart{2015, 10, 21, 0, 0, 0};
inline constexpr QiandaoDate eQiandaoEnd{2015, 11, 20, 0, 0, 0};
inline constexpr int eBuqianfeiyong = 10;

// The activity's length: days x 86400 s.
int64_t Get_ChixuTime();
int64_t Get_QdStartSecond();
// The end date as seconds; the day count ends at Get_QdEndSecond instead.
int64_t Get_HDEndSecond();
// The start + the activity's length.
int64_t Get_QdEndSecond();
// The sign-in days begun by `now` (seconds since the epoch): 1 from the start moment, one more each
// 86400 s, at most the number of days; before the start 0, -1, ... without a lower bound.
int64_t Get_ShengyuBuQianNum(int64_t now);
int64_t Get_ShengyuBuQianNum();
// UTF-8 characters in the text, each measured by its first byte; a last character cut short
// counts once and the count ends.
int string_utf8len(std::string_view text);

// For the shared-table loader.
void qiandaoConfig_load();
void qiandaoConfig_reset();

} // namespace app
