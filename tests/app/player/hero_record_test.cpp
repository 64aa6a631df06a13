// The hero record: stats and power from the template, the profession row and the player's level,
// the template-id arithmetic, the experience operations and the display conversions. Over a small
// table of our own: the example template (100002 as shipped), its awakened form, a short-levelled
// copy, an experience hero, and a profession with fractional strength rows.
#include "HeroFixture.h"

#include "engine/base/Log.h"

using namespace playertest;
using nlohmann::json;

namespace {

// Checks the values a hero record derives from fixture tables it builds itself, so the expected
// numbers can be worked out by hand. The tables are served through fixtureTables, SetUp pins the
// player's level to 1, and make adds a hero to the manager and hands back the managed record that
// a test then queries. The getters are read again after the player's level or the hero's own level
// changes, so they must answer from the current state. The last test needs no fixture and checks
// the free conversion functions on plain numbers.
class HeroRecord : public HeroTest {
protected:
    // Takes shipped rows and changes only what a test needs. The hero table holds just these four
    // rows, and the profession table stays whole apart from the strength rows of profession 4.
    std::map<std::string, json> fixtureTables() const override {
        const json shippedHeroes = shipped("heroConfig");
        json example = shippedRow(shippedHeroes, 100002); // the worked example's numbers
        json awakened = shippedRow(shippedHeroes, 101002);
        // Copied before any edit, so the example row keeps its shipped values. The copy needs an
        // id of its own to be found separately, and its limit of 3 lets a test reach the top level
        // with sums small enough to add by hand.
        json shortLived = example;
        shortLived["id"] = 100110;
        shortLived["name"] = "短命+1";
        shortLived["lvLimit"] = 3;
        shortLived["wake_tile_id"] = 100110;
        json expHero = shippedRow(shippedHeroes, 40501);
        json occu = shipped("OccuCfg");
        // The position in the array is the strength level: row 0 adds nothing, row 1 adds 100.5
        // hp, row 2 adds 200.7 and is the last. The fractions are there to tell a floored sum from
        // a whole one, so rounding them would empty the power test of its meaning.
        for (json& row : occu)
            if (row.at("id") == 4)
                row["upgrade"] = json::array({
                    {{"hp", 0}, {"atk", 0}, {"pdef", 0}, {"mdef", 0}, {"item_id", 0}, {"item_num", 0}, {"gold", 0}},
                    {{"hp", 100.5},
                     {"atk", 10.5},
                     {"pdef", 5.5},
                     {"mdef", 5.5},
                     {"item_id", 90011},
                     {"item_num", 1},
                     {"gold", 10000}},
                    {{"hp", 200.7},
                     {"atk", 20.7},
                     {"pdef", 10.7},
                     {"mdef", 10.7},
                     {"item_id", 90011},
                     {"item_num", 1},
                     {"gold", 20000}},
                });
        return {{"heroConfig", json::array({example, awakened, shortLived, expHero})}, {"OccuCfg", occu}};
    }
    // Level 1 is the baseline for the expected stats: hp is 1 * 546 + 5460 = 6006. A test that
    // wants another level sets it after this.
    void SetUp() override {
        HeroTest::SetUp();
        attr()._lv = 1;
    }
    // The GUID is built from the template id, so a test should make each template only once.
    // Without lv the hero has no level at all, which is a different case from level 1. The manager
    // keeps the hero; the caller only gets a reference.
    app::hero& make(int id, int occupatpower = 0, std::optional<int> lv = std::nullopt) {
        heroes().add({.id = id, .GUID = "g" + std::to_string(id), .LV = lv, .occupatpower = occupatpower});
        app::hero* h = heroes().getHero("g" + std::to_string(id));
        EXPECT_NE(h, nullptr);
        return *h;
    }
};

TEST_F(HeroRecord, TheExampleTemplateAtLevelOneHasItsStatsAndPower4430) {
    const app::hero& h = make(100002);
    EXPECT_EQ(h.getHPTotal(), 6006);
    EXPECT_EQ(h.getAttackTotal(), 1086);
    EXPECT_EQ(h.getWuFangTotal(), 228);
    EXPECT_EQ(h.getMoFangTotal(), 343);
    EXPECT_EQ(h.getHPTotal(), h.getBaseHP()) << "strength level 0 adds nothing";
    // Worked through: floor((6006 / 5 + 1086 + 228 + 343) * 1.55) = floor(4430.21).
    EXPECT_EQ(h.getPower(1), 4430);
    EXPECT_DOUBLE_EQ(h.getBaoShang(), 150);
    EXPECT_DOUBLE_EQ(h.getMingZhong(), 95);
    EXPECT_DOUBLE_EQ(h.getRenxing(), 0) << "no tenacity in the template";
    // The stats follow the player's level, not the hero's.
    attr()._lv = 10;
    // Read through the same record as before, so the base stat is worked out on each call and not
    // fixed when the hero is added.
    EXPECT_EQ(h.getBaseHP(), 10 * 546 + 5460);
}

TEST_F(HeroRecord, StrengthRowsAreFlooredInTheGettersAndAddedWholeInThePower) {
    app::hero& h = make(100002, 1);
    EXPECT_EQ(h.getHPTotal(), 6006 + 100);
    EXPECT_EQ(h.getAttackTotal(), 1086 + 10);
    EXPECT_EQ(h.getWuFangTotal(), 228 + 5);
    EXPECT_EQ(h.getMoFangTotal(), 343 + 5);
    // floor((6106.5 / 5 + 1096.5 + 233.5 + 348.5) * 1.55) = floor(4494.69); floored rows give 4492.
    EXPECT_EQ(h.getPower(1), 4494);
    // The next row replaces the current one and is not added on top of it: 200 from row 2, not 100
    // + 200.
    EXPECT_EQ(h.getHPTotalWithNextOccupatpower(), 6006 + 200);
    EXPECT_EQ(h.getMoFangTotalWithNextOccupatpower(), 343 + 10);
    ASSERT_NE(h.getOccupatpower(), nullptr);
    EXPECT_DOUBLE_EQ(h.getOccupatpower()->hp, 100.5) << "the row, not the level number";
    ASSERT_NE(h.getOccupatpowerWithNextOccupatpower(), nullptr);
    EXPECT_EQ(h.getOccupatpowerWithNextOccupatpower()->gold, 20000);
    // The awakened template's stats with the current row.
    EXPECT_EQ(h.getEvoFinshHPTotal(), app::heroConfig_computeHP(101002, 1) + 100);
}

// Level 2 is the last row, so there is no row 3 to look ahead to. The four totals then fall back
// to the current row, while the row getter itself answers null, and a caller must check for that.
TEST_F(HeroRecord, AtTheLastRowTheNextLevelGettersEqualThePlainTotals) {
    const app::hero& h = make(100002, 2);
    EXPECT_EQ(h.getHPTotalWithNextOccupatpower(), h.getHPTotal());
    EXPECT_EQ(h.getAttackTotalWithNextOccupatpower(), h.getAttackTotal());
    EXPECT_EQ(h.getWuFangTotalWithNextOccupatpower(), h.getWuFangTotal());
    EXPECT_EQ(h.getMoFangTotalWithNextOccupatpower(), h.getMoFangTotal());
    EXPECT_EQ(h.getOccupatpowerWithNextOccupatpower(), nullptr);
}

TEST_F(HeroRecord, ALevelPastTheLastRowAddsNothingAnywhereAndIsLogged) {
    // The capture has to exist before the getters run, as they are what meets the absent row.
    engine::LogCapture log(engine::LogLevel::Verbose);
    const app::hero& h = make(100002, 3);
    EXPECT_EQ(h.getHPTotal(), h.getBaseHP());
    // With the current row absent too, the look-ahead has nothing to fall back to and gives the
    // bare base value.
    EXPECT_EQ(h.getAttackTotalWithNextOccupatpower(), h.getBaseAttack());
    EXPECT_EQ(h.getEvoFinshWuFangTotal(), app::heroConfig_computePDef(101002, 1));
    EXPECT_EQ(h.getOccupatpower(), nullptr);
    EXPECT_EQ(h.getPower(1), 4430) << "as row zero";
    EXPECT_GT(log.count("no profession-strength row 3"), 0u);
}

// The two ids differ by 1000. That step shows up as maximum skill level 0 against 1, while the
// type stays 2 for both and the piece id leads from 101002 back to 100002.
TEST_F(HeroRecord, TemplateIdArithmetic) {
    const app::hero& base = make(100002);
    const app::hero& awake = make(101002);
    EXPECT_EQ(base.getMaxSkillLv(), 0);
    EXPECT_EQ(awake.getMaxSkillLv(), 1);
    EXPECT_EQ(base.getWuJiangType(), 2);
    EXPECT_EQ(awake.getWuJiangType(), 2);
    EXPECT_EQ(app::GetHeroPieceID(awake.getTempleateID()), 100002);
    EXPECT_EQ(base.getStrAtkType(), "法攻");
    EXPECT_EQ(base.getPinZhi(), 10);
    // The name looks among the ids i * 10000 + t, where only the experience heroes stand.
    EXPECT_EQ(app::hero_getWuJiangTypeName(501), "经验武将·中");
    EXPECT_EQ(app::hero_getWuJiangTypeName(2), "");
}

// An absent level is not read as level 0 or 1: the template has a limit of 3, yet the hero does
// not count as being at its maximum and every amount is zero.
TEST_F(HeroRecord, AHeroFromTheListHasNoLevelAndItsExperienceOperationsAnswerZero) {
    engine::LogCapture log(engine::LogLevel::Verbose);
    const app::hero& h = make(100110);
    EXPECT_FALSE(h.getCurLv().has_value());
    EXPECT_EQ(h.Exp, 0);
    EXPECT_FALSE(h.isMaxLv());
    EXPECT_EQ(h.getLvUpNeedExp(), 0);
    EXPECT_EQ(h.curToMaxLvNeedExp(), 0);
    EXPECT_EQ(h.computeExpToLv(1000), 0);
    EXPECT_EQ(h.getReturnEXP(), 0);
    EXPECT_DOUBLE_EQ(h.computeCurExpWithLvUpNeedExpPer(), 0);
    EXPECT_GT(log.count("has no level"), 0u);
}

TEST_F(HeroRecord, ExperienceOperationsOfALevelledHero) {
    // The hero level table: level 1 needs 22, level 2 needs 30 (22 absorbed), level 3 needs 42.
    app::hero& h = make(100110, 0, 1);
    h.setExp(11);
    EXPECT_EQ(h.getLvUpNeedExp(), 22);
    EXPECT_DOUBLE_EQ(h.computeCurExpWithLvUpNeedExpPer(), 0.5);
    // The sum stops at the step into level 3, the limit, so the 42 of level 3 is left out: 22 + 30
    // - 11 = 41.
    EXPECT_EQ(h.curToMaxLvNeedExp(), 22 + 30 - 11);
    // The 11 already held plus 11 more is exactly 22, and reaching the need exactly is enough for
    // level 2.
    EXPECT_EQ(h.computeExpToLv(11), 2);
    EXPECT_EQ(h.computeExpToLv(100000), 3) << "never past lvLimit";
    EXPECT_EQ(h.getReturnEXP(), 0 + 11);
    h.setLv(3);
    h.setExp(5);
    EXPECT_TRUE(h.isMaxLv());
    EXPECT_EQ(h.getLvUpNeedExp(), 0);
    EXPECT_EQ(h.computeExpToLv(500), 3);
    // What was absorbed on the way to level 3 is 22 + 30 = 52, and the 5 held at that level come
    // on top.
    EXPECT_EQ(h.getReturnEXP(), 52 + 5);
    // h is used again after this second make, so adding a hero must leave the records already held
    // where they are.
    EXPECT_EQ(make(40501, 0, 1).getReturnEXP(), 50000) << "an experience hero gives its own amount";
    EXPECT_EQ(h.computeInheritExpConsumeGold(), app::EAT_CARD_GOLD);
    EXPECT_EQ(h.needLeadership(), 0);
}

// Only the id is given, so GUID "1", level 1 and skill level 1 are the preview's defaults. The
// caller owns the object, and looking its GUID up in the manager finds nothing.
TEST_F(HeroRecord, CreateHeroMakesAPreviewTheManagerDoesNotHold) {
    std::unique_ptr<app::hero> preview = heroes().CreateHero({.id = 101002});
    EXPECT_EQ(preview->getGUID(), "1");
    EXPECT_EQ(preview->getCurLv(), 1);
    EXPECT_EQ(preview->getSkillLv(), 1);
    EXPECT_EQ(preview->getName(), "貂蝉");
    EXPECT_EQ(heroes().getHero("1"), nullptr);
}

TEST(HeroConversions, DisplayTextsOfAttributeValues) {
    struct Case {
        double v;
        int64_t cut;
        const char* per;
    };
    // Values are cut to hundredths of a percent, not rounded: 0.12345 gives 1234. Yet 0.57 and
    // 0.015f are stored slightly below their decimal value, and a bare cut of 0.015f * 10000 would
    // give 149, so the conversion must absorb that small error first. The text drops trailing
    // zeros.
    const Case cases[] = {
        {0.05, 500, "5%"},         {0.1234, 1234, "12.34%"},
        {0.57, 5700, "57%"},       {double(0.015f), 150, "1.5%"},
        {0.12345, 1234, "12.34%"}, {0, 0, "0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(app::HeroFuAttrToInt(c.v), c.cut);
        EXPECT_EQ(app::HeroFuAttrToPerStr(c.v), c.per);
    }
    // This form counts the value on top of a full hundred: 100 + 50.
    EXPECT_EQ(app::HeroFuAttrToPerStr2(0.5), "150%");
    EXPECT_EQ(app::HeroMainAttrToInt(1234.9), 1234);
    // Converting a double that does not fit into an integer is undefined in C++, so the range has
    // to be checked before the cast.
    EXPECT_EQ(app::HeroMainAttrToInt(1e300), 0) << "beyond any whole number";
}

} // namespace
