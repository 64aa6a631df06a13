// The 52 melee effects, each played for a caster of each camp at fixed cells, against a table
// written from the member tables of the walk-in, focused, row and camp strikes: stop point, clip,
// approach time, depths in the cast and on the way home, shakes, hit animations, focus point,
// which moment applies which records; the finish once, home, idle, zoom 1. Ids that behave alike
// give the same trace.
#include "SkillEffectFixture.h"

#include <sstream>

namespace skilleffecttest {
namespace {

// The moments of the placeholder pack (tools/battlepack): a hero's skill movement is 24 frames
// at 30 fps with its impact events at frame 6 and "hurt_" at frame 12; a spawned hit animation
// lasts 0.6 s with its "hurt_" at 0.45 s.
constexpr double kClip = 24.0 / 30, kBlow = 6.0 / 30, kHurt = 12.0 / 30;
// Both are measured from the cast, not from the spawn: the hit animation appears at the impact
// event, so its "hurt_" falls at 0.2 + 0.45 = 0.65 s and its end at 0.2 + 0.6 = 0.8 s, the same
// moment at which the caster's clip ends.
constexpr double kNodeHurt = kBlow + 0.45, kNodeEnd = kBlow + 0.6;
// Times are compared within 1.5 frames, 0.05 s, which is still narrow enough to tell the impact at
// 0.2 s from the hurt at 0.4 s.
constexpr double kFrame = 1.0 / 30;

// Chooses the point from which check() measures the stop distance: the target's cell, the middle
// cell of its row, or a fixed point of its camp.
enum class Stop { Target, Row, Camp };
// Strike puts the caster at the target's depth plus the row's bonus and leaves the target alone.
// Raised lifts the target to 200 and the caster to 201. Combat puts only the caster at 200.
enum class Z { Strike, Raised, Combat };
enum class At { Start, Blow, Hurt };
// The first two run on the caster's clip, the last two on the spawned hit animation.
enum class Apply { Hurt, Blow, NodeHurt, NodeEnd };

// Shakes are compared by index, so a row must list them in the order in which they are triggered.
struct ShakeX {
    const char* kind; // "view", "edge", "body"
    // Compared exactly, while the start moment gets the frame tolerance.
    double seconds;
    At at;
};
// The defaults describe an effect without a hit animation: a null file makes check() expect an
// empty hit list, and the other fields are then not read.
struct HitX {
    const char* file = nullptr;
    double dy = 0;
    // Picks the base to which zAdd is added: 200 when set, otherwise the depth of the struck
    // unit's cell. 20034 gives 200 + 10 = 210, while 20036 gives cell depth + 10.
    bool zCombat = false;
    int zAdd = 0;
    // Expected only for a caster of camp -1; a caster of camp 1 shows the animation unmirrored
    // even when this is set.
    bool mirror = false;
    At at = At::Blow;
    // When set, one animation is expected on the main target and one on the collateral target, in
    // record order; otherwise only the main target gets one.
    bool perRecord = false;
};
// Rows are filled by position, so a field inserted or moved here shifts the meaning of the whole
// table. New optional fields belong at the end with a default, as hitReaction does.
struct Member {
    int64_t id;
    int slot;
    Stop stop;
    // Always positive; check() picks the sign by camp.
    double d;
    double dash; // 0: the 0.1 s walk
    Z z;
    // Read only for Z::Strike; rows with another depth mode carry 0.
    int bonus;
    // Separate from the depth mode: 20018 is raised but has no focus. A focus also delays the cast
    // to 0.3 s.
    bool focus;
    std::vector<ShakeX> shakes;
    HitX hit;
    Apply apply;
    bool hitReaction = false;
};

// The view shake comes first, as in the trace. pair(0.2, At::Hurt) expects both shakes 0.4 s after
// the cast, each with a length of 0.2.
std::vector<ShakeX> pair(double t, At at) {
    return {{"view", t, at}, {"edge", t, at}};
}
std::vector<ShakeX> blowWithBody(double t) {
    return {{"view", t, At::Blow}, {"edge", t, At::Blow}, {"body", t, At::Blow}};
}

// Written from the member tables, one row per effect id.
const std::vector<Member>& members() {
    // Static, so the table is built once and references to its rows stay valid for the whole run.
    static const std::vector<Member> m = {
        // walk-in strikes
        {20002, 1, Stop::Target, 180, 0, Z::Strike, 1, false, {}, {}, Apply::Hurt},
        {20003, 2, Stop::Target, 300, 0.2, Z::Strike, 1, false, {}, {}, Apply::Hurt},
        {20058,
         1,
         Stop::Target,
         220,
         0,
         Z::Strike,
         1,
         false,
         {{"view", 0.3, At::Hurt}},
         {"animation/skilleffect/bloweffect_1", 80, false, 1, true, At::Hurt},
         Apply::Hurt},
        {20060,
         1,
         Stop::Target,
         220,
         0,
         Z::Strike,
         1,
         false,
         {{"view", 0.3, At::Hurt}},
         {"animation/skilleffect/bloweffect_1", 80, false, 1, true, At::Hurt},
         Apply::Hurt},
        {20063, 1, Stop::Target, 180, 0, Z::Strike, 1, false, pair(0.2, At::Hurt), {}, Apply::Hurt},
        {20064, 2, Stop::Target, 250, 0, Z::Strike, 1, false, pair(0.2, At::Hurt), {}, Apply::Hurt},
        {20068, 1, Stop::Target, 100, 0, Z::Strike, 1, false, pair(0.2, At::Hurt), {}, Apply::Hurt},
        {20069, 2, Stop::Target, 240, 0, Z::Strike, 1, false, pair(0.2, At::Hurt), {}, Apply::Hurt},
        {20072, 1, Stop::Target, 100, 0, Z::Strike, 1, false, pair(0.2, At::Hurt), {}, Apply::Hurt},
        {20073, 2, Stop::Target, 240, 0, Z::Strike, 1, false, pair(0.2, At::Hurt), {}, Apply::Hurt},
        {20075, 1, Stop::Target, 180, 0, Z::Strike, 1, false, pair(0.2, At::Hurt), {}, Apply::Hurt},
        {20076, 2, Stop::Target, 250, 0, Z::Strike, 1, false, pair(0.2, At::Hurt), {}, Apply::Hurt},
        {20080, 1, Stop::Target, 160, 0, Z::Strike, 3, false, pair(0.2, At::Hurt), {}, Apply::Hurt},
        {20084, 1, Stop::Target, 220, 0, Z::Strike, 1, false, pair(0.2, At::Hurt), {}, Apply::Hurt},
        {20088, 1, Stop::Target, 200, 0, Z::Strike, 1, false, pair(0.2, At::Hurt), {}, Apply::Hurt},
        // walk-in strikes with a focus, a row or the camp point
        {20014, 1, Stop::Row, 300, 0, Z::Strike, 1, false, pair(0.2, At::Hurt), {}, Apply::Hurt},
        {20034,
         1,
         Stop::Target,
         320,
         0,
         Z::Raised,
         0,
         true,
         blowWithBody(0.5),
         {"animation/skilleffect/f_hz_s_1_1", 80, true, 10, false, At::Blow},
         Apply::Hurt},
        {20035, 2, Stop::Target, 500, 0, Z::Raised, 0, true, blowWithBody(1), {}, Apply::Hurt},
        {20042,
         2,
         Stop::Target,
         400,
         0,
         Z::Raised,
         0,
         true,
         pair(0.5, At::Blow),
         {"herores/huangzhong/f_huangzhong_s_2_1", 80, true, 1, false, At::Blow},
         Apply::Blow},
        {20047,
         1,
         Stop::Row,
         300,
         0,
         Z::Strike,
         10,
         false,
         pair(1, At::Start),
         {"animation/skilleffect/f_lx_s_2_1", 60, false, 1, false, At::Blow, true},
         Apply::NodeHurt},
        {20052,
         1,
         Stop::Target,
         320,
         0,
         Z::Raised,
         0,
         true,
         blowWithBody(0.5),
         {"animation/skilleffect/f_hz_s_1_1", 80, true, 10, false, At::Blow},
         Apply::Hurt},
        {20053, 2, Stop::Target, 500, 0, Z::Raised, 0, true, blowWithBody(1), {}, Apply::Hurt},
        {20081,
         2,
         Stop::Row,
         300,
         0,
         Z::Strike,
         10,
         false,
         pair(1, At::Start),
         {"herores/caocao/f_cc_s_2_1", 60, false, 1, false, At::Blow, true},
         Apply::NodeHurt},
        {20089, 2, Stop::Camp, 400, 0, Z::Combat, 0, false, pair(1.5, At::Start), {}, Apply::Hurt},
        // melee approach effects
        {20029, 1, Stop::Target, 100, 0, Z::Strike, 1, false, {}, {}, Apply::Hurt, true},
        {20025, 1, Stop::Target, 130, 0, Z::Strike, 1, false, {}, {}, Apply::Hurt, true},
        {20026, 2, Stop::Target, 180, 0, Z::Strike, 1, false, pair(0.2, At::Hurt), {}, Apply::Hurt},
        {20085, 1, Stop::Target, 250, 0, Z::Strike, 10, false, pair(0.2, At::Hurt), {}, Apply::Hurt},
        {20056, 1, Stop::Target, 160, 0, Z::Strike, 1, false, {}, {}, Apply::Hurt},
        {20057, 2, Stop::Target, 150, 0.15, Z::Strike, 1, false, {{"view", 0.3, At::Hurt}}, {}, Apply::Hurt},
        {20032, 1, Stop::Target, 160, 0, Z::Strike, 1, false, {}, {}, Apply::Hurt},
        {20033, 2, Stop::Target, 150, 0.15, Z::Strike, 1, false, {{"view", 0.3, At::Hurt}}, {}, Apply::Hurt},
        {20045, 1, Stop::Target, 150, 0.3, Z::Strike, 5, false, {{"view", 0.3, At::Hurt}}, {}, Apply::Hurt},
        {20046, 2, Stop::Target, 150, 0, Z::Strike, 1, false, {{"view", 0.3, At::Hurt}}, {}, Apply::Hurt},
        {20043, 1, Stop::Target, 150, 0.3, Z::Strike, 1, false, {{"view", 0.3, At::Hurt}}, {}, Apply::Hurt},
        {20044, 2, Stop::Target, 150, 0, Z::Strike, 1, false, {{"view", 0.3, At::Hurt}}, {}, Apply::Hurt},
        {20082, 1, Stop::Target, 300, 0, Z::Strike, 1, false, pair(0.2, At::Hurt), {}, Apply::Hurt},
        {20090, 1, Stop::Target, 200, 0, Z::Strike, 1, false, pair(0.2, At::Hurt), {}, Apply::Hurt},
        {20074, 1, Stop::Target, 150, 0, Z::Strike, 1, false, pair(0.2, At::Hurt), {}, Apply::Hurt},
        {20065, 1, Stop::Target, 150, 0, Z::Strike, 1, false, pair(0.2, At::Hurt), {}, Apply::Hurt},
        {20070, 1, Stop::Target, 150, 0, Z::Strike, 1, false, pair(0.2, At::Hurt), {}, Apply::Hurt},
        {20071, 2, Stop::Target, 280, 0, Z::Strike, 1, false, pair(0.2, At::Hurt), {}, Apply::Hurt},
        {20005, 2, Stop::Target, 160, 0, Z::Strike, 1, false, {}, {}, Apply::Hurt, true},
        // focused melee effects
        {20066, 1, Stop::Target, 430, 0, Z::Raised, 0, true, blowWithBody(1), {}, Apply::Hurt},
        {20077, 1, Stop::Target, 430, 0, Z::Raised, 0, true, blowWithBody(1), {}, Apply::Hurt},
        {20010, 2, Stop::Target, 560, 0, Z::Raised, 0, true, blowWithBody(1), {}, Apply::Hurt},
        {20038, 2, Stop::Target, 400, 0, Z::Raised, 0, true, {}, {}, Apply::Hurt},
        {20028, 2, Stop::Target, 300, 0, Z::Raised, 0, true, pair(0.2, At::Hurt), {}, Apply::Hurt},
        {20018, 1, Stop::Target, 400, 0, Z::Raised, 0, false, blowWithBody(1), {}, Apply::Hurt},
        {20036,
         1,
         Stop::Target,
         140,
         0,
         Z::Strike,
         1,
         false,
         {{"body", 1, At::Blow}},
         {"herores/zhangxiu/f_zx_s_1_1", 80, false, 10, false, At::Blow},
         Apply::Hurt},
        {20055,
         1,
         Stop::Target,
         140,
         0,
         Z::Strike,
         1,
         false,
         {{"body", 1, At::Blow}},
         {"herores/zhangxiu/f_zx_s_1_1", 80, false, 10, false, At::Blow},
         Apply::Hurt},
        {20083,
         1,
         Stop::Row,
         300,
         0,
         Z::Strike,
         10,
         false,
         pair(1, At::Start),
         {"herores/lvbu/lv_10005", 60, false, 1, false, At::Blow, true},
         Apply::NodeEnd},
    };
    return m;
}

double offsetOf(At at) {
    return at == At::Start ? 0 : at == At::Blow ? kBlow : kHurt;
}
// Like the overload above, counts from the cast, so check() can subtract castAt from any recorded
// time and compare directly.
double offsetOf(Apply a) {
    switch (a) {
    case Apply::Hurt:
        return kHurt;
    case Apply::Blow:
        return kBlow;
    case Apply::NodeHurt:
        return kNodeHurt;
    case Apply::NodeEnd:
        return kNodeEnd;
    }
    // Reached only by a value outside the four enumerators; it gives every path a return value.
    return 0;
}

// Serves as the failure message and as the key by which equal ids are compared. The effect id is
// therefore left out, and units are written as position and camp, because their addresses differ
// from play to play. Hit reactions are not in the text; check() tests them per row.
std::string describe(const Trace& t) {
    std::ostringstream o;
    // A moment that never came is written as -1, which no real time can equal.
    o << "cast " << t.castAt.value_or(-1) << " slot " << t.slot << " end " << t.castEndAt.value_or(-1) << " finish "
      << t.finishAt.value_or(-1) << " x" << t.finishes << " at (" << t.castPoint.x << ", " << t.castPoint.y
      << ") arrived " << t.arrivedAt.value_or(-1) << " z " << t.casterZInCast << "/" << t.targetZInCast << " home z "
      << t.casterZHome.value_or(-1) << "\n";
    for (const Shake& s : t.shakes)
        o << "  shake " << s.kind << " " << s.seconds << " at " << s.at << "\n";
    for (const Hit& h : t.hits)
        o << "  hit " << h.file << " (" << h.x << ", " << h.y << ") z " << h.z << (h.mirrored ? " mirrored" : "")
          << " at " << h.at << "\n";
    for (const Applied& a : t.applied)
        o << "  applied " << a.unit->attribute_frompos << "/" << a.unit->getCamp() << " " << a.value << " at " << a.at
          << "\n";
    if (t.focus)
        o << "  focus (" << t.focus->x << ", " << t.focus->y << ")\n";
    return o.str();
}

// Each row goes through scene(), play() and check(); the text of every trace is kept until all
// rows have run, so that ids can be compared with each other.
class MeleeFidelity : public SkillEffectTest {
protected:
    // The pointers refer to units of the current scene and must not be used after the next scene()
    // call, which clears the pool.
    struct Scene {
        app::actor_control* caster;
        app::actor_control* target;
        app::actor_control* collateral;
        HandAction action;
    };
    // The caster at position 2 of its camp; its main target at position 5 of the other, a
    // collateral target at position 4 of it.
    Scene scene(int casterCamp) {
        // Records name their unit by camp and position. A unit left from the previous play at the
        // same place could be found instead of the new one.
        app::control_Combat().actorPool.clear();
        Scene s;
        s.caster = place(casterCamp, 2);
        s.target = place(-casterCamp, 5);
        s.collateral = place(-casterCamp, 4);
        // The main target's record must come first, since check() expects the applied records in
        // this order. The two values differ so that a record landing on the wrong unit shows up in
        // the HP.
        s.action.hurt = {record(-casterCamp, 5, -100), record(-casterCamp, 4, -40, 2)};
        return s;
    }

