// The cast focus and the body shake on the battle view as the game world builds it: the pan of
// each focus point, the zoom and its one callback, the restore back to scale 1 at (0, 0), the
// depths of the caster and the point forms, the backdrop, a zoom cut off by the battle's exit;
// the body shake's lengthening, a new shake after the end, offset and run time 0, its radius.
#include "../replay/ReplayFixture.h"

#include <cmath>

#include "app/effect/effectpiece/Effect_CastFocus.h"
#include "app/effect/effectpiece/effect_shake.h"
#include "app/views/battlefield/battleshowLayer.h"
#include "app/views/battlefield/control_Battlefield.h"
#include "engine/core/Director.h"
#include "engine/ui/Layout.h"

namespace {

// Builds on the replay fixture's client and leaves the battle view running, so zooms and shakes
// play as the tests advance the director by hand. A test places a body with caster and standAt,
// asks EffectManager for an effect and reads the view's layers between two advances.
class FocusAndShake : public replaytest::ReplayTest {
public:
    void SetUp() override {
        ReplayTest::SetUp();
        director()->advance(7.0); // past the logo
        app::control_Battlefield().InitializeBattlefield();
        // A view outside the running scene would not play its actions, so it is moved there. The
        // copy in keep holds the layer while it has no parent, and false detaches it without
        // cleanup.
        if (!view().isRunning()) {
            auto keep = app::battleShowManager().target_;
            keep->removeFromParentAndCleanup(false);
            director()->getRunningScene()->addChild(keep);
        }
        app::dispatchGlobaleEvent("controler_mainpage_zhanyi1_layer", "zhanyi_touched");
        director()->advance(1.0); // the view's show animation played out
    }
    app::battleshowLayer& view() { return *app::battleShowManager().target_; }
    engine::Node& bottom() { return *view().BottomLayer; }
    // The cell matters to the depth checks: the resting depth the tests expect is map_x + map_y,
    // 42 for (21, 21) and 38 for (20, 18). The event must come before standAt, which needs
    // showObject in a parent.
    std::shared_ptr<app::actor_control> caster(int camp, int x, int y) {
        app::ActorParams p;
        p.templateid = 999999; // the default figure
        p.camp = camp;
        p.map_x = x;
        p.map_y = y;
        p.mark = 201;
        auto actor = std::make_shared<app::actor_control>(p);
        actor->doEvent("event_initialize");
        return actor;
    }
    // Puts the body at the screen point `centre + offset`.
    void standAt(app::actor_control& actor, engine::Vec2 offset) {
        const engine::Size size = director()->getVisibleSize();
        engine::Node* parent = actor.showObject->getParent();
        // A failed ASSERT leaves only this helper; the calling test runs on with the body where it
        // was.
        ASSERT_TRUE(parent);
        // The offset is in screen units but a position is relative to the parent, hence the
        // conversion. On 1280 x 720 the offset (-400, -250) is the screen point (240, 110).
        actor.showObject->setPosition(
            parent->convertToNodeSpace({size.width / 2 + offset.x, size.height / 2 + offset.y}));
    }
    engine::Director* dir() { return director(); }
};

// One focus point and its expected pan: sx, sy from the screen centre, dx, dy the sign on each
// axis, mx, my the signed distance.
struct Pan {
    int camp;
    float sx, sy;
    int dx, dy;
    float mx, my;
};

TEST_F(FocusAndShake, ThePanOfEachFocusPointIsCappedByTheGrowthOfItsNearEdges) {
    // The size of a pan is the point's distance from the centre, capped at 0.3 of its distance to
    // the edge the pan leads away from. At x = -400 moving right, the left edge is 240 away, so 72
    // is taken instead of 400; at x = -100 moving left, the cap is 740 * 0.3 = 222 and the full
    // 100 stands. Horizontally the sign leads towards the camp's mark, vertically towards the
    // centre, with 1 for a point already there.
    const std::vector<Pan> cases = {
        {1, -500, -100, 1, 1, 42, 78},
        {1, -400, -250, 1, 1, 72, 33},
        {1, -100, 50, -1, -1, -100, -50},
        {1, 0, 0, -1, 1, 0, 0},
        {1, 200, 0, -1, 1, -132, 0},
        {-1, 500, -200, -1, 1, -42, 48},
        {-1, 350, -150, -1, 1, -87, 63},
        {-1, 100, 100, 1, -1, 100, -78},
        // On its camp's mark: to the right, for either camp.
        {1, -320, 0, 1, 1, 96, 0},
        {-1, 320, 0, 1, 1, 288, 0},
    };
    for (const Pan& c : cases) {
        SCOPED_TRACE(testing::Message() << "camp " << c.camp << " at (" << c.sx << ", " << c.sy << ")");
        auto focus = std::make_shared<app::Effect_CastFocus>();
        // Set before getActionLogic, since the mark, and with it the horizontal direction, depends
        // on the camp.
        focus->ReleaseCamp = c.camp;
        focus->getActionLogic(c.sx, c.sy, 1280, 720);
        EXPECT_EQ(focus->direction_x, c.dx);
        EXPECT_EQ(focus->direction_y, c.dy);
        EXPECT_NEAR(focus->Move_x, c.mx, 1e-3);
        EXPECT_NEAR(focus->Move_y, c.my, 1e-3);
        EXPECT_FLOAT_EQ(focus->Mark_x, c.camp == 1 ? -320.f : 320.f);
        // The anchor: the bottom layer at the point, the focus control opposite.
        EXPECT_EQ(bottom().getPosition(), (engine::Vec2{c.sx, c.sy}));
        EXPECT_EQ(view().FocusControl->getPosition(), (engine::Vec2{-c.sx, -c.sy}));
    }
}

TEST_F(FocusAndShake, TheCasterFormLiftsTheCasterZoomsCallsBackOnceAndRestores) {
    const engine::Size size = dir()->getVisibleSize();
    // The expected pans hold for a 1280 wide screen only, so any other size stops the test here.
    ASSERT_FLOAT_EQ(size.width, 1280);
    struct Case {
        std::string label;
        engine::Vec2 at;
        engine::Vec2 pan;
    };
    for (const Case& c : std::vector<Case>{{"at the centre", {0, 0}, {0, 0}}, {"low left", {-400, -250}, {72, 33}}}) {
        SCOPED_TRACE(c.label);
        auto actor = caster(1, 21, 21);
        standAt(*actor, c.at);
        int called = 0;
        auto focus =
            app::EffectManager().CreateCastFocusEffect({.target = actor.get(), .camp = 1}, [&called] { ++called; });
        EXPECT_EQ(focus->getParent(), view().effectLayer_1);
        EXPECT_EQ(focus->getLocalZOrder(), app::CAST_FOCUS_ZORDER);
        EXPECT_EQ(actor->showObject->getLocalZOrder(), 200) << "lifted in front of the backdrop";
        EXPECT_NEAR(focus->startPoint_x, c.at.x, 1e-2);
        EXPECT_NEAR(focus->startPoint_y, c.at.y, 1e-2);
        EXPECT_NEAR(focus->Move_x, c.pan.x, 1e-2);
        EXPECT_NEAR(focus->Move_y, c.pan.y, 1e-2);
        EXPECT_TRUE(focus->getChildren().empty()) << "no backdrop unless asked";

        // Two steps around the end of the zoom: 0.25 s is short of 0.3 s and must not call back,
        // 0.35 s is past it.
        dir()->advance(0.25);
        EXPECT_EQ(called, 0);
        dir()->advance(0.1);
        EXPECT_EQ(called, 1) << "at the end of the 0.3 s zoom";
        EXPECT_NEAR(bottom().getScaleX(), 1.3, 1e-4);
        // The layer ends at start point plus pan: for the low left case x = -400 + 72 = -328 and y
        // = -250 + 33 = -217.
        EXPECT_NEAR(bottom().getPositionX(), c.at.x + c.pan.x, 1e-2);
        EXPECT_NEAR(bottom().getPositionY(), c.at.y + c.pan.y, 1e-2);

        focus->restoreAction();
        // The restore is shorter than the zoom: still under way after 0.05 s, over by 0.15 s.
        dir()->advance(0.05);
        EXPECT_NE(focus->getParent(), nullptr) << "still restoring";
        dir()->advance(0.1);
        EXPECT_EQ(called, 1) << "the restore calls nothing back";
        EXPECT_FLOAT_EQ(bottom().getScaleX(), 1.0f);
        EXPECT_EQ(bottom().getPosition(), (engine::Vec2{0, 0}));
        EXPECT_EQ(view().FocusControl->getPosition(), (engine::Vec2{0, 0}));
        EXPECT_EQ(actor->showObject->getLocalZOrder(), 42) << "back at its cell's depth";
        EXPECT_EQ(focus->getParent(), nullptr);
        app::dispatchGlobaleEvent("battlefield", "exit");
    }
}

TEST_F(FocusAndShake, ThePointFormTouchesNoDepthAndTheBackdropCoversTwoScreens) {
    auto actor = caster(1, 20, 18);
    const engine::Size size = dir()->getVisibleSize();
    int called = 0;
    // cast_x and cast_y are absolute screen coordinates, here (990, 210), unlike the centre
    // offsets of the pan table. With camp -1 this is the table's point (350, -150), so the same
    // pan of (-87, 63) is expected.
    auto focus = app::EffectManager().CreateCastFocusEffect({.dataType = 1,
                                                             .camp = -1,
                                                             .cast_x = size.width / 2 + 350,
                                                             .cast_y = size.height / 2 - 150,
                                                             .isshowTemplate = 1},
                                                            [&called] { ++called; });
    // The request already carries isshowTemplate = 1 and this call asks again; the single child
    // expected below means that both together leave one backdrop.
    focus->isShowTemplate(true);
    EXPECT_NEAR(focus->Move_x, -87, 1e-3);
    EXPECT_NEAR(focus->Move_y, 63, 1e-3);
    ASSERT_EQ(focus->getChildren().size(), 1u);
    auto* backdrop = dynamic_cast<engine::ui::Layout*>(focus->getChildren().front().get());
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(backdrop->getBackGroundColor(), (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(backdrop->getBackGroundColorOpacity(), 188);
    EXPECT_FLOAT_EQ(backdrop->getContentSize().width, size.width);
    EXPECT_FLOAT_EQ(backdrop->getContentSize().height, size.height * 2);
    EXPECT_EQ(backdrop->getPosition(), (engine::Vec2{0, 0}));
    dir()->advance(0.35);
    // 38 is the depth of cell (20, 18), so the finished zoom has not lifted this actor to 200.
    EXPECT_EQ(actor->showObject->getLocalZOrder(), 38);
    EXPECT_EQ(called, 1);
    // Changed before the restore on purpose: at 38, a restore that put the cell's depth back could
    // not be told from one that touched nothing.
    actor->setActorLocalZOrder(201); // the script lifts its own actors
    focus->restoreAction();
    dir()->advance(0.15);
    EXPECT_EQ(actor->showObject->getLocalZOrder(), 201) << "the point form's restore leaves depths alone";
    EXPECT_EQ(focus->getParent(), nullptr);
    EXPECT_EQ(bottom().getPosition(), (engine::Vec2{0, 0}));

    auto black = app::EffectManager().CreateCastFouseEffect_Black();
    EXPECT_EQ(black->getParent(), view().effectLayer_1);
    EXPECT_EQ(black->getChildren().size(), 1u);
    EXPECT_EQ(bottom().getNumberOfRunningActions(), 0u) << "the backdrop form zooms nothing";
    EXPECT_FLOAT_EQ(bottom().getScaleX(), 1.0f);
}

TEST_F(FocusAndShake, TheExitDuringAZoomCallsNothingBackAndLeavesScaleOne) {
    auto actor = caster(1, 21, 21);
    standAt(*actor, {-400, -250});
    int called = 0;
    auto focus =
        app::EffectManager().CreateCastFocusEffect({.target = actor.get(), .camp = 1}, [&called] { ++called; });
    // Halfway through the 0.3 s zoom, so its end and its callback are still to come when the exit
    // arrives.
    dir()->advance(0.15);
    EXPECT_GT(bottom().getScaleX(), 1.0f) << "zooming";
    app::dispatchGlobaleEvent("battlefield", "exit");
    EXPECT_FLOAT_EQ(bottom().getScaleX(), 1.0f);
    EXPECT_EQ(focus->getParent(), nullptr);
    // Far longer than the rest of the zoom, so an action that outlived the exit would have
    // finished and called back by now.
    dir()->advance(1.0);
    EXPECT_EQ(called, 0);
    EXPECT_FLOAT_EQ(bottom().getScaleX(), 1.0f) << "nothing goes on scaling";
    EXPECT_EQ(bottom().getPosition(), (engine::Vec2{0, 0}));
    EXPECT_EQ(view().FocusControl->getPosition(), (engine::Vec2{0, 0}));
}

// ---------------------------------------------------------------- the body shake

TEST_F(FocusAndShake, ABodyShakeIsLengthenedOnlyAndEndsAtTheHomeTakenOnce) {
    struct Case {
        std::string label;
        int offset;
        std::vector<std::pair<double, double>> requests; // (at, seconds); the first through CreateShakeEffect
        std::vector<double> lasts;                       // each shake's end, from the start
    };
    const std::vector<Case> cases = {
        {"0.2 with 0.5 left of 0.8", 6, {{0, 0.8}, {0.3, 0.2}}, {0.8}},
        {"1.5 with 0.5 left of 0.8", 6, {{0, 0.8}, {0.3, 1.5}}, {1.8}},
        {"a request after the end", 10, {{0, 0.5}, {1.0, 0.3}}, {0.5, 1.3}},
        {"offset 0", 0, {{0, 0.5}}, {0.5}},
        {"run time 0", 6, {{0, 0}}, {1.0 / 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto body = engine::Node::create();
        view().effectLayer_1->addChild(body);
        const engine::Vec2 home{310, 220};
        body->setPosition(home);
        // The director's clock already ran during SetUp, so request and end times are measured
        // from here.
        const double start = dir()->getTime();
        std::shared_ptr<app::effect_shake> shake;
        int finished = 0;
        size_t next = 0;
        std::vector<double> ends;
        bool wasShaking = false;
        float farthest = 0;
        // 2.5 s outlasts the latest expected end, 1.8 s, so a shake that stops late is still
        // recorded.
        while (dir()->getTime() - start < 2.5) {
            // The small slack lets a request fall due in its own frame although the summed frame
            // times may land just below its time.
            while (next < c.requests.size() && dir()->getTime() - start >= c.requests[next].first - 1e-9) {
                if (!shake) {
                    shake = app::EffectManager().CreateShakeEffect(
                        {body.get(), c.offset, c.requests[next].second, [&finished] { ++finished; }});
                    EXPECT_EQ(shake->getParent(), view().effectLayer_2);
                } else {
                    // Later requests go to the same object, so the callback given at creation also
                    // reports the end of a second shake.
                    shake->setShackeTime(c.requests[next].second);
                }
                ++next;
                // Set by the request and not read from isShaking, so that even a shake of run time
                // 0 has its end recorded.
                wasShaking = true;
            }
            // Single frames, so that farthest sees the body's position after each one.
            dir()->advanceFrames(1);
            const engine::Vec2 p = body->getPosition();
            const float d = std::hypot(p.x - home.x, p.y - home.y);
            farthest = std::max(farthest, d);
            if (c.offset == 0) {
                EXPECT_EQ(p, home);
            }
            // Catches the change from shaking to still once per shake. Lengthening a running shake
            // adds no entry, so two requests can give one end.
            if (wasShaking && !shake->isShaking()) {
                ends.push_back(dir()->getTime() - start);
                EXPECT_EQ(p, home) << "back home at the end";
                wasShaking = false;
            }
        }
        // Must stop the test on a mismatch, because the loop below indexes lasts by the entries of
        // ends.
        ASSERT_EQ(ends.size(), c.lasts.size());
        for (size_t i = 0; i < ends.size(); ++i)
            EXPECT_NEAR(ends[i], c.lasts[i], 2.0 / 60) << "shake " << i;
        // One callback per finished shake, not per request: one for the lengthened cases, two for
        // the request after the end.
        EXPECT_EQ(finished, int(c.lasts.size()));
        EXPECT_LE(farthest, float(c.offset) + 1e-3f) << "never past the offset";
        EXPECT_EQ(shake->getParent(), view().effectLayer_2) << "idle in its layer until the exit";
        // Sent while body and finished are still in scope, since the shake was given a raw pointer
        // to one and a reference to the other.
        app::dispatchGlobaleEvent("battlefield", "exit");
    }
}

} // namespace
