// The stage replies through their registered handlers: idle and boss records with their result
// data, the first idle record held for the loading scene, progress and rewards, the idle figures,
// the offline, quick-combat and sweep results, and short replies that change nothing.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "RecordFixtures.h"
#include "engine/base/Log.h"

using namespace battletest;
using app::model_battle;
using app::model_onhook;

namespace {

// Stands in for the level table with keys 1 to 10. Income grows with the key, so level 3 gives 30
// experience and 3000 silver, and a figure worked out from the wrong level shows. Level 11 has no
// row, which the progress test relies on.
std::optional<app::OnhookLevelRow> levelRows(int64_t key) {
    if (key < 1 || key > 10)
        return std::nullopt;
    return app::OnhookLevelRow{key, "Lv" + std::to_string(key) + " 汉末黄巾乱", 10 * key, 1000 * key};
}

// The first integer of a record is its result, so replacing it turns the same duel into a lost one
// with 0. kDuel itself is copied and stays unchanged.
std::vector<int64_t> withResult(int64_t result) {
    std::vector<int64_t> v = kDuel;
    v[0] = result;
    return v;
}

} // namespace

// Feeds replies through deliver and notes the events that come out, so a test can check both the
// model's state and what was announced. An event that is not registered in SetUp never reaches
// fired, so an empty fired speaks only for the registered ones.
class StageMessages : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // Installed before ResetData, so that any level the reset looks up comes from these rows.
        model_onhook::setLevelLookup(levelRows);
        app::Data_Battle_Onhook().ResetData();
        const std::string onhook[] = {
            "addlevel", "data_cut", "infoupdata", "create_rush_result", "msg_quickcombat_result", "getaward_result"};
        for (const std::string& e : onhook)
            record("onhook", e);
        record("net", std::to_string(app::MSG_MS2C_WAR_HOOK_RESULT));
        record("netMsg", std::to_string(app::MSG_MS2C_WAR_HOOK_DATA));
        record("netMsg", std::to_string(app::MSG_MS2C_WAR_BOSS_RESULT));
    }
    void TearDown() override {
        // The lookup is set on the class, not on an object, so it would outlast this fixture and
        // reach later tests if it were not cleared.
        model_onhook::setLevelLookup({});
        BattleTest::TearDown();
    }
    void record(const std::string& module, const std::string& event) {
        // The name is captured by value because the handler runs long after this call has
        // returned. Both vectors grow together, so one index gives an event and its name.
        listen(module, event, [this, name = module + " " + event](engine::EventCustom& e) {
            fired.push_back(name);
            events.push_back(e);
        });
    }
    void clearFired() {
        fired.clear();
        events.clear();
    }
    // Returns the newest event of that name. The reference points into events, so use it before
    // another delivery can add to the vector or clearFired empties it.
    const engine::EventCustom& last(const std::string& name) const {
        // The test compares before it decrements, so the unsigned index starts at size() - 1 and
        // an empty list ends the loop without wrapping.
        for (size_t i = fired.size(); i-- > 0;)
            if (fired[i] == name)
                return events[i];
        // ADD_FAILURE marks the test failed but does not leave the function, so a reference that
        // stays valid is still needed. Being static, this one outlives the call.
        static const engine::EventCustom none;
        ADD_FAILURE() << "no " << name;
        return none;
    }
    // Parallel to events: entry i of one belongs to entry i of the other, so the two must be
    // filled and cleared together.
    std::vector<std::string> fired;
    std::vector<engine::EventCustom> events;
};

