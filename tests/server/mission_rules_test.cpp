// The development server's mission and sign-in rules over a role: the login batches, the counted
// progress and its daily share, the claim's codes and follow-ups, the dailies coming back the
// next server day, the sign-in and make-up predicates, and the new fields in the state file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/public/catalogues.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "server/MissionRules.h"
#include "server/SocialState.h"

namespace {

using devserver::Role;
using devserver::SeededMission;

// These tests need no server: the rules are plain functions over a Role in memory, and the day is
// passed in as a number, so a new day is simply kToday + 1.
class MissionRules : public ::testing::Test {
protected:
    void SetUp() override { app::loadCatalogues(); }
    const devserver::MissionTables& t = devserver::shippedMissionTables();
    static bool holds(const Role& r, int64_t id) {
        for (const SeededMission& m : r.social.missions)
            if (m.id == id)
                return true;
        return false;
    }
    static constexpr int64_t kToday = 20833;
};

} // namespace

TEST_F(MissionRules, EachBatchReachesARoleOnceWithoutAMissionTwice) {
    ASSERT_FALSE(t.batches.empty());
    Role fresh;
    devserver::handOutMissions(fresh, t);
    EXPECT_EQ(fresh.social.missions.size(), t.batches[0].size());
    // The role counts as having had every batch, yet holds no more missions than the first batch
    // has, so a later batch adds nothing here that is not already held.
    EXPECT_EQ(fresh.social.newMissionNumber, int64_t(t.batches.size()));
    devserver::handOutMissions(fresh, t);
    EXPECT_EQ(fresh.social.missions.size(), t.batches[0].size()) << "a batch had is not given again";

    // A role seeded before the batches holds 1, 2 and 3 with their progress: it gets the rest.
    Role older;
    // newMissionNumber is left at its default, so the batches are still due. The three held ids
    // are skipped when the first batch is handed out; adding them again would make the list three
    // longer.
    older.social.missions = {{1, 0}, {2, 1}, {3, 0}};
    devserver::handOutMissions(older, t);
    EXPECT_EQ(older.social.missions.size(), t.batches[0].size());
    EXPECT_EQ(older.social.missions[1].schedule, 1) << "held missions keep their record";
}

TEST_F(MissionRules, ProgressIsCountedAndADailyCountsItsDayOnly) {
    Role r;
    r.social.missions = {{1, 0}, {102, 0}, {14, 0}, {201, 4}};
    // The 30 wins are set before the day is rolled, so the roll takes them as the day's starting
    // point: 30 - 30 gives progress 0, and five more wins give 35 - 30 = 5, enough for mission
    // 102. The next roll starts from 35 and gives 0 again.
    r.idle.wins = 30;
    devserver::rollMissionDay(r, kToday, t);
    EXPECT_FALSE(devserver::missionComplete(r, r.social.missions[0], t, kToday)) << "no awakening yet";
    // This progress comes from the role's own counter; the schedule stored with mission 1 is still
    // 0.
    r.social.awakenings = 1;
    EXPECT_TRUE(devserver::missionComplete(r, r.social.missions[0], t, kToday));

    EXPECT_EQ(devserver::missionProgress(r, r.social.missions[1], t, kToday), 0) << "yesterday's wins left out";
    r.idle.wins += 5;
    EXPECT_TRUE(devserver::missionComplete(r, r.social.missions[1], t, kToday));
    devserver::rollMissionDay(r, kToday + 1, t);
    EXPECT_EQ(devserver::missionProgress(r, r.social.missions[1], t, kToday + 1), 0) << "a new day starts at 0";

    // A role without an arena rank must not pass as a well ranked one; 2500 is good enough for
    // mission 14.
    EXPECT_FALSE(devserver::missionComplete(r, r.social.missions[2], t, kToday)) << "no rank is no rank";
    r.arenaRank = 2500;
    EXPECT_TRUE(devserver::missionComplete(r, r.social.missions[2], t, kToday));
    // An achievement of the own count keeps its seeded progress against its second value (7).
    EXPECT_EQ(devserver::missionProgress(r, r.social.missions[3], t, kToday), 4);
    EXPECT_FALSE(devserver::missionComplete(r, r.social.missions[3], t, kToday));
}

