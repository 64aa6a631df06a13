// Formations and battle positions, equipment templates and attribute names, and the peerage ranks.
#include <gtest/gtest.h>

#include "app/public/EquipmentConfig.h"
#include "app/public/PeerageCfg.h"
#include "app/public/formationConfig.h"
#include "engine/base/Log.h"
#include "tests/app/public_tables/SharedTablesFixture.h"

using namespace app;

namespace {
// Checks three independent groups of shared tables, each under its own suite name but with the
// same load and reset around it. The look-ups have several ways of saying that nothing was found:
// a null pointer for rows and texts, an empty optional for numbers, and a fixed text for slot
// names. The tests probe the first key past the data to pin which one applies, and for unknown
// formations and equipment also that nothing is logged.
class FormationTable : public tabletest::ShippedTables {};
class EquipmentTable : public tabletest::ShippedTables {};
class PeerageTable : public tabletest::ShippedTables {};
} // namespace

TEST_F(FormationTable, BattlePositionsOpenByPlayerLevel) {
    // Collects the open positions among 1 to 12 for a player level, so that one comparison covers
    // both the open and the closed ones.
    auto open = [](int lv) {
        std::vector<int> positions;
        for (int p = 1; p <= 12; ++p)
            if (BATTLE_POS_OPEN_LV_CHECK(lv, p))
                positions.push_back(p);
        return positions;
    };
    // The levels are chosen around the steps: 4 and 5 for the second position, 29 and 30 for the
    // sixth. Positions 7 to 12 need level 1000, and 13 stays closed even then.
    EXPECT_EQ(open(4), std::vector<int>{1});
    EXPECT_EQ(open(5), (std::vector<int>{1, 2}));
    EXPECT_EQ(open(29), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(open(30), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(open(999), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(open(1000).size(), 12u);
    EXPECT_FALSE(BATTLE_POS_OPEN_LV_CHECK(1000, 13));
    ASSERT_NE(BATTLE_POS_OPEN_LV_TIP(9), nullptr);
    EXPECT_EQ(*BATTLE_POS_OPEN_LV_TIP(9), "暂未开放");
    EXPECT_EQ(*BATTLE_POS_OPEN_LV_TIP(3), "11级开放");
    EXPECT_EQ(BATTLE_POS_OPEN_LV_TIP(0), nullptr);
}

TEST_F(FormationTable, StartersStandInTheOpenCells) {
    // Maps a starter's place to a cell, while the function with OpenposIdx goes the other way: in
    // formation 1 the first starter stands in cell 2, and cell 7 belongs to the fourth. Place 7
    // and cell 1 have no counterpart and give an empty optional.
    EXPECT_EQ(formationConfig_getStandPos(1, 1), 2);
    EXPECT_EQ(formationConfig_getStandPos(1, 6), 9);
    EXPECT_EQ(formationConfig_getStandPos(1, 7), std::nullopt);
    EXPECT_EQ(formationConfig_getStandPos(1, 0), std::nullopt);
    EXPECT_EQ(formationConfig_getOpenposIdxWithStandPos(1, 7), 4);
    EXPECT_EQ(formationConfig_getOpenposIdxWithStandPos(1, 1), std::nullopt);
    EXPECT_TRUE(formationConfig_hasStandPos(1, 8));
    EXPECT_FALSE(formationConfig_hasStandPos(1, 1));
    EXPECT_EQ(get_formationData(9)->Openpos.size(), 8u);
    EXPECT_EQ(get_formationData(7)->Openpos.size(), 3u);
    EXPECT_EQ(get_formationData(8)->Openpos.size(), 5u);
    // Formations 7 to 9 exist but are not in the player's list; 8 has an image and no name, so
    // callers must be ready for a null name.
    EXPECT_EQ(formationConfig_getPlayerFormationIDList(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(formationConfig_getFormationName(8), nullptr);
    EXPECT_EQ(*formationConfig_getFormationName(1), "锥形阵");
    EXPECT_EQ(*formationConfig_getImageName(8), "formation_icon_6.png");
    EXPECT_EQ(get_formationData(8)->battlepos[0].x, -190);
    EXPECT_TRUE(get_formationData(8)->empos.empty());

    // Captures from the lowest level, so that even a verbose line about the unknown formation
    // would fail the test.
    engine::LogCapture log(engine::LogLevel::Verbose);
    EXPECT_EQ(get_formationData(10), nullptr);
    EXPECT_FALSE(formationConfig_hasStandPos(10, 1));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FormationTable, BattlefieldTiles) {
    const auto& cells = BattlefieldFormationPosInfo();
    EXPECT_EQ(cells.at(1).attckCamp.column, 12);
    EXPECT_EQ(cells.at(1).attckCamp.row, 12);
    EXPECT_EQ(cells.at(9).attckCamp.column, 4);
    EXPECT_EQ(cells.at(9).attckCamp.row, 18);
    EXPECT_EQ(cells.at(5).defendCamp.column, 24);
    EXPECT_EQ(cells.at(5).defendCamp.row, 15);
    EXPECT_EQ(EntranceFormation().at(2).invipos.x, -800);
}

TEST_F(EquipmentTable, TemplatesAndSlotNames) {
    const EquipRow* weapon = GetEquipTemplate(10011);
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->name, "武器");
    EXPECT_EQ(weapon->up_stairs_target, (std::vector<int>{20011, 20012, 20013, 20014}));
    EXPECT_EQ(weapon->up_stairs_item_num, 0);
    // Type 0 is the weapon slot and 3 the last valid one; both 4 and -1 get the same fallback
    // text.
    EXPECT_EQ(EquipConfig_getEquipmentType(40011), 0);
    EXPECT_EQ(EquipConfig_getEquipmentTypeName(40011), "武器");
    EXPECT_EQ(EquipConfig_getLv(30011), 1);
    // The look-up is dereferenced without a null check, so the four fragment rows have to exist.
    for (int fragment : {120011, 120012, 120013, 120014})
        EXPECT_GT(GetEquipTemplate(fragment)->tile_num, 0);
    EXPECT_EQ(EquipConfig_getEquipmentTypeNameByType(3), "鞋子");
    EXPECT_EQ(EquipConfig_getEquipmentTypeNameByType(4), "无效的装备类型");
    EXPECT_EQ(EquipConfig_getEquipmentTypeNameByType(-1), "无效的装备类型");

    engine::LogCapture log(engine::LogLevel::Verbose);
    EXPECT_EQ(GetEquipTemplate(99999), nullptr);
    EXPECT_EQ(EquipConfig_getLv(99999), std::nullopt);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(EquipmentTable, AttributeNamesAndExtraAttributes) {
    EXPECT_EQ(AttrType().size(), 13u);
    EXPECT_EQ(AttrType().at(1), "生命");
    EXPECT_EQ(AttrType().at(12), "暴伤");
    EXPECT_EQ(AttrType().at(13), "技能强度");
    // The result has four decimals. Attributes 12 and 10 do not come out as they went in, 0.25
    // becoming 0.5000 and 0.5 becoming 0.4000, while the values given for 11 and 2 are only
    // formatted.
    EXPECT_EQ(EquipConfig_formatExtraAttr(12, 0.25), "0.5000");
    EXPECT_EQ(EquipConfig_formatExtraAttr(10, 0.5), "0.4000");
    EXPECT_EQ(EquipConfig_formatExtraAttr(11, 0.05), "0.0500");
    EXPECT_EQ(EquipConfig_formatExtraAttr(2, 35), "35.0000");
}

TEST_F(EquipmentTable, Strengthening) {
    // Keys run from 0 to 8, which makes nine rows; along them the item count grows from 20 to 820
    // and the odds fall from 0.9 to 0.1.
    const EquipStrengthenRow* first = GetEquipStrengthenCfg(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->item, 90002);
    EXPECT_EQ(first->num, 20);
    EXPECT_DOUBLE_EQ(first->odds, 0.9);
    const EquipStrengthenRow* last = GetEquipStrengthenCfg(8);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->num, 820);
    EXPECT_DOUBLE_EQ(last->odds, 0.1);
    EXPECT_EQ(GetEquipStrengthenCfg(9), nullptr);
    EXPECT_EQ(EquipStrengthenCfg().size(), 9u);
}

TEST_F(PeerageTable, FiftyOneRanks) {
    // Ranks are keyed from 1 to 51, so 0 and 52 are the nearest misses on either side.
    EXPECT_EQ(PeerageCfg().size(), 51u);
    EXPECT_EQ(GetPeerageCfg(0), nullptr);
    EXPECT_EQ(GetPeerageCfg(52), nullptr);
    const PeerageRow* first = GetPeerageCfg(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "标长");
    EXPECT_EQ((std::array{first->hp, first->atk, first->pdef, first->mdef}), (std::array{137, 16, 5, 5}));
    const PeerageRow* top = GetPeerageCfg(51);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->name, "皇帝");
    // Attack is 12 percent of the hit points and each defence 4 percent: 97000 gives 11640 and
    // 3880. The first rank fits with the fractions dropped, 137 giving 16 and 5.
    EXPECT_EQ((std::array{top->hp, top->atk, top->pdef, top->mdef}), (std::array{97000, 11640, 3880, 3880}));
    // No rank follows the top one, so its upgrade cost and experience are 0, while yinliang still
    // has a value.
    EXPECT_EQ(top->upgrade_gold, 0);
    EXPECT_EQ(top->exp, 0);
    EXPECT_EQ(top->yinliang, 5100000);
}