TEST_F(StageMessages, FirstIdleRecordIsHeldForTheLoadingSceneLaterOnesAreAnnounced) {
    app::Data_Battle_Onhook().setOnhookLevel(3);
    // Drops whatever setting the level announced, so fired holds only what the deliveries below
    // cause.
    clearFired();
    const std::string idle = "netMsg " + std::to_string(app::MSG_MS2C_WAR_HOOK_DATA);

    deliver(app::MSG_MS2C_WAR_HOOK_DATA, kDuel);
    // The first record is both queued in slot 1 and held here, but no event goes out for it;
    // whoever loads the scene has to fetch it from LoadInviData.
    const app::BattleRecordPtr first = msgs().LoadInviData;
    ASSERT_TRUE(first);
    EXPECT_EQ(msgs().dataList.at(1), first);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(switched.empty());
    EXPECT_EQ(first->fightType, model_battle::CONST_BATTLE_TYPE_ONHOOK);
    // The description is the name of the idle level's row, so it follows the level 3 set above and
    // not anything in the reply.
    EXPECT_EQ(first->describe, "Lv3 汉末黄巾乱");
    const app::BattleResultData& rd = first->ResultData;
    EXPECT_EQ((std::array{rd.result, rd.score, rd.AttackSumHurt, rd.sumBout, rd.boutCount}),
              (std::array<int64_t, 5>{1, 0, 300, 30, 1}));
    EXPECT_EQ(rd.nextprompt, "下场开始倒计时");
    EXPECT_EQ(rd.countdown, 5);
    EXPECT_TRUE(rd.dropout.empty());
    EXPECT_FALSE(rd.des);

    msgs().updateExecuteData(); // the idle battle starts playing it
    // Sent with result 0 so that the second record can be told from the first by its contents as
    // well as by its pointer.
    deliver(app::MSG_MS2C_WAR_HOOK_DATA, withResult(0));
    ASSERT_EQ(fired, std::vector<std::string>{idle});
    const app::BattleRecordPtr second = last(idle).get<app::BattleRecordEvent>()->record;
    EXPECT_EQ(msgs().dataList.at(2), second);
    // A later record does not replace the held one; it takes the announced path instead.
    EXPECT_EQ(msgs().LoadInviData, first);
    ASSERT_EQ(switched, std::vector<app::BattleRecordPtr>{second});
    EXPECT_EQ(second->ResultData.result, 0);

    // One record is playing and one is waiting by now, so this third one finds no room.
    deliver(app::MSG_MS2C_WAR_HOOK_DATA, kDuel);
    EXPECT_EQ(fired.size(), 1u) << "a record the full queue refuses is not announced";
    EXPECT_EQ(switched.size(), 1u);
    EXPECT_EQ(failed, 0) << "the waiting record's switch carries the battle flow on";
}

TEST_F(StageMessages, BossResultReadsItsLevelKeyAndOnlyAWonFightsDrops) {
    const std::string boss = "netMsg " + std::to_string(app::MSG_MS2C_WAR_BOSS_RESULT);
    // The tail after the record reads as level key 7, a count of 2, then two drops of four
    // integers each: 6, 0, 0, 1000 and 8, 0, 0, 100.
    deliver(app::MSG_MS2C_WAR_BOSS_RESULT, join({kDuel, {7, 2, 6, 0, 0, 1000, 8, 0, 0, 100}}));
    ASSERT_EQ(switched.size(), 1u);
    const app::BattleResultData& won = switched[0]->ResultData;
    EXPECT_EQ(last(boss).get<app::BattleRecordEvent>()->record, switched[0]);
    EXPECT_EQ(switched[0]->fightType, model_battle::CONST_BATTLE_TYPE_BOSS);
    EXPECT_EQ(won.des, "BOSS挑战结果");
    EXPECT_EQ(won.nextprompt, "BOSS挑战结束");
    EXPECT_FALSE(won.countdown);
    EXPECT_EQ(won.LevelKey, 7);
    EXPECT_EQ(won.dropout, (std::vector<app::DropData>{{6, 0, 0, 1000}, {8, 0, 0, 100}}));

    // Starts the won record so that the queue has room for the next one; without it the lost fight
    // would be refused and never announced.
    msgs().updateExecuteData();
    // Lost: the level key and nothing more is read, whatever follows.
    deliver(app::MSG_MS2C_WAR_BOSS_RESULT, join({withResult(0), {7, 2, 6, 0, 0, 1000}}));
    ASSERT_EQ(switched.size(), 2u);
    EXPECT_EQ(switched[1]->ResultData.LevelKey, 7);
    EXPECT_TRUE(switched[1]->ResultData.dropout.empty());

    // A record followed by a bad tail changes nothing: the reply is refused whole.
    msgs().updateExecuteData();
    // Taken after an advance that left room, so an unchanged count below means the replies
    // themselves were refused and not that the queue was full.
    const int64_t queued = msgs().count;
    engine::LogCapture log(engine::LogLevel::Error);
    // The first reply claims kHuge drops and the second ends before its level key. Both carry a
    // complete record, so the tail has to be checked before that record is queued.
    deliver(app::MSG_MS2C_WAR_BOSS_RESULT, join({kDuel, {7, kHuge, 6, 0, 0, 1000}}));
    deliver(app::MSG_MS2C_WAR_BOSS_RESULT, kDuel);
    EXPECT_EQ(msgs().count, queued);
    EXPECT_EQ(switched.size(), 2u);
    // A refused boss reply still raises failed once each time, unlike the malformed replies in
    // ShortRepliesChangeNothing, which leave it at 0.
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(log.count("bad boss drops"), 1u);
    EXPECT_EQ(log.count("no boss level key"), 1u);
}

