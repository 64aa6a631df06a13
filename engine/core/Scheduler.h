#pragma once
// Per-frame updates and interval callbacks, on engine time in whole microseconds.
//
// An interval callback fires on the first frame whose time is at or past its due time and
// keeps its phase: a 0.1 s timer scheduled at t fires at t+0.1, t+0.2, ... whatever the frame
// times are, at most once per frame. Interval 0 fires every frame.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

using SchedulerHandle = uint64_t;
using SchedulerCallback = std::function<void(float dt)>;

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();
    static constexpr int kPrioritySystem = std::numeric_limits<int>::min();

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // `repeat` counts the runs after the first (kRepeatForever: until unscheduled); `delay`
    // is the wait before the first run, in place of one interval. A callback scheduled on a
    // paused target starts paused.
    SchedulerHandle schedule(SchedulerCallback fn, const void* target, float interval, unsigned repeat = kRepeatForever,
                             float delay = 0, bool paused = false);
    SchedulerHandle scheduleOnce(SchedulerCallback fn, const void* target, float delay);
    // Runs every frame; lower priority first, equal priorities in scheduling order.
    SchedulerHandle scheduleUpdate(SchedulerCallback fn, const void* target, int priority = 0, bool paused = false);

    // Safe from inside any callback, the callback's own included.
    void unschedule(SchedulerHandle handle);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(SchedulerHandle handle) const;

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Advances to `nowUs` (a frame's end time) and runs what is due.
    void update(int64_t nowUs);
    int64_t now() const { return nowUs_; }
    // Sets the time base without running anything (start-up and tests).
    void resetTime(int64_t nowUs) { nowUs_ = nowUs; }

    size_t timerCount() const;

private:
    struct Entry {
        SchedulerHandle id = 0;
        const void* target = nullptr;
        SchedulerCallback fn;
        bool isUpdate = false;
        int priority = 0;
        int64_t intervalUs = 0;
        int64_t dueUs = 0;
        int64_t lastRunUs = 0;
        unsigned remaining = 0; // runs left after the next one (kRepeatForever: no end)
        bool dead = false;
        bool running = false;
    };
    void kill(Entry& e);
    void run(Entry& e, float dt);
    Entry* find(SchedulerHandle handle) const;
    void compact();
    void insertUpdate(std::unique_ptr<Entry> e);
    bool targetPaused(const void* target) const { return !pausedTargets_.empty() && pausedTargets_.count(target); }

    std::vector<std::unique_ptr<Entry>> updates_; // sorted by priority, stable
    std::vector<std::unique_ptr<Entry>> timers_;
    std::vector<std::unique_ptr<Entry>> pendingUpdates_;
    std::vector<std::unique_ptr<Entry>> pendingTimers_;
    std::unordered_map<SchedulerHandle, Entry*> byHandle_;
    std::unordered_set<const void*> pausedTargets_;
    SchedulerHandle nextHandle_ = 1;
    int64_t nowUs_ = 0;
    int updating_ = 0;
    bool needsCompact_ = false;
};

} // namespace engine
