// The skill and buff tables as the replay and the screens read them.
#include <gtest/gtest.h>

#include <variant>

#include "app/public/BuffConfig.h"
#include "app/public/SharedTableCheck.h"
#include "app/public/SkillConfig.h"
#include "engine/base/Log.h"
#include "tests/app/public_tables/SharedTablesFixture.h"

using namespace app;

namespace {
// Checks the shipped skill and buff rows, some by pinning single rows and totals, others by
// deriving kind and hero type from the digits of an id and comparing related rows. GetSkill and
// GetBuff answer a missing id with a null pointer and no log line, while the icon and book-name
// accessors give an empty optional and log the id. Expected counts and values mirror the data, so
// a change to the tables has to be matched here.
class SkillTable : public tabletest::ShippedTables {};
class BuffTable : public tabletest::ShippedTables {};

// Flattens a logic's arguments so that two lists compare as plain numbers, true becoming 1 and
// false 0. The type is lost on the way: a false and a numeric 0 come out alike, so a case that
// cares must look at the variant itself.
std::vector<double> numbers(const SkillLogic& logic) {
    std::vector<double> out;
    for (const SkillLogicArg& a : logic.args)
        out.push_back(std::holds_alternative<bool>(a) ? (std::get<bool>(a) ? 1 : 0) : std::get<double>(a));
    return out;
}
} // namespace

TEST_F(SkillTable, LookupNeverSubstitutesTheDefaultAttackNorLogs) {
    engine::LogCapture log(engine::LogLevel::Verbose);
    const SkillRow* attack = GetSkill(-1);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->name, "普通攻击");
    EXPECT_FALSE(attack->CastingNameShow.has_value());
    EXPECT_FALSE(attack->CastingTotalDamage.has_value());
    EXPECT_FALSE(attack->CastingTime.has_value());
    EXPECT_FALSE(attack->showsName());
    EXPECT_EQ(GetSkill(0), nullptr);
    EXPECT_EQ(GetSkill(10000103), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SkillTable, RowsFollowTheIdSchemeByKind) {
    std::map<int, int> byKind;
    std::set<int> heroTypes, withFirstActive;
    for (const auto& [id, row] : SkillConfig()) {
        // Shorter ids, -1 among them, lie outside the digit scheme: 218 rows less the 179 + 32 + 2
        // counted below leaves five of them.
        if (id < 10000000)
            continue;
        ++byKind[id / 10000000];
        // The digits read as kind, type and a two-digit number: 20014701 is kind 2, 200147 % 1000
        // gives type 147, and 01 is left.
        const int type = (id / 100) % 1000;
        heroTypes.insert(type);
        if (id / 10000000 == 1 && id % 100 == 1)
            withFirstActive.insert(type);
    }
    EXPECT_EQ(SkillConfig().size(), 218u);
    EXPECT_EQ(byKind, (std::map<int, int>{{1, 179}, {2, 32}, {3, 2}}));
    EXPECT_EQ(heroTypes.size(), 107u);
    // Equal sets mean that each type met in any kind also owns a kind 1 row ending in 01; a type
    // present only in kind 2 would fail.
    EXPECT_EQ(withFirstActive, heroTypes);
}

TEST_F(SkillTable, HeroTypeThreeRunsThroughItsKindThreeTwins) {
    const SkillRow* shown = GetSkill(10000301);
    const SkillRow* real = GetSkill(30000301);
    ASSERT_TRUE(shown && real);
    EXPECT_EQ(shown->icon, real->icon);
    EXPECT_EQ(shown->CastingEffectID, 20086);
    EXPECT_EQ(real->CastingEffectID, 20086);
    EXPECT_EQ(real->name, "(实际技能)" + shown->name);
    EXPECT_EQ(shown->execute_fun.kind, "Skill_HuaTuo_Auto");
    EXPECT_TRUE(shown->execute_fun.args.empty());
    EXPECT_EQ(real->execute_fun.kind, "Skill_All");
    EXPECT_EQ(numbers(real->execute_fun), (std::vector<double>{0.7, 0.035, 0}));
    // numbers() gives 0 for a numeric 0 as well, so the third argument's type is checked
    // separately.
    ASSERT_TRUE(std::holds_alternative<bool>(real->execute_fun.args[2]));

    const SkillRow* passive = GetSkill(20000302);
    const SkillRow* revive = GetSkill(30000302);
    ASSERT_TRUE(passive && revive);
    EXPECT_EQ(revive->name, "(实际技能)" + passive->name);
    EXPECT_EQ(passive->icon, revive->icon);
    EXPECT_EQ(passive->CastingEffectID, revive->CastingEffectID);
    EXPECT_EQ(passive->execute_fun.kind, "Skill_Nil");
    EXPECT_EQ(revive->execute_fun.kind, "Skill_Relive");
}

