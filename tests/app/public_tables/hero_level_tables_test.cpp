// Hero templates and professions, and the level, experience and skill level-up tables.
#include <gtest/gtest.h>

#include "app/public/LevelUpConfig.h"
#include "app/public/cardLvUpNeedExpConfig.h"
#include "app/public/global_def.h"
#include "app/public/heroConfig.h"
#include "app/public/skillLvUpConfig.h"
#include "engine/base/Log.h"
#include "tests/app/public_tables/SharedTablesFixture.h"

using namespace app;

namespace {
// Compares the hero, profession, experience and skill-cost look-ups with written-out numbers. The
// tests only read the loaded tables and call free functions on them, so they depend on no order
// among themselves. Most of the cases sit at the ends of a range, where a look-up changes from a
// value to null, an empty optional, -1 or 0. Which of these is used differs by function, and
// callers have to follow it.
class HeroTable : public tabletest::ShippedTables {};
class LevelTables : public tabletest::ShippedTables {};
} // namespace

TEST_F(HeroTable, StatsAtThePlayersLevel) {
    struct Case {
        int hero, playerLv, hp, atk, pdef, mdef;
    };
    // The hit points of 100002 grow in proportion to level + 10: 546 × 11 = 6006 at level 1 and
    // 546 × 20 = 10920 at level 10.
    for (const Case& c : {Case{100002, 1, 6006, 1086, 228, 343}, Case{100002, 10, 10920, 1976, 416, 624},
                          Case{100003, 1, 6864, 1172, 125, 188}}) {
        SCOPED_TRACE(testing::Message() << c.hero << " at " << c.playerLv);
        EXPECT_EQ(heroConfig_computeHP(c.hero, c.playerLv), c.hp);
        EXPECT_EQ(heroConfig_computeAttack(c.hero, c.playerLv), c.atk);
        EXPECT_EQ(heroConfig_computePDef(c.hero, c.playerLv), c.pdef);
        EXPECT_EQ(heroConfig_computeMDef(c.hero, c.playerLv), c.mdef);
    }
    for (int hero : {100002, 100003, 100004}) {
        EXPECT_DOUBLE_EQ(heroConfig_computeBaoShang(hero), 1.5);
        EXPECT_DOUBLE_EQ(heroConfig_computeBaoJi(hero), 0.05);
        EXPECT_DOUBLE_EQ(heroConfig_computeMingZhong(hero), 0.95);
        EXPECT_DOUBLE_EQ(heroConfig_computeShanBi(hero), 0);
        // The template has no tenacity field for these heroes, so the 0 expected next is what the
        // function gives for an absent value.
        EXPECT_FALSE(GetHeroTemplate(hero)->tenacity.has_value());
        EXPECT_DOUBLE_EQ(heroConfig_computeRenXing(hero), 0);
    }
}

