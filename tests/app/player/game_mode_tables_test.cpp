// The idle-level, VIP and item tables as the load order leaves them: their rows, their look-ups,
// and the models that read them through the look-ups the load order installs (the idle model's
// level names and hourly figures, the city-war allowance).
#include "HeroFixture.h"

#include <array>

#include "app/models/Data_Battle_Onhook.h"
#include "app/public/VipConfig.h"
#include "app/public/WarCfg.h"
#include "app/public/global_def.h"
#include "app/public/itemsCfg.h"
#include "engine/base/Log.h"

using namespace playertest;

namespace {

// Reads rows through the look-ups GetWarlevel, GetVipCfg and GetItemCfg, compares them with
// literal figures, then drives the models that depend on the same rows. The idle model takes its
// names and yields from the level row behind its current level, and the player's attributes take
// the daily city-war allowance from the VIP row behind _vipLv. A key without a row gives a null
// pointer, so the tests check for null before they read a column. Tests that need a figure the
// shipped table lacks use a second fixture that swaps in a changed table.
class GameModeTables : public HeroTest {};

// A VIP table whose level 2 allows other city-war attacks than its neighbours.
class ChangedVipTable : public HeroTest {
    // Starts from a copy of the shipped rows and changes one figure, so the other levels keep
    // theirs. rows is indexed by position, and position 2 is level 2 because the table starts at
    // level 0.
    std::map<std::string, nlohmann::json> fixtureTables() const override {
        nlohmann::json rows = shipped("VipConfig");
        rows[2]["every_day"]["map_war_play_num"] = 7;
        return {{"VipConfig", rows}};
    }
};

} // namespace

TEST_F(GameModeTables, EightIdleLevelsWithTheirCombatsAndBossRewards) {
    ASSERT_EQ(app::WarConfig().size(), 8u);
    struct Case {
        int key;
        const char* name;
        int exp, gold, hook, boss, pass, piece;
    };
    for (const Case& c : {Case{1, "Lv1 汉末黄巾乱", 10, 1000, 101, 104, 200001, 160014},
                          Case{2, "Lv2 命陨他乡外", 20, 1050, 201, 204, 200002, 160013},
                          Case{3, "Lv3 虎穴战张角", 30, 1100, 301, 304, 200003, 160012},
                          Case{4, "Lv4 桃园三结义", 40, 1150, 401, 404, 200004, 160014},
                          Case{5, "Lv5 翼德鞭督邮", 50, 1200, 501, 504, 200005, 160013},
                          Case{6, "Lv6 何进起兵来", 60, 1250, 601, 604, 200006, 160012},
                          Case{7, "Lv7 汜水斩鲍忠", 98, 1300, 701, 704, 200007, 160011},
                          Case{8, "Lv8 再进斩祖茂", 128, 1350, 801, 804, 200008, 150014}}) {
        SCOPED_TRACE(c.key);
        const app::WarLevelRow* row = app::GetWarlevel(c.key);
        // ASSERT rather than EXPECT, because the lines below dereference the row.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Key, c.key);
        EXPECT_EQ(row->name, c.name);
        EXPECT_EQ(row->player_lv, c.key);
        EXPECT_EQ((std::array{row->exp, row->gold}), (std::array{c.exp, c.gold}));
        EXPECT_EQ(
            (std::array{row->hook_combat.combat_id, row->boss_combat.combat_id, row->boss_combat.pass_rewards_id}),
            (std::array{c.hook, c.boss, c.pass}));
        // The size is asserted before Rewards[0] is read; an empty list would make that read
        // undefined.
        ASSERT_EQ(row->boss_combat.Rewards.size(), 1u);
        const app::RewardEntry& r = row->boss_combat.Rewards[0];
        // The enumerator is cast to int so that std::array deduces one element type for the four
        // values.
        EXPECT_EQ((std::array{r.obj_type, r.obj_id, r.obj_lv, r.obj_num}),
                  (std::array{int(app::eDT_EquipPiece), c.piece, 0, 1}));
    }
    // Keys run from 1 to 8, so the key on either side of the range must give null.
    EXPECT_EQ(app::GetWarlevel(0), nullptr);
    EXPECT_EQ(app::GetWarlevel(9), nullptr) << "the last level has no successor";
}

