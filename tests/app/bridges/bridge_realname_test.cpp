// The real-name reminders on the manual clock: each report of "0" or "1" schedules one reminder
// after the delay of the current step, the reminder runs once and its entry goes.
#include "BridgeFixture.h"

#include "app/tools/Script2J.h"

namespace bridgetest {
namespace {

// Reports reach the bridge through fromHost, and the reminders it schedules are counted as
// RealNameRegister calls on the recording host. Time moves only by director()->advance, so a test
// can stop one second short of a delay and then step onto it. The bridge state holds the pending
// handle, the last report and the step index, which picks the next delay.
class RealNameTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        loadChannel("360", 6);
    }
    size_t reminders() const { return host->count("RealNameRegister"); }
    // Needs both a handle in the state and an entry in the scheduler, so a stale handle does not
    // count as pending.
    bool pending() const {
        const engine::SchedulerHandle h = app::script2JState().Script2Jhandler;
        return h != 0 && director()->getScheduler()->isScheduled(h);
    }
    engine::Director* director() const { return engine::Director::getInstance(); }
};

TEST_F(RealNameTest, EachReportGivesOneReminderAfterItsStepsDelay) {
    const int expectedDelays[] = {3600, 1800, 1800, 1800, 1800, 900, 900};
    const size_t timersBefore = director()->getScheduler()->timerCount();
    size_t shown = 0;
    for (int delay : expectedDelays) {
        // Alternates "0" and "1" to show that both schedule alike.
        fromHost("Shiming", shown % 2 ? "1" : "0");
        ASSERT_TRUE(pending()) << "report " << shown + 1;
        director()->advance(delay - 1.0);
        EXPECT_EQ(reminders(), shown) << "reminder " << shown + 1 << " came early";
        director()->advance(1.0);
        ASSERT_EQ(reminders(), ++shown) << "reminder " << shown << " after " << delay << " s";
        // It ran once and left nothing behind.
        EXPECT_FALSE(pending());
        EXPECT_EQ(app::script2JState().Script2Jhandler, 0u);
        EXPECT_EQ(director()->getScheduler()->timerCount(), timersBefore);
        // Waits the same delay again without a new report: a repeating entry would fire here.
        director()->advance(delay);
        EXPECT_EQ(reminders(), shown) << "a reminder ran twice";
    }
    EXPECT_EQ(app::script2JState().reminderIndex, app::kRealNameDelays.size());
    EXPECT_EQ(host->calls().back().className, app::kReceiverClass);
    EXPECT_EQ(host->calls().back().signature, "()V");
}

TEST_F(RealNameTest, OtherReportsLeaveThePendingReminderAlone) {
    fromHost("Shiming", "2");
    EXPECT_FALSE(pending());
    EXPECT_EQ(app::script2JState().isChildren, "2");

    fromHost("Shiming", "0");
    const engine::SchedulerHandle first = app::script2JState().Script2Jhandler;
    // 1000 s here and 2599 s below make 3599, one second short of the first delay.
    director()->advance(1000.0);
    for (const char* report : {"2", "1", "0", "", "adult", "00"}) {
        fromHost("Shiming", report);
        // The same handle means that the running wait was neither replaced nor restarted, not even
        // by "1" or "0".
        EXPECT_EQ(app::script2JState().Script2Jhandler, first) << '"' << report << '"';
        // The text is stored all the same, whether or not it schedules anything.
        EXPECT_EQ(app::script2JState().isChildren, report);
    }
    // Still counted from the first report: 3600 s after it, once.
    director()->advance(2599.0);
    EXPECT_EQ(reminders(), 0u);
    director()->advance(1.0);
    EXPECT_EQ(reminders(), 1u);
    director()->advance(7200.0);
    EXPECT_EQ(reminders(), 1u);
    EXPECT_FALSE(pending());

    // Unknown texts schedule nothing.
    for (const char* report : {"", "3", "yes"}) {
        fromHost("Shiming", report);
        EXPECT_FALSE(pending()) << '"' << report << '"';
    }
}

TEST_F(RealNameTest, NotChildrenStepsOnLikeAReminderAndTheStepsSurviveALogout) {
    fromHost("Shiming", "0");
    // Drops the pending entry, tells the host and moves the index to 2, as if the first reminder
    // had run.
    app::notChildren();
    EXPECT_FALSE(pending());
    EXPECT_EQ(host->count("notChildren"), 1u);
    EXPECT_EQ(app::script2JState().reminderIndex, 2u);
    director()->advance(3600.0);
    EXPECT_EQ(reminders(), 0u) << "the dropped reminder still ran";

    fromHost("J2Script_Logout", "");
    // The wait is now 1800 s, the second step, and not 3600: the logout did not set the steps
    // back.
    fromHost("Shiming", "1");
    director()->advance(1799.0);
    EXPECT_EQ(reminders(), 0u);
    director()->advance(1.0);
    EXPECT_EQ(reminders(), 1u);
}

} // namespace
} // namespace bridgetest
