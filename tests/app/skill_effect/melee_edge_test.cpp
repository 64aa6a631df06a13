// The edge cases of the melee effects (row centres, camp points, the dash's hit during its slide)
// and the mends of the effect base (a record once per effect, records left applied at the finish,
// the watchdog, the battle's exit, the per-record hits, repeated impacts, a dash outlasting its clip).
#include "SkillEffectFixture.h"

#include "engine/base/Log.h"

namespace skilleffecttest {
namespace {

constexpr double kFrame = 1.0 / 30;

class MeleeEdges : public SkillEffectTest {
protected:
    engine::Vec2 cellPoint(int cx, int cy) {
        auto [x, y] = app::Data_Battle().mapData.getMapToWorldTransform(cx, cy);
        return {float(x), float(y)};
    }
    std::vector<app::BattleUnitPtr> keep() { return app::control_Combat().actorPool; }
};

// The row strikes stop 300 px toward the other camp of the middle cell of the main target's row,
// the sign taken from the target's camp.
TEST_F(MeleeEdges, RowStrikesStopBeforeTheMiddleCellOfTheTargetsRow) {
    struct Case {
        int64_t id;
        int targetCamp, targetPos;
        int cellX, cellY;
        float dx;
    };
    const std::vector<Case> cases = {
        {20014, -1, 7, 23, 12, -300}, {20014, 1, 9, 7, 18, 300},    {20083, -1, 8, 24, 15, -300},
        {20083, 1, 3, 7, 18, 300},    {20047, -1, 7, 23, 12, -300}, {20081, 1, 9, 7, 18, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "effect " << c.id << " on position " << c.targetPos << " of camp "
                                        << c.targetCamp);
        app::control_Combat().actorPool.clear();
        app::actor_control* caster = place(-c.targetCamp, 2);
        place(c.targetCamp, c.targetPos);
        HandAction action;
        action.hurt = {record(c.targetCamp, c.targetPos, -10)};
        ASSERT_TRUE(play(c.id, caster, action, 3));
        const engine::Vec2 centre = cellPoint(c.cellX, c.cellY);
        EXPECT_FLOAT_EQ(trace.castPoint.x, centre.x + c.dx);
        EXPECT_FLOAT_EQ(trace.castPoint.y, centre.y);
        EXPECT_EQ(trace.finishes, 1);
    }
}

// The camp strike stops 400 px short of the attacked camp's point, with the caster's sign; without
// an aimed camp it takes the enemy camp's point.
TEST_F(MeleeEdges, TheCampStrikeStopsShortOfTheAttackedCampsPoint) {
    struct Case {
        int casterCamp;
        bool aimed;
        float x;
    };
    for (const Case& c : {Case{1, true, 560}, Case{-1, true, 720}, Case{1, false, 560}, Case{-1, false, 1360}}) {
        SCOPED_TRACE(testing::Message() << "caster camp " << c.casterCamp << (c.aimed ? "" : ", no aimed camp"));
        app::control_Combat().actorPool.clear();
        app::actor_control* caster = place(c.casterCamp, 1);
        place(-c.casterCamp, 1);
        HandAction action;
        action.hurt = {record(-c.casterCamp, 1, -10)};
        omitAimCamp = !c.aimed;
        ASSERT_TRUE(play(20089, caster, action, 3));
        EXPECT_FLOAT_EQ(trace.castPoint.x, c.x);
        EXPECT_FLOAT_EQ(trace.castPoint.y, 420);
        EXPECT_EQ(trace.casterZInCast, 200);
    }
}

// A dash casts at once: a "hurt_" early in the clip lands while the caster still slides.
TEST_F(MeleeEdges, ADashsHurtLandsDuringTheSlide) {
    app::actor_control* caster = place(1, 2);
    app::actor_control* target = place(-1, 5);
    editSkillClip(caster, 1, [](nlohmann::json& m) { setEvents(m, {{3, "hurt_"}}); });
    HandAction action;
    action.hurt = {record(-1, 5, -100)};
    ASSERT_TRUE(play(20043, caster, action, 3));
    ASSERT_EQ(trace.applied.size(), 1u);
    EXPECT_EQ(trace.applied[0].unit, target);
    EXPECT_LT(trace.applied[0].at, 0.3 - kFrame);
    // The body was between home and the stop point then.
    for (const auto& [at, p] : samples)
        if (std::abs(at - trace.applied[0].at) < 1e-6) {
            EXPECT_GT(p.x, caster->showObject->getPosition().x);
            EXPECT_LT(p.x, trace.castPoint.x);
        }
    EXPECT_NEAR(*trace.arrivedAt, 0.3, 1.5 * kFrame);
    EXPECT_EQ(trace.finishes, 1);
}

// Two "hurt_" frames: every record once, the extras (the shake pair) twice.
TEST_F(MeleeEdges, ASecondHurtFrameRepeatsOnlyTheExtras) {
    app::actor_control* caster = place(1, 2);
    app::actor_control* target = place(-1, 5);
    place(-1, 4);
    editSkillClip(caster, 1, [](nlohmann::json& m) { setEvents(m, {{8, "hurt_"}, {16, "hurt_"}}); });
    HandAction action;
    action.hurt = {record(-1, 5, -100), record(-1, 4, -30, 2)};
    ASSERT_TRUE(play(20063, caster, action, 3));
    EXPECT_EQ(trace.applied.size(), 2u);
    EXPECT_EQ(target->currentHp(), 900);
    EXPECT_EQ(trace.shakes.size(), 4u); // (view, edge) twice
    EXPECT_EQ(trace.finishes, 1);
}

// No "hurt_" frame: the records still land, once, when the clip completes, before the finish.
TEST_F(MeleeEdges, AClipWithoutHurtStillAppliesItsRecordsBeforeTheFinish) {
    app::actor_control* caster = place(1, 2);
    app::actor_control* target = place(-1, 5);
    editSkillClip(caster, 1, [](nlohmann::json& m) { setEvents(m, {}); });
    HandAction action;
    action.hurt = {record(-1, 5, -100)};
    ASSERT_TRUE(play(20002, caster, action, 3));
    ASSERT_EQ(trace.applied.size(), 1u);
    EXPECT_EQ(target->currentHp(), 900);
    ASSERT_TRUE(trace.finishAt);
    EXPECT_LE(trace.applied[0].at, *trace.finishAt);
    EXPECT_EQ(trace.finishes, 1);
}

// A clip that loops never completes: the watchdog ends the effect 8 s in, once, with the caster
// home and idle, its cast closed, the zoom back to 1 and the HP as recorded; the id is logged.
TEST_F(MeleeEdges, TheWatchdogEndsAnEffectWhoseClipNeverCompletes) {
    engine::LogCapture log(engine::LogLevel::Warn);
    app::actor_control* caster = place(1, 2);
    app::actor_control* target = place(-1, 5);
    const std::pair<int, int> home{caster->Map_x, caster->Map_y};
    editSkillClip(caster, 1, [](nlohmann::json& m) {
        m["loop"] = true;
        setEvents(m, {});
    });
    HandAction action;
    action.hurt = {record(-1, 5, -100)};
    ASSERT_TRUE(play(20034, caster, action, 9));
    ASSERT_TRUE(trace.finishAt);
    EXPECT_NEAR(*trace.finishAt, 8, 1.5 * kFrame);
    EXPECT_EQ(trace.finishes, 1);
    EXPECT_EQ(trace.casterStateAfter, "state_idle");
    EXPECT_EQ(trace.casterCellAfter, home);
    const engine::Vec2 homePoint = cellPoint(home.first, home.second);
    EXPECT_FLOAT_EQ(caster->showObject->getPosition().x, homePoint.x);
    EXPECT_EQ(trace.casterZAfter, home.first + home.second);
    EXPECT_EQ(trace.targetZAfter, target->Map_x + target->Map_y);
    EXPECT_FLOAT_EQ(trace.zoomAfter, 1.f);
    EXPECT_EQ(target->currentHp(), 900);
    EXPECT_EQ(log.count("effect 20034 had not finished"), 1u);
}

// The battle's exit during a focus strike (its clip playing): no callback, nothing later.
TEST_F(MeleeEdges, TheExitDuringAFocusStrikeEndsItSilently) {
    app::actor_control* caster = place(1, 2);
    app::actor_control* target = place(-1, 5);
    auto held = keep();
    HandAction action;
    action.hurt = {record(-1, 5, -100)};
    atFrame = [&] {
        if (now() > 0.35 && now() < 0.35 + kFrame)
            app::control_Combat().doEvent("event_exit_battle");
    };
    app::SkillEffectPtr effect = play(20034, caster, action, 10);
    ASSERT_TRUE(effect);
    EXPECT_EQ(trace.finishes, 0);
    EXPECT_TRUE(trace.castAt);
    EXPECT_TRUE(trace.applied.empty());
    EXPECT_EQ(target->currentHp(), 1000);
}

// 20047 waits for its last hit animation (here longer than the walk home); each hit applies its
// own record, also where another camp's record stands at the same position.
TEST_F(MeleeEdges, PerRecordHitsApplyTheirOwnRecordAndTheFinishWaitsForTheLast) {
    app::actor_control* caster = place(1, 2);
    app::actor_control* target = place(-1, 5);
    app::actor_control* ally = place(1, 5);
    editFile("animation/skilleffect/f_lx_s_2_1", "Animation1", [](nlohmann::json& m) {
        m["frames"] = 45;
        m["fps"] = 30;
        setEvents(m, {{36, "hurt_"}});
    });
    HandAction action;
    action.hurt = {record(-1, 5, -100), record(1, 5, 50, 2)};
    ASSERT_TRUE(play(20047, caster, action, 4));
    ASSERT_EQ(trace.hits.size(), 2u);
    EXPECT_EQ(target->currentHp(), 900);
    EXPECT_EQ(ally->currentHp(), 1050);
    ASSERT_EQ(trace.applied.size(), 2u);
    ASSERT_TRUE(trace.finishAt && trace.castEndAt);
    EXPECT_GT(*trace.finishAt, *trace.castEndAt + 0.1 + kFrame); // after the walk home
    EXPECT_NEAR(*trace.finishAt, trace.hits[0].at + 1.5, 1.5 * kFrame);
    EXPECT_EQ(trace.finishes, 1);
}

// 20083 with "blow_" twice: both sets of strikes count together, one end after the last.
TEST_F(MeleeEdges, RepeatedImpactsOfTheRowStrikeEndOnceAfterTheLastStrike) {
    app::actor_control* caster = place(1, 2);
    app::actor_control* target = place(-1, 5);
    place(-1, 4);
    editSkillClip(caster, 1, [](nlohmann::json& m) { setEvents(m, {{4, "blow_"}, {10, "blow_"}}); });
    HandAction action;
    action.hurt = {record(-1, 5, -100), record(-1, 4, -30, 2)};
    ASSERT_TRUE(play(20083, caster, action, 4));
    ASSERT_EQ(trace.hits.size(), 4u);
    ASSERT_TRUE(trace.castEndAt && trace.finishAt);
    EXPECT_NEAR(*trace.castEndAt, trace.hits[3].at + 0.6, 1.5 * kFrame);
    EXPECT_EQ(trace.finishes, 1);
    EXPECT_EQ(trace.applied.size(), 2u);
    EXPECT_EQ(target->currentHp(), 900);
}

// A dash whose clip ends first: the walk home replaces the dash and the caster ends home.
TEST_F(MeleeEdges, ADashOutlastingItsClipStillEndsHome) {
    app::actor_control* caster = place(1, 2);
    place(-1, 5);
    const std::pair<int, int> home{caster->Map_x, caster->Map_y};
    editSkillClip(caster, 1, [](nlohmann::json& m) {
        m["frames"] = 3;
        setEvents(m, {{1, "hurt_"}});
    });
    HandAction action;
    action.hurt = {record(-1, 5, -100)};
    ASSERT_TRUE(play(20043, caster, action, 2));
    EXPECT_EQ(trace.finishes, 1);
    EXPECT_EQ(trace.casterCellAfter, home);
    EXPECT_FLOAT_EQ(caster->showObject->getPosition().x, cellPoint(home.first, home.second).x);
    EXPECT_EQ(trace.casterStateAfter, "state_idle");
}

// Each record by the replay's rules: a miss shows as a miss, a critical hit as one, a zero change
// and a dead unit's record show nothing and change no HP.
TEST_F(MeleeEdges, EachRecordAppliesByTheReplaysRules) {
    app::actor_control* caster = place(1, 2);
    app::actor_control* target = place(-1, 5);
    app::actor_control* critTarget = place(-1, 4);
    app::actor_control* still = place(-1, 6);
    app::actor_control* dead = place(-1, 1);
    dead->doEvent("event_die");
    HandAction action;
    action.hurt = {record(-1, 5, 0), record(-1, 4, -50, 2), record(-1, 6, 0, 2), record(-1, 1, -70, 2)};
    action.hurt[0].miss = 1;
    action.hurt[1].crit = 1;
    ASSERT_TRUE(play(20002, caster, action, 3));
    ASSERT_EQ(trace.applied.size(), 2u);
    EXPECT_EQ(trace.applied[0].unit, target);
    EXPECT_EQ(trace.applied[0].type, 3);
    EXPECT_EQ(trace.applied[1].unit, critTarget);
    EXPECT_EQ(trace.applied[1].type, 2);
    EXPECT_EQ(target->currentHp(), 1000);
    EXPECT_EQ(critTarget->currentHp(), 950);
    EXPECT_EQ(still->currentHp(), 1000);
    EXPECT_EQ(dead->currentHp(), 1000);
}

// Without a unit at the main target's position there is nothing to strike: the effect ends on the
// next frame, never inside setData.
TEST_F(MeleeEdges, AMissingMainTargetEndsOnTheNextFrame) {
    app::actor_control* caster = place(1, 2);
    HandAction action;
    action.hurt = {record(-1, 5, -100)};
    ASSERT_TRUE(play(20002, caster, action, 1));
    EXPECT_EQ(trace.finishes, 1);
    EXPECT_NEAR(trace.finishAt.value_or(-1), kFrame, 0.5 * kFrame);
    EXPECT_FALSE(trace.castAt);
}

} // namespace
} // namespace skilleffecttest