    void check(const Member& m, int casterCamp) {
        Scene s = scene(casterCamp);
        const auto& map = app::Data_Battle().mapData;
        // Home and target values are read before play(), because the effect moves the caster and
        // changes depths; read afterwards, they would only confirm whatever the effect left
        // behind.
        const auto home = map.getMapToWorldTransform(s.caster->Map_x, s.caster->Map_y);
        const int homeCellX = s.caster->Map_x, homeCellY = s.caster->Map_y;
        const int targetDepth = s.target->Map_x + s.target->Map_y;
        const auto targetPoint = map.getMapToWorldTransform(s.target->Map_x, s.target->Map_y);
        // A failed assertion leaves only this function, so the remaining rows and camps are still
        // played.
        ASSERT_TRUE(play(m.id, s.caster, s.action)) << "no registry entry";
        const Trace& t = trace;
        // Stored before the expectations, so a row that fails one of them still takes part in the
        // comparison of equal ids.
        traces[{m.id, casterCamp}] = describe(t);
        SCOPED_TRACE(describe(t));

        // Stop point.
        double sx = 0, sy = 0;
        // A caster of camp 1 stops on the low-x side of its target, one of camp -1 on the high-x
        // side: with d = 180 the stop is target x - 180 or target x + 180.
        if (m.stop == Stop::Target) {
            sx = targetPoint.first + (casterCamp == 1 ? -m.d : m.d);
            sy = targetPoint.second;
        } else if (m.stop == Stop::Row) {
            // Position 5 is row 2: the middle cell is position 5 of the target's camp itself.
            sx = targetPoint.first + (-casterCamp == 1 ? m.d : -m.d);
            // With the target on the middle cell, this case gives the same point as Stop::Target;
            // targets away from the middle are covered by the row test of MeleeEdges.
            sy = targetPoint.second;
        } else {
            // Caster camp 1 attacks the point at 960 and stops at 960 - 400 = 560; caster camp -1
            // attacks 320 and stops at 320 + 400 = 720.
            const double px = -casterCamp == 1 ? 320 : 960;
            sx = px + (casterCamp == 1 ? -m.d : m.d);
            sy = 420;
        }
        EXPECT_NEAR(t.castPoint.x, sx, 0.01);
        EXPECT_NEAR(t.castPoint.y, sy, 0.01);

        // Clip and timing: walk 0.1 s, dash its time with the cast at once, focus: the cast at the
        // zoom's end.
        EXPECT_EQ(t.slot, m.slot);
        // The times are dereferenced from here on, so a missing one has to stop the check.
        ASSERT_TRUE(t.castAt && t.castEndAt && t.finishAt);
        // A dash is tested first, though no row has both a dash and a focus. Examples: 20003 casts
        // at 0, 20034 at 0.3 s, 20002 at 0.1 s.
        const double castAt = m.dash > 0 ? 0 : m.focus ? 0.3 : 0.1;
        EXPECT_NEAR(*t.castAt, castAt, 1.5 * kFrame);
        // A focused caster also arrives after 0.1 s and then waits for the zoom. A missing arrival
        // becomes -1 and fails.
        EXPECT_NEAR(t.arrivedAt.value_or(-1), m.dash > 0 ? m.dash : 0.1, 1.5 * kFrame);
        EXPECT_NEAR(*t.castEndAt - *t.castAt, kClip, 1.5 * kFrame);
        // The walk home takes 0.1 s after the clip, so 20002 finishes about 0.1 + 0.8 + 0.1 = 1.0
        // s after its start.
        EXPECT_NEAR(*t.finishAt - *t.castEndAt, 0.1, 1.5 * kFrame);
        EXPECT_EQ(t.finishes, 1);

        // Depths.
        const int casterZ = m.z == Z::Strike ? targetDepth + m.bonus : m.z == Z::Raised ? 201 : 200;
        EXPECT_EQ(t.casterZInCast, casterZ);
        EXPECT_EQ(t.targetZInCast, m.z == Z::Raised ? 200 : targetDepth);
        // The home depth must already hold during the walk back, not just after the finish.
        EXPECT_EQ(t.casterZHome.value_or(-1), homeCellX + homeCellY);
        EXPECT_EQ(t.casterZAfter, homeCellX + homeCellY);
        EXPECT_EQ(t.targetZAfter, targetDepth);
        EXPECT_EQ(t.casterCellAfter, std::make_pair(homeCellX, homeCellY));
        EXPECT_EQ(t.casterStateAfter, "state_idle");
        EXPECT_FLOAT_EQ(s.caster->showObject->getPosition().x, float(home.first));

        // Shakes, in kind and time from the cast.
        ASSERT_EQ(t.shakes.size(), m.shakes.size());
        for (size_t i = 0; i < m.shakes.size(); ++i) {
            EXPECT_EQ(t.shakes[i].kind, m.shakes[i].kind) << i;
            EXPECT_DOUBLE_EQ(t.shakes[i].seconds, m.shakes[i].seconds) << i;
            EXPECT_NEAR(t.shakes[i].at - *t.castAt, offsetOf(m.shakes[i].at), 1.5 * kFrame) << i;
        }

        // Hit animations.
        std::vector<app::actor_control*> hitUnits;
        // Without a file the list stays empty and no hit animation may appear.
        if (m.hit.file)
            hitUnits = m.hit.perRecord ? std::vector<app::actor_control*>{s.target, s.collateral}
                                       : std::vector<app::actor_control*>{s.target};
        ASSERT_EQ(t.hits.size(), hitUnits.size());
        for (size_t i = 0; i < hitUnits.size(); ++i) {
            const auto p = map.getMapToWorldTransform(hitUnits[i]->Map_x, hitUnits[i]->Map_y);
            const int depth = hitUnits[i]->Map_x + hitUnits[i]->Map_y;
            EXPECT_EQ(t.hits[i].file, m.hit.file);
            EXPECT_NEAR(t.hits[i].x, p.first, 0.01);
            EXPECT_NEAR(t.hits[i].y, p.second + m.hit.dy, 0.01);
            EXPECT_EQ(t.hits[i].z, (m.hit.zCombat ? 200 : depth) + m.hit.zAdd);
            EXPECT_EQ(t.hits[i].mirrored, m.hit.mirror && casterCamp != 1);
            EXPECT_NEAR(t.hits[i].at - *t.castAt, offsetOf(m.hit.at), 1.5 * kFrame);
        }

        // Focus on the stop point.
        EXPECT_EQ(t.focus.has_value(), m.focus);
        // The focus is recorded as an offset from the screen centre, so the stop point is
        // converted to the same space before comparing.
        if (t.focus) {
            auto [fx, fy] = map.getNodeLayerToWordSpace(sx, sy);
            auto [cx, cy] = app::battleScreenCentre();
            EXPECT_NEAR(t.focus->x, fx - cx, 0.01);
            EXPECT_NEAR(t.focus->y, fy - cy, 0.01);
        }
        EXPECT_FLOAT_EQ(t.zoomAfter, 1.f);

        // Every record once, at its moment.
        ASSERT_EQ(t.applied.size(), 2u);
        EXPECT_EQ(t.applied[0].unit, s.target);
        EXPECT_EQ(t.applied[0].value, -100);
        EXPECT_EQ(t.applied[1].unit, s.collateral);
        // Both records share one moment, even with an animation per record, because those
        // animations are spawned together.
        for (const Applied& a : t.applied)
            EXPECT_NEAR(a.at - *t.castAt, offsetOf(m.apply), 1.5 * kFrame);
        // Units start with 1000 HP: 1000 - 100 and 1000 - 40. A record applied twice would show
        // here as well.
        EXPECT_EQ(s.target->currentHp(), 900);
        EXPECT_EQ(s.collateral->currentHp(), 960);

        // The main target's hit reaction.
        if (m.hitReaction) {
            // Exactly one reaction, on the main target; the collateral target is hurt without one.
            ASSERT_EQ(t.hitReactions.size(), 1u);
            EXPECT_EQ(t.hitReactions[0].first, s.target);
            EXPECT_NEAR(t.hitReactions[0].second - *t.castAt, kHurt, 1.5 * kFrame);
        } else {
            EXPECT_TRUE(t.hitReactions.empty());
        }
    }