TEST_F(MissionRules, AClaimIsCheckedThenTakesTheMissionOutAndItsFollowUpsIn) {
    Role r;
    r.social.missions = {{4, 0}, {101, 0}};
    // One arena win completes mission 4 and is also the progress that its follow-up, mission 5,
    // starts with, hence the pair {5, 1} below.
    r.social.arenaWins = 1;
    EXPECT_EQ(devserver::claimMission(r, 9, t, kToday).result, app::eMISSION_ErrorID) << "not held";
    EXPECT_EQ(devserver::claimMission(r, 101, t, kToday).result, app::eMISSION_False) << "not signed in today";

    const devserver::ClaimOutcome won = devserver::claimMission(r, 4, t, kToday);
    ASSERT_EQ(won.result, app::eMISSION_Success);
    EXPECT_EQ(won.reward, (app::msgwire::GainWire{app::eDT_YuanBao, 0, 0, 10}));
    EXPECT_EQ(won.nextAdds, (std::vector<app::msgwire::MissionPair>{{5, 1}})) << "the follow-up with its progress";
    EXPECT_FALSE(holds(r, 4));
    EXPECT_TRUE(holds(r, 5));

    r.social.lastSignDay = kToday;
    ASSERT_EQ(devserver::claimMission(r, 101, t, kToday).result, app::eMISSION_Success);
    // The claimed daily has left the list, but the role remembers it in dailiesClaimed, so a
    // second claim gets its own code and not the eMISSION_ErrorID of a mission that is not held.
    EXPECT_EQ(devserver::claimMission(r, 101, t, kToday).result, app::eMISSION_DayMissionEnd);
    devserver::rollMissionDay(r, kToday + 1, t);
    EXPECT_TRUE(holds(r, 101)) << "the daily is back the next day";
    // lastSignDay is still kToday, which is yesterday for this call, so the returned daily is not
    // complete.
    EXPECT_EQ(devserver::claimMission(r, 101, t, kToday + 1).result, app::eMISSION_False) << "and counts anew";
}

TEST_F(MissionRules, SignInAndMakeUpPredicates) {
    struct Case {
        const char* what;
        int64_t start, signIns, lastDay, makeUps;
        bool signIn, makeUp;
    };
    const int64_t d = kToday;
    // The start day counts as day 1, so a start at d - 2 makes today the third day. With one
    // sign-in, today's is still open and one earlier day was missed, so both predicates hold. With
    // two sign-ins, the last of them today, 3 - 2 leaves one day to make up and no sign-in. A
    // start of -1 means the list has not begun: signing in is possible, but no day has been
    // missed.
    const Case cases[] = {
        {"first day, nothing yet", -1, 0, -1, 3, true, false},
        {"first day, signed", d, 1, d, 3, false, false},
        {"third day, one signed the first day", d - 2, 1, d - 2, 3, true, true},
        {"third day, signed today, one missed", d - 2, 2, d, 3, false, true},
        {"third day, no make-ups left", d - 2, 1, d - 2, 0, true, false},
        {"every day of the list collected", d - 40, 28, d - 1, 3, false, false},
    };
    for (const Case& c : cases) {
        devserver::SocialHoldings h;
        h.signInStartDay = c.start;
        h.signIns = c.signIns;
        h.lastSignDay = c.lastDay;
        h.makeUps = c.makeUps;
        EXPECT_EQ(devserver::canSignIn(h, d, 28), c.signIn) << c.what;
        EXPECT_EQ(devserver::canMakeUp(h, d, 28), c.makeUp) << c.what;
    }
    devserver::SocialHoldings late;
    // 41 days have begun by the calendar, more than the list has.
    late.signInStartDay = d - 40;
    EXPECT_EQ(devserver::signInDaysBegun(late, d, 28), 28) << "at most the list's days";
}

TEST_F(MissionRules, TheNewCountersLiveInTheStateFileAndAnOlderFileLoads) {
    devserver::SocialHoldings h;
    h.seeded = true;
    h.signInStartDay = 20800;
    h.newMissionNumber = 1;
    h.awakenings = 3;
    h.arenaWins = 4;
    h.missionDay = 20833;
    h.dayIdleWins = 12;
    h.dayArenaWins = 2;
    h.dayAwakenings = 1;
    h.dailiesClaimed = {101, 103};
    // A field that either direction leaves out would come back as its default and break the
    // equality, so a new counter belongs in both functions and in this test.
    EXPECT_EQ(devserver::socialFrom(devserver::socialJson(h)), h);
    const devserver::SocialHoldings older = devserver::socialFrom(nlohmann::json{{"seeded", true}, {"signIns", 2}});
    EXPECT_EQ(older.signIns, 2);
    // -1 marks a day that has not been set, since 0 would read as a real day number.
    EXPECT_EQ(older.signInStartDay, -1);
    EXPECT_EQ(older.missionDay, -1);
    EXPECT_EQ(older.newMissionNumber, 0) << "an older role gets the batches at its next login";
}
