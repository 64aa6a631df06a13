// The play queue (one record playing, at most one waiting), the look-ups into the current record,
// the announcement that starts the switch, and the battle model's current type and reset.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "RecordFixtures.h"
#include "engine/base/Log.h"

using namespace battletest;
using app::model_battle;
using app::model_msg;

namespace {
// The tag only fills fightType. The tests below compare the shared pointers themselves, so they
// prove that the very same object comes back, not merely an equal one.
app::BattleRecordPtr record(int64_t tag) {
    auto r = std::make_shared<app::battleData>();
    r->fightType = tag;
    return r;
}
} // namespace

class RecordQueue : public BattleTest {};

TEST_F(RecordQueue, OnePlaysOneWaitsAndAdvancingMakesRoom) {
    auto a = record(1), b = record(2), c = record(3), d = record(4);
    // Slot by slot: a takes slot 1 and b is refused. The first advance makes a current, which lets
    // c into slot 2 while d is refused. The second advance makes c current and empties slot 1.
    EXPECT_TRUE(msgs().addExecuteFightData(a));
    {
        engine::LogCapture log;
        EXPECT_FALSE(msgs().addExecuteFightData(b)) << "a fresh queue holds one record before the first advance";
        EXPECT_EQ(log.count("数据执行队列满了"), 1u);
    }
    // The refused record leaves count alone, which is why c later lands in slot 2 and not in slot
    // 3.
    EXPECT_EQ(msgs().count, 1);
    msgs().updateExecuteData();
    EXPECT_EQ(msgs().getCurrentFightData(), a);
    EXPECT_TRUE(msgs().addExecuteFightData(c));
    EXPECT_FALSE(msgs().addExecuteFightData(d));
    EXPECT_EQ(msgs().dataList.at(2), c);
    msgs().updateExecuteData();
    EXPECT_EQ(msgs().getCurrentFightData(), c);
    EXPECT_EQ(msgs().dataList.count(1), 0u) << "the slot advanced past is emptied";

    engine::LogCapture log(engine::LogLevel::Error);
    // Advancing with nothing waiting does not keep the old record: the current one becomes null,
    // and a look-up made then returns null too.
    msgs().updateExecuteData();
    EXPECT_EQ(msgs().getCurrentFightData(), nullptr) << "nothing waited";
    EXPECT_EQ(log.count("战斗资料出错 3"), 1u);
    EXPECT_EQ(msgs().getCombatInningData(1), nullptr);
}

TEST_F(RecordQueue, ResetStartsTheSlotsAgainAndForgetsTheFirstIdleRecord) {
    deliver(app::MSG_MS2C_WAR_HOOK_DATA, kDuel);
    ASSERT_TRUE(msgs().LoadInviData);
    msgs().updateExecuteData();
    // The type and the offline result get values unlike those expected after the reset, so the
    // checks below cannot pass on untouched state.
    app::Data_Battle().setBattlefieldType(model_battle::CONST_BATTLE_TYPE_ONHOOK);
    app::Data_Battle().offLineData = app::IdleResultRecord{3600, 12, 0, 0, 0, {}};
    EXPECT_FALSE(app::Data_Battle().checkCurrentBattlefieldTypeIsPVP());

    // Called on the battle model, yet it also empties the message model's slots and lets go of
    // LoadInviData.
    app::Data_Battle().ResetGame();
    EXPECT_EQ(app::Data_Battle().getBattlefieldType(), 0);
    // Type 0 answers true here, so a caller asking after a reset and before the next battle type
    // is set is told PVP.
    EXPECT_TRUE(app::Data_Battle().checkCurrentBattlefieldTypeIsPVP());
    EXPECT_FALSE(app::Data_Battle().offLineData);
    EXPECT_TRUE(msgs().dataList.empty());
    EXPECT_FALSE(msgs().LoadInviData);

    deliver(app::MSG_MS2C_WAR_HOOK_DATA, kDuel);
    EXPECT_EQ(msgs().count, 1) << "slot 1 again";
    EXPECT_TRUE(msgs().LoadInviData) << "the next login's first idle record is held again";
    EXPECT_TRUE(switched.empty());
}

