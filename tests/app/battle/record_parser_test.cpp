// The record reader over records written by hand: the whole tree, where the read stops, the
// counter-attack correction, and every way a record that cannot be replayed is refused with
// nothing queued or announced.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "RecordFixtures.h"
#include "engine/base/Log.h"

using namespace battletest;
using app::model_msg;

namespace {

// Type 30 and the description "d" are fixed here because they are arguments of the reader, not
// fields of the message. Integers left over behind the record are not noticed by this helper;
// tests that care where the read stops build the message themselves.
app::BattleRecordPtr parse(const std::vector<int64_t>& ints, app::RecordError* error = nullptr) {
    engine::CRecvMsg msg = incoming(app::MSG_MS2C_WAR_HOOK_DATA, ints);
    return model_msg::parseBattleRecord(msg, 30, "d", error);
}

// The checked at() calls make a record with too few innings, bouts or actions throw instead of
// being read past its end. The reference points into the record, so the record must outlive it.
app::UnitActionData& onlyAction(app::battleData& r, size_t i = 0) {
    return r.fightData.InningsData.at(0).boutData.at(0).actionData.at(i);
}

} // namespace

class RecordParser : public BattleTest {};

TEST_F(RecordParser, DuelGivesTheWholeTreeAndStopsWhereTheBossReplyGoesOn) {
    ASSERT_EQ(kDuel.size(), 54u);
    // Behind the record: the boss reply's level key and its two drops, then one more field.
    engine::CRecvMsg msg =
        incoming(app::MSG_MS2C_WAR_BOSS_RESULT, join({kDuel, {7, 2, 6, 0, 0, 1000, 8, 0, 0, 100, 99}}));
    auto r = model_msg::parseBattleRecord(msg, 31, "Lv7");
    ASSERT_TRUE(r);
    // Eleven integers were joined behind the record. Reading the 7 proves that the parser took
    // exactly the 54 of the duel, and ten must then remain.
    EXPECT_EQ(msg.ReadIntData(), 7) << "the read stops right behind the last inning";
    EXPECT_EQ(msg.remainingFields(), 10u);

    // The type and the description come back just as the caller passed them; the integers of the
    // duel carry neither.
    EXPECT_EQ(r->fightType, 31);
    EXPECT_EQ(r->describe, "Lv7");
    EXPECT_EQ(r->battleResult, 1);
    EXPECT_EQ(r->AttackSumHurt, 300);
    EXPECT_EQ(r->ResultData.AttackSumHurt, 300);
    EXPECT_EQ(r->MaxBoutCount, 1);
    EXPECT_EQ(r->SumSegments, 1);
    ASSERT_EQ(r->attackcamp.size(), 1u);
    EXPECT_EQ(r->attackcamp[0].formation, 1);
    ASSERT_EQ(r->attackcamp[0].FirstList.size(), 1u);
    const app::BattleActorData& own = r->attackcamp[0].FirstList[0];
    EXPECT_EQ((std::array{own.actorID, own.isShowName, own.BossMark, own.pos}),
              (std::array<int64_t, 4>{100004, 0, 0, 1}));
    const app::BattleActorData& foe = r->defendcamp.at(0).FirstList.at(0);
    EXPECT_EQ((std::array{foe.actorID, foe.isShowName, foe.BossMark, foe.pos}),
              (std::array<int64_t, 4>{100145, 1, 1, 1}));
    EXPECT_TRUE(r->attackcamp[0].TwoList.empty());

    ASSERT_EQ(r->fightData.InningsCount, 1);
    const app::unitInningsData& in = r->fightData.InningsData.at(0);
    EXPECT_EQ(in.AttackTeamId, 1);
    EXPECT_EQ(in.attackCampId, 1);
    EXPECT_EQ(in.DefendTeamId, 1);
    ASSERT_EQ(in.AttackActor.size(), 1u);
    EXPECT_EQ(in.AttackActor[0].actorHP, 2000);
    // The defender enters the inning with 300 of its 2000 HP, which is why the hit of -300 checked
    // below leaves it on an absolute Hp of 0.
    EXPECT_EQ(in.DefendActor.at(0).actorHP, 300);
    EXPECT_EQ(in.DefendActor.at(0).maxHP, 2000);
    EXPECT_TRUE(in.PassivityBuf.empty());
    ASSERT_EQ(in.boutData.size(), 1u);
    EXPECT_TRUE(in.boutData[0].BeforeBoutData.empty());
    EXPECT_TRUE(in.boutData[0].replaceList.empty());

    app::UnitActionData& a = onlyAction(*r);
    EXPECT_EQ(a.attackcamp, 1);
    EXPECT_EQ(a.pos, 1);
    EXPECT_EQ(a.skillID, kSkill);
    ASSERT_EQ(a.HurtData.size(), 1u);
    const app::UnitAimData& t = a.HurtData[0];
    EXPECT_EQ(
        (std::array{t.aimcamp, t.aimpos, t.aimtype, t.bufID, t.IsHurt, t.miss, t.crit, t.hurtvaluse, t.Hp, t.bufcount}),
        (std::array<int64_t, 10>{2, 1, 1, 0, 1, 0, 0, -300, 0, 0}));
    ASSERT_EQ(a.AimData.size(), 1u);
    // AimData holds pointers into HurtData. A change to an entry is therefore seen through both
    // lists, and anything that reallocates HurtData after the pointers are taken would leave them
    // dangling.
    EXPECT_EQ(a.AimData[0], &a.HurtData[0]) << "the main target is the same entry, not a copy";
    EXPECT_EQ(a.AimCount, 1);
    EXPECT_EQ(a.SumHurtHP, -300);
}