TEST_F(StageMessages, ProgressOpensLevelsAndRewardsAreClaimed) {
    model_onhook& onhook = app::Data_Battle_Onhook();
    // Last passed level 0, then two keys, 3 and 4. The open level is the one after the last
    // passed, so 0 opens level 1.
    deliver(app::MSG_MS2C_WAR_DATA_UPDATE, {0, 2, 3, 4});
    EXPECT_EQ(onhook.awardLevel, (std::map<int64_t, bool>{{3, true}, {4, true}}));
    EXPECT_EQ(onhook.getOpenLevel(), 1);
    EXPECT_TRUE(fired.empty()) << "the first progress opens its level quietly";

    deliver(app::MSG_MS2C_WAR_REWARD, {3});
    // A claimed reward stays in the map as false instead of being erased, so a key being present
    // does not mean that its reward still waits.
    EXPECT_EQ(onhook.awardLevel, (std::map<int64_t, bool>{{3, false}, {4, true}}));
    EXPECT_EQ(app::usedata(last("onhook getaward_result")), app::Value::list({3}));

    // A count of 0 clears the map, claimed entries included, since each progress reply carries the
    // whole list.
    deliver(app::MSG_MS2C_WAR_DATA_UPDATE, {1, 0});
    EXPECT_TRUE(onhook.awardLevel.empty()) << "rebuilt from scratch";
    EXPECT_EQ(onhook.getOpenLevel(), 2);
    EXPECT_EQ(app::usedata(last("onhook addlevel")), app::Value::list({2}));
    clearFired();
    // Neither reply opens anything: the first repeats the level already passed, and the second
    // would open level 11, for which levelRows has no row.
    deliver(app::MSG_MS2C_WAR_DATA_UPDATE, {1, 0});
    deliver(app::MSG_MS2C_WAR_DATA_UPDATE, {10, 0});
    EXPECT_EQ(onhook.getOpenLevel(), 2);
    EXPECT_TRUE(fired.empty());
}