TEST_F(RecordQueue, LookUpsIntoTheCurrentRecord) {
    deliver(app::MSG_MS2C_WAR_HOOK_DATA, kRich);
    // The look-ups read the current record, and a delivered record is only queued until this
    // advance makes it current.
    msgs().updateExecuteData();
    ASSERT_TRUE(msgs().getCombatInningData(2));
    EXPECT_EQ(msgs().getCombatInningData(2)->AttackTeamId, 2);
    // A number with no entry gives null instead of throwing, so callers have to test the result
    // before using it.
    EXPECT_EQ(msgs().getCombatInningData(3), nullptr);
    ASSERT_TRUE(msgs().getBoutData(1, 2));
    EXPECT_EQ(msgs().getBoutData(1, 2)->replacecount, 1);
    EXPECT_EQ(msgs().getBoutData(1, 3), nullptr);
    EXPECT_EQ(msgs().getBoutData(5, 1), nullptr);
    // Camp 1 maps to 1; camp 2 and the out-of-range 0 and -1 all map to -1, so the result cannot
    // tell an enemy camp from a bad one.
    for (auto [camp, want] : {std::pair{1, 1}, std::pair{2, -1}, std::pair{0, -1}, std::pair{-1, -1}})
        EXPECT_EQ(model_msg::ConvertCampData(camp), want);
}

TEST_F(RecordQueue, TargetQueries) {
    // An aimtype of 1 marks a main target. Entries 0 and 1 share position 3 in different camps, so
    // a search by position alone is settled by list order.
    std::vector<app::UnitAimData> list(3);
    list[0].aimtype = 2;
    list[0].aimcamp = 2;
    list[0].aimpos = 3;
    list[1].aimtype = 1;
    list[1].aimcamp = 1;
    list[1].aimpos = 3;
    list[2].aimtype = 1;
    list[2].aimpos = 7;
    EXPECT_EQ(model_msg::analysisAttackAimProtagonistFirst(list, app::kExecuteOnHit), &list[0])
        << "a hit-triggered buff's list: the first entry, main or not";
    EXPECT_EQ(model_msg::analysisAttackAimProtagonistFirst(list, 1), &list[1]);
    // The results are the addresses of list's own entries, so they hold only while list lives and
    // is not reallocated.
    EXPECT_EQ(model_msg::analysisAttackAimProtagonist(list), (std::vector<app::UnitAimData*>{&list[1], &list[2]}));
    EXPECT_EQ(model_msg::analysisAttackAimProtagonistCount(list), 2u);
    std::vector<app::UnitAimData> collateral(list.begin(), list.begin() + 1);
    // With no main entry the answer is null; it does not fall back to the first entry as the
    // hit-triggered query does.
    EXPECT_EQ(model_msg::analysisAttackAimProtagonistFirst(collateral, 1), nullptr);
    std::vector<app::UnitAimData> none;
    EXPECT_TRUE(model_msg::analysisAttackAimProtagonist(none).empty());

    std::vector<std::pair<int64_t, int>> asked;
    // Notes each call and folds both arguments into one number, so the result shows which position
    // and camp were passed.
    auto lookup = [&](int64_t pos, int camp) {
        asked.push_back({pos, camp});
        return camp * 100 + int(pos);
    };
    // Entry 0 matches first and its camp 2 is converted to -1, giving -1 * 100 + 3 = -97. Entry 1
    // would have given 103.
    EXPECT_EQ(model_msg::analysisAttackAimBy(list, 3, lookup), -97) << "the enemy at 3, listed first";
    EXPECT_EQ(model_msg::analysisAttackAimBy(list, 5, lookup), 0) << "nobody at 5";
    // Still one call after both queries: a position missing from the list returns 0 without asking
    // the lookup.
    EXPECT_EQ(asked.size(), 1u);

    std::vector<app::AffectAimData> affected = {{1, 4, -10, -1, 0, false}};
    EXPECT_EQ(model_msg::analysisAttackAimProtagonistFirst(affected, app::kExecuteOnHit), &affected[0]);
    EXPECT_TRUE(model_msg::analysisAttackAimProtagonist(affected).empty()) << "buff entries carry no main mark";
}

