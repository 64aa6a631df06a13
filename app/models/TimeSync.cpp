#include "app/models/TimeSync.h"

#include <cmath>
#include <cstdlib>

#include "app/tools/TIME_HELPER.h"
#include "engine/base/Log.h"

namespace app {

TimeSyncState& timeSyncState() {
    static TimeSyncState state;
    return state;
}

namespace {
void settle(double serverEstimate, int64_t now) {
    g_time = int64_t(std::floor(serverEstimate)) - now;
    timeSyncState().times.clear();
}
} // namespace

bool applyLoginTime(int64_t echoedClientTime, int64_t serverTime, int64_t now) {
    std::vector<int64_t>& times = timeSyncState().times;
    const int64_t delay = now - echoedClientTime;
    bool again = false;
    if (delay <= kQuickReplySeconds) {
        settle(double(serverTime) + double(delay) / 2, now);
    } else if (times.size() >= kSlowSamplesNeeded) {
        // Half the mean of the three agreeing samples; this reply's own delay is not used.
        int64_t sum = 0;
        for (size_t i = 0; i < kSlowSamplesNeeded; ++i)
            sum += times[i];
        settle(double(serverTime) + double(sum) / double(2 * kSlowSamplesNeeded), now);
    } else {
        bool agrees = true;
        for (int64_t s : times)
            agrees = agrees && std::llabs(delay - s) <= kSampleAgreement;
        if (!agrees)
            times.clear();
        times.push_back(delay);
        again = true;
    }
    engine::logInfo("网路日志", "time reply after ", delay, " s: offset ", g_time, again ? " (sampling)" : "");
    return again;
}

} // namespace app
