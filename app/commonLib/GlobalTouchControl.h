#pragma once
// The global touch lock. While either lock is on, the touch blocker of the current scene
// takes every touch that reaches it:
//   timed   - TounchContrlScheduler(seconds): ends that long after the latest call
//   counted - TounchContrlScheduler(+n / -n, CONTROL_TYPE_FOREVER): on while the count is
//             above 0; the count never goes below 0
// A counted lock that has not changed for kCountedLockWatchdogSeconds is released with an
// error line naming its last takers, so a hold that some failure forgot cannot freeze the
// screen for good.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/SourceLocation.h"
#include "engine/core/Scheduler.h"

namespace engine {
class Node;
}

namespace app {

struct GlobalTouchControl {
    bool isForeverControl = false;
    bool isTimerControl = false;
    int foreverControlCount = 0;
    engine::SchedulerHandle timerSchedulerHandler = 0;
    static constexpr float TIME_LOW = 1;
    static constexpr float TIME_MIDDLE = 3;
    static constexpr float TIME_LONG = 5;
    static constexpr float WAIT_BATTLE_MSG_BACK_TIME = 10;
    static constexpr int CONTROL_TYPE_FOREVER = 1;
    static constexpr int CONTROL_TYPE_TIMER = 2;
    static constexpr float kCountedLockWatchdogSeconds = 30;

    // True when the counted or the timed lock is on (both flags go to the log).
    bool isControl() const;
    void TounchContrlScheduler(float amount, int kind = CONTROL_TYPE_TIMER,
                               engine::SourceLocation caller = engine::SourceLocation::current());

    // Where the counted lock was last raised (newest last), for the watchdog's report.
    std::vector<std::string> recentTakers;
    engine::SchedulerHandle watchdogHandle = 0;
};

GlobalTouchControl& GLOBAL_TOUCH_CONTROL();
// Cancels the lock's timers and starts it afresh (a clean process state for tests).
void resetGlobalTouchControl();

// The tap test of list items: true only at the end of a touch during which the widget's
// origin moved no more than 20 design units on screen (an end without a began is a tap). Phases: 0 began, 1 moved, 2
// ended, 3 cancelled.
bool globalTouchEvent(engine::Node& widget, int touchPhase);
inline constexpr float kTapMoveRange = 20;

} // namespace app