// The second versions of the deputies show what their first versions show; they differ only in
// their own effect scripts (22 rows) and in the logic numbers of three rows.
TEST_F(SkillTable, SecondVersionsShowTheirTwinsDisplay) {
    int otherEffect = 0;
    std::set<int> otherLogic;
    for (const auto& [id, row] : SkillConfig()) {
        const int type = (id / 100) % 1000;
        if (id < 10000000 || type < 401)
            continue;
        // Subtracting 10000 lowers the type by 100 and keeps kind and number: 10040801, type 408,
        // pairs with 10030801, type 308.
        const SkillRow* twin = GetSkill(id - 10000);
        ASSERT_NE(twin, nullptr) << id;
        EXPECT_EQ(row.name, twin->name) << id;
        EXPECT_EQ(row.icon, twin->icon) << id;
        EXPECT_EQ(row.description, twin->description) << id;
        EXPECT_EQ(row.CastingactionID, twin->CastingactionID) << id;
        EXPECT_EQ(row.CastingType, twin->CastingType) << id;
        EXPECT_EQ(row.CastingNameShow, twin->CastingNameShow) << id;
        EXPECT_EQ(row.CastingTime, twin->CastingTime) << id;
        otherEffect += row.CastingEffectID != twin->CastingEffectID;
        if (numbers(row.execute_fun) != numbers(twin->execute_fun))
            otherLogic.insert(id);
    }
    EXPECT_EQ(otherEffect, 22);
    EXPECT_EQ(otherLogic, (std::set<int>{10040502, 10040801, 10042301}));
    EXPECT_EQ(numbers(GetSkill(10030801)->execute_fun), (std::vector<double>{1, 0.05, 0, 2602, 0.5}));
    EXPECT_EQ(numbers(GetSkill(10040801)->execute_fun), (std::vector<double>{0.8, 0.04, 0, 2602, 0.5}));
    EXPECT_EQ(GetSkill(10030801)->CastingEffectID, 20019);
    EXPECT_EQ(GetSkill(10040801)->CastingEffectID, 20049);
}

