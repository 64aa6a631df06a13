#pragma once
// Conversions between the device clock and the server clock, and between seconds and days,
// hours and minutes. All in whole seconds; divisions round down. Any 64-bit value is taken: the
// divisions are exact over the whole range, and a sum or product past it stops at its end, so a
// time that far out shows as the largest one the texts carry rather than wrapping round.
#include <cstdint>
#include <string>

namespace app {

// The server's clock minus the device's, in whole seconds; 0 until the first time
// synchronisation, then replaced by every settled one.
extern int64_t g_time;

namespace TIME_HELPER {

struct DayHourMinute {
    int64_t days, hours, minutes;
    bool operator==(const DayHourMinute&) const = default;
};
struct ClockTime {
    int64_t hour, min, sec, totalSec;
    bool operator==(const ClockTime&) const = default;
};

int64_t clientTimeToServerTime(int64_t deviceSeconds);
// The device clock now, as the server counts it.
int64_t serverNow();
DayHourMinute timeBySecond(int64_t seconds);
// hour wraps at 24 (countdowns shown as %02d:%02d:%02d).
ClockTime secondToTime(int64_t seconds);
// hour does not wrap.
ClockTime secondToTime_1(int64_t seconds);
int64_t timeToSecondInHourRange(int64_t hour, int64_t min, int64_t sec);
// "2天3小时", "1小时0分", "59分"; "1分" for anything under two minutes' worth of a minute.
std::string getTimeDesByMax(int64_t seconds);

} // namespace TIME_HELPER
} // namespace app
