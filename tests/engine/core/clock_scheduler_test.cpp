#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/EngineFixture.h"

using namespace engine;

namespace {
class ClockTest : public testsupport::EngineTest {};

// The end time of frame n at 30 frames a second.
int64_t frameEnd(int64_t n) {
    return std::llround(double(n) * 1e6 / 30);
}
// The first frame whose end is at or past t.
int64_t firstFrameAtOrAfter(int64_t tUs) {
    int64_t n = tUs * 30 / 1000000;
    while (frameEnd(n) < tUs)
        ++n;
    return n;
}
} // namespace

TEST_F(ClockTest, FramesEndOnRoundedThirtiethsAndThirtyMakeOneSecond) {
    std::vector<int64_t> ends;
    director()->getScheduler()->scheduleUpdate([&](float) { ends.push_back(director()->getTimeMicros()); }, this);
    EXPECT_EQ(director()->advance(1.0), 30u);
    ASSERT_EQ(ends.size(), 30u);
    for (size_t i = 0; i < ends.size(); ++i)
        EXPECT_EQ(ends[i], frameEnd(int64_t(i) + 1)) << i;
    EXPECT_EQ(director()->getTimeMicros(), 1'000'000);

    // Small steps accumulate: a hundred advances of 10 ms are one second too.
    for (int i = 0; i < 100; ++i)
        director()->advance(0.01);
    EXPECT_EQ(director()->getTotalFrames(), 60u);
    EXPECT_EQ(director()->getTimeMicros(), 2'000'000);
}

