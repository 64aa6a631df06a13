/*
 * Runs callbacks on engine time: first the per-frame updates in priority order, then the timers
 * that have come due. Entries are owned by four lists, and a handle map points at the live ones.
 * `update` walks its lists by index, so while it runs new entries wait in the pending lists and
 * unscheduled ones are only marked dead; the outermost `update` then merges the pending entries
 * and erases the dead. Pausing is kept per target, not per entry, and dt is measured from the
 * entry's own last run.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine {

namespace {
// Widens to double before scaling, so that 0.1f comes out as 100000 after rounding. Zero and
// negative times give 0.
int64_t toMicros(float seconds) {
    return seconds <= 0 ? 0 : (int64_t)std::llround((double)seconds * 1e6);
}
} // namespace

Scheduler::Scheduler() = default;

namespace {
// Leaves a running callback alone: emptying a std::function while it executes would destroy the
// captures it is still using.
template <typename E> void takeCaptures(E& e, std::vector<SchedulerCallback>& out) {
    if (!e.running && e.fn)
        out.push_back(std::exchange(e.fn, nullptr));
}
} // namespace

// Marks an entry dead and drops its captures, unless the callback is running right now:
// then `run` drops them when it returns. Where a caller walks the entry lists it takes the
// captures out first (takeCaptures) and drops them after the walk: dropping a capture may
// schedule or unschedule again.
void Scheduler::kill(Entry& e) {
    e.dead = true;
    if (!e.running)
        e.fn = nullptr;
    needsCompact_ = true;
}

void Scheduler::run(Entry& e, float dt) {
    e.running = true;
    e.fn(dt);
    e.running = false;
    if (e.dead)
        e.fn = nullptr;
}
Scheduler::~Scheduler() = default;

SchedulerHandle Scheduler::schedule(SchedulerCallback fn, const void* target, float interval, unsigned repeat,
                                    float delay, bool paused) {
    // Entries are allocated singly so that the raw pointers in byHandle_ stay good while the
    // vectors grow, shift or hand entries over.
    auto e = std::make_unique<Entry>();
    e->id = nextHandle_++;
    e->target = target;
    e->fn = std::move(fn);
    e->intervalUs = toMicros(interval);
    // A positive delay replaces the first interval only: interval 0.5 with delay 2 runs at 2 s,
    // then at 2.5 s.
    e->dueUs = nowUs_ + (delay > 0 ? toMicros(delay) : e->intervalUs);
    e->lastRunUs = nowUs_;
    // With repeat 2 this goes 2, 1, 0, and the run that finds 0 is the last: three runs in all.
    e->remaining = repeat;
    // The pause belongs to the target, so it also holds back whatever the target had scheduled
    // before. Without a target the flag has no effect.
    if (paused && target)
        pausedTargets_.insert(target);
    SchedulerHandle id = e->id;
    byHandle_[id] = e.get();
    (updating_ ? pendingTimers_ : timers_).push_back(std::move(e));
    return id;
}

SchedulerHandle Scheduler::scheduleOnce(SchedulerCallback fn, const void* target, float delay) {
    return schedule(std::move(fn), target, 0, 0, delay > 0 ? delay : 0);
}

SchedulerHandle Scheduler::scheduleUpdate(SchedulerCallback fn, const void* target, int priority, bool paused) {
    auto e = std::make_unique<Entry>();
    e->id = nextHandle_++;
    e->target = target;
    e->fn = std::move(fn);
    e->isUpdate = true;
    e->priority = priority;
    // The first dt of an update callback is the time since it was scheduled.
    e->lastRunUs = nowUs_;
    if (paused && target)
        pausedTargets_.insert(target);
    SchedulerHandle id = e->id;
    byHandle_[id] = e.get();
    if (updating_)
        pendingUpdates_.push_back(std::move(e));
    else
        insertUpdate(std::move(e));
    return id;
}

void Scheduler::insertUpdate(std::unique_ptr<Entry> e) {
    // upper_bound lands behind equal priorities, which keeps scheduling order: 0 inserted into 0,
    // 0, 5 goes to index 2.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), e->priority,
                               [](int p, const std::unique_ptr<Entry>& x) { return p < x->priority; });
    updates_.insert(at, std::move(e));
}

Scheduler::Entry* Scheduler::find(SchedulerHandle handle) const {
    auto it = byHandle_.find(handle);
    return it == byHandle_.end() ? nullptr : it->second;
}

void Scheduler::unschedule(SchedulerHandle handle) {
    Entry* e = find(handle);
    if (!e)
        return;
    // The captures are destroyed on return, after the compaction below, so a destructor that calls
    // the scheduler again finds the lists consistent.
    std::vector<SchedulerCallback> dropped;
    takeCaptures(*e, dropped);
    kill(*e);
    byHandle_.erase(handle);
    needsCompact_ = true;
    if (!updating_)
        compact();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    if (!target)
        return;
    std::vector<SchedulerCallback> dropped;
    for (auto* list : {&updates_, &timers_, &pendingUpdates_, &pendingTimers_})
        for (auto& e : *list)
            if (!e->dead && e->target == target) {
                takeCaptures(*e, dropped);
                kill(*e);
                byHandle_.erase(e->id);
                needsCompact_ = true;
            }
    // Forgets the pause too; otherwise a later object at the same address would start paused.
    pausedTargets_.erase(target);
    if (!updating_)
        compact();
}

void Scheduler::unscheduleAll() {
    std::vector<SchedulerCallback> dropped;
    for (auto* list : {&updates_, &timers_, &pendingUpdates_, &pendingTimers_})
        for (auto& e : *list) {
            takeCaptures(*e, dropped);
            kill(*e);
        }
    byHandle_.clear();
    pausedTargets_.clear();
    needsCompact_ = true;
    if (!updating_)
        compact();
}

bool Scheduler::isScheduled(SchedulerHandle handle) const {
    return find(handle) != nullptr;
}

void Scheduler::pauseTarget(const void* target) {
    if (target)
        pausedTargets_.insert(target);
}
void Scheduler::resumeTarget(const void* target) {
    // A target that was not paused keeps its lastRunUs, or its next dt would come out short.
    if (!pausedTargets_.erase(target))
        return;
    // The first dt after a pause counts from the resume, not across the paused time.
    for (auto* list : {&updates_, &timers_, &pendingUpdates_, &pendingTimers_})
        for (auto& e : *list)
            if (e->target == target)
                e->lastRunUs = nowUs_;
}
bool Scheduler::isTargetPaused(const void* target) const {
    return pausedTargets_.count(target) != 0;
}

size_t Scheduler::timerCount() const {
    // Counts per-frame updates as well as timers. Dead entries awaiting compaction are already out
    // of the map.
    return byHandle_.size();
}

void Scheduler::compact() {
    if (!needsCompact_)
        return;
    auto dead = [](const std::unique_ptr<Entry>& e) { return e->dead; };
    for (auto* list : {&updates_, &timers_, &pendingUpdates_, &pendingTimers_})
        list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
    needsCompact_ = false;
}

void Scheduler::update(int64_t nowUs) {
    nowUs_ = nowUs;
    // A count rather than a flag: an `update` called from a callback leaves merging and compaction
    // to the outer one, whose loops still hold indices and entry pointers.
    ++updating_;
    // Index loops: callbacks may schedule (into the pending lists) or unschedule (marking).
    for (size_t i = 0; i < updates_.size(); ++i) {
        Entry* e = updates_[i].get();
        if (e->dead || targetPaused(e->target))
            continue;
        float dt = float(double(nowUs - e->lastRunUs) / 1e6);
        e->lastRunUs = nowUs;
        run(*e, dt);
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        Entry* e = timers_[i].get();
        // Due times stand still during a pause, so a timer that came due meanwhile fires on the
        // first update after the resume.
        if (e->dead || e->dueUs > nowUs || targetPaused(e->target))
            continue;
        float dt = float(double(nowUs - e->lastRunUs) / 1e6);
        e->lastRunUs = nowUs;
        bool last = e->remaining == 0;
        if (!last && e->remaining != kRepeatForever)
            --e->remaining;
        // Moving the due time by whole intervals, interval 100000 and due 100000 in a frame at
        // 350000 give one run and a next due time of 400000.
        if (e->intervalUs == 0) {
            e->dueUs = nowUs + 1; // next frame
        } else {
            // Keep the phase; a long frame skips the runs it missed rather than bursting.
            do
                e->dueUs += e->intervalUs;
            while (e->dueUs <= nowUs);
        }
        if (last) {
            // Finished before it runs, so that it reads as unscheduled inside its own call.
            byHandle_.erase(e->id);
            e->dead = true;
            needsCompact_ = true;
        }
        run(*e, dt);
    }
    --updating_;
    if (!updating_) {
        // Entries unscheduled while pending are skipped here and freed by the clear.
        for (auto& e : pendingUpdates_)
            if (!e->dead)
                insertUpdate(std::move(e));
        pendingUpdates_.clear();
        for (auto& e : pendingTimers_)
            if (!e->dead)
                timers_.push_back(std::move(e));
        pendingTimers_.clear();
        compact();
    }
}

} // namespace engine
