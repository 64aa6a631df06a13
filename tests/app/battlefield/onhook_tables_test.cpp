// The development server plays the idle battle from its own copy of the idle levels and of the
// VIP grades' daily allowances; that copy must say what the client's tables say, as the client
// loads them.
#include <gtest/gtest.h>

#include "app/public/VipConfig.h"
#include "app/public/WarCfg.h"
#include "app/public/global_def.h"
#include "app/public/init.h"
#include "server/OnhookRoutes.h"
#include "tests/support/EngineFixture.h"

namespace {

class OnhookServerTables : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app::resetSharedTables();
        app::loadSharedTables();
    }
    void TearDown() override {
        app::resetSharedTables();
        EngineTest::TearDown();
    }
};

TEST_F(OnhookServerTables, IdleLevelsMatchTheClientsLevelTable) {
    const auto& levels = app::WarConfig();
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(devserver::lastWarLevel(), levels.rbegin()->first);
    for (const auto& [key, row] : levels) {
        SCOPED_TRACE(key);
        const devserver::WarLevel* server = devserver::warLevel(key);
        ASSERT_TRUE(server);
        EXPECT_EQ(server->exp, row.exp);
        EXPECT_EQ(server->gold, row.gold);
        bool named = false;
        for (const app::RewardEntry& r : row.boss_combat.Rewards)
            named = named || (r.obj_type == app::eDT_EquipPiece && r.obj_id == server->rewardPiece);
        EXPECT_TRUE(named) << "the boss's piece " << server->rewardPiece << " is not among the level's rewards";
    }
    EXPECT_FALSE(devserver::warLevel(levels.rbegin()->first + 1));
    EXPECT_FALSE(devserver::warLevel(0));
}

TEST_F(OnhookServerTables, DailyAllowancesMatchTheClientsVipTable) {
    const auto& vips = app::VipConfig();
    ASSERT_GE(vips.size(), 4u);
    for (const auto& [grade, row] : vips) {
        SCOPED_TRACE(grade);
        EXPECT_EQ(devserver::bossChallengesADay(grade), row.every_day.boss_num);
        EXPECT_EQ(devserver::quickPurchasesADay(grade), row.every_day.buy_quick);
    }
}

} // namespace