TEST_F(SkillTable, EffectScriptOrTextFallback) {
    const std::set<int> registry = loadSkillEffectRegistry();
    ASSERT_EQ(registry.size(), 93u);
    struct Case {
        int skill;
        SkillPresentation plays;
        int effect;
        bool showsName;
    };
    // 20014701 and 1010101 share effect 21071 and still differ in showsName, as do the two text
    // fallbacks, so showing the name does not follow from the presentation or the effect.
    const Case cases[] = {
        {10000101, SkillPresentation::TextFallback, 2041, false},
        {10010101, SkillPresentation::EffectScript, 20080, false},
        {20014701, SkillPresentation::EffectScript, 21071, false},
        {1010101, SkillPresentation::EffectScript, 21071, true},
        {10000102, SkillPresentation::TextFallback, 3041, true},
        {20000302, SkillPresentation::EffectScript, 20087, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        const SkillRow* row = GetSkill(c.skill);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(skillPresentation(*row, registry), c.plays);
        EXPECT_EQ(row->CastingEffectID, c.effect);
        EXPECT_EQ(row->showsName(), c.showsName);
    }
    int shown = 0;
    for (const auto& [id, row] : SkillConfig())
        shown += row.showsName();
    EXPECT_EQ(shown, 78);
}

TEST_F(SkillTable, IconAndBookNameGiveNothingForAMissingIdAndLogItOnce) {
    EXPECT_EQ(SkillConfig_getIcon(10010102), 50001);
    for (const auto& [id, row] : SkillConfig())
        EXPECT_EQ(getSkillBookName(id), std::nullopt) << id;
    // Started after the walk over existing ids, so that only the missing ids below are counted.
    engine::LogCapture log;
    EXPECT_EQ(SkillConfig_getIcon(10099901), std::nullopt);
    EXPECT_EQ(SkillConfig_getIcon(10099901), std::nullopt);
    EXPECT_EQ(getSkillBookName(10099901), std::nullopt);
    // Three calls through two accessors leave one line, so the icon and the book name share the
    // memory of what was reported. The next id still gets its own line: the limit is per id.
    EXPECT_EQ(log.count("10099901"), 1u);
    EXPECT_EQ(SkillConfig_getIcon(10099902), std::nullopt);
    EXPECT_EQ(log.count("10099902"), 1u);
}

TEST_F(SkillTable, SpeedScaleHoldsNineRatios) {
    const auto& speed = g_SpeedScale();
    const std::map<int, double> expected = {{1, 1},   {2, 1.3}, {3, 1.5}, {4, 1.6}, {5, 1.7},
                                            {6, 2.9}, {7, 2.9}, {8, 3.3}, {9, 3.3}};
    // Equal sizes with every expected key present leave no room for extras, so the keys are
    // exactly 1 to 9.
    ASSERT_EQ(speed.size(), expected.size());
    for (const auto& [i, v] : expected)
        EXPECT_NEAR(speed.at(i), v, 1e-9) << i;
    EXPECT_FALSE(speed.count(0));
    EXPECT_FALSE(speed.count(10));
    EXPECT_EQ(Confusion_Single_ID, 1510001);
    EXPECT_EQ(GetSkill(Self_Relive_ID)->name, "奋勇再起");
}

TEST_F(BuffTable, LookupGivesTheRowOrNothingWithoutALog) {
    engine::LogCapture log(engine::LogLevel::Verbose);
    EXPECT_EQ(BuffConfig().size(), 78u);
    ASSERT_NE(GetBuff(1301), nullptr);
    EXPECT_EQ(GetBuff(1301)->name, "无敌");
    // 1507 is a gap and gives null, whereas 0 has a row of its own; unlike a skill id, a buff id
    // of 0 cannot stand for "no row".
    EXPECT_EQ(GetBuff(1507), nullptr);
    const BuffRow* fallback = GetBuff(0);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->name, "无效BUFF");
    EXPECT_EQ(fallback->CastingType, -1);
    EXPECT_EQ(fallback->turns, 1);
    EXPECT_EQ(fallback->max_overlap, 1);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(BuffTable, EffectColours) {
    EXPECT_EQ(getBuffEffectColor(1), (engine::Color4B{0, 255, 0, 255}));
    EXPECT_EQ(getBuffEffectColor(2), (engine::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(getBuffEffectColor(0), std::nullopt);
    EXPECT_EQ(getBuffEffectColor(3), std::nullopt);
}

TEST_F(BuffTable, WhatTheReplayShows) {
    struct Case {
        int buff;
        bool showsName, showsTexts;
        int effect;
    };
    // Name, effect texts and effect are separate answers: 1716 shows only its name, 1505 only its
    // texts, 1704 has only an effect, and 1542 has none of the three.
    const Case cases[] = {
        {1542, false, false, 0},     {1716, true, false, 0},  {1731, true, false, 0},  {1704, false, false, 20013},
        {1711, false, false, 20024}, {1302, false, false, 0}, {1519, false, false, 0}, {1540, false, false, 0},
        {1541, false, false, 0},     {2401, false, false, 0}, {1505, false, true, 0},  {2608, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buff);
        const BuffRow* row = GetBuff(c.buff);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->showsName(), c.showsName);
        EXPECT_EQ(row->showsEffectTexts(), c.showsTexts);
        EXPECT_EQ(row->CastingEffectID, c.effect);
    }
    EXPECT_FALSE(GetBuff(1542)->CastingNameShow.has_value());
    EXPECT_FALSE(GetBuff(1542)->CastingTime.has_value());
    // 2401 carries effect text although showsEffectTexts() is false for it above, so the presence
    // of text alone does not decide that answer.
    EXPECT_FALSE(GetBuff(2401)->EffectDes.empty());
    EXPECT_EQ(GetBuff(2610)->OverlapName, "防-10%");
    EXPECT_EQ(GetBuff(2612)->OverlapName, "攻-10%");
    EXPECT_EQ(GetBuff(1508)->max_overlap, 5);
    EXPECT_EQ(GetBuff(2103)->rule.kind, "store");
    EXPECT_EQ(GetBuff(2105)->rule.kind, "stack");
}

TEST_F(BuffTable, IdSets) {
    // The freezing set is a strict subset of this one: 2401 belongs here alone, so callers must
    // pick the set they mean.
    EXPECT_EQ(CtrlBuffID(), (std::set<int>{2201, 2202, 2401}));
    EXPECT_EQ(FreezeBuffID(), (std::set<int>{2201, 2202}));
    EXPECT_EQ(SelfReliveBuffID(), std::set<int>{1716});
    EXPECT_FALSE(FreezeBuffID().count(2401));
}
