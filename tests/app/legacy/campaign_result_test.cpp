// The older campaign map's result on the battle model over the shipped instance table (campaign 1
// with its level 101, campaign 1001 with its level 10101): a level's best score and attempts, a
// campaign cleared once every level has a star, its stars the lowest of them and its awards; stars
// outside 0 to 3 and keys the table lacks. The challenge request in both forms and the result
// reply by hand-written fields, the reply driving the real handler through to the rows.
#include "../player/PlayerFixture.h"

#include <limits>

#include "app/commonLib/GlobalEvent.h"
#include "app/models/Data_Battle.h"
#include "app/models/ZhanyiResult.h"
#include "app/net/CampaignMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/CarbonConfig.h"
#include "app/public/init.h"
#include "app/public/msg_legacy.h"
#include "engine/base/Log.h"
#include "support/DeliverMessage.h"
#include "support/HandWrittenMessage.h"

namespace {

using namespace app;

// The client through its real start-up and loading: the tables and the reply handlers loaded.
class CampaignResult : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        results = std::make_shared<int>(0);
        auto counter = results;
        listener = createGlobalEventListener("zhanyi_ctrl", "challenge_result",
                                             [counter](engine::EventCustom&) { ++*counter; });
    }
    void TearDown() override {
        GLOBAL_EVENT_DISPTACHER()->removeEventListener(listener);
        PlayerTest::TearDown();
    }
    static void chose(int group, int level) {
        Data_Battle().SetRecordValuse("zhanyikey", Value(int64_t(group)));
        Data_Battle().SetRecordValuse("zhanyilevelkey", Value(int64_t(level)));
    }
    std::shared_ptr<int> results;
    engine::ListenerId listener = 0;
};

TEST_F(CampaignResult, TheLevelKeepsItsBestScoreAndAWinCostsAnAttempt) {
    LevelDataRow* level = get_instancing_level(101);
    ASSERT_NE(level, nullptr);
    level->LevelStar = 3;
    level->CurrentLimitNum = 999;
    chose(1, 101);
    ASSERT_TRUE(handleZhanyiResultLogic(Data_Battle(), 2));
    EXPECT_EQ(level->LevelStar, 3);
    EXPECT_EQ(level->CurrentLimitNum, 998);
    ASSERT_TRUE(handleZhanyiResultLogic(Data_Battle(), 0));
    EXPECT_EQ(level->LevelStar, 3);
    EXPECT_EQ(level->CurrentLimitNum, 998) << "a loss costs nothing";
    EXPECT_EQ(*results, 2);
    // An attempt count from the table at the bottom of its range stays there.
    level->CurrentLimitNum = std::numeric_limits<int>::min();
    ASSERT_TRUE(handleZhanyiResultLogic(Data_Battle(), 1));
    EXPECT_EQ(level->CurrentLimitNum, std::numeric_limits<int>::min());
}

TEST_F(CampaignResult, ACampaignIsClearedOnceEveryLevelHasAStar) {
    struct Case {
        const char* what;
        std::optional<int> before; // the level's score before
        int stars;
        int state, battleStar;
        bool pass, perfect;
    };
    const Case cases[] = {
        {"a first win of 2", std::nullopt, 2, 2, 2, true, false},
        {"a first win of 3", std::nullopt, 3, 2, 3, true, true},
        {"a loss", std::nullopt, 0, 1, 0, false, false},
        {"a better score later", 1, 3, 2, 3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetSharedTables();
        loadSharedTables();
        GroupDataRow* group = get_instancing_group(1);
        LevelDataRow* level = get_instancing_level(101);
        ASSERT_TRUE(group && level);
        group->CarbonState = 1;
        group->BattleStar = 0;
        level->LevelStar = c.before;
        chose(1, 101);
        ASSERT_TRUE(handleZhanyiResultLogic(Data_Battle(), c.stars));
        EXPECT_EQ(group->CarbonState, c.state);
        EXPECT_EQ(group->BattleStar, c.battleStar);
        EXPECT_EQ(group->IsCanGetPassAward.value_or(false), c.pass);
        EXPECT_EQ(group->IsCanGetPerfectAward.value_or(false), c.perfect);
    }
    // A pass prize already taken: no pass award again.
    resetSharedTables();
    loadSharedTables();
    get_instancing_group(1)->IsPassPrize = true;
    chose(1, 101);
    ASSERT_TRUE(handleZhanyiResultLogic(Data_Battle(), 1));
    EXPECT_FALSE(get_instancing_group(1)->IsCanGetPassAward.value_or(false));
}

TEST_F(CampaignResult, BadStarsAndMissingKeysChangeNothingHalfWay) {
    LevelDataRow* level = get_instancing_level(101);
    GroupDataRow* group = get_instancing_group(1);
    chose(1, 101);
    engine::LogCapture log(engine::LogLevel::Info);
    for (int64_t bad : {-1, 4, 1000}) {
        EXPECT_FALSE(handleZhanyiResultLogic(Data_Battle(), bad)) << bad;
        EXPECT_FALSE(level->LevelStar) << bad;
        EXPECT_FALSE(group->CarbonState) << bad;
    }
    EXPECT_EQ(*results, 0) << "no redraw for a refused result";
    EXPECT_EQ(log.count("0 to 3 expected"), 3u);

    // A campaign key without a row: the level's step only, the campaign's skipped (logged).
    chose(77, 101);
    ASSERT_TRUE(handleZhanyiResultLogic(Data_Battle(), 2));
    EXPECT_EQ(level->LevelStar, 2);
    EXPECT_FALSE(group->CarbonState);
    EXPECT_EQ(log.count("no campaign 77"), 1u);
    // A level key without a row: the campaign still walks its levels (101 now has a star).
    chose(1, 55);
    ASSERT_TRUE(handleZhanyiResultLogic(Data_Battle(), 1));
    EXPECT_EQ(log.count("no level 55"), 1u);
    EXPECT_EQ(group->CarbonState, 2);
    EXPECT_EQ(*results, 2);
}

TEST_F(CampaignResult, TheChallengeAndTheResultByTheirFields) {
    EXPECT_EQ(MSG_C2MS_INSTANCING_BEGIN, engine::MsgTypeMake(engine::SEGMENT_C2MS, kLegacyMsgTile, 3));
    EXPECT_EQ(MSG_MS2C_INSTANCING_RESULT, engine::MsgTypeMake(engine::SEGMENT_MS2C, kLegacyMsgTile, 0));
    auto text = [](const std::vector<SendArg>& args) {
        std::vector<std::string> out;
        for (const SendArg& a : args)
            out.push_back(a.kind() == SendArg::Kind::String ? a.text() : std::to_string(a.integer()));
        return out;
    };
    using V = std::vector<std::string>;
    msgwire::C2MS_InstancingBegin alone;
    alone.group = 1;
    alone.level = 101;
    EXPECT_EQ(text(msgwire::toSendArgs(alone)), (V{"2", "1", "101", "1", "0"}));
    msgwire::C2MS_InstancingBegin helped = alone;
    helped.assist = 3;
    helped.assistGuid = "{A}";
    EXPECT_EQ(text(msgwire::toSendArgs(helped)), (V{"2", "1", "101", "1", "3", "{A}"}));

    // The reply, one integer: the handler hands it to the result routine.
    chose(1, 101);
    testsupport::deliverLeft(testsupport::written(MSG_MS2C_INSTANCING_RESULT, {int64_t(3)}));
    EXPECT_EQ(get_instancing_level(101)->LevelStar, 3);
    EXPECT_EQ(get_instancing_group(1)->BattleStar, 3);
    EXPECT_EQ(*results, 1);
}

} // namespace
