#pragma once
// The server-time synchronisation behind g_time (TIME_HELPER.h). Each time reply gives a delay
// R = now - (the client time it echoes). A quick reply (R <= 3 s) settles the offset at once from
// half its delay. Slow replies are sampled: three that agree within a second settle it from half
// their mean at the fourth reply; a sample that disagrees starts the sampling over from itself.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace app {

inline constexpr int64_t kQuickReplySeconds = 3;
inline constexpr size_t kSlowSamplesNeeded = 3;
inline constexpr int64_t kSampleAgreement = 1;

struct TimeSyncState {
    std::vector<int64_t> times; // slow delay samples, at most three
};
TimeSyncState& timeSyncState();

// Applies one time reply (client time echoed, server time, client clock now, all whole seconds):
// either sets g_time and returns false, or keeps the sample and returns true: ask again. Times
// whose delay, estimate or offset leave the 64-bit range are refused with a log line: nothing
// changes and it returns false.
bool applyLoginTime(int64_t echoedClientTime, int64_t serverTime, int64_t now);

} // namespace app