TEST_F(RecordQueue, AnnouncementsOfEveryFamilyStartTheSwitchWithTheirRecord) {
    const std::pair<const char*, std::string> families[] = {
        {"netMsg", std::to_string(app::MSG_MS2C_WAR_HOOK_DATA)},
        {"netMsg", std::to_string(app::MSG_MS2C_WAR_BOSS_RESULT)},
        {"netMsg", "qiyu_result"},
        {"netMsg", "friendfight_result"},
        {"netMsg", "jjc_result"},
        {"net", "createBattlefieldLogic_jtz"},
    };
    for (const auto& [module, event] : families) {
        auto r = record(7);
        app::dispatchGlobaleEventRecord(module, event, app::BattleRecordEvent{r});
        // Has to stop the test on failure, because back() on an empty vector is undefined.
        ASSERT_FALSE(switched.empty()) << module << " " << event;
        EXPECT_EQ(switched.back(), r);
    }
    EXPECT_EQ(switched.size(), 6u);
    engine::LogCapture log(engine::LogLevel::Error);
    // The payload is a plain list instead of a BattleRecordEvent, so the listener finds no record,
    // logs that and leaves switched as it was.
    app::dispatchGlobaleEvent("netMsg", "jjc_result", app::Value::list({1}));
    EXPECT_EQ(switched.size(), 6u) << "an announcement without a record switches to nothing";
    EXPECT_EQ(log.count("no battle record"), 1u);
}

TEST_F(RecordQueue, BuiltInTestRecordIsQueuedAndAnnounced) {
    msgs().setTestData(model_battle::CONST_BATTLE_TYPE_test, "测试");
    ASSERT_EQ(switched.size(), 1u);
    const app::BattleRecordPtr r = switched[0];
    // The announced record and the queued one are the same object, so a change made through one is
    // seen through the other.
    EXPECT_EQ(msgs().dataList.at(1), r);
    EXPECT_EQ(r->describe, "测试");
    EXPECT_EQ(r->attackcamp.at(0).FirstList.size(), 6u);
    EXPECT_EQ(r->defendcamp.at(0).FirstList.at(5).actorID, 100130);
    const app::unitInningsData& in = r->fightData.InningsData.at(0);
    EXPECT_EQ(in.boutData.size(), 2u);
    EXPECT_TRUE(in.boutData[0].BeforeBoutData.empty());
    // AimData holds raw pointers into the HurtData of its own action. Growing HurtData after they
    // are taken would leave them dangling, and a copied action would still point into the
    // original.
    for (const auto& bout : in.boutData)
        for (const auto& a : bout.actionData)
            for (const auto* t : a.AimData)
                EXPECT_GE(t - a.HurtData.data(), 0) << "main targets point into HurtData";
    EXPECT_EQ(r->ResultData.countdown, 10);
    EXPECT_EQ(r->ResultData.AttackSumHurt, 15000);
}

TEST_F(RecordQueue, CurrentBattleTypeEndsWithTheFightOver) {
    model_battle& battle = app::Data_Battle();
    bool over = false;
    // The check is asked at query time: flipping over changes the next answer without any other
    // call on the model.
    battle.setBattleOverCheck([&] { return over; });
    battle.setBattlefieldType(model_battle::CONST_BATTLE_TYPE_JJC);
    EXPECT_TRUE(battle.checkCurrentBattlefieldType(model_battle::CONST_BATTLE_TYPE_JJC));
    EXPECT_FALSE(battle.checkCurrentBattlefieldType(model_battle::CONST_BATTLE_TYPE_ONHOOK));
    over = true;
    EXPECT_FALSE(battle.checkCurrentBattlefieldType(model_battle::CONST_BATTLE_TYPE_JJC));
    // The stored type outlives the fight; only checkCurrentBattlefieldType takes the end of the
    // fight into account.
    EXPECT_EQ(battle.getBattlefieldType(), model_battle::CONST_BATTLE_TYPE_JJC);
}
