// The idle model's daily allowances, token fall-backs and information texts, on a client set up
// the way it starts (the VIP and level tables loaded by the loader), by case.
#include "BattlefieldFixture.h"

#include "app/public/VipConfig.h"
#include "app/public/itemsCfg.h"
#include "app/public/msg_s2c.h"
#include "app/tools/TIME_HELPER.h"

using namespace battlefieldtest;

namespace {

using OnhookModel = BattlefieldTest;

// The two choices are coded differently. For the boss, 1 is a daily challenge, 2 a token and 0
// neither; for quick combat, 0 is a daily purchase, 1 a token and 2 neither.
TEST_F(OnhookModel, DailyAllowancesAndTheirTokenFallBacks) {
    struct Case {
        int64_t vip, bossUsed, bossTokens, quickUsed, quickTokens;
        int64_t bossLeft, quickLeft;
        int bossChoice, quickChoice;
    };
    // The order of the rows matters: grade 99 has no row and keeps the limits of the case before
    // it, which is grade 0 with 3 and 3. What is left is the limit less the used count, never
    // below 0: grade 3 gives 5 - 4 = 1 purchase, and 7 used boss challenges give 0.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 3, 3, 1, 0},  // a fresh day at grade 0
        {3, 1, 0, 4, 0, 2, 1, 1, 0},  // grade 3 allows 5 purchases
        {1, 3, 2, 4, 1, 0, 0, 2, 1},  // used up: the tokens
        {2, 7, 0, 9, 0, 0, 0, 0, 2},  // more used than allowed: 0 left, nothing to pay with
        {0, 3, 0, 0, 0, 0, 3, 0, 0},  // no boss left, purchases left
        {99, 0, 0, 0, 0, 3, 3, 1, 0}, // a grade without a row keeps the allowances it had
    };
    app::model_onhook& m = app::Data_Battle_Onhook();
    for (const Case& c : cases) {
        // The trace packs the case into one number: grade 3 with 1 boss challenge and 4 purchases
        // used reads 3104.
        SCOPED_TRACE(c.vip * 1000 + c.bossUsed * 100 + c.quickUsed);
        app::MAIN_PLAYER().VIPManager.VipGrade = c.vip;
        // The limits follow the grade only once this has run, so it comes after the grade is set
        // and before anything is read.
        m.InviOnhookData();
        if (const app::VipRow* row = app::GetVipCfg(int(c.vip))) {
            EXPECT_EQ(m.CurrentLimitBossNum, row->every_day.boss_num);
            EXPECT_EQ(m.CurrentLimitQucikNum, row->every_day.buy_quick);
        }
        m.BossChallengeTime = c.bossUsed;
        m.QuickFightTime = c.quickUsed;
        app::model_goodsManager& goods = app::MAIN_PLAYER().getGoodsManager();
        // The bag belongs to the player and outlives a case, so tokens of the case before would
        // otherwise count here.
        goods.clear();
        if (c.bossTokens)
            goods.add(app::eSTID_BossPlay, c.bossTokens);
        if (c.quickTokens)
            goods.add(app::eSTID_QuickPlay, c.quickTokens);
        EXPECT_EQ(m.getBossChallengeNum(), c.bossLeft);
        EXPECT_EQ(m.getQuickFightNum(), c.quickLeft);
        EXPECT_EQ(m.getBossChallengeGoodsNum(), c.bossTokens);
        EXPECT_EQ(m.getQuickFightGoodsNum(), c.quickTokens);
        EXPECT_EQ(m.checkIsCanBossChallenge(), c.bossChoice);
        EXPECT_EQ(m.getquickcombatType(), c.quickChoice);
    }
    // The VIP change refreshes the allowances without an information event.
    size_t infos = 0;
    listeners.push_back(app::createGlobalEventListener("onhook", "infoupdata", [&](engine::EventCustom&) { ++infos; }));
    app::MAIN_PLAYER().VIPManager.VipGrade = 1;
    // The event stands in for the server's message and carries just its id as text. The listener
    // reads the grade from the player, so the grade is set first.
    app::dispatchGlobaleEvent("netMsg", std::to_string(app::MSG_MS2C_VIP_BASE_INFO_CHANGE));
    EXPECT_EQ(m.CurrentLimitQucikNum, app::GetVipCfg(1)->every_day.buy_quick);
    EXPECT_EQ(infos, 0u);
}

TEST_F(OnhookModel, InformationTextsByPlayerLevel) {
    app::model_onhook& m = app::Data_Battle_Onhook();
    ASSERT_TRUE(m.LevelData);
    const int64_t k = m.LevelData->Key;
    app::model_playerBaseAttr& attr = app::MAIN_PLAYER().getBaseAttr();
    struct Case {
        int64_t lv, exp;
        std::string expText;
        std::array<uint8_t, 3> colour;
        bool noEstimate;
    };
    // Level k + 10 is the last that earns experience and k + 11 the first that does not. The third
    // row earns none for another reason, a rate of 0: its line stays white, but there is again no
    // estimate, since the time would be divided by that rate.
    const Case cases[] = {
        {k + 10, 840, "经验获得: 840/小时", {255, 255, 255}, false},
        {k + 11, 840, "经验获得: 等级>关卡10级无经验", {255, 0, 0}, true},
        {k, 0, "经验获得: 0/小时", {255, 255, 255}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lv);
        attr._lv = c.lv;
        m.exp = c.exp;
        const auto line = m.getOnhookInfoDes_exp();
        EXPECT_EQ(line.text, c.expText);
        EXPECT_EQ(line.colour, c.colour);
        const std::string up = m.getOnhookInfoDes_upGrade();
        // The estimate is need * 3600 / 840 seconds rounded up, which adding 839 before the
        // division does. A need of 840 gives 3600 seconds, and 841 gives 3605 where plain division
        // would give 3604.
        if (c.noEstimate)
            EXPECT_EQ(up, "预计升级: ----");
        else
            EXPECT_EQ(up,
                      "预计升级: " + app::TIME_HELPER::getTimeDesByMax((attr.getToNextLvNeedExp() * 3600 + 839) / 840));
    }
}

TEST_F(OnhookModel, ResetPutsTheStartValuesBackAndKeepsTheVipListener) {
    app::model_onhook& m = app::Data_Battle_Onhook();
    m.Open_Level = 4;
    m.QuickFightTime = 2;
    m.CurrentLimitBossNum = 9;
    m.sellType[2] = true;
    m.awardLevel[2] = true;
    m.ResetData();
    EXPECT_EQ(m.Open_Level, 0);
    EXPECT_EQ(m.QuickFightTime, 0);
    // The boss count starts at 3 and not at 0 like the quick-fight count. A reset that simply
    // zeroed the fields would fail here.
    EXPECT_EQ(m.BossChallengeTime, 3);
    EXPECT_EQ(m.CurrentLimitBossNum, 0);
    EXPECT_FALSE(m.sellType[2]);
    EXPECT_TRUE(m.awardLevel.empty());
    EXPECT_EQ(m.Boss_challenge, 0);
    ASSERT_TRUE(m.LevelData);
    EXPECT_EQ(m.LevelData->Key, 1);
    // The reset left the limit at 0. The message can bring back grade 0's limit only if the
    // listener outlived the reset.
    app::MAIN_PLAYER().VIPManager.VipGrade = 0;
    app::dispatchGlobaleEvent("netMsg", std::to_string(app::MSG_MS2C_VIP_BASE_INFO_CHANGE));
    EXPECT_EQ(m.CurrentLimitBossNum, app::GetVipCfg(0)->every_day.boss_num);
}

} // namespace
