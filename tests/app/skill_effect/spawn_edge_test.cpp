// Edge cases of the spawning effects: the area strike on either camp, the revive of two fallen
// allies, the self-revive of a living caster, the volley with four launch frames and at no
// length, the jump and a clip without "jump", the counter-throw on the buff path, the drain, the
// passive buff's animation at a holder of the other camp, the clip-end effect.
#include <gtest/gtest.h>

#include "SkillEffectFixture.h"
#include "engine/base/Log.h"

namespace {

using namespace skilleffecttest;

// Fixture for effects that spawn extra armatures. The hook set in SetUp writes one Shown entry per
// armature as it is shown, and the tests pick entries by file with of() and compare their place,
// depth and time with the trace the base fixture keeps of casts, shakes, applied records and the
// finish. Tests that loop over cases call fresh() first, so that indexes and counts refer to the
// present case alone.
class SpawnEdges : public SkillEffectTest {
protected:
    void SetUp() override {
        SkillEffectTest::SetUp();
        // The values are copied while the armature is being shown, so a flight that moves on
        // afterwards is still recorded at its starting point. Mirroring is read from the sign of
        // the x scale: a negative scale counts as mirrored, whatever its size.
        onShownArmature([this](const app::BattleShowObject& p, app::template_armature& a) {
            shownNodes.push_back(
                {a.getArmatureName(), p.layer, a.getPosition(), a.getLocalZOrder(), a.getScaleX() < 0, now()});
        });
    }
    // A snapshot of one armature at the moment it was shown. It holds no pointer to the node, so
    // it can be checked after the effect has finished.
    struct Shown {
        std::string file;
        int layer;
        engine::Vec2 at;
        int z;
        bool mirrored;
        double time;
    };
    // Matches the whole armature name and keeps the order of showing, so index 0 is the earliest
    // node of that file. A file that was never shown gives an empty vector, which is why tests
    // assert the size before they index.
    std::vector<Shown> of(const std::string& file) const {
        std::vector<Shown> out;
        for (const Shown& s : shownNodes)
            if (s.file == file)
                out.push_back(s);
        return out;
    }
    // Empties the field and the record of nodes between the cases of one test. Without it the
    // units of the last case would still be in the pool when the same cells are filled again, and
    // of() would count its nodes too. Unit pointers from before the call are not used after it.
    void fresh() {
        app::control_Combat().actorPool.clear();
        shownNodes.clear();
    }
    std::vector<Shown> shownNodes;
};

TEST_F(SpawnEdges, TheAreaStrikePlaysOverTheAimedCampsPointAndAppliesEveryRecordAtOnce) {
    struct Case {
        int casterCamp, aimCamp;
        engine::Vec2 point;
    };
    // The third case separates the two camps: a caster of camp 1 aiming at its own camp expects x
    // 320, the same as a caster of camp -1 aiming at camp 1. The point therefore follows the aimed
    // camp and not the caster's.
    for (const Case& c : {Case{1, -1, {960, 420}}, Case{-1, 1, {320, 420}}, Case{1, 1, {320, 420}}}) {
        SCOPED_TRACE(::testing::Message() << "caster " << c.casterCamp << " aimed at " << c.aimCamp);
        fresh();
        app::actor_control* caster = place(c.casterCamp, 5);
        app::actor_control* a = place(c.aimCamp, 2);
        app::actor_control* b = place(c.aimCamp, 8);
        HandAction act;
        // The second record carries a 2 as its last argument, as the collateral record of the
        // drain test does. Here it must not wait for the finish: both records are expected at the
        // same instant, 0.45 after the area is shown, while the finish comes at 0.6.
        act.hurt = {record(c.aimCamp, 2, -61), record(c.aimCamp, 8, -62, 2)};
        play(20086, caster, act, 4);
        const auto area = of("herores/huatuo/f_huatuo_s_1_1");
        ASSERT_EQ(area.size(), 1u);
        EXPECT_EQ(area[0].layer, 2);
        EXPECT_EQ(area[0].at, c.point);
        EXPECT_EQ(area[0].z, 0);
        EXPECT_FALSE(area[0].mirrored);
        ASSERT_TRUE(trace.castAt);
        EXPECT_NEAR(*trace.castAt, 0.3, 0.05) << "the cast at the zoom's end";
        int longShakes = 0;
        // Only view shakes of exactly 1.5 seconds are counted, so other shakes may occur without
        // failing the case. The exact comparison works because 1.5 has an exact binary form.
        for (const Shake& s : trace.shakes)
            longShakes += s.kind == "view" && s.seconds == 1.5 ? 1 : 0;
        EXPECT_EQ(longShakes, 1);
        ASSERT_EQ(trace.applied.size(), 2u);
        EXPECT_EQ(trace.applied[0].unit, a);
        EXPECT_EQ(trace.applied[1].unit, b);
        EXPECT_NEAR(trace.applied[0].at, area[0].time + 0.45, 0.05) << "at the area's \"hurt_\"";
        EXPECT_DOUBLE_EQ(trace.applied[0].at, trace.applied[1].at);
        ASSERT_TRUE(trace.finishAt);
        EXPECT_NEAR(*trace.finishAt, area[0].time + 0.6, 0.05);
        EXPECT_FLOAT_EQ(trace.zoomAfter, 1.0f);
    }
}

TEST_F(SpawnEdges, TheReviveRaisesEachFallenAllyAtItsOwnHitBeforeItsRecord) {
    app::actor_control* caster = place(1, 5);
    app::actor_control* a = place(1, 2);
    app::actor_control* b = place(1, 8);
    // Both allies must really have fallen before the play. The assertion on the die event stops
    // the test otherwise, since finding them alive at the end would prove nothing about the
    // revive.
    for (app::actor_control* ally : {a, b}) {
        ally->updata_hp(0);
        ASSERT_TRUE(ally->doEvent("event_die"));
    }
    HandAction act;
    act.hurt = {record(1, 2, 400), record(1, 8, 500)};
    // Hp is set beside the amount given to record(), and the checks below expect each ally to end
    // on exactly this value: 400 for the first and 500 for the second.
    act.hurt[0].Hp = 400;
    act.hurt[1].Hp = 500;
    play(20087, caster, act, 4);
    EXPECT_EQ(trace.slot, 2);
    EXPECT_FALSE(a->isDead());
    EXPECT_FALSE(b->isDead());
    EXPECT_EQ(a->currentHp(), 400);
    EXPECT_EQ(b->currentHp(), 500);
    const auto hits = of("herores/huatuo/f_huatuo_s_2_1");
    ASSERT_EQ(hits.size(), 2u);
    ASSERT_EQ(trace.applied.size(), 2u);
    EXPECT_NEAR(trace.applied[0].at, hits[0].time + 0.45, 0.05);
    ASSERT_TRUE(trace.finishAt);
    // The end is measured from the second hit, so the effect waits for the last ally's hit to play
    // out its 0.6 and does not finish with the first.
    EXPECT_NEAR(*trace.finishAt, hits[1].time + 0.6, 0.05) << "idle after the second hit";
    EXPECT_EQ(trace.casterStateAfter, "state_idle");
}

TEST_F(SpawnEdges, TheSelfReviveOfALivingCasterStillAppliesItsRecordHalfASecondLater) {
    // The same record is played on a dead and on a living caster, and all the checks are shared.
    // Both must end on 700, the record's Hp, whatever the caster had before.
    for (bool dead : {true, false}) {
        SCOPED_TRACE(dead ? "a dead caster" : "a living caster");
        fresh();
        app::actor_control* caster = place(-1, 5);
        if (dead) {
            caster->updata_hp(0);
            ASSERT_TRUE(caster->doEvent("event_die"));
        }
        HandAction act;
        act.hurt = {record(-1, 5, 700)};
        act.hurt[0].Hp = 700;
        // The critical mark gives the type check below something to tell: even with crit set, the
        // number must come out as type 1.
        act.hurt[0].crit = 1;
        play(21071, caster, act, 2);
        EXPECT_FALSE(caster->isDead());
        EXPECT_EQ(caster->currentHp(), 700);
        ASSERT_EQ(trace.applied.size(), 1u);
        EXPECT_EQ(trace.applied[0].type, 1) << "a plain number, as buffs show them";
        EXPECT_NEAR(trace.applied[0].at, 0.5, 0.03);
        ASSERT_TRUE(trace.finishAt);
        EXPECT_NEAR(*trace.finishAt, 0.5, 0.03);
        EXPECT_FALSE(trace.castAt) << "no cast";
    }
}

TEST_F(SpawnEdges, TheVolleyBlowsOnceWhateverItsLaunchesAndAtNoLengthItsFirstShotArrivesAtOnce) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> events;
        bool self; // the first target on the caster's own cell
        size_t shots;
    };
    // Each event is a frame and a name, and every "blow_1" launches one shot. Four launches give
    // four flights but still one blow, one view shake and one applied record, so neither damage
    // nor shake grows with the number of shots.
    const Case cases[] = {
        {"four launches", {{4, "blow_1"}, {6, "blow_1"}, {8, "blow_1"}, {10, "blow_1"}, {12, "hurt_"}}, false, 4},
        {"no length", {{6, "blow_1"}, {12, "hurt_"}}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        app::actor_control* caster = place(1, 5);
        editSkillClip(caster, 1, [&](nlohmann::json& m) { setEvents(m, c.events); });
        place(-1, 5);
        HandAction act;
        // In the second case the record names camp 1, cell 5, where the caster itself stands. The
        // flight then starts and ends on one cell and has no length, yet it must still arrive, or
        // the effect would never reach its blow and finish.
        act.hurt = {c.self ? record(1, 5, -71) : record(-1, 5, -71)};
        play(20011, caster, act, 4);
        EXPECT_EQ(of("herores/xushu/f_xs_s_1_1").size(), c.shots);
        EXPECT_EQ(of("herores/xushu/xs_1001").size(), 1u) << "one blow";
        int shakes = 0;
        for (const Shake& s : trace.shakes)
            shakes += s.kind == "view" ? 1 : 0;
        EXPECT_EQ(shakes, 1);
        EXPECT_EQ(trace.finishes, 1);
        ASSERT_TRUE(trace.finishAt);
        EXPECT_LT(*trace.finishAt, 2.0) << "no watchdog";
        EXPECT_EQ(trace.applied.size(), 1u);
    }
}

