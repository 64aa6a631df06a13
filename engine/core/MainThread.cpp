/*
 * Holds one process-wide queue of callbacks behind a mutex, which drain() and clear() empty by
 * swapping it out under the lock.
 */
#include "engine/core/MainThread.h"

#include <deque>
#include <mutex>

namespace engine {
namespace {
std::mutex& queueMutex() {
    static std::mutex m;
    return m;
}
std::deque<std::function<void()>>& queue() {
    static std::deque<std::function<void()>> q;
    return q;
}
} // namespace

void MainThreadQueue::post(std::function<void()> fn) {
    std::lock_guard lock(queueMutex());
    queue().push_back(std::move(fn));
}

size_t MainThreadQueue::drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(queueMutex());
        batch.swap(queue());
    }
    // Runs with the lock released: a callback may call post() without deadlocking, and what it
    // posts waits for the next drain().
    for (auto& fn : batch)
        fn();
    return batch.size();
}

void MainThreadQueue::clear() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(queueMutex());
        dropped.swap(queue());
    }
}

size_t MainThreadQueue::pending() {
    std::lock_guard lock(queueMutex());
    return queue().size();
}

} // namespace engine