TEST_F(RecordParser, RichRecordWithPassivesBeforeBoutUnitsSubstitutionSkillZeroAndTwoInnings) {
    // The 42 behind the record is a sentinel: reading it next shows that all the optional parts
    // together were consumed to the integer, neither one too few nor one too many.
    engine::CRecvMsg msg = incoming(app::MSG_MS2C_WAR_HOOK_DATA, join({kRich, {42}}));
    auto r = model_msg::parseBattleRecord(msg, 30, "");
    ASSERT_TRUE(r);
    EXPECT_EQ(msg.ReadIntData(), 42);
    EXPECT_EQ(r->SceneID, 3);
    ASSERT_EQ(r->attackcamp.size(), 2u);
    ASSERT_EQ(r->attackcamp[0].TwoList.size(), 1u);
    EXPECT_EQ(r->attackcamp[0].TwoList[0].actorID, 100145);
    // A substitute is accepted with position 0, although the refusal table below shows that the
    // same value is refused for a starter.
    EXPECT_EQ(r->attackcamp[0].TwoList[0].pos, 0);
    EXPECT_EQ(r->defendcampactorMorale, 60);
    EXPECT_EQ(r->defendcamp.at(0).FirstList.at(1).BossMark, 1);

    ASSERT_EQ(r->fightData.InningsData.size(), 2u);
    const app::unitInningsData& first = r->fightData.InningsData[0];
    // The count is 2 while the flat list holds three entries, so it is not the length of the list
    // and must not be used as a loop bound over it.
    EXPECT_EQ(first.PassivityBufCount, 2);
    ASSERT_EQ(first.PassivityBuf.size(), 3u) << "one flat entry per buff";
    EXPECT_EQ((std::array{first.PassivityBuf[1].aimcamp, first.PassivityBuf[1].aimpos, first.PassivityBuf[1].bufID}),
              (std::array<int64_t, 3>{1, 2, 1504}));
    EXPECT_EQ(first.PassivityBuf[2].bufID, 1503);

    const app::UnitActionData& strike = first.boutData.at(0).actionData.at(0);
    ASSERT_EQ(strike.HurtData.size(), 2u);
    const app::UnitAimData& spared = strike.HurtData[1];
    EXPECT_EQ((std::array{spared.aimtype, spared.IsHurt, spared.miss, spared.crit, spared.hurtvaluse, spared.Hp,
                          spared.bufcount}),
              (std::array<int64_t, 7>{2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(strike.AimCount, 1);
    EXPECT_EQ(strike.SumHurtHP, -400) << "a target that is not hurt adds nothing";

    const app::UnitAimData& hit = first.boutData[0].actionData.at(1).HurtData.at(0);
    EXPECT_EQ(hit.crit, 1);
    EXPECT_EQ(hit.Hp, -1);
    ASSERT_EQ(hit.buffData.size(), 1u);
    // An on-hit block in the message holds only the buff id, the vanish mark, the number of units
    // and five integers per unit, as the counter-attack cases below spell out. The releasing camp
    // and position and the execute mark are therefore set by the reader.
    const app::BuffActionData& reflect = hit.buffData[0];
    EXPECT_EQ((std::array{reflect.bufID, reflect.isvanish, reflect.aimcount, reflect.releasecamp, reflect.releasepos,
                          reflect.executeMark}),
              (std::array<int64_t, 6>{1724, 1, 2, 1, 1, app::kExecuteOnHit}));
    ASSERT_EQ(reflect.affectAim.size(), 2u);
    EXPECT_EQ(reflect.affectAim[1].Hp, -1);
    EXPECT_EQ(reflect.affectAim[1].newsbuff, 2202);

    const app::unitBoutData& second = first.boutData.at(1);
    ASSERT_EQ(second.BeforeBoutData.size(), 2u);
    const app::BeforeBoutUnitData& burnt = second.BeforeBoutData[0];
    const app::BeforeBoutUnitData& dead = second.BeforeBoutData[1];
    EXPECT_EQ(burnt.Hp, 250);
    EXPECT_FALSE(burnt.buffData.at(0).affectAim.at(0).isDead);
    EXPECT_EQ(dead.count, 2);
    ASSERT_EQ(dead.buffData.size(), 2u);
    // The message gives a unit one HP for all its before-bout buffs together. Each buff thus gets
    // a single entry with its own hurt and an Hp of -1, meaning relative, while the dead mark is
    // taken from the unit's HP and set on both.
    for (const app::BuffActionData& b : dead.buffData) {
        EXPECT_EQ((std::array{b.releasecamp, b.releasepos, b.aimcount, b.executeMark}),
                  (std::array<int64_t, 4>{1, 1, 1, app::kExecuteBeforeBout}));
        ASSERT_EQ(b.affectAim.size(), 1u);
        EXPECT_TRUE(b.affectAim[0].isDead) << "hp 0 marks every entry dead";
        EXPECT_EQ(b.affectAim[0].Hp, -1);
        EXPECT_EQ(b.affectAim[0].aimpos, 1);
    }
    EXPECT_EQ(dead.buffData[1].bufID, 2106);
    EXPECT_EQ(dead.buffData[1].affectAim[0].hurtvaluse, -300);
    ASSERT_EQ(second.replaceList.size(), 1u);
    EXPECT_EQ((std::array{second.replaceList[0].replacecamp, second.replaceList[0].replacepos,
                          second.replaceList[0].replaceindex}),
              (std::array<int64_t, 3>{1, 1, 1}));
    const app::UnitActionData& idle = second.actionData.at(0);
    EXPECT_EQ(idle.skillID, 0);
    EXPECT_EQ(idle.HurtCount, 0);
    EXPECT_TRUE(idle.HurtData.empty());
    EXPECT_TRUE(idle.AimData.empty());
    ASSERT_EQ(idle.buffList.size(), 1u);
    EXPECT_EQ(idle.buffList[0].buffId, 2201);
    EXPECT_EQ(second.actionData.at(1).SumHurtHP, 300);

    const app::unitInningsData& last = r->fightData.InningsData[1];
    EXPECT_EQ(last.AttackTeamId, 2);
    EXPECT_EQ(last.DefendTeamId, 1);
    EXPECT_EQ(last.boutData.at(0).actionData.at(0).HurtData.at(0).miss, 1);
}

TEST_F(RecordParser, MainTargetsAndTheSumOfHurts) {
    // An action is written as vanishing buff count, camp, position, skill and target count,
    // followed by the targets. Only targets with aimtype 1 become main targets, here entries 0 and
    // 2, but the drawn-in one still counts in the sum: -100 + 50 - 30 = -80.
    auto r = parse(duelWith({{0, 1, 1, kSkill, 3,                   //
                              2, 1, 1, 0,      1, 0, 0, -100, 1, 0, // main
                              2, 2, 2, 0,      1, 0, 0, 50,   9, 0, // drawn in, healed
                              2, 3, 1, 0,      1, 0, 0, -30,  7, 0}}));
    ASSERT_TRUE(r);
    app::UnitActionData& a = onlyAction(*r);
    ASSERT_EQ(a.AimData.size(), 2u);
    EXPECT_EQ(a.AimData[0], &a.HurtData[0]);
    EXPECT_EQ(a.AimData[1], &a.HurtData[2]);
    EXPECT_EQ(a.AimCount, 2);
    EXPECT_EQ(a.SumHurtHP, -80);
}

// Hurt values at the edges of 64 bits are summed within them.
TEST_F(RecordParser, TheSumOfHurtsStopsAtTheEdgesOf64Bits) {
    struct Case {
        int64_t first, second, sum;
    };
    // The first two cases would leave the 64-bit range and must stay on its edge. The other two
    // guard against clamping too eagerly: the opposite extremes add up to exactly -1, and
    // INT64_MAX - 5 plus 5 reaches the maximum without passing it.
    for (const Case& c : {Case{INT64_MIN, -1, INT64_MIN}, Case{INT64_MAX, 1, INT64_MAX}, Case{INT64_MIN, INT64_MAX, -1},
                          Case{INT64_MAX - 5, 5, INT64_MAX}}) {
        SCOPED_TRACE(c.first);
        auto r = parse(duelWith({{0, 1, 1, kSkill, 2,                       //
                                  2, 1, 1, 0,      1, 0, 0, c.first,  1, 0, //
                                  2, 2, 1, 0,      1, 0, 0, c.second, 1, 0}}));
        ASSERT_TRUE(r);
        EXPECT_EQ(onlyAction(*r).SumHurtHP, c.sum);
    }
}

// Acting unit: camp 1 at 2. `own` is its own entry among its targets; each counter is a target
// whose on-hit buffs are given.
struct CounterCase {
    const char* name;
    int64_t ownHp;
    std::vector<std::vector<int64_t>> onHitBuffs; // per countering target: its buff blocks, flat
    int64_t wantOwnHp;
    std::vector<int64_t> wantCounterHp; // Hp of each target's first buff's first entry
};

TEST_F(RecordParser, CounterAttackCorrection) {
    // The acting unit's Hp is raised by what the counters took, and each counter's entry then gets
    // the HP left after it. With 300 and counters of 100 and 50, the own entry becomes 300 + 100 +
    // 50 = 450 and the counters show 350 and 300, so the last one ends on the HP the record gave.
    // With -1 there is no absolute HP to raise, and nothing changes.
    const CounterCase cases[] = {
        {"one counter", 500, {{1711, 0, 1, 1, 2, -120, 380, 0}}, 620, {500}},
        {"1711 then another buff: only the last registers",
         500,
         {{1711, 0, 1, 1, 2, -120, 380, 0, 1705, 0, 1, 1, 2, 0, -1, 2202}},
         500,
         {380}},
        {"two counters step down in target order",
         300,
         {{1711, 0, 1, 1, 2, -100, 0, 0}, {1711, 0, 1, 1, 2, -50, 0, 0}},
         450,
         {350, 300}},
        {"own entry without an absolute HP", -1, {{1711, 0, 1, 1, 2, -120, -1, 0}}, -1, {-1}},
        {"a counter that affects no unit", 500, {{1711, 0, 0}}, 500, {}},
    };
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The target count is one more than the number of counters because the acting unit, camp 1
        // at position 2, is its own first target. That entry has aimtype 2, no hurt and the case's
        // HP.
        std::vector<int64_t> action = {0, 1, 2,       kSkill, int64_t(1 + c.onHitBuffs.size()), 1, 2, 2, 0, 1, 0,
                                       0, 0, c.ownHp, 0};
        int64_t pos = 1;
        for (const auto& buffs : c.onHitBuffs) {
            // A buff block that affects one unit takes 3 + 5 = 8 integers, so 16 means two blocks;
            // every other length used here, 8 or 3, is a single block. A new case of another shape
            // needs this line extended.
            const int64_t blocks = buffs.size() == 16 ? 2 : 1;
            action.insert(action.end(), {2, pos++, 1, 0, 1, 0, 0, -300, 700, blocks});
            action.insert(action.end(), buffs.begin(), buffs.end());
        }
        auto r = parse(duelWith({action}));
        ASSERT_TRUE(r);
        app::UnitActionData& a = onlyAction(*r);
        EXPECT_EQ(a.HurtData[0].Hp, c.wantOwnHp);
        // The loop runs over the expected values, not over the targets: a counter that affects no
        // unit has an empty affectAim, so its case lists nothing and no first entry is touched.
        for (size_t i = 0; i < c.wantCounterHp.size(); ++i)
            EXPECT_EQ(a.HurtData[1 + i].buffData[0].affectAim[0].Hp, c.wantCounterHp[i]) << i;
    }
}

TEST_F(RecordParser, EntrySizesOfSkillZeroAndOfTargets) {
    // Skill 0 with two vanishing buffs takes 4 + 3 * 2 integers: the next action starts right after.
    auto r = parse(duelWith({{2, 1, 1, 2201, 2, 3, 2102, 1, 1, 0}, {0, 1, 1, kSkill, 1, 2, 1, 1, 0, 0}}));
    // The second action tests the other variable size. Its target has IsHurt 0 and ends after five
    // integers, where a hurt target goes on with miss, crit, hurt, Hp and buff count.
    ASSERT_TRUE(r);
    EXPECT_EQ(onlyAction(*r, 0).buffList.size(), 2u);
    EXPECT_EQ(onlyAction(*r, 0).HurtCount, 0);
    EXPECT_EQ(onlyAction(*r, 1).skillID, kSkill);
    EXPECT_EQ(onlyAction(*r, 1).HurtData.at(0).IsHurt, 0);
}

struct Refusal {
    const char* name;
    std::vector<int64_t> ints;
    const char* field; // named in the log line
};

// Works on a copy, so the shared duel stays intact for the next case. Only the one integer
// changes: a raised count promises entries that the message does not hold.
std::vector<int64_t> duelSet(size_t at, int64_t value) {
    std::vector<int64_t> v = kDuel;
    v[at] = value;
    return v;
}

TEST_F(RecordParser, RecordsThatCannotBeReplayedAreRefusedAndReportedWithNothingQueued) {
    // The expected field shows where the refusal must happen: a huge count is refused at the count
    // itself, not later when the fields run out. Where a team count is set to 0, the integers of
    // that team are cut out as well, so the rest still lines up. Positions 0, 10 and 12 are all
    // refused.
    const Refusal cases[] = {
        {"attacking team count 2^31-1", duelSet(duel::kAttackTeams, kHuge), "attackcampactorCount"},
        {"starter count 2^31-1", duelSet(duel::kStarters, kHuge), "starter count"},
        {"inning count 2^31-1", duelSet(duel::kInnings, kHuge), "InningsCount"},
        {"unit count 2^31-1", duelSet(duel::kAttackUnits, kHuge), "unit count"},
        {"bout count 2^31-1", duelSet(duel::kBouts, kHuge), "boutCount"},
        {"action count 2^31-1", duelSet(duel::kActions, kHuge), "actionCount"},
        {"target count 2^31-1", duelSet(duel::kTargets, kHuge), "HurtCount"},
        {"on-hit buff count 2^31-1", duelSet(duel::kOnHitBuffs, kHuge), "bufcount"},
        {"attacking team id past the list", duelSet(duel::kAttackTeamId, 2), "AttackTeamId"},
        {"attacking team id 0", duelSet(duel::kAttackTeamId, 0), "AttackTeamId"},
        {"defending team id past the list", duelSet(duel::kDefendTeamId, 2), "DefendTeamId"},
        {"no inning", join({std::vector<int64_t>(kDuel.begin(), kDuel.begin() + duel::kInnings), {0}}), "InningsCount"},
        {"inning 1 without a bout", join({std::vector<int64_t>(kDuel.begin(), kDuel.begin() + duel::kBouts), {0}}),
         "boutCount"},
        {"no attacking team", join({{1, 0, 300, 1, 1, 0, 0}, std::vector<int64_t>(kDuel.begin() + 14, kDuel.end())}),
         "attackcampactorCount"},
        {"no defending team",
         join({std::vector<int64_t>(kDuel.begin(), kDuel.begin() + 15),
               {0},
               std::vector<int64_t>(kDuel.begin() + 23, kDuel.end())}),
         "defendcampactorCount"},
        {"starter at position 0", duelSet(duel::kStarterPos, 0), "pos"},
        {"unit at position 10", duelSet(duel::kAttackUnitPos, 10), "pos"},
        {"acting unit at position 12", duelSet(duel::kActionPos, 12), "pos"},
        {"target at position 0", duelSet(duel::kAimPos, 0), "aimpos"},
        {"cut short", std::vector<int64_t>(kDuel.begin(), kDuel.end() - 1), "bufcount"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log(engine::LogLevel::Error);
        // The counter keeps growing over the cases, so each one is measured against its own
        // starting value. The log capture is made anew in every pass, which lets the counts below
        // be exact.
        const int failedBefore = failed;
        deliver(app::MSG_MS2C_WAR_HOOK_DATA, c.ints);
        EXPECT_EQ(failed, failedBefore + 1) << "reported like a refused battle start";
        EXPECT_EQ(msgs().count, 0) << "nothing queued";
        EXPECT_FALSE(msgs().LoadInviData);
        EXPECT_TRUE(switched.empty());
        ASSERT_EQ(log.count("MSG_MS2C_WAR_HOOK_DATA"), 1u);
        EXPECT_EQ(log.count(c.field), 1u) << log.lines().at(0).text;
    }
    // The duel itself passes: the table's failures are the edits, not the base.
    deliver(app::MSG_MS2C_WAR_HOOK_DATA, kDuel);
    EXPECT_EQ(msgs().count, 1);
}

TEST_F(RecordParser, EveryTruncationAndAFieldOfAnotherKindAreRefused) {
    engine::LogCapture log(engine::LogLevel::Error);
    // Every proper prefix is delivered, from the empty message to the record without its last
    // integer. Each must add exactly one failure, hence n + 1 after the prefix of n integers; the
    // assertion stops at the first prefix that is accepted.
    for (size_t n = 0; n < kRich.size(); ++n) {
        deliver(app::MSG_MS2C_WAR_HOOK_DATA, std::vector<int64_t>(kRich.begin(), kRich.begin() + std::ptrdiff_t(n)));
        ASSERT_EQ(failed, int(n + 1)) << "cut after " << n << " integers";
    }
    // The field at index 30 is written as a string instead of an integer. With the extra integer
    // at the end the message is longer than the record, so the refusal is due to the kind of the
    // field and not to a lack of fields.
    engine::CSendMsg odd(app::MSG_MS2C_WAR_BOSS_RESULT);
    for (size_t i = 0; i < 30; ++i)
        odd.WriteInt(kRich[i]);
    odd.WriteString("30");
    for (size_t i = 31; i < kRich.size(); ++i)
        odd.WriteInt(kRich[i]);
    odd.WriteInt(5);
    deliver(engine::CRecvMsg::fromSend(odd));
    EXPECT_EQ(failed, int(kRich.size() + 1));
    EXPECT_EQ(msgs().count, 0);
    EXPECT_TRUE(switched.empty());

    deliver(app::MSG_MS2C_WAR_HOOK_DATA, kRich);
    EXPECT_EQ(msgs().count, 1) << "the whole record is accepted";
}

TEST_F(RecordParser, AnalysisQueuesWhatItReadsAndReportsAFullQueue) {
    engine::CRecvMsg first = incoming(app::MSG_MS2C_PVP_PLAY_RESULT, kDuel);
    engine::CRecvMsg second = incoming(app::MSG_MS2C_PVP_PLAY_RESULT, join({kDuel, {5}}));
    engine::CRecvMsg bad = incoming(app::MSG_MS2C_PVP_PLAY_RESULT, duelSet(duel::kDefendTeamId, 9));
    // The order matters: the first record takes the only place in the queue, so the second is read
    // and returned but not queued. The log capture starts after both, so the one line counted
    // below belongs to the bad record.
    auto a = msgs().analysisBattleData(first, 3, "A VS B");
    auto b = msgs().analysisBattleData(second, 3, "A VS C");
    engine::LogCapture log(engine::LogLevel::Error);
    auto c = msgs().analysisBattleData(bad, 3, "A VS D");
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a.queued);
    EXPECT_FALSE(b.queued) << "one waits already";
    EXPECT_EQ(second.ReadIntData(), 5) << "a refused record is still read whole";
    // The result is false only when the record could not be read. A full queue still gives a true
    // result, so callers have to look at queued separately.
    EXPECT_FALSE(c);
    EXPECT_EQ(c.error.field, "inning 1 DefendTeamId");
    EXPECT_EQ(log.count("MSG_MS2C_PVP_PLAY_RESULT"), 1u);
    EXPECT_EQ(msgs().count, 1);
}