TEST_F(SpawnEdges, TheJumpLandsFiveColumnsBeforeItsTargetAndWalksHomeAndWithoutJumpStrikesFromHome) {
    for (bool jump : {true, false}) {
        for (int camp : {1, -1}) {
            SCOPED_TRACE(::testing::Message() << (jump ? "jump" : "no jump") << ", camp " << camp);
            fresh();
            app::actor_control* caster = place(camp, 5);
            // The clip is edited before the play and keeps its blow and hurt events, so the
            // missing "jump" is the only thing that can keep the caster at home.
            if (!jump)
                editSkillClip(caster, 1, [](nlohmann::json& m) { setEvents(m, {{6, "blow_10005"}, {12, "hurt_"}}); });
            app::actor_control* target = place(-camp, 5);
            // Taken before the play, so that the cell and depth afterwards are compared with the
            // true starting place and not with whatever the play left in the caster.
            const std::pair<int, int> home{caster->Map_x, caster->Map_y};
            HandAction act;
            act.hurt = {record(-camp, 5, -81)};
            play(20006, caster, act, 4);
            // The landing cell lies on the caster's side of the target, in the same row. With a
            // target at Map_x 20, for example, a caster of camp 1 lands at 15 and one of camp -1
            // at 25.
            auto [x, y] =
                app::Data_Battle().mapData.getMapToWorldTransform(target->Map_x + (camp == 1 ? -5 : 5), target->Map_y);
            if (jump)
                EXPECT_EQ(trace.castPoint, (engine::Vec2{float(x), float(y)})) << "on the landing cell in the cast";
            else
                EXPECT_EQ(trace.castPoint, cell(caster)) << "struck from home";
            // During the cast the caster is drawn one step above the target's depth, with or
            // without the jump. The blow takes the target's own depth, so it stays below the
            // caster. Afterwards the caster must be back on its home depth, Map_x plus Map_y.
            EXPECT_EQ(trace.casterZInCast, target->Map_x + target->Map_y + 1);
            const auto blow = of("herores/lvbu/lv_10005");
            ASSERT_EQ(blow.size(), 1u);
            EXPECT_EQ(blow[0].at, cell(target, 80));
            EXPECT_EQ(blow[0].z, target->Map_x + target->Map_y);
            EXPECT_EQ(trace.casterCellAfter, home);
            EXPECT_EQ(trace.casterZAfter, home.first + home.second);
            ASSERT_TRUE(trace.finishAt && trace.castEndAt);
            EXPECT_GT(*trace.finishAt, *trace.castEndAt) << "after the walk home";
        }
    }
}

