/*
 * Drives the global touch lock on the director's clock, advanced by hand, and then the test that
 * tells a tap from a drag. The lock is closed while a timed lock runs or while the sum of counted
 * holds is above zero. A new timed lock replaces the old one, whereas counted amounts add up and
 * are watched for thirty seconds. Because this state is global, the table-driven lock tests reset
 * it before each case.
 */
#include <gtest/gtest.h>

#include "app/commonLib/GlobalTouchControl.h"
#include "engine/base/Log.h"
#include "support/EngineFixture.h"

using namespace app;

namespace {
class TouchLockTest : public testsupport::EngineTest {
protected:
    GlobalTouchControl& lock() { return GLOBAL_TOUCH_CONTROL(); }
    static constexpr int kCounted = GlobalTouchControl::CONTROL_TYPE_FOREVER;
};
} // namespace

TEST_F(TouchLockTest, TimedLocksReplaceEachOther) {
    struct Step {
        double at; // seconds after the start when the call is made
        float lockFor;
    };
    struct Case {
        std::vector<Step> calls;
        double endsAt;
    };
    // Times add up from the last call: a 1 s lock taken at 1 s ends at 2.0, not at the 5.0 of the
    // first lock.
    const Case cases[] = {
        {{{0, 5}, {1, 1}}, 2.0}, // the later, shorter lock wins
        {{{0, 1}, {0.5, 3}}, 3.5},
        {{{0, 0}}, 1.0 / 30}, // zero ends at the next frame
        {{{0, 3}}, 3.0},
    };
    for (auto& c : cases) {
        resetGlobalTouchControl();
        // A new director starts its clock at zero, which lets endsAt be compared directly with
        // getTime().
        engine::Director::destroyInstance();
        double t = 0;
        for (auto& step : c.calls) {
            // step.at counts from the start but advance() takes a difference, hence the
            // subtraction of the time already reached.
            director()->advance(step.at - t);
            t = step.at;
            lock().TounchContrlScheduler(step.lockFor);
        }
        EXPECT_TRUE(lock().isControl());
        // Run frame by frame and note when the lock opens.
        while (lock().isControl() && director()->getTime() < 10)
            director()->advance(1.0 / 30);
        // The loop gives up at 10 s, so a lock that stays closed fails here instead of hanging the
        // test.
        EXPECT_NEAR(director()->getTime(), c.endsAt, 1e-6) << c.calls.size() << " calls";
    }
}

TEST_F(TouchLockTest, CountedHoldsClampAtZero) {
    struct Case {
        std::vector<float> amounts;
        int count;
        bool locked;
    };
    // The clamp applies after each amount, not to the total: 1, -10, 1 goes 1, 0, 1 and ends
    // locked, where a plain sum would give -8.
    const Case cases[] = {
        {{1}, 1, true},     {{1, -10}, 0, false}, {{1, -10, 1}, 1, true},
        {{-100}, 0, false}, {{2, -1}, 1, true},   {{2, -2}, 0, false},
    };
    for (auto& c : cases) {
        resetGlobalTouchControl();
        for (float a : c.amounts)
            lock().TounchContrlScheduler(a, kCounted);
        EXPECT_EQ(lock().foreverControlCount, c.count);
        EXPECT_EQ(lock().isControl(), c.locked);
    }
}

TEST_F(TouchLockTest, TimedLockEndingLeavesACountedHold) {
    lock().TounchContrlScheduler(1, kCounted);
    lock().TounchContrlScheduler(1);
    director()->advance(2);
    // The timed lock ran out after 1 s; the counted hold taken before it still keeps touches
    // locked.
    EXPECT_FALSE(lock().isTimerControl);
    EXPECT_TRUE(lock().isControl());
}

TEST_F(TouchLockTest, AForgottenCountedHoldIsReleasedAfterThirtySecondsWithItsTaker) {
    engine::LogCapture capture(engine::LogLevel::Error);
    lock().TounchContrlScheduler(1, kCounted);
    director()->advance(20);
    lock().TounchContrlScheduler(1, kCounted); // a change restarts the watch
    // 49.9 s after the first hold but 29.9 s after the second, so the watch has not run out; the
    // next 0.2 s takes it past 30 and drops both holds at once.
    director()->advance(29.9);
    EXPECT_TRUE(lock().isControl());
    EXPECT_TRUE(capture.lines().empty());
    director()->advance(0.2);
    EXPECT_FALSE(lock().isControl());
    EXPECT_EQ(lock().foreverControlCount, 0);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].text.find("touch_lock_test.cpp"), std::string::npos);

    // Released in time: nothing is reported.
    capture.clear();
    lock().TounchContrlScheduler(1, kCounted);
    director()->advance(5);
    lock().TounchContrlScheduler(-1, kCounted);
    // Far beyond thirty seconds: bringing the count back to zero must have ended the watch.
    director()->advance(60);
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(TouchLockTest, TapTestAllowsTwentyUnitsOfMovement) {
    auto widget = engine::Node::create();
    struct Case {
        std::vector<engine::Vec2> moves; // widget positions at each moved phase
        bool tap;
    };
    // Distance is measured in a straight line from where the touch began: (12, 16) is the square
    // root of 144 + 256, which is 20 and still a tap.
    const Case cases[] = {
        {{}, true},         {{{20, 0}}, true},          {{{12, 16}}, true}, // exactly 20 away
        {{{25, 0}}, false}, {{{25, 0}, {0, 0}}, false},                     // came back, but it was a drag
    };
    for (auto& c : cases) {
        widget->setPosition(0, 0);
        // The phases are 0 began, 1 moved, 2 ended and 3 cancelled; a tap can be reported at the
        // end alone.
        EXPECT_FALSE(globalTouchEvent(*widget, 0));
        for (auto p : c.moves) {
            widget->setPosition(p);
            EXPECT_FALSE(globalTouchEvent(*widget, 1));
        }
        EXPECT_EQ(globalTouchEvent(*widget, 2), c.tap) << c.moves.size();
    }
    EXPECT_TRUE(globalTouchEvent(*widget, 2)) << "an end the test never saw begin is a tap";
    globalTouchEvent(*widget, 0);
    EXPECT_FALSE(globalTouchEvent(*widget, 3)); // cancelled is never a tap
}
