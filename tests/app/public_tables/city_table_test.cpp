// The city-war table as shipped: the forty rows (names, levels, seats, production, shown cities),
// the constants, and the accessors at their edges.
#include "SharedTablesFixture.h"

#include <set>

#include "app/public/CityConfig.h"

namespace {
// Checks the city table against values worked out from a city's id, then the accessors for known
// and unknown ids. The suite loads the tables once and the tests only read them. Most figures
// follow from the quality, so a changed quality shows up in several expectations at once.
class CityTable : public tabletest::ShippedTables {};
} // namespace

TEST_F(CityTable, TheFortyRowsAsTheWarListsThem) {
    const std::vector<std::string> names = {
        "邺",   "洛阳", "许昌", "长安", "成都", "襄阳", "建邺", "南皮", "平原", "陈留", "汝南", "寿春", "濮阳", "下邳",
        "西凉", "天水", "幸潼", "江州", "庐江", "柴桑", "吴",   "会稽", "云南", "蘘平", "北平", "蓟",   "晋阳", "宛",
        "小沛", "北海", "汉中", "永安", "新野", "上庸", "江陵", "武陵", "零陵", "长沙", "桂阳", "江夏"};
    // Both sets hold city ids, not positions in the name list, which starts at 0 and is therefore
    // read at id - 1.
    const std::set<int> level2 = {1, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14};
    const std::set<int> shown = {1, 2, 3, 4, 5, 7, 10, 14, 15, 23, 25, 29, 30, 31, 33, 35, 38};
    ASSERT_EQ(app::CityConfig().size(), 40u);
    int levels[4] = {0, 0, 0, 0};
    for (int id = 1; id <= 40; ++id) {
        SCOPED_TRACE(id);
        const app::CityRow* row = app::GetCityCfg(id);
        ASSERT_NE(row, nullptr);
        // City 2 alone has quality 3, the ids in level2 have 2 and the rest 1. Quality 3 then
        // gives a volume of 6 and a score of 20.
        const int quality = id == 2 ? 3 : level2.count(id) ? 2 : 1;
        EXPECT_EQ(row->name, names[size_t(id - 1)]);
        EXPECT_EQ(row->quality, quality);
        EXPECT_EQ(row->volume, 2 * quality);
        EXPECT_EQ(row->score, 5 * quality + 5);
        EXPECT_EQ(row->xianshi, shown.count(id) ? 1 : 0);
        EXPECT_EQ(app::CityCfg_isVisible(id), shown.count(id) == 1);
        ++levels[quality];
    }
    // The three counts add up to the forty cities; slot 0 of the array stays unused because
    // qualities start at 1.
    EXPECT_EQ(levels[1], 27);
    EXPECT_EQ(levels[2], 12);
    EXPECT_EQ(levels[3], 1);
    EXPECT_EQ(app::MW_PLAY_NUM_PER_DAY, 5);
    EXPECT_EQ(app::MW_PRODUCE_INTERVAL_TIME, 10);
    EXPECT_EQ(app::MW_INVALID_CITY_ID, 0);
    EXPECT_EQ(app::MW_INVALID_CITY_POS_IDX, 0);
}

TEST_F(CityTable, TheAccessorsAtTheirEdges) {
    struct Case {
        int64_t city, held;
        const char* icon;
        int64_t supplies, merit;
        bool visible;
    };
    // Supplies are the held count times the merit figure: city 2 with 6 held gives 6 * 20 = 120,
    // city 1 with 4 gives 4 * 15 = 60, and none held gives 0. Ids 0 and 41 lie just outside the
    // table and yield an empty icon, zeros and not visible. City 6 exists but is hidden, so
    // visibility is not the same as being known.
    for (const Case& c : {
             Case{2, 6, "ui_image/guild/guild_battle/guild_battle_city3.png", 120, 20, true},
             Case{10, 2, "ui_image/guild/guild_battle/guild_battle_city1.png", 20, 10, true},
             Case{1, 4, "ui_image/guild/guild_battle/guild_battle_city2.png", 60, 15, true},
             Case{10, 0, "ui_image/guild/guild_battle/guild_battle_city1.png", 0, 10, true},
             Case{6, 4, "ui_image/guild/guild_battle/guild_battle_city2.png", 60, 15, false},
             Case{0, 2, "", 0, 0, false},
             Case{41, 2, "", 0, 0, false},
         }) {
        SCOPED_TRACE(c.city);
        EXPECT_EQ(app::GetCityCfg(c.city) != nullptr, c.city >= 1 && c.city <= 40);
        EXPECT_EQ(app::CityCfg_getIconName(c.city), c.icon);
        EXPECT_EQ(app::CityCfg_getProduceSuppliesNum(c.city, c.held), c.supplies);
        EXPECT_EQ(app::CityCfg_getProduceGXNum(c.city), c.merit);
        EXPECT_EQ(app::CityCfg_isVisible(c.city), c.visible);
    }
}