TEST_F(StageMessages, IdleInformationGivesTheHourlyFigures) {
    model_onhook& onhook = app::Data_Battle_Onhook();
    // Level 1, team 2, next fight at 999, then 3 fights in 100 seconds with 1 won.
    deliver(app::MSG_MS2C_WAR_UPDATE_HOOK_INFO, {1, 2, 999, 3, 100, 1});
    // 100 / 3 rounds up to 34 seconds a fight, and 3600 / 34 rounds up to 106 fights an hour. 1 of
    // 3 won is cut down to 33 %. Experience is 10 * 106 * 33 / 100 = 349.8, rounded up to 350;
    // silver is 1000 * 106 * 33 / 100 = 34980. The hourly count builds on the already rounded
    // seconds: from the raw totals it would be 108.
    EXPECT_EQ((std::array{onhook.combatetime, onhook.combatefficiency, onhook.winfficiency, onhook.exp, onhook.gold}),
              (std::array<int64_t, 5>{34, 106, 33, 350, 34980}));
    EXPECT_EQ(onhook.onhookteam, 2);
    EXPECT_EQ(fired, std::vector<std::string>{"onhook infoupdata"}) << "level 1 was the idle level already";

    clearFired();
    deliver(app::MSG_MS2C_WAR_UPDATE_HOOK_INFO, {1, 1, 0, 10, 300, 7});
    // Here everything divides evenly: 300 / 10 = 30 seconds, 120 fights an hour, 70 % won, so 10 *
    // 120 * 70 / 100 = 840 experience and 84000 silver.
    EXPECT_EQ((std::array{onhook.combatetime, onhook.combatefficiency, onhook.winfficiency, onhook.exp, onhook.gold}),
              (std::array<int64_t, 5>{30, 120, 70, 840, 84000}));

    clearFired();
    // Zero fights or zero seconds would end in a division by zero, so the figures stay at their
    // last values and infoupdata is not sent. The level still changes to 2, and only the first of
    // the two replies announces it, as the second finds it already set.
    deliver(app::MSG_MS2C_WAR_UPDATE_HOOK_INFO, {2, 1, 0, 0, 0, 0});
    deliver(app::MSG_MS2C_WAR_UPDATE_HOOK_INFO, {2, 1, 0, 10, 0, 7});
    EXPECT_EQ(fired, std::vector<std::string>{"onhook data_cut"}) << "no fights, or no time: figures kept";
    EXPECT_EQ(app::usedata(last("onhook data_cut")), app::Value::list({2}));
    EXPECT_EQ(onhook.LevelData->name, "Lv2 汉末黄巾乱");
    EXPECT_EQ(onhook.exp, 840);
}

TEST_F(StageMessages, OfflineQuickSweepAndRewardResults) {
    // Four leading integers, the last a count of 2, then two drops of five integers each. The
    // wins, 9, are not among the values checked below.
    deliver(app::MSG_MS2C_WAR_OFFLINE_RESULT, {3600, 12, 9, 2, 8, 0, 0, 500, 500, 3, 1001, 1, 2, 1});
    ASSERT_TRUE(app::Data_Battle().offLineData);
    const app::IdleResultRecord& off = *app::Data_Battle().offLineData;
    EXPECT_EQ((std::array{off.offlinetime, off.runtime, off.dropcount}), (std::array<int64_t, 3>{3600, 12, 2}));
    EXPECT_EQ(off.dropGoods, (std::vector<app::IdleDropData>{{8, 0, 0, 500, 500}, {3, 1001, 1, 2, 1}}));
    EXPECT_TRUE(fired.empty());
    // The new result replaces the old one even when all its figures are 0, so a reader must look
    // at runtime and not merely at whether offLineData is set.
    deliver(app::MSG_MS2C_WAR_OFFLINE_RESULT, {0, 0, 0, 0});
    ASSERT_TRUE(app::Data_Battle().offLineData) << "stored even without battles";
    EXPECT_EQ(app::Data_Battle().offLineData->runtime, 0);

    deliver(app::MSG_MS2C_WAR_QUICK_RESULT, {7200, 40, 30, 1, 6, 0, 0, 9000, 9000});
    const auto* quick = last("onhook msg_quickcombat_result").get<app::IdleResultRecord>();
    ASSERT_TRUE(quick);
    // sumexp and sumgold stay 0 although a drop of 9000 came along: they are not added up from the
    // drops.
    EXPECT_EQ((std::array{quick->offlinetime, quick->runtime, quick->sumexp, quick->sumgold, quick->dropcount}),
              (std::array<int64_t, 5>{7200, 40, 0, 0, 1}));

    deliver(app::MSG_MS2C_WAR_RUSH_RESULT, {7, 1, 6, 0, 0, 1500});
    const auto* sweep = last("onhook create_rush_result").get<app::BattleResultData>();
    ASSERT_TRUE(sweep);
    EXPECT_EQ(sweep->des, "BOSS扫荡结果");
    // A sweep reply carries only the level key and the drops, so these figures are filled in by
    // the client and not read from the message.
    EXPECT_EQ((std::array{sweep->result, sweep->score, sweep->AttackSumHurt, sweep->sumBout, sweep->boutCount}),
              (std::array<int64_t, 5>{1, 0, 0, 30, 2}));
    EXPECT_EQ(sweep->LevelKey, 7);
    EXPECT_EQ(sweep->dropout, (std::vector<app::DropData>{{6, 0, 0, 1500}}));

    deliver(app::MSG_MS2C_WAR_HOOK_RESULT, {120, 3400, 1, 6, 0, 0, 3400, 3400});
    // The event passes on experience and silver alone; the drop in the reply is left out of it.
    EXPECT_EQ(app::usedata(last("net " + std::to_string(app::MSG_MS2C_WAR_HOOK_RESULT))),
              app::Value::record({{"exp", 120}, {"gold", 3400}}));
}

