/*
 * Keeps one process-wide touch lock made of a timed and a counted part, and separately tells taps
 * from drags for list items. TounchContrlScheduler changes either part, and isControl reports
 * whether one of them is on. Each counted change also restarts a watchdog that clears a count left
 * standing, while the timed part ends through its own one-shot timer.
 */
#include "app/commonLib/GlobalTouchControl.h"

#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {

namespace {
GlobalTouchControl g_lock;
constexpr size_t kTakersKept = 5;

engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}

// Restarts the wait on each counted change, even a release that leaves the count above 0: raised
// to 2 at 0 s and lowered to 1 at 20 s, the lock is forced open at 50 s. At count 0 no timer is
// left running.
void armWatchdog(GlobalTouchControl& lock) {
    if (lock.watchdogHandle)
        scheduler()->unschedule(lock.watchdogHandle);
    lock.watchdogHandle = 0;
    if (!lock.isForeverControl)
        return;
    lock.watchdogHandle = scheduler()->scheduleOnce(
        [&lock](float) {
            // The one-shot has fired, so its handle is dropped before a later armWatchdog could
            // try to unschedule it.
            lock.watchdogHandle = 0;
            if (!lock.isForeverControl)
                return;
            std::string takers;
            for (auto& t : lock.recentTakers)
                takers += (takers.empty() ? "" : "; ") + t;
            engine::logError("touchControl", "counted touch lock held at ", lock.foreverControlCount, " for ",
                             GlobalTouchControl::kCountedLockWatchdogSeconds, " s; released. Last taken by: ", takers);
            lock.foreverControlCount = 0;
            lock.isForeverControl = false;
            lock.recentTakers.clear();
        },
        &lock, GlobalTouchControl::kCountedLockWatchdogSeconds);
}
} // namespace

GlobalTouchControl& GLOBAL_TOUCH_CONTROL() {
    return g_lock;
}

void resetGlobalTouchControl() {
    // Timers go first: their callbacks write into g_lock, and the assignment below wipes the
    // handles needed to cancel them singly.
    if (engine::Director* d = engine::Director::peek())
        d->getScheduler()->unscheduleAllForTarget(&g_lock);
    g_lock = GlobalTouchControl{};
}

bool GlobalTouchControl::isControl() const {
    engine::logDebug("touchControl", "counted ", isForeverControl, " (", foreverControlCount, "), timed ",
                     isTimerControl);
    return isForeverControl || isTimerControl;
}

void GlobalTouchControl::TounchContrlScheduler(float amount, int kind, engine::SourceLocation caller) {
    if (kind == CONTROL_TYPE_TIMER) {
        isTimerControl = true;
        // The newest call wins even when it is shorter: 5 s asked at 0 s, then 1 s asked at 2 s,
        // ends at 3 s.
        if (timerSchedulerHandler)
            scheduler()->unschedule(timerSchedulerHandler);
        timerSchedulerHandler = scheduler()->scheduleOnce(
            [this](float) {
                timerSchedulerHandler = 0;
                isTimerControl = false;
            },
            this, amount > 0 ? amount : 0);
        return;
    }
    // The cast drops fractions, so an amount of 0.5 leaves the count unchanged.
    foreverControlCount += int(amount);
    // Surplus releases are not remembered: -3 at a count of 1 gives 0, and the next +1 locks
    // again.
    if (foreverControlCount <= 0) {
        foreverControlCount = 0;
        isForeverControl = false;
        recentTakers.clear();
    } else {
        isForeverControl = true;
        if (amount > 0) {
            recentTakers.push_back(std::string(caller.file_name()) + ":" + std::to_string(caller.line()) + " " +
                                   caller.function_name());
            if (recentTakers.size() > kTakersKept)
                recentTakers.erase(recentTakers.begin());
        }
    }
    armWatchdog(*this);
}

bool globalTouchEvent(engine::Node& widget, int touchPhase) {
    struct TapState {
        bool MarkIsMove = false;
        engine::Vec2 Record_pos;
    };
    static std::unordered_map<const engine::Node*, TapState> states;
    // The widget's own origin is measured, not the finger, so a touch stops being a tap when the
    // list scrolls under it.
    engine::Vec2 origin = widget.convertToWorldSpace({0, 0});
    switch (touchPhase) {
    case 0:
        states[&widget] = {false, origin};
        return false;
    case 1: {
        auto& s = states[&widget];
        // Once set, the mark stays for the rest of the touch; scrolling back to the start does not
        // make it a tap again.
        if (!s.MarkIsMove && origin.distance(s.Record_pos) > kTapMoveRange)
            s.MarkIsMove = true;
        return false;
    }
    case 2: {
        auto it = states.find(&widget);
        // An end the test never saw begin has no move against it: a tap.
        bool tap = it == states.end() || !it->second.MarkIsMove;
        if (it != states.end())
            states.erase(it);
        return tap;
    }
    default:
        states.erase(&widget);
        return false;
    }
}

} // namespace app
