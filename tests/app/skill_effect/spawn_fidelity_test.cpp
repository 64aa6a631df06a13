// Fidelity of the effects that spawn their own animations, one table per pattern written from the
// member tables: for a caster of each camp, where each strike, flight and blow stands (file,
// movement, point, depth, layer, mirroring, rotation), where a flight ends and in what time, the
// staging depths, the shakes, and which moment applies which record.
#include <gtest/gtest.h>

#include <cmath>

#include "SkillEffectFixture.h"

namespace {

using namespace skilleffecttest;

// A spawned animation as it was shown and how it went on.
struct Spawned {
    // Held weakly, so recording a spawn doesn't keep its node alive. Once the node is gone the
    // lock in the frame hook fails, and the entry keeps the last values seen.
    std::weak_ptr<engine::Node> node;
    int layer = 0;
    double at = 0;
    // The movement is empty when the spawn is recorded and is filled on the first frame that finds
    // an armature view. After that it is not overwritten, so it names the movement the animation
    // began with.
    std::string file, movement;
    // Both begin as the position at the moment of showing. Only `last` follows the node
    // afterwards, so `start` against `last` gives the flight's two ends.
    engine::Vec2 start, last;
    // Clock time of the latest frame on which the position had changed; -1 means the node was
    // never seen to move.
    double lastMoveAt = -1;
    int z = 0;
    bool mirrored = false;
    float rotation = 0;
};

// Records each armature as it is shown and then follows it frame by frame, so that a test can play
// a cast to its end and check the whole course from the `spawned` list and the base fixture's
// trace.
class SpawnFidelity : public SkillEffectTest {
protected:
    void SetUp() override {
        SkillEffectTest::SetUp();
        // Depth, mirroring and rotation are taken once, at the moment of showing. Mirroring is
        // read from the sign of the horizontal scale.
        onShownArmature([this](const app::BattleShowObject& p, app::template_armature& a) {
            spawned.push_back({p.node, p.layer, now(), a.getArmatureName(), "", a.getPosition(), a.getPosition(), -1,
                               a.getLocalZOrder(), a.getScaleX() < 0, a.getRotation()});
        });
        // Runs over all recorded spawns and completes what can't be known at showing: the
        // movement's name and the way the node travels.
        atFrame = [this] {
            for (Spawned& s : spawned)
                if (auto n = s.node.lock()) {
                    // The cast holds because `spawned` is filled only by the hook above, which
                    // receives armatures.
                    auto* a = static_cast<app::template_armature*>(n.get());
                    if (s.movement.empty() && a->getArmatureView())
                        s.movement = a->getArmatureView()->getAnimation()->getCurrentMovementID();
                    // The time is stored only when the position differs from the last one seen, so
                    // `lastMoveAt - at` is the flight's duration to within a frame, however long
                    // the node stays afterwards.
                    if (!(n->getPosition() == s.last)) {
                        s.last = n->getPosition();
                        s.lastMoveAt = now();
                    }
                }
        };
    }
    // Returns the spawns of one file in the order they were shown. The pointers lead into
    // `spawned`, so call this after the cast has played: a further spawn or a clear would
    // invalidate them.
    std::vector<const Spawned*> of(const std::string& file) const {
        std::vector<const Spawned*> out;
        for (const Spawned& s : spawned)
            if (s.file == file)
                out.push_back(&s);
        return out;
    }
    // Counts the view shakes of one length; shakes of another kind or length are left out. This
    // lets a test tell a 0.5 s blow shake from the 0.2 s shakes of the hurts in the same cast.
    int viewShakes(double seconds) const {
        int n = 0;
        for (const Shake& s : trace.shakes)
            n += s.kind == "view" && std::abs(s.seconds - seconds) < 1e-6 ? 1 : 0;
        return n;
    }
    // Time of the first record applied to the unit, or -1 when none was.
    double appliedAt(app::BattleUnit* unit) const {
        for (const Applied& a : trace.applied)
            if (a.unit == unit)
                return a.at;
        return -1;
    }
    std::vector<Spawned> spawned;
};

// ---------------------------------------------------------------- in-place strikes

enum class Z { Target, TargetPlus1, Combat, CombatPlus1 };
// Who is raised to depth 200 during the cast: nobody, the targets alone, or with Backdrop both the
// caster and the targets.
enum class Staging { None, Targets, Backdrop };
struct StrikeRow {
    int64_t id;
    int slot;
    const char* file;
    const char* movement;
    // Vertical offset from the target's cell at which the strike stands.
    double dy;
    Z z;
    // Whether the strike is flipped for a caster of camp -1; for camp 1 it is expected unflipped
    // in every row.
    bool mirrored;
    // Lengths in seconds, 0 for none. The blow's shake comes once in a cast, the hurt's once for
    // each of the three targets.
    double blowShake, hurtShake;
    Staging staging;
};

// Each of the 20 rows is cast by both camps against three targets, 40 casts in all.
TEST_F(SpawnFidelity, InPlaceStrikesSpawnOnEveryMainTargetAndApplyEachRecordAtItsOwnHurt) {
    const StrikeRow rows[] = {
        {20012, 1, "herores/daqiao/f_dq_s_1_1", "Animation1", 0, Z::Combat, true, 0.5, 0.2, Staging::Targets},
        {20015, 2, "herores/fazheng/f_fz_s_2_1", "Animation1", 50, Z::Target, false, 0, 0.2, Staging::None},
        {20016, 1, "herores/huangyueying/f_hyy_s_1_1", "Animation1", 90, Z::Target, true, 0, 0, Staging::None},
        {20017, 2, "herores/huangyueying/f_hyy_s_2_1", "Animation1", 80, Z::Target, true, 0, 0, Staging::None},
        {20019, 1, "herores/huanggai/f_hg_s_1_1", "Animation1", 0, Z::CombatPlus1, true, 0.5, 0.2, Staging::Backdrop},
        {20049, 1, "herores/huanggai/f_hg_s_1_1", "Animation1", 0, Z::CombatPlus1, true, 0.5, 0.2, Staging::Backdrop},
        {20048, 2, "animation/skilleffect/f_lx_s_2_1", "Animation1", 60, Z::Target, false, 0, 0, Staging::None},
        {20059, 2, "herores/gongsunzan/f_gsz_s_2_1", "Animation1", 0, Z::TargetPlus1, true, 0, 0, Staging::None},
        {20061, 2, "herores/gongsunzan/f_gsz_s_2_1", "Animation1", 0, Z::TargetPlus1, true, 0, 0, Staging::None},
        {20062, 1, "herores/yuanshu/f_ys_s_1_1", "Animation1", 0, Z::Target, false, 0, 0.2, Staging::None},
        {20079, 1, "herores/yuanshu/f_ys_s_1_1", "Animation1", 0, Z::Target, false, 0, 0.2, Staging::None},
        {20039, 1, "animation/skilleffect/zb_se_0", "one", 0, Z::Target, false, 0, 0, Staging::None},
        {20050, 1, "animation/skilleffect/zb_se_0", "one", 0, Z::Target, false, 0, 0, Staging::None},
        {20000, 2, "animation/skilleffect/zb_se_0", "one", 0, Z::Target, false, 0, 0, Staging::None},
        {20091, 2, "herores/zhaoyun/f_zhaoyun_s_2_1", "Animation1", 50, Z::Combat, true, 0.8, 0.2, Staging::Backdrop},
        {20020, 1, "herores/zhenji/zhenji_1001", "Animation1", 80, Z::Target, true, 0, 0, Staging::None},
        {20021, 2, "herores/zhenji/zhenji_1001", "Animation1", 80, Z::Target, true, 0, 0, Staging::None},
        {20004, 1, "herores/zhouyu/f_zy_s_1_1", "Animation1", 0, Z::Target, false, 0, 0.2, Staging::None},
        {20027, 1, "herores/zhangzhao/f_zz_s_1_1", "Animation2", 0, Z::Target, true, 0, 0, Staging::None},
        {20087, 2, "herores/huatuo/f_huatuo_s_2_1", "Animation1", 0, Z::Target, false, 0, 0.2, Staging::None},
    };
    for (const StrikeRow& r : rows)
        for (int camp : {1, -1}) {
            SCOPED_TRACE(::testing::Message() << "effect " << r.id << ", caster camp " << camp);
            // Every pass places its actors anew, so those of the pass before have to leave the
            // pool first.
            app::control_Combat().actorPool.clear();
            // Both camps' passes use the same file, so without this the second would find six
            // strikes instead of three.
            spawned.clear();
            app::actor_control* caster = place(camp, 5);
            std::vector<app::actor_control*> targets = {place(-camp, 2), place(-camp, 5), place(-camp, 8)};
            HandAction a;
            // The records stand in the same order as `targets`, which is what lets the loop below
            // pair strike i with target i.
            a.hurt = {record(-camp, 2, -11), record(-camp, 5, -12), record(-camp, 8, -13)};
            play(r.id, caster, a, 4);
            EXPECT_EQ(trace.slot, r.slot);
            EXPECT_EQ(trace.finishes, 1);
            const auto hits = of(r.file);
            // Fatal, because the loop indexes three strikes and the end is measured from the last
            // of them.
            ASSERT_EQ(hits.size(), 3u);
            for (size_t i = 0; i < 3; ++i) {
                const Spawned& h = *hits[i];
                app::actor_control* t = targets[i];
                // A unit's own depth is the sum of its map coordinates: on cell (24, 15) it is 39.
                // The combat depth of 200 is fixed and doesn't depend on the cell.
                const int depth = t->Map_x + t->Map_y;
                const int z = r.z == Z::Target        ? depth
                              : r.z == Z::TargetPlus1 ? depth + 1
                              : r.z == Z::Combat      ? 200
                                                      : 201;
                EXPECT_EQ(h.layer, 1);
                EXPECT_EQ(h.start, cell(t, r.dy));
                EXPECT_EQ(h.z, z);
                EXPECT_EQ(h.mirrored, r.mirrored && camp == -1);
                EXPECT_EQ(h.movement, r.movement) << "the other camp's movement";
                // Each target's record at its own strike's "hurt_" (0.45 s into the strike).
                EXPECT_NEAR(appliedAt(t), h.at + 0.45, 0.05);
            }
            EXPECT_EQ(viewShakes(r.blowShake), r.blowShake > 0 ? 1 : 0);
            if (r.hurtShake > 0) {
                EXPECT_EQ(viewShakes(r.hurtShake), 3);
            }
            ASSERT_TRUE(trace.finishAt);
            // A strike applies its record after 0.45 s but completes only after 0.6 s, so the
            // effect ends about 0.15 s after the last record.
            EXPECT_NEAR(*trace.finishAt, hits.back()->at + 0.6, 0.05) << "the end at the last strike's completion";
            EXPECT_EQ(trace.casterZInCast, r.staging == Staging::Backdrop ? 200 : caster->Map_x + caster->Map_y);
            // The first target stands for all three here. The next check makes sure that it has
            // returned to its own depth after the cast.
            EXPECT_EQ(trace.targetZInCast, r.staging == Staging::None ? targets[0]->Map_x + targets[0]->Map_y : 200);
            EXPECT_EQ(trace.targetZAfter, targets[0]->Map_x + targets[0]->Map_y);
        }
}

// ---------------------------------------------------------------- flights

struct FlightRow {
    int64_t id;
    int slot;
    const char* file;
    // Vertical offsets of the two ends: `fromDy` from the caster's cell, `toDy` from the target's.
    double fromDy, toDy;
    double time;
    int zAdd; // over the first target's depth
    double arrivalShake;
};

TEST_F(SpawnFidelity, AimedFlightsFlyOnLayerTwoTurnedTowardsTheTargetAndApplyAtTheirOwnHurt) {
    const FlightRow rows[] = {
        {20067, 2, "herores/sunshangxiang/f_ssx_s_2_1", 50, 50, 0.2, 1, 0.2},
        {20078, 2, "herores/sunshangxiang/f_ssx_s_2_1", 50, 50, 0.2, 1, 0.2},
        {20030, 1, "herores/sunshangxiang/f_ssx_s_1_1", 100, 50, 0.4, 1, 0.2},
    };
    for (const FlightRow& r : rows)
        for (int camp : {1, -1}) {
            SCOPED_TRACE(::testing::Message() << "effect " << r.id << ", caster camp " << camp);
            app::control_Combat().actorPool.clear();
            spawned.clear();
            app::actor_control* caster = place(camp, 5);
            app::actor_control* target = place(-camp, 8);
            HandAction a;
            a.hurt = {record(-camp, 8, -21)};
            play(r.id, caster, a, 4);
            EXPECT_EQ(trace.slot, r.slot);
            const auto flights = of(r.file);
            ASSERT_EQ(flights.size(), 1u);
            const Spawned& f = *flights[0];
            const engine::Vec2 from = cell(caster, r.fromDy), to = cell(target, r.toDy);
            // atan2 counts anticlockwise, and the minus makes clockwise positive, in degrees. A
            // target 100 px to the right and 100 px up gives -45.
            const double angle = -std::atan2(to.y - from.y, to.x - from.x) * 180 / M_PI;
            EXPECT_EQ(f.layer, 2);
            EXPECT_EQ(f.start, from);
            EXPECT_EQ(f.last, to);
            // The duration is read from frames, so it can only be matched to about one frame.
            EXPECT_NEAR(f.lastMoveAt - f.at, r.time, 0.03);
            EXPECT_EQ(f.z, target->Map_x + target->Map_y + r.zAdd);
            EXPECT_EQ(f.mirrored, camp == -1);
            // A mirrored flight already points left, so half a turn is added to its angle. Level
            // flight to the left gives -180, and with the 180 added the picture stays unturned.
            EXPECT_NEAR(f.rotation, camp == 1 ? angle : angle + 180, 1e-3);
            // During the cast the caster stands one above the target's depth; the last check of
            // the loop expects its own depth again.
            EXPECT_EQ(trace.casterZInCast, target->Map_x + target->Map_y + 1);
            EXPECT_EQ(viewShakes(r.arrivalShake), 1);
            // The record follows the flight's animation, not its arrival: 20067 arrives after 0.2
            // s, yet applies at 0.45 s like 20030, which flies for 0.4 s.
            EXPECT_NEAR(appliedAt(target), f.at + 0.45, 0.05) << "the flight's own \"hurt_\"";
            ASSERT_TRUE(trace.finishAt);
            EXPECT_NEAR(*trace.finishAt, f.at + 0.6, 0.05) << "the end at the flight's completion";
            EXPECT_EQ(trace.casterZAfter, caster->Map_x + caster->Map_y);
        }
}

TEST_F(SpawnFidelity, PerTargetFlightsEachApplyTheirOwnRecordAndLevelFlightsStartAtTheEdge) {
    struct Row {
        int64_t id;
        int slot;
        const char* file;
        // A level flight starts at the screen's edge at the target's height, so `fromDy` plays no
        // part in its row.
        bool level;
        double fromDy, toDy, time;
        int zAdd;
        // Number of 0.2 s view shakes in the whole cast: 2 is one for each flight.
        int shakes;
    };
    const Row rows[] = {
        {20031, 2, "herores/sunshangxiang/f_ssx_s_2_1", false, 100, 80, 0.3, 1, 2},
        {20022, 1, "herores/zhurong/f_zr_s_1_1", true, 50, 50, 0.4, 0, 0},
        {20054, 1, "herores/zhurong/f_zr_s_1_1", true, 50, 50, 0.4, 0, 0},
    };
    for (const Row& r : rows)
        for (int camp : {1, -1}) {
            SCOPED_TRACE(::testing::Message() << "effect " << r.id << ", caster camp " << camp);
            app::control_Combat().actorPool.clear();
            spawned.clear();
            app::actor_control* caster = place(camp, 5);
            std::vector<app::actor_control*> targets = {place(-camp, 2), place(-camp, 8)};
            HandAction a;
            // A main target without a unit gets no flight and is not waited for.
            a.hurt = {record(-camp, 2, -31), record(-camp, 9, -39), record(-camp, 8, -32)};
            play(r.id, caster, a, 4);
            EXPECT_EQ(trace.slot, r.slot);
            const auto flights = of(r.file);
            ASSERT_EQ(flights.size(), 2u);
            // The record without a unit stands between the other two, so the second flight belongs
            // to the third record, that of slot 8.
            for (size_t i = 0; i < 2; ++i) {
                const Spawned& f = *flights[i];
                const engine::Vec2 to = cell(targets[i], r.toDy);
                // The edge is the one on the caster's side: x = 0 for camp 1, x = 1280 for camp
                // -1. Taking the target's y keeps the path horizontal.
                const engine::Vec2 from =
                    r.level ? engine::Vec2{camp == 1 ? 0.0f : 1280.0f, to.y} : cell(caster, r.fromDy);
                EXPECT_EQ(f.layer, 2);
                EXPECT_EQ(f.start, from);
                EXPECT_EQ(f.last, to);
                EXPECT_NEAR(f.lastMoveAt - f.at, r.time, 0.03);
                EXPECT_EQ(f.z, targets[i]->Map_x + targets[i]->Map_y + r.zAdd);
                EXPECT_EQ(f.mirrored, camp == -1);
                // Mirroring alone points a level flight to the left, so unlike the aimed flights
                // it gets no added half turn for camp -1.
                if (r.level) {
                    EXPECT_EQ(f.rotation, 0.0f) << "never turned";
                }
                EXPECT_NEAR(appliedAt(targets[i]), f.at + 0.45, 0.05);
            }
            EXPECT_EQ(viewShakes(0.2), r.shakes);
            ASSERT_TRUE(trace.finishAt);
            EXPECT_NEAR(*trace.finishAt, flights.back()->at + 0.6, 0.05);
            EXPECT_EQ(trace.casterZInCast, caster->Map_x + caster->Map_y) << "the caster's depth unchanged";
        }
}

// The remaining-length flights at 400, 500 and 600 px: nearer than the threshold the near-range
// movement plays at the target, unturned; else the flight leaves the caster and stops the
// threshold short. The blow follows the flight's "blow_1"; the caster's "hurt_" applies.
TEST_F(SpawnFidelity, RemainingLengthFlightsAgainstTheirThresholds) {
    struct Row {
        int64_t id;
        int targetPos; // the other camp's slot against a caster at 5
        double blowDy;
        const char* flight;
        const char* blow;
        // In pixels, and used twice: it divides near from far, and it is the length by which a far
        // flight stops short. At 500 px a threshold of 470 leaves 30 px to fly, while 520 makes
        // the same distance near.
        double threshold;
    };
    const Row rows[] = {
        {20009, 2, 50, "herores/taishici/f_tsc_s_1_1", "herores/taishici/f_tsc_s_1_2", 470},
        {20009, 8, 50, "herores/taishici/f_tsc_s_1_1", "herores/taishici/f_tsc_s_1_2", 470},
        {20007, 2, 0, "herores/xiahouyuan/f_xhy_s_1_1", "herores/xiahouyuan/f_xhy_s_1_2", 520},
        {20007, 8, 0, "herores/xiahouyuan/f_xhy_s_1_1", "herores/xiahouyuan/f_xhy_s_1_2", 520},
    };
    for (const Row& r : rows)
        for (int camp : {1, -1}) {
            SCOPED_TRACE(::testing::Message() << "effect " << r.id << " at slot " << r.targetPos << ", camp " << camp);
            app::control_Combat().actorPool.clear();
            spawned.clear();
            app::actor_control* caster = place(camp, 5);
            app::actor_control* target = place(-camp, r.targetPos);
            HandAction a;
            a.hurt = {record(-camp, r.targetPos, -41)};
            play(r.id, caster, a, 4);
            const engine::Vec2 from = cell(caster), to = cell(target);
            // Measured between the bare cells; the blow's vertical offset doesn't enter into it.
            const double dist = std::hypot(to.x - from.x, to.y - from.y);
            const double angle = -std::atan2(to.y - from.y, to.x - from.x) * 180 / M_PI;
            const auto flights = of(r.flight);
            ASSERT_EQ(flights.size(), 1u);
            const Spawned& f = *flights[0];
            EXPECT_EQ(f.layer, 2);
            EXPECT_EQ(f.mirrored, camp == -1);
            // A distance equal to the threshold counts as far: the flight starts at the caster
            // with 0 px to go, so it never moves and its rotation is the plain angle.
            if (dist < r.threshold) {
                EXPECT_EQ(f.movement, "Animation2");
                EXPECT_EQ(f.start, to);
                EXPECT_EQ(f.rotation, 0.0f);
                EXPECT_EQ(f.lastMoveAt, -1) << "no move";
            } else {
                EXPECT_EQ(f.movement, "Animation1");
                EXPECT_EQ(f.start, from);
                // Turned by a further 180 degrees only when some length is left to fly.
                EXPECT_NEAR(f.rotation, camp == 1 || f.lastMoveAt < 0 ? angle : angle + 180, 1e-3);
                const double moved = std::hypot(f.last.x - from.x, f.last.y - from.y);
                EXPECT_NEAR(moved, dist - r.threshold, 0.5);
            }
            const auto blows = of(r.blow);
            ASSERT_EQ(blows.size(), 1u);
            EXPECT_EQ(blows[0]->layer, 1);
            EXPECT_EQ(blows[0]->start, cell(target, r.blowDy));
            // Unlike the flight, the blow is not mirrored for either camp.
            EXPECT_FALSE(blows[0]->mirrored);
            EXPECT_EQ(blows[0]->z, target->Map_x + target->Map_y + 1);
            ASSERT_TRUE(trace.castAt);
            // Frame 12 at 30 frames a second is 0.4 s. It is counted from the cast and not from
            // the flight, so near and far targets take the record at the same moment.
            EXPECT_NEAR(appliedAt(target), *trace.castAt + 0.4, 0.05) << "the caster's \"hurt_\" (frame 12)";
            ASSERT_TRUE(trace.finishAt);
            EXPECT_NEAR(*trace.finishAt, blows[0]->at + 0.6, 0.05) << "the end at the blow's completion";
            // Of the two effects only 20007 is expected to make the target react, and just once.
            EXPECT_EQ(trace.hitReactions.size(), r.id == 20007 ? 1u : 0u);
        }
}

// The row volley at enemy slot 8 and at player slot 3: three arrows around the row's centre, the
// first on the side facing the other camp, every blow on the centre; the third blow ends it.
TEST_F(SpawnFidelity, TheRowVolleyLandsAroundTheRowCentreAndBlowsOnIt) {
    struct Case {
        int casterCamp;
        int targetPos;
        std::pair<int, int> centre; // the row's middle cell
    };
    for (const Case& c : {Case{1, 8, {24, 15}}, Case{-1, 3, {7, 18}}}) {
        SCOPED_TRACE(::testing::Message() << "caster camp " << c.casterCamp);
        app::control_Combat().actorPool.clear();
        spawned.clear();
        app::actor_control* caster = place(c.casterCamp, 5);
        place(-c.casterCamp, c.targetPos);
        HandAction a;
        // A single record is enough for the whole volley: the number of arrows comes from the
        // caster's clip, not from the targets.
        a.hurt = {record(-c.casterCamp, c.targetPos, -51)};
        play(20008, caster, a, 4);
        auto [cx, cy] = app::Data_Battle().mapData.getMapToWorldTransform(c.centre.first, c.centre.second);
        const engine::Vec2 centre{float(cx), float(cy)};
        // Sign of the direction from the first arrow to the third: left to right when camp 1
        // casts, right to left when camp -1 does.
        const float d = c.casterCamp == 1 ? 1 : -1; // the target row's camp is the other
        const engine::Vec2 from = cell(caster);
        const auto arrows = of("herores/xiahouyuan/f_xhy_s_1_1");
        ASSERT_EQ(arrows.size(), 3u) << "the pack's clip carries three \"blow_1\"";
        for (size_t i = 0; i < 3; ++i) {
            // Landings lie 96 px apart. For i = 0, 1, 2 the offsets are -96, 0 and 96 with d = 1,
            // and 96, 0 and -96 with d = -1.
            const engine::Vec2 landing{centre.x + (float(i) - 1) * 96 * d, centre.y};
            const double dist = std::hypot(landing.x - from.x, landing.y - from.y);
            // The threshold of 20007, whose files the volley shares, is applied to each arrow
            // against its own landing, so one volley may mix near arrows with flying ones.
            if (dist < 520)
                EXPECT_EQ(arrows[i]->start, landing) << "arrow " << i;
            else
                EXPECT_NEAR(std::hypot(arrows[i]->last.x - from.x, arrows[i]->last.y - from.y), dist - 520, 0.5);
        }
        const auto blows = of("herores/xiahouyuan/f_xhy_s_1_2");
        ASSERT_EQ(blows.size(), 3u);
        for (const Spawned* b : blows)
            EXPECT_EQ(b->start, centre);
        ASSERT_TRUE(trace.finishAt);
        EXPECT_NEAR(*trace.finishAt, blows.back()->at + 0.6, 0.05);
        EXPECT_EQ(trace.slot, 2);
    }
}

} // namespace
