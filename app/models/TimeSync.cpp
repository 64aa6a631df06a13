#include "app/models/TimeSync.h"

#include <cstdlib>

#include "app/tools/TIME_HELPER.h"
#include "engine/base/Log.h"

namespace app {

TimeSyncState& timeSyncState() {
    static TimeSyncState state;
    return state;
}

namespace {
constexpr const char* kTag = "网路日志";

// a / b rounded down, for b > 0.
int64_t floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// The offset that makes the client clock `now` read the server's estimate
// serverTime + floor(amount / divisor); false when a step leaves the 64-bit range.
bool offsetFor(int64_t serverTime, int64_t amount, int64_t divisor, int64_t now, int64_t& offset) {
    int64_t estimate = 0;
    return !__builtin_add_overflow(serverTime, floorDiv(amount, divisor), &estimate) &&
           !__builtin_sub_overflow(estimate, now, &offset);
}

void settle(int64_t offset) {
    g_time = offset;
    timeSyncState().times.clear();
}

bool refuse(int64_t echoedClientTime, int64_t serverTime, int64_t now) {
    engine::logError(kTag, "time reply refused: client time ", echoedClientTime, ", server time ", serverTime,
                     " and clock ", now, " give no offset in range; the offset stays ", g_time);
    return false;
}
} // namespace

bool applyLoginTime(int64_t echoedClientTime, int64_t serverTime, int64_t now) {
    std::vector<int64_t>& times = timeSyncState().times;
    int64_t delay = 0;
    if (__builtin_sub_overflow(now, echoedClientTime, &delay))
        return refuse(echoedClientTime, serverTime, now);
    bool again = false;
    int64_t offset = 0;
    if (delay <= kQuickReplySeconds) {
        if (!offsetFor(serverTime, delay, 2, now, offset))
            return refuse(echoedClientTime, serverTime, now);
        settle(offset);
    } else if (times.size() >= kSlowSamplesNeeded) {
        // Half the mean of the three agreeing samples; this reply's own delay is not used.
        int64_t sum = 0;
        for (size_t i = 0; i < kSlowSamplesNeeded; ++i)
            if (__builtin_add_overflow(sum, times[i], &sum))
                return refuse(echoedClientTime, serverTime, now);
        if (!offsetFor(serverTime, sum, int64_t(2 * kSlowSamplesNeeded), now, offset))
            return refuse(echoedClientTime, serverTime, now);
        settle(offset);
    } else {
        bool agrees = true;
        for (int64_t s : times) // both above kQuickReplySeconds: the difference cannot overflow
            agrees = agrees && std::llabs(delay - s) <= kSampleAgreement;
        if (!agrees)
            times.clear();
        times.push_back(delay);
        again = true;
    }
    engine::logInfo(kTag, "time reply after ", delay, " s: offset ", g_time, again ? " (sampling)" : "");
    return again;
}

} // namespace app