TEST_F(GameModeTables, TheIdleModelNamesItsLevelsFromTheTable) {
    app::model_onhook& onhook = app::Data_Battle_Onhook();
    onhook.ResetData();
    ASSERT_TRUE(onhook.LevelData);
    EXPECT_EQ(onhook.levelName(), "Lv1 汉末黄巾乱");
    // The model holds these two as int64_t while the table row holds int, hence the spelled-out
    // array type: arrays of different element types do not compare.
    EXPECT_EQ((std::array{onhook.LevelData->exp, onhook.LevelData->gold}), (std::array<int64_t, 2>{10, 1000}));

    // Hourly figures from the level's yields: 120 fights an hour (30 s each), half of them won.
    onhook.setOnhookLevel(2);
    EXPECT_EQ(onhook.levelName(), "Lv2 命陨他乡外");
    // Ten fights in 300 seconds with 5 won: 3600 / 30 gives 120 fights an hour, and level 2 yields
    // 20 * 120 * 50 / 100 = 1200 experience and 63000 gold.
    onhook.updateOnhookInfo(10, 300, 5);
    EXPECT_EQ(onhook.combatefficiency, 120);
    EXPECT_EQ(onhook.exp, 1200);
    EXPECT_EQ(onhook.gold, 1050 * 120 * 50 / 100);

    // A key without a row: logged, kept without a name.
    engine::LogCapture log(engine::LogLevel::Warn);
    onhook.setOnhookLevel(9);
    EXPECT_EQ(log.count("idle level 9 has no level row"), 1u);
    EXPECT_EQ(onhook.levelName(), "");

    // Beating the last level's boss opens nothing: no row follows it.
    onhook.ResetData();
    // setOpenLevel takes the level just beaten and opens the one after it: 6 opens 7. Level 8
    // stays at 8 because key 9 has no row.
    onhook.setOpenLevel(6);
    EXPECT_EQ(onhook.getOpenLevel(), 7);
    onhook.setOpenLevel(7);
    EXPECT_EQ(onhook.getOpenLevel(), 8);
    onhook.setOpenLevel(8);
    EXPECT_EQ(onhook.getOpenLevel(), 8);
}

TEST_F(GameModeTables, TheFirstFourVipLevelsWithTheirAllowancesAndBenefitTexts) {
    struct Case {
        int level;
        int recharge, gift, rush, buy_jjc, buy_boss, buy_quick, quick_item_num, peerage_exp, buy_gold, refresh_save;
    };
    // The columns follow the order of the struct's fields; figures that are the same at these four
    // levels (8, 15, 5, 3, 99, 1) stand in the expectations instead.
    for (const Case& c : {Case{0, 0, 0, 0, 0, 0, 3, 10, 40, 1, 1}, Case{1, 10, 1, 1, 0, 1, 4, 12, 42, 3, 2},
                          Case{2, 100, 2, 1, 1, 2, 4, 14, 44, 5, 2}, Case{3, 300, 3, 1, 2, 3, 5, 16, 46, 7, 2}}) {
        SCOPED_TRACE(c.level);
        const app::VipRow* row = app::GetVipCfg(c.level);
        ASSERT_NE(row, nullptr);
        const app::VipEveryDay& d = row->every_day;
        EXPECT_EQ((std::array{row->recharge_amount, row->gift_id, row->buy_friend, row->buy_equip, row->able_rush}),
                  (std::array{c.recharge, c.gift, 8, 15, c.rush}));
        EXPECT_EQ((std::array{d.jjc_num, d.buy_jjc, d.boss_num, d.buy_boss, d.buy_quick, d.quick_item_num}),
                  (std::array{5, c.buy_jjc, 3, c.buy_boss, c.buy_quick, c.quick_item_num}));
        EXPECT_EQ(
            (std::array{d.peerage_exp, d.map_war_play_num, d.buy_map_war_num, d.draw_num, d.buy_gold, d.refresh_save}),
            (std::array{c.peerage_exp, 5, 99, 1, c.buy_gold, c.refresh_save}));
    }
    EXPECT_EQ(app::GetVipCfg(-1), nullptr);
    // The figures in the text repeat the row's columns: 3 quick fights, 10 tokens, 40 prestige.
    // Purchases that are 0 at this level, such as boss fights, get no line.
    EXPECT_EQ(app::GetVipCfg(0)->info, "☆每日可购买3次快速战斗\n☆每日可使用速战令10\n☆每日获得声望上限40\n");
    EXPECT_EQ(app::GetVipCfg(2)->info, "★累计充值10元★\n☆每日可购买4次快速战斗\n☆每日可购买2次挑战BOSS\n"
                                       "☆每日可购买1次竞技场进攻次数\n☆每日可使用速战令14\n☆每日获得声望上限44\n"
                                       "☆重铸列表刷新次数可累计2次\n☆可扫荡BOSS\n☆可购买VIP2特惠礼包\n");
}

TEST_F(ChangedVipTable, TheCityWarAllowanceIsTheVipRowsDailyAttacks) {
    struct Case {
        int64_t vip, allowance;
    };
    // Only level 2 differs, so the 7 must come from the row. The last three cases expect 0. 2^40
    // has 32 zero low bits: cut down to an int it would pass for level 0 and give 5.
    for (const Case& c : {Case{0, 5}, Case{2, 7}, Case{3, 5}, Case{11, 0}, Case{-1, 0}, Case{int64_t(1) << 40, 0}}) {
        SCOPED_TRACE(c.vip);
        attr()._vipLv = c.vip;
        EXPECT_EQ(attr().getBaseAtkTime(), c.allowance);
    }
}

TEST_F(GameModeTables, TheIdleBattlesTwoTokensAreItems) {
    const app::ItemRow* quick = app::GetItemCfg(app::eSTID_QuickPlay);
    const app::ItemRow* boss = app::GetItemCfg(app::eSTID_BossPlay);
    ASSERT_NE(quick, nullptr);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(quick->name, "速战令");
    EXPECT_EQ(boss->name, "挑战令");
    for (const app::ItemRow* row : {quick, boss}) {
        EXPECT_GE(row->quality, 1);
        EXPECT_LE(row->quality, 5);
    }
    EXPECT_EQ(app::GetItemCfg(11005), nullptr) << "display-only ids are not items";
}