TEST_F(SpawnEdges, TheCounterThrowOnTheBuffPathAppliesItsRecordsWhenTheBlowCompletes) {
    for (int camp : {1, -1}) {
        SCOPED_TRACE(::testing::Message() << "holder camp " << camp);
        fresh();
        app::actor_control* holder = place(camp, 5);
        app::actor_control* attacker = place(-camp, 2);
        // This list numbers the sides 1 and 2 where place() uses 1 and -1, so the attacker of a
        // holder in camp 1 is on side 2. The 2 after it is the attacker's cell and -90 the change
        // of HP, which leaves 910 below.
        std::vector<app::AffectAimData> list = {{camp == 1 ? 2 : 1, 2, -90, -1, 0, false}};
        ASSERT_TRUE(playBuff(20024, holder, list, 3, attacker));
        EXPECT_EQ(trace.slot, 2);
        EXPECT_EQ(trace.casterZInCast, attacker->Map_x + attacker->Map_y + 1);
        const auto flight = of("herores/lvmeng/f_lm_s_2_1");
        ASSERT_EQ(flight.size(), 1u);
        EXPECT_EQ(flight[0].layer, 2);
        EXPECT_EQ(flight[0].at, cell(holder, 100));
        EXPECT_EQ(flight[0].mirrored, camp == -1);
        const auto blow = of("animation/skilleffect/bloweffect_1");
        ASSERT_EQ(blow.size(), 1u);
        EXPECT_EQ(blow[0].layer, 1);
        EXPECT_EQ(blow[0].at, cell(attacker, 50));
        EXPECT_EQ(blow[0].mirrored, camp == -1);
        EXPECT_NEAR(blow[0].time - flight[0].time, 0.1, 0.03) << "the blow at the arrival";
        ASSERT_EQ(trace.applied.size(), 1u);
        ASSERT_TRUE(trace.finishAt);
        // The records wait for the whole blow and not for a hit event inside it. With the flight
        // shown at t, the blow comes at about t + 0.1 and the record at about t + 0.7.
        EXPECT_NEAR(trace.applied[0].at, blow[0].time + 0.6, 0.05) << "at the blow's completion";
        EXPECT_EQ(attacker->currentHp(), 910);
        EXPECT_EQ(trace.casterZAfter, holder->Map_x + holder->Map_y);
        EXPECT_EQ(trace.finishes, 1);
    }
}