TEST_F(HeroTable, TemplatesAwakeningAndFragments) {
    const HeroRow* diaochan = GetHeroTemplate(100002);
    ASSERT_NE(diaochan, nullptr);
    EXPECT_EQ(diaochan->name, "貂蝉");
    EXPECT_EQ(diaochan->skill_set.active, (std::vector<int>{10000201, 10000202}));
    EXPECT_EQ(diaochan->skill_set.order, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(diaochan->skill_set.passive, std::vector<int>{20000201});
    // The awakened form is a hero row of its own. The two rows point at each other: 100002 names
    // 101002 here, and 101002 names 100002 in wake_tile_id.
    EXPECT_EQ(diaochan->wake_des_id, 101002);
    const HeroRow* awakened = GetHeroTemplate(101002);
    ASSERT_NE(awakened, nullptr);
    // The id carries its parts in decimal digits: 101002 % 1000 = 2 is the hero's number, and
    // 101002 / 1000 % 100 = 1 marks the awakened form.
    EXPECT_EQ(awakened->id % 1000, 2);
    EXPECT_EQ(awakened->id / 1000 % 100, 1);
    // An awakened hero uses the fragments of its base form, so the look-up leads back to 100002.
    EXPECT_EQ(GetHeroPieceID(101002), 100002);
    EXPECT_EQ(awakened->wake_tile_id, 100002);
    EXPECT_GT(heroConfig_computeHP(101002, 1), heroConfig_computeHP(100002, 1));
    EXPECT_TRUE(HeroTeampleate_isValideID(100004));

    // The capture opens before the failing look-ups and takes the lowest log level, so it proves
    // that an unknown id gives null or false without any log line.
    engine::LogCapture log(engine::LogLevel::Verbose);
    EXPECT_EQ(GetHeroTemplate(100999), nullptr);
    EXPECT_FALSE(HeroTeampleate_isValideID(0));
    EXPECT_EQ(GetOccuCfg(7), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(HeroTable, ProfessionsAndTheirStrengthLevels) {
    EXPECT_EQ(heroConfig_toStrProfession(eHP_Define), "防御");
    EXPECT_EQ(heroConfig_toStrAtkType(1), "物攻");
    EXPECT_EQ(heroConfig_toStrAtkType(4), "法攻");
    // An unknown number gives an error text rather than an empty string, and both functions use
    // the same text.
    EXPECT_EQ(heroConfig_toStrAtkType(7), "职业类型错误");
    EXPECT_EQ(heroConfig_toStrProfession(0), "职业类型错误");
    // The profession rows and the separate map from profession to attack type hold the same fact
    // twice, so a change to one needs the other.
    for (const auto& [profession, atk] : _profession_to_atk_type())
        EXPECT_EQ(GetOccuCfg(profession)->atk_type, atk) << profession;

    // Strength level 0 has a real row with nothing in it, so callers get a pointer to zeros and
    // not null.
    const OccuUpgrade* zero = OccuCfg_getOccuAttrs(1, 0);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->hp + zero->atk + zero->pdef + zero->mdef + zero->item_num + zero->gold, 0);
    const OccuUpgrade* eleven = OccuCfg_getOccuAttrs(1, 11);
    ASSERT_NE(eleven, nullptr);
    EXPECT_EQ(eleven->hp, 6600);
    EXPECT_EQ(eleven->atk, 0);
    EXPECT_EQ(eleven->pdef, 440);
    EXPECT_EQ(eleven->mdef, 440);
    EXPECT_EQ(eleven->item_id, 90011);
    EXPECT_EQ(eleven->item_num, 2);
    EXPECT_EQ(eleven->gold, 110000);
    EXPECT_EQ(OccuCfg_getOccuAttrs(1, 10)->item_num, 1);
    // The upgrade list is indexed by strength level from 0, so the highest level is the size less
    // one. One step above it, a negative level and an unknown profession all give null.
    const int top = int(GetOccuCfg(1)->upgrade.size()) - 1;
    EXPECT_NE(OccuCfg_getOccuAttrs(1, top), nullptr);
    EXPECT_EQ(OccuCfg_getOccuAttrs(1, top + 1), nullptr);
    EXPECT_EQ(OccuCfg_getOccuAttrs(1, -1), nullptr);
    EXPECT_EQ(OccuCfg_getOccuAttrs(9, 1), nullptr);
}

TEST_F(HeroTable, StartersAndPools) {
    // The same four heroes come in two forms: the vector keeps its given order, the set is sorted
    // by id.
    EXPECT_EQ(heroShowInitialize(), (std::vector<int>{100120, 100126, 100106, 100104}));
    EXPECT_EQ(heroInitialize(), (std::set<int>{100104, 100106, 100120, 100126}));
    EXPECT_EQ(Cards_10_11().size(), 20u);
    EXPECT_TRUE(std::is_sorted(Cards_10_11().begin(), Cards_10_11().end()));
    EXPECT_EQ(Cards_10_10_11().size(), 32u);
    // This pool repeats some heroes: 100104 is in it twice and 100112 once. Turning it into a set
    // would lose entries.
    EXPECT_EQ(std::count(Cards_10_10_11().begin(), Cards_10_10_11().end(), 100104), 2);
    EXPECT_EQ(std::count(Cards_10_10_11().begin(), Cards_10_10_11().end(), 100112), 1);
    EXPECT_EQ(Cards_all().size(), 42u);
    EXPECT_TRUE(std::is_sorted(Cards_all().begin(), Cards_all().end()));
    EXPECT_EQ(Cards_13_chou(), (std::vector<int>{100101, 100108, 100118, 100136, 100145}));
    for (int hero : Cards_all())
        EXPECT_NE(GetHeroTemplate(hero), nullptr) << hero;
    for (int hero : {30501, 40501, 50501})
        EXPECT_TRUE(GetHeroTemplate(hero)->tigong_EXP.has_value()) << hero;
}

TEST_F(LevelTables, PlayerAndHeroExperience) {
    EXPECT_EQ(Player_GetNeedExp(1), 17);
    EXPECT_EQ(Player_GetNeedExp(11), 18150);
    EXPECT_EQ(Player_GetNeedExp(100), 102307692);
    EXPECT_EQ(Player_GetNeedExp(200), 1127179487);
    // Level 200 is the last with a row; past it the result is an empty optional, not 0 or -1.
    EXPECT_EQ(Player_GetNeedExp(201), std::nullopt);
    EXPECT_EQ(Player_BaseInfoSetup().size(), 200u);

    // The need falls from 6776 at level 39 to 6596 at level 40, so no code may assume that it
    // rises with each level.
    EXPECT_EQ(cardLvUpNeedExpConfig_LvUpNeedExp(39), 6776);
    EXPECT_EQ(cardLvUpNeedExpConfig_LvUpNeedExp(40), 6596);
    // The hero table marks its top level, 120, with -1, unlike the player table's empty optional.
    // A sum over levels must not include it.
    EXPECT_EQ(cardLvUpNeedExpConfig_LvUpNeedExp(120), -1);
    EXPECT_EQ(cardLvDownExpConfig_zongExp(1), 0);
    EXPECT_EQ(cardLvDownExpConfig_zongExp(100), 3406582);
    EXPECT_EQ(cardLvDownExpConfig_zongExp(120), 7383862);
    // The total from level 1 must equal the stored total of the target level, 3406582 for 100.
    // Equal levels or a target below the start give 0, never a negative number.
    EXPECT_EQ(cardLvUpNeedExpConfig_computeFromToDestLvNeedExp(1, 100), 3406582);
    EXPECT_EQ(cardLvUpNeedExpConfig_computeFromToDestLvNeedExp(1, 120), 7383862);
    EXPECT_EQ(cardLvUpNeedExpConfig_computeFromToDestLvNeedExp(5, 5), 0);
    EXPECT_EQ(cardLvUpNeedExpConfig_computeFromToDestLvNeedExp(10, 3), 0);
    // Levels 1 to 3 cost 52, so 60 leaves 8.
    EXPECT_EQ(cardLvUpNeedExpConfig_computeRemainExp(1, 3, 60), 8);
}

TEST_F(LevelTables, LevelReachedByExperience) {
    struct Case {
        int begin;
        long long exp;
        int reached;
    };
    // Each threshold is tried with the exact amount and one less: 52 reaches level 3 from level 1
    // and 51 stops at 2. Levels stop at 120 whatever is left over. The last case, 1 << 40, does
    // not fit in 32 bits, so the experience must stay a long long all the way through.
    for (const Case& c :
         {Case{1, 52, 3}, Case{1, 51, 2}, Case{1, 21, 1}, Case{1, 0, 1}, Case{119, 250391, 119}, Case{119, 250392, 120},
          Case{119, 10000000, 120}, Case{120, 0, 120}, Case{1, 7383862, 120}, Case{1, 1LL << 40, 120}}) {
        EXPECT_EQ(cardLvUpNeedExpConfig_computeToLv(c.begin, c.exp), c.reached) << c.begin << ", " << c.exp;
    }
}

TEST_F(LevelTables, ExperienceHeroesAndSkillCosts) {
    // The result maps a hero id to how many are given. Heroes that are not needed are left out
    // instead of being listed with 0: 50000 gives one 40501 and nothing else. An amount too small
    // for any of them, such as 9999, gives an empty map.
    EXPECT_EQ(ExpChaifen_ExpCard(465000), (std::map<int, long long>{{50501, 2}, {40501, 1}, {30501, 1}}));
    EXPECT_TRUE(ExpChaifen_ExpCard(9999).empty());
    EXPECT_EQ(ExpChaifen_ExpCard(50000), (std::map<int, long long>{{40501, 1}}));

    struct Case {
        int skillLv, gold, book;
    };
    // Costs come in bands of three levels, and the cases are the ends of each band: 0 to 2, 3 to 5
    // and 6 to 8.
    for (const Case& c : {Case{0, 50000, 10001}, Case{2, 50000, 10001}, Case{3, 100000, 10002}, Case{5, 100000, 10002},
                          Case{6, 200000, 10003}, Case{8, 200000, 10003}}) {
        SCOPED_TRACE(c.skillLv);
        EXPECT_EQ(skillLvUpConfig_useGold(c.skillLv), c.gold);
        EXPECT_EQ(skillLvUpConfig_itemType(c.skillLv), c.book);
        EXPECT_EQ(skillLvUpConfig_useBook(c.skillLv), 10);
        EXPECT_EQ(skillLvUpConfig_initSuccessOdds(c.skillLv), 1);
        EXPECT_EQ(skillLvUpConfig_failAddSuccessOdds(c.skillLv), 0.05);
    }
    // Skill level 9 is the highest, so it has no cost row and the result is empty.
    EXPECT_EQ(skillLvUpConfig_useGold(9), std::nullopt);
    // The caps 3, 6 and 9 match the ends of the cost bands above. Stars 1 and 3 share the cap of
    // 3, and a star without a row gives an empty optional.
    EXPECT_EQ(skillLvUpConfig_getSkillMaxLvWithHeroStar(1), 3);
    EXPECT_EQ(skillLvUpConfig_getSkillMaxLvWithHeroStar(3), 3);
    EXPECT_EQ(skillLvUpConfig_getSkillMaxLvWithHeroStar(4), 6);
    EXPECT_EQ(skillLvUpConfig_getSkillMaxLvWithHeroStar(5), 9);
    EXPECT_EQ(skillLvUpConfig_getSkillMaxLvWithHeroStar(6), std::nullopt);
}