    std::map<std::pair<int64_t, int>, std::string> traces; // (id, caster camp) -> what it showed
};

TEST_F(MeleeFidelity, EveryMeleeIdPlaysItsMemberRowForACasterOfEachCamp) {
    // Guards against a row lost or added by accident; a new melee id needs this number raised.
    ASSERT_EQ(members().size(), 52u);
    for (const Member& m : members())
        for (int camp : {1, -1}) {
            SCOPED_TRACE(testing::Message() << "effect " << m.id << ", caster camp " << camp);
            check(m, camp);
        }
    // The ids the member tables mark as the same show the same, for either camp.
    const std::vector<std::pair<int64_t, int64_t>> same = {
        {20060, 20058}, {20072, 20068}, {20073, 20069}, {20075, 20063}, {20076, 20064}, {20052, 20034}, {20053, 20035},
        {20056, 20032}, {20057, 20033}, {20046, 20044}, {20074, 20065}, {20070, 20065}, {20077, 20066}, {20055, 20036}};
    // Runs after the whole table, so the order of the rows does not matter. Camps are compared
    // separately, because the mirrored scene gives other coordinates.
    for (auto [a, b] : same)
        for (int camp : {1, -1})
            EXPECT_EQ(traces[std::make_pair(a, camp)], traces[std::make_pair(b, camp)])
                << a << " and " << b << ", caster camp " << camp;
}

} // namespace
} // namespace skilleffecttest