TEST_F(SpawnEdges, TheDrainStrikesEveryMainTargetAndSendsAFlightBackThatNothingAwaits) {
    app::actor_control* caster = place(1, 5);
    app::actor_control* a = place(-1, 2);
    app::actor_control* b = place(-1, 8);
    place(-1, 4);
    HandAction act;
    // The first two records are main targets and get a strike and a returning flight each. The
    // third, marked 2, gets neither, which is why there are two nodes of each file but three
    // applied records.
    act.hurt = {record(-1, 2, -91), record(-1, 8, -92), record(-1, 4, -93, 2)};
    play(20037, caster, act, 4);
    const auto strikes = of("herores/xuchu/f_xc_s_1_1");
    const auto drains = of("herores/xuchu/f_xc_s_1_2");
    ASSERT_EQ(strikes.size(), 2u);
    ASSERT_EQ(drains.size(), 2u);
    EXPECT_EQ(strikes[0].at, cell(a, 80));
    EXPECT_EQ(strikes[1].z, b->Map_x + b->Map_y);
    EXPECT_EQ(drains[0].at, cell(a, 80));
    EXPECT_EQ(drains[0].layer, 2);
    // The returning flight starts at the struck target but takes its depth from the caster it
    // flies to, one step above it.
    EXPECT_EQ(drains[0].z, caster->Map_x + caster->Map_y + 1);
    EXPECT_NEAR(trace.applied[0].at, strikes[0].time + 0.45, 0.05);
    ASSERT_TRUE(trace.finishAt);
    // The end depends on the last strike alone. Were the returning flights awaited as well, the
    // finish could move past this 0.6.
    EXPECT_NEAR(*trace.finishAt, strikes[1].time + 0.6, 0.05);
    // The collateral record, which no strike carries, applies at the finish.
    EXPECT_EQ(trace.applied.size(), 3u);
}

