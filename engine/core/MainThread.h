#pragma once
// Work handed from other threads (decoders, transfers, name resolution) to the frame loop.
// Any thread may post; the Director drains the queue at the start of every frame.
#include <functional>

namespace engine {

class MainThreadQueue {
public:
    static void post(std::function<void()> fn);
    // Runs what was posted before this call, in posting order. Called by the frame loop
    // (and by tests that drive a component without a Director).
    static size_t drain();
    // Drops everything pending without running it (teardown between tests).
    static void clear();
    static size_t pending();
};

} // namespace engine