// Each reply written field by field from its table of fields, every field a value of its own, so
// that a field read in another place shows in the decoded values.
TEST_F(StageMessages, EachReplyReadsTheFieldsOfItsTableInOrder) {
    model_onhook& onhook = app::Data_Battle_Onhook();
    // Stage progress: key of the last passed level; n; n level keys whose pass reward waits.
    deliver(app::MSG_MS2C_WAR_DATA_UPDATE, {4, 2, 7, 9});
    // The last passed level is 4, so 5 opens. Had the count of 2 been read in its place, 3 would
    // open.
    EXPECT_EQ(onhook.getOpenLevel(), 5);
    EXPECT_EQ(onhook.awardLevel, (std::map<int64_t, bool>{{7, true}, {9, true}}));

    // Idle information: idle level key; idle team id; time of the next idle fight; idle fights
    // counted; their total seconds; fights won.
    deliver(app::MSG_MS2C_WAR_UPDATE_HOOK_INFO, {3, 4, 999999, 6, 300, 2});
    EXPECT_EQ(onhook.LevelData->Key, 3);
    EXPECT_EQ(onhook.onhookteam, 4);
    // 50 s a fight, 72 fights an hour, a third of them won (33 %), on level 3's 30 experience and
    // 3000 silver: 30 × 72 × 33 / 100 rounded up.
    EXPECT_EQ((std::array{onhook.combatetime, onhook.combatefficiency, onhook.winfficiency, onhook.exp, onhook.gold}),
              (std::array<int64_t, 5>{50, 72, 33, 713, 71280}));

    // One idle reward: experience; silver; a drop count; per drop kind, id, level, count, added.
    deliver(app::MSG_MS2C_WAR_HOOK_RESULT, {120, 3400, 1, 6, 11, 12, 13, 14});
    EXPECT_EQ(app::usedata(last("net " + std::to_string(app::MSG_MS2C_WAR_HOOK_RESULT))),
              app::Value::record({{"exp", 120}, {"gold", 3400}}));

    // Offline and quick-combat results: seconds covered; fights; wins; a drop count; per drop
    // kind, template id, level, count, count added to the bag.
    const std::vector<int64_t> idle = {3600, 12, 9, 2, 8, 21, 22, 23, 24, 3, 1001, 31, 32, 33};
    // Both replies share one layout, so the same integers and the same expected drops serve for
    // each. No two fields within a drop are equal, so swapped fields cannot go unnoticed.
    const std::vector<app::IdleDropData> idleDrops = {{8, 21, 22, 23, 24}, {3, 1001, 31, 32, 33}};
    deliver(app::MSG_MS2C_WAR_OFFLINE_RESULT, idle);
    ASSERT_TRUE(app::Data_Battle().offLineData);
    const app::IdleResultRecord& off = *app::Data_Battle().offLineData;
    EXPECT_EQ((std::array{off.offlinetime, off.runtime, off.dropcount}), (std::array<int64_t, 3>{3600, 12, 2}));
    EXPECT_EQ(off.dropGoods, idleDrops);
    deliver(app::MSG_MS2C_WAR_QUICK_RESULT, idle);
    const auto* quick = last("onhook msg_quickcombat_result").get<app::IdleResultRecord>();
    ASSERT_TRUE(quick);
    EXPECT_EQ((std::array{quick->offlinetime, quick->runtime, quick->dropcount}),
              (std::array<int64_t, 3>{3600, 12, 2}));
    EXPECT_EQ(quick->dropGoods, idleDrops);

    // Boss sweep: the level key; a count n; n drops of type, id, level, count.
    deliver(app::MSG_MS2C_WAR_RUSH_RESULT, {7, 2, 6, 41, 42, 43, 3, 1001, 51, 52});
    const auto* sweep = last("onhook create_rush_result").get<app::BattleResultData>();
    ASSERT_TRUE(sweep);
    EXPECT_EQ(sweep->LevelKey, 7);
    EXPECT_EQ(sweep->dropout, (std::vector<app::DropData>{{6, 41, 42, 43}, {3, 1001, 51, 52}}));

    // Boss fight: the record; then the level key; for a won fight a drop count and the drops
    // {droptype, dropid, dropgrade, count}.
    deliver(app::MSG_MS2C_WAR_BOSS_RESULT, join({kDuel, {8, 1, 3, 1001, 61, 62}}));
    ASSERT_EQ(switched.size(), 1u);
    EXPECT_EQ(switched[0]->ResultData.LevelKey, 8);
    EXPECT_EQ(switched[0]->ResultData.dropout, (std::vector<app::DropData>{{3, 1001, 61, 62}}));
}

