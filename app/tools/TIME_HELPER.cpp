#include "app/tools/TIME_HELPER.h"

#include "app/commonLib/SaturatingMath.h"
#include "engine/core/Director.h"

namespace app {

int64_t g_time = 0;

namespace TIME_HELPER {

namespace {
// Floor division and its remainder, so negative durations round down as the rule says. Neither
// multiplies back: every 64-bit value, the most negative one too, gives the exact result (the
// divisors are positive constants).
int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
int64_t floorMod(int64_t a, int64_t b) {
    const int64_t r = a % b;
    return r != 0 && ((r < 0) != (b < 0)) ? r + b : r;
}
} // namespace

int64_t clientTimeToServerTime(int64_t deviceSeconds) {
    return saturatingAdd(deviceSeconds, g_time);
}

int64_t serverNow() {
    return clientTimeToServerTime(engine::Director::getInstance()->getDeviceTime());
}

DayHourMinute timeBySecond(int64_t s) {
    return {floorDiv(s, 86400), floorDiv(floorMod(s, 86400), 3600), floorDiv(floorMod(s, 3600), 60)};
}

ClockTime secondToTime(int64_t s) {
    return {floorMod(floorDiv(s, 3600), 24), floorMod(floorDiv(s, 60), 60), floorMod(s, 60), s};
}

ClockTime secondToTime_1(int64_t s) {
    return {floorDiv(s, 3600), floorMod(floorDiv(s, 60), 60), floorMod(s, 60), s};
}

int64_t timeToSecondInHourRange(int64_t hour, int64_t min, int64_t sec) {
    return saturatingAdd(sec, saturatingMul(saturatingAdd(min, saturatingMul(hour, 60)), 60));
}

std::string getTimeDesByMax(int64_t s) {
    DayHourMinute t = timeBySecond(s);
    if (t.days > 0)
        return std::to_string(t.days) + "天" + std::to_string(t.hours) + "小时";
    if (t.hours > 0)
        return std::to_string(t.hours) + "小时" + std::to_string(t.minutes) + "分";
    if (t.minutes > 0)
        return std::to_string(t.minutes) + "分";
    return "1分";
}

} // namespace TIME_HELPER
} // namespace app