TEST_F(SpawnEdges, ThePassiveBuffsAnimationPlaysAtItsHolderMirroredForTheOtherCamp) {
    for (int camp : {1, -1}) {
        SCOPED_TRACE(::testing::Message() << "holder camp " << camp);
        fresh();
        app::actor_control* holder = place(camp, 5);
        app::actor_control* ally = place(camp, 2);
        // One record takes 120 from the ally on cell 2, the other changes the holder on cell 5 by
        // 0. Only the first may show up in the trace, so the size check below also covers the rule
        // that a zero gives no number.
        std::vector<app::AffectAimData> list = {{camp == 1 ? 1 : 2, 2, -120, -1, 0, false},
                                                {camp == 1 ? 1 : 2, 5, 0, -1, 0, false}};
        ASSERT_TRUE(playBuff(20013, holder, list, 2));
        const auto node = of("herores/daqiao/f_dq_s_2");
        ASSERT_EQ(node.size(), 1u);
        EXPECT_EQ(node[0].at, cell(holder));
        EXPECT_EQ(node[0].z, holder->Map_x + holder->Map_y + 1);
        EXPECT_EQ(node[0].mirrored, camp == -1);
        EXPECT_FALSE(trace.castAt) << "no cast";
        ASSERT_EQ(trace.applied.size(), 1u) << "no number for the 0";
        EXPECT_EQ(trace.applied[0].unit, ally);
        EXPECT_NEAR(trace.applied[0].at, 0.45, 0.05);
        ASSERT_TRUE(trace.finishAt);
        EXPECT_NEAR(*trace.finishAt, 0.6, 0.05);
    }
}

TEST_F(SpawnEdges, TheClipEndEffectAppliesItsRecordsOnlyWhenTheClipHasPlayed) {
    app::actor_control* caster = place(1, 5);
    HandAction act;
    act.hurt = {record(1, 5, 150)};
    play(20023, caster, act, 2);
    ASSERT_TRUE(trace.castAt && trace.castEndAt);
    ASSERT_EQ(trace.applied.size(), 1u);
    // The whole clip lasts 0.8 here, and the record is held back until then even though it
    // concerns the caster itself. The finish follows at practically the same moment.
    EXPECT_NEAR(trace.applied[0].at, *trace.castAt + 0.8, 0.05) << "after the whole clip";
    EXPECT_NEAR(*trace.finishAt, trace.applied[0].at, 0.02);
}