TEST_F(StageMessages, ShortRepliesChangeNothing) {
    // Gives the model a known state, level 1 open and one reward waiting at 5, so that even a
    // partly applied reply below would be visible.
    deliver(app::MSG_MS2C_WAR_DATA_UPDATE, {0, 1, 5});
    app::Data_Battle().offLineData = app::IdleResultRecord{1, 1, 0, 0, 0, {}};
    clearFired();
    // Most cases stop short of what their count or field list promises. In the first, 3 keys are
    // announced and 2 follow. The wrapping count is (2^62 + 1) * 4 = 2^64 + 4, which becomes 4,
    // exactly the integers left, so a check that multiplies would let it pass. The count of -1 has
    // to be refused as well.
    const std::pair<engine::MsgId, std::vector<int64_t>> cases[] = {
        {app::MSG_MS2C_WAR_DATA_UPDATE, {4, 3, 1, 2}},
        {app::MSG_MS2C_WAR_DATA_UPDATE, {4, kHuge}},
        {app::MSG_MS2C_WAR_UPDATE_HOOK_INFO, {2, 1, 0, 10, 300}},
        {app::MSG_MS2C_WAR_HOOK_RESULT, {1, 2, 2, 6, 0, 0, 1, 1}},
        {app::MSG_MS2C_WAR_OFFLINE_RESULT, {1, 2, 3, 1, 6, 0, 0, 1}},
        {app::MSG_MS2C_WAR_RUSH_RESULT, {7, 2, 6, 0, 0, 1}},
        {app::MSG_MS2C_WAR_QUICK_RESULT, {1, 2, 3, kHuge}},
        {app::MSG_MS2C_WAR_REWARD, {}},
        // A count so large that four fields times it wraps to 4 in 64 bits.
        {app::MSG_MS2C_WAR_RUSH_RESULT, {7, (int64_t(1) << 62) + 1, 6, 0, 0, 1}},
        {app::MSG_MS2C_WAR_DATA_UPDATE, {4, -1}},
        {app::MSG_MS2C_WAR_ERROR, {}},
    };
    engine::LogCapture log(engine::LogLevel::Error);
    for (const auto& [id, ints] : cases)
        deliver(id, ints);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(failed, 0);
    // The first case would have put keys 1 and 2 here if the map were filled before the count was
    // checked.
    EXPECT_EQ(app::Data_Battle_Onhook().awardLevel, (std::map<int64_t, bool>{{5, true}}));
    EXPECT_EQ(app::Data_Battle_Onhook().getOpenLevel(), 1);
    // The short idle information names level 2, so level 1 here shows that its first field was not
    // applied ahead of the missing one.
    EXPECT_EQ(app::Data_Battle_Onhook().LevelData->Key, 1);
    EXPECT_EQ(app::Data_Battle().offLineData->offlinetime, 1);
    // One message for each case in total, so none of the replies is ignored silently.
    EXPECT_EQ(log.count("dropped"), std::size(cases));
}