TEST_F(ClockTest, DeviceClockFollowsEngineTime) {
    director()->setDeviceEpoch(1'000);
    director()->advance(2.5);
    EXPECT_EQ(director()->getDeviceTime(), 1'002);
    director()->setDeviceTime(5'000);
    director()->advance(1.0);
    EXPECT_EQ(director()->getDeviceTime(), 5'001);
}

TEST_F(ClockTest, IntervalTimersKeepTheirPhaseOverTenSeconds) {
    struct Case {
        float interval;
        size_t expectedRuns;
    };
    const Case cases[] = {{0.1f, 100}, {1.0f, 10}, {0.25f, 40}, {0.01f, 300}};
    std::vector<std::vector<int64_t>> fired(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        director()->getScheduler()->schedule([&, i](float) { fired[i].push_back(director()->getTimeMicros()); },
                                             &fired[i], cases[i].interval);
    director()->advance(10.0);

    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].interval);
        ASSERT_EQ(fired[i].size(), cases[i].expectedRuns);
        int64_t intervalUs = std::llround(double(cases[i].interval) * 1e6);
        int64_t due = intervalUs;
        for (size_t k = 0; k < fired[i].size(); ++k) {
            // Each run on the first frame at or past its due time; a timer shorter than a frame
            // runs once a frame and its next due time stays on the grid.
            EXPECT_EQ(fired[i][k], frameEnd(firstFrameAtOrAfter(due))) << "run " << k;
            while (due <= fired[i][k])
                due += intervalUs;
        }
    }
    EXPECT_EQ(fired[0][0], 100'000);
    EXPECT_EQ(fired[1][3], 4'000'000);
}

TEST_F(ClockTest, RepeatDelayZeroIntervalAndOnce) {
    auto* s = director()->getScheduler();
    std::vector<int64_t> repeated, delayed, everyFrame, once;
    auto now = [&] { return director()->getTimeMicros(); };
    s->schedule([&](float) { repeated.push_back(now()); }, &repeated, 0.5f, 2);     // three runs
    s->schedule([&](float) { delayed.push_back(now()); }, &delayed, 1.0f, 1, 0.2f); // 0.2, then 1.2
    s->schedule([&](float) { everyFrame.push_back(now()); }, &everyFrame, 0.0f);
    s->scheduleOnce([&](float) { once.push_back(now()); }, &once, 0.3f);
    director()->advance(3.0);
    EXPECT_EQ(repeated, (std::vector<int64_t>{500'000, 1'000'000, 1'500'000}));
    EXPECT_EQ(delayed, (std::vector<int64_t>{frameEnd(6), frameEnd(36)}));
    EXPECT_EQ(everyFrame.size(), 90u);
    EXPECT_EQ(once, (std::vector<int64_t>{300'000}));
    EXPECT_EQ(s->timerCount(), 1u); // only the every-frame timer is left
}

TEST_F(ClockTest, UnscheduleFromInsideTheCallbackAndFromAnother) {
    auto* s = director()->getScheduler();
    int selfRuns = 0, victimRuns = 0, killerRuns = 0;
    SchedulerHandle self = 0, victim = 0;
    self = s->schedule(
        [&](float) {
            ++selfRuns;
            s->unschedule(self);
            EXPECT_FALSE(s->isScheduled(self));
        },
        this, 0.1f);
    // Both due on the same frame: the killer runs first and the victim must not run after.
    s->schedule(
        [&](float) {
            ++killerRuns;
            s->unschedule(victim);
        },
        &killerRuns, 0.2f, 0);
    victim = s->schedule([&](float) { ++victimRuns; }, &victimRuns, 0.2f);
    director()->advance(1.0);
    EXPECT_EQ(selfRuns, 1);
    EXPECT_EQ(killerRuns, 1);
    EXPECT_EQ(victimRuns, 0);
}

TEST_F(ClockTest, UpdatesRunByPriorityAndTargetsPause) {
    auto* s = director()->getScheduler();
    std::vector<int> order;
    int a = 0, b = 0, c = 0;
    s->scheduleUpdate([&](float) { order.push_back(5); }, &a, 5);
    s->scheduleUpdate([&](float) { order.push_back(-1); }, &b, -1);
    s->scheduleUpdate([&](float) { order.push_back(0); }, &c, 0);
    director()->advance(1.0 / 30);
    EXPECT_EQ(order, (std::vector<int>{-1, 0, 5}));

    order.clear();
    int ticks = 0;
    s->schedule([&](float) { ++ticks; }, &b, 0.1f);
    s->pauseTarget(&b);
    director()->advance(1.0);
    EXPECT_EQ(ticks, 0);
    // Pausing a target pauses its per-frame updates too; the others go on.
    EXPECT_EQ(std::count(order.begin(), order.end(), -1), 0);
    EXPECT_EQ(std::count(order.begin(), order.end(), 5), 30);
    std::vector<float> dts;
    s->scheduleUpdate([&](float dt) { dts.push_back(dt); }, &c, 0);
    s->pauseTarget(&c);
    director()->advance(1.0);
    s->resumeTarget(&c);
    director()->advance(1.0 / 30);
    ASSERT_EQ(dts.size(), 1u);
    EXPECT_NEAR(dts[0], 1.0 / 30, 1e-4); // not the paused second as well

    s->resumeTarget(&b);
    director()->advance(0.05);
    EXPECT_EQ(ticks, 1); // one late run on resuming, not one for each run missed while paused
}

TEST_F(ClockTest, ScheduledFromInsideACallbackStartsCountingThen) {
    auto* s = director()->getScheduler();
    std::vector<int64_t> inner;
    s->scheduleOnce(
        [&](float) { s->schedule([&](float) { inner.push_back(director()->getTimeMicros()); }, &inner, 0.5f, 1); },
        this, 1.0f);
    director()->advance(3.0);
    EXPECT_EQ(inner, (std::vector<int64_t>{1'500'000, 2'000'000}));
}

TEST_F(ClockTest, StepsOfOneFrameAddUpWithoutLosingFrames) {
    // 1/30 s does not fall on a whole microsecond; sixty such steps are still sixty frames.
    for (int i = 0; i < 59; ++i)
        director()->advance(1.0 / 30);
    director()->advance(2.0 / 30 - 1.0 / 30);
    EXPECT_EQ(director()->getTotalFrames(), 60u);
    director()->advance(1.0 - 2.0 / 30);
    director()->advance(1.0 / 30);
    EXPECT_EQ(director()->getTotalFrames(), 89u);
    EXPECT_EQ(director()->getTimeMicros(), frameEnd(89));
}

// Dropping a cancelled callback's captures may schedule or cancel again (a node that goes with
// them cancels its own timers, a finish step schedules its successor): every way of cancelling
// drops them only when it no longer walks its entries, and what they scheduled then stands.
TEST_F(ClockTest, CapturesDroppedByACancelMayScheduleAgain) {
    auto* s = director()->getScheduler();
    int later = 0;
    // Its destructor schedules twenty timers (enough to grow every list) and cancels one handle.
    struct Successor {
        Scheduler* s;
        int* later;
        SchedulerHandle other;
        ~Successor() {
            s->unschedule(other);
            for (int i = 0; i < 20; ++i)
                s->scheduleOnce([l = later](float) { ++*l; }, later, 0.1f);
        }
    };
    const std::vector<std::function<void(SchedulerHandle)>> cancels = {
        [&](SchedulerHandle h) { s->unschedule(h); },
        [&](SchedulerHandle) { s->unscheduleAllForTarget(this); },
        [&](SchedulerHandle) { s->unscheduleAll(); },
    };
    for (size_t i = 0; i < cancels.size(); ++i) {
        SCOPED_TRACE(i);
        later = 0;
        const SchedulerHandle other = s->scheduleOnce([](float) {}, &cancels, 5.0f);
        for (int k = 0; k < 3; ++k)
            s->scheduleOnce([](float) {}, this, 5.0f);
        auto successor = std::make_shared<Successor>(s, &later, other);
        const SchedulerHandle h = s->scheduleOnce([keep = std::move(successor)](float) {}, this, 5.0f);
        cancels[i](h);
        EXPECT_FALSE(s->isScheduled(h));
        EXPECT_FALSE(s->isScheduled(other));
        director()->advance(0.2);
        EXPECT_EQ(later, 20);
    }
}