TEST_F(SpawnEdges, AMainTargetWithoutAUnitGetsALogLineAndNoStrikeAndIsNotAwaited) {
    engine::LogCapture log(engine::LogLevel::Warn);
    app::actor_control* caster = place(1, 5);
    app::actor_control* a = place(-1, 2);
    app::actor_control* b = place(-1, 8);
    HandAction act;
    // No unit stands on cell 5, and its record sits between two valid ones on purpose of order:
    // the one after it must still get its strike. Three records therefore give two strikes, two
    // applied records and one log line, and strikes[1] belongs to cell 8.
    act.hurt = {record(-1, 2, -11), record(-1, 5, -12), record(-1, 8, -13)};
    play(20019, caster, act, 4);
    const auto strikes = of("herores/huanggai/f_hg_s_1_1");
    ASSERT_EQ(strikes.size(), 2u);
    EXPECT_EQ(log.count("施法：目標為nil"), 1u);
    ASSERT_TRUE(trace.finishAt);
    EXPECT_NEAR(*trace.finishAt, strikes[1].time + 0.6, 0.05);
    EXPECT_EQ(trace.applied.size(), 2u);
    // A skipped target must not disturb the clearing up: each unit is back on the depth of its
    // cell, and no focus backdrop is left among the children of layer 1.
    for (app::actor_control* u : {caster, a, b})
        EXPECT_EQ(u->showObject->getLocalZOrder(), u->Map_x + u->Map_y);
    for (const engine::NodePtr& n : battleView().layerNode(1)->getChildren())
        EXPECT_FALSE(dynamic_cast<app::Effect_CastFocus*>(n.get())) << "the backdrop gone";
}

TEST_F(SpawnEdges, EachArrowOfTheVolleyOfHitsSpawnsAHitThatAppliesItsTargetsRecord) {
    for (int camp : {1, -1}) {
        SCOPED_TRACE(::testing::Message() << "caster camp " << camp);
        fresh();
        app::actor_control* caster = place(camp, 5);
        std::vector<app::actor_control*> targets = {place(-camp, 2), place(-camp, 5), place(-camp, 8)};
        HandAction act;
        act.hurt = {record(-camp, 2, -1), record(-camp, 5, -2), record(-camp, 8, -3)};
        play(20041, caster, act, 4);
        EXPECT_EQ(trace.slot, 1);
        const auto flights = of("herores/huangzhong/f_huangzhong_s_1_2");
        const auto hits = of("herores/huangzhong/f_huangzhong_s_1_1");
        ASSERT_EQ(flights.size(), 3u);
        ASSERT_EQ(hits.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            // Flight and hit both take the target's depth plus one, although the flight starts at
            // the caster. They differ in layer: the flight is on 2 and the hit on 1.
            const int depth = targets[i]->Map_x + targets[i]->Map_y;
            EXPECT_EQ(flights[i].layer, 2);
            EXPECT_EQ(flights[i].at, cell(caster, 70));
            EXPECT_EQ(flights[i].z, depth + 1);
            EXPECT_EQ(flights[i].mirrored, camp == -1);
            EXPECT_EQ(hits[i].layer, 1);
            EXPECT_EQ(hits[i].at, cell(targets[i], 80));
            EXPECT_EQ(hits[i].z, depth + 1);
            EXPECT_NEAR(hits[i].time - flights[i].time, 0.2, 0.03) << "the hit at the arrival";
            ASSERT_EQ(trace.applied.size(), 3u);
            EXPECT_EQ(trace.applied[i].unit, targets[i]);
            // Each target follows its own arrow. With an arrow shown at t, the hit appears at
            // about t + 0.2 and the record applies at about t + 0.65, so no target waits for
            // another's hit.
            EXPECT_NEAR(trace.applied[i].at, hits[i].time + 0.45, 0.05) << "at its own hit's \"hurt_\"";
        }
        ASSERT_TRUE(trace.finishAt);
        EXPECT_NEAR(*trace.finishAt, hits[2].time + 0.6, 0.05) << "idle after the third hit";
        // Unlike the jump and the counter-throw, this effect leaves the caster on the depth of its
        // own cell during the cast.
        EXPECT_EQ(trace.casterZInCast, caster->Map_x + caster->Map_y) << "the caster's depth unchanged";
    }
}

} // namespace
