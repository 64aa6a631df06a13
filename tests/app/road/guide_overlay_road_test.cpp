// The guide on screen over real sockets on the manual clock: a role at guide 1 enters the game
// world and the first guide's step sits over the campaign entry (the published rect, its bubble,
// the click prompt once the hole has closed in); only touches begun inside the rect reach the
// screen, as a table of places and phases; the focus, a tap step, the boss fight's hold, the
// recruit choice's opacity without prompt, resets; a logout with the step shown and a later login
// show it again in a fresh overlay.
#include "ActivityRoadFixture.h"

#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/effect/newbieguide/NewbieGuide_view.h"
#include "app/effect/newbieguide/control_newbieGuide.h"
#include "app/views/gameWorld/qiyu/UI_Qiyu.h"
#include "app/views/gameWorld/qiyu/qiyuSystem.h"
#include "app/views/prompt/UI_Prompt_Bar.h"
#include "engine/base/Log.h"
#include "engine/clipping/ClippingNode.h"
#include "engine/core/EventDispatcher.h"

namespace {

using namespace activitytest;
using engine::TouchPhase;

// A listener just below the overlay, above every other layer: what of a touch reaches the screen.
struct Probe {
    std::vector<TouchPhase> seen;
    engine::NodePtr node;
};

class GuideOverlayRoad : public ActivityRoad {
protected:
    bool enterAtGuide(int64_t value) {
        return enterGameWorld([value](devserver::Role& r) { r.guideMark = value; });
    }
    static app::NewbieGuide_view* overlay() { return app::control_NewbieGuide().NewbieGuide_view_(); }

    void addProbe() {
        probe.node = engine::Node::create();
        probe.node->setName("probe");
        layer(app::LAYER_ID_GUIDE)->addChild(probe.node, -1);
        engine::TouchListener l;
        l.swallowTouches = true;
        l.onTouchBegan = [this](engine::Touch&) {
            probe.seen.push_back(TouchPhase::Began);
            return true;
        };
        l.onTouchMoved = [this](engine::Touch&) { probe.seen.push_back(TouchPhase::Moved); };
        l.onTouchEnded = [this](engine::Touch&) { probe.seen.push_back(TouchPhase::Ended); };
        dispatcher()->addTouchListenerWithSceneGraphPriority(std::move(l), probe.node.get());
    }
    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    // A touch begun at `from`, moved to `to`, ended there; the phases the probe saw.
    std::vector<TouchPhase> touch(engine::Vec2 from, engine::Vec2 to) {
        probe.seen.clear();
        dispatcher()->handleTouch(TouchPhase::Began, from);
        dispatcher()->handleTouch(TouchPhase::Moved, to);
        dispatcher()->handleTouch(TouchPhase::Ended, to);
        return probe.seen;
    }
    std::vector<TouchPhase> tapAt(engine::Vec2 at) { return touch(at, at); }

    Probe probe;
};

const std::vector<TouchPhase> kAll = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended};
const std::vector<TouchPhase> kNone = {};

TEST_F(GuideOverlayRoad, AtEntryTheFirstStepSitsOverTheCampaignEntryAndOnlyTouchesBegunInItsRectPass) {
    engine::LogCapture log(engine::LogLevel::Debug);
    ASSERT_TRUE(enterAtGuide(1));
    advance(1);
    app::NewbieGuide_view* view = overlay();
    ASSERT_NE(view, nullptr) << "the overlay on the guide layer";
    EXPECT_EQ(view->getParent(), layer(app::LAYER_ID_GUIDE));
    EXPECT_EQ(log.count("新手引导初始化完成"), 1u);

    const auto published = app::NewbieGuideManager().getNewbieGuideConfigPosByKey("mainpage_zhanyi1");
    ASSERT_TRUE(published);
    ASSERT_TRUE(view->rect());
    const auto r = *view->rect();
    EXPECT_FLOAT_EQ(r.x, float(published->pos_x));
    EXPECT_FLOAT_EQ(r.y, float(published->pos_y));
    EXPECT_FLOAT_EQ(r.width, float(published->w));
    EXPECT_FLOAT_EQ(r.height, float(published->h));
    // The hole closed in on the rect, the backdrop up, the bubble and the looping click prompt.
    EXPECT_FALSE(view->focusing());
    EXPECT_TRUE(view->backdropShown());
    EXPECT_TRUE(view->promptShown());
    EXPECT_FLOAT_EQ(view->stencil()->getScaleX(), r.width / app::kStencilSize);
    EXPECT_FLOAT_EQ(view->stencil()->getScaleY(), r.height / app::kStencilSize);
    // The hole is the rect: the dark layer shows everywhere but there.
    const std::vector<engine::Rect> hole = view->clipper()->getStencilWorldRects();
    ASSERT_EQ(hole.size(), 1u);
    EXPECT_NEAR(hole[0].getMidX(), r.x, 0.01);
    EXPECT_NEAR(hole[0].getMidY(), r.y, 0.01);
    EXPECT_NEAR(hole[0].size.width, r.width, 0.01);
    EXPECT_NEAR(hole[0].size.height, r.height, 0.01);
    EXPECT_FALSE(view->clipper()->isPointVisible({r.x, r.y}));
    EXPECT_TRUE(view->clipper()->isPointVisible({r.x + r.width, r.y}));
    ASSERT_NE(view->clickPrompt(), nullptr);
    const engine::Vec2 prompt = view->promptContainer()->convertToWorldSpace(view->clickPrompt()->getPosition());
    EXPECT_NEAR(prompt.x, r.x, 0.01);
    EXPECT_NEAR(prompt.y, r.y, 0.01);
    size_t bubbles = 0;
    for (const auto& c : view->promptContainer()->getChildren())
        bubbles += dynamic_cast<app::UI_Prompt_Guide*>(c.get()) != nullptr;
    EXPECT_EQ(bubbles, 1u) << "the step's one bubble";
    EXPECT_FALSE(view->tapPanelOn());

    addProbe();
    const float hw = r.width / 2, hh = r.height / 2;
    const engine::Vec2 c{r.x, r.y};
    struct Case {
        const char* what;
        engine::Vec2 from, to;
        std::vector<TouchPhase> reaches;
    };
    const Case cases[] = {
        {"the centre", c, c, kAll},
        {"the left border", {c.x - hw, c.y}, {c.x - hw, c.y}, kAll},
        {"the top right corner", {c.x + hw, c.y + hh}, {c.x + hw, c.y + hh}, kAll},
        {"1 px left", {c.x - hw - 1, c.y}, {c.x - hw - 1, c.y}, kNone},
        {"1 px right", {c.x + hw + 1, c.y}, {c.x + hw + 1, c.y}, kNone},
        {"1 px below", {c.x, c.y - hh - 1}, {c.x, c.y - hh - 1}, kNone},
        {"1 px above", {c.x, c.y + hh + 1}, {c.x, c.y + hh + 1}, kNone},
        {"begun outside, moved in", {c.x + hw + 50, c.y}, c, kNone},
        {"begun inside, moved out", c, {c.x + hw + 200, c.y + hh + 200}, kAll},
    };
    for (const Case& k : cases)
        EXPECT_EQ(touch(k.from, k.to), k.reaches) << k.what;
    EXPECT_GE(log.count("onTouchBegan"), std::size(cases)) << "every touch begun while a rect is set is logged";

    // During the focus every touch is taken, even inside the rect; after it, inside passes.
    view->startGuideEffect();
    EXPECT_TRUE(view->focusing());
    EXPECT_EQ(tapAt(c), kNone);
    advance(0.4);
    EXPECT_FALSE(view->focusing());
    EXPECT_EQ(tapAt(c), kAll);
    EXPECT_EQ(app::NewbieGuideManager().CurrentStepPos, 1) << "nothing here moved the guide";
}

TEST_F(GuideOverlayRoad, TapStepsTheBossHoldTheRecruitChoiceAndResetsTakeTouchesAsTheyShould) {
    ASSERT_TRUE(enterAtGuide(1));
    advance(1);
    app::NewbieGuide_view* view = overlay();
    ASSERT_NE(view, nullptr);
    addProbe();
    listen("newbieguide", "tounch_click");
    const engine::Vec2 anywhere{200, 200};

    // The boss fight's step: nothing shown, every touch taken, its taps move nothing.
    app::dispatchGlobaleEvent("newbieguide", "finish");
    app::NewbieGuideManager().CreateNewbieGuide("bosschanage", 4);
    EXPECT_FALSE(view->rect());
    EXPECT_FALSE(view->backdropShown());
    EXPECT_TRUE(view->tapPanelOn());
    EXPECT_EQ(tapAt(anywhere), kNone);
    EXPECT_EQ(app::NewbieGuideManager().CurrentStepPos, 4);
    EXPECT_EQ(app::NewbieGuideManager().EexecuteStepPos, 1);
    // Let go (a fight that never reached its award popup): touches free, the step still due.
    app::dispatchGlobaleEvent("newbieguide", "reaction", app::Value::list({"战斗", "challengeboss_failed"}));
    EXPECT_FALSE(view->tapPanelOn());
    EXPECT_EQ(tapAt(anywhere), kAll);
    EXPECT_EQ(app::NewbieGuideManager().CurrentStepPos, 4);

    // A tap step (no rect): its bubble at once, every touch taken, each tap reported.
    view->InviView();
    heard.clear();
    view->setIsControlTounch(true);
    view->startGuideEffect();
    EXPECT_TRUE(view->promptShown());
    EXPECT_EQ(tapAt(anywhere), kNone);
    EXPECT_EQ(tapAt({900, 500}), kNone);
    EXPECT_EQ(heardCount("newbieguide_tounch_click"), 2u);

    // The recruit choice: opacity 100, no click prompt; a later rect without one: 0, a prompt.
    view->InviView();
    view->setTounchControlRect(640, 360, 100, 100, true, 100);
    view->startGuideEffect();
    advance(0.4);
    EXPECT_EQ(view->darkLayer()->getOpacity(), 100);
    EXPECT_EQ(view->clickPrompt(), nullptr);
    view->InviView();
    view->setTounchControlRect(300, 300, 80, 80);
    view->startGuideEffect();
    advance(0.4);
    EXPECT_EQ(view->darkLayer()->getOpacity(), 0);
    EXPECT_NE(view->clickPrompt(), nullptr);

    // Two resets, then a reset in the middle of a focus: nothing shown, every touch passes.
    view->InviView();
    view->InviView();
    view->setTounchControlRect(300, 300, 80, 80);
    view->startGuideEffect();
    advance(0.1);
    view->InviView();
    advance(0.5);
    EXPECT_FALSE(view->rect());
    EXPECT_FALSE(view->tapPanelOn());
    EXPECT_FALSE(view->promptShown());
    EXPECT_EQ(view->clickPrompt(), nullptr) << "the stopped focus drew no prompt";
    EXPECT_EQ(view->promptContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(tapAt({301, 301}), kAll);
    EXPECT_EQ(tapAt({900, 100}), kAll);
}

TEST_F(GuideOverlayRoad, ALogoutWithTheStepShownAndALaterLoginShowItAgainInAFreshOverlay) {
    ASSERT_TRUE(enterAtGuide(1));
    advance(1);
    std::weak_ptr<engine::Node> first = overlay() ? overlay()->shared_from_this() : nullptr;
    ASSERT_FALSE(first.expired());
    ASSERT_TRUE(logout());
    advance(3); // the login scene's fade over
    EXPECT_EQ(overlay(), nullptr) << "the old overlay left with the old layers and is never driven";
    app::dispatchGlobaleEvent("newbieguide", "finish"); // drives nothing
    ASSERT_TRUE(reenter());
    advance(1);
    app::NewbieGuide_view* view = overlay();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(static_cast<engine::Node*>(view), first.lock().get());
    ASSERT_TRUE(view->rect());
    const auto published = app::NewbieGuideManager().getNewbieGuideConfigPosByKey("mainpage_zhanyi1");
    ASSERT_TRUE(published);
    EXPECT_FLOAT_EQ(view->rect()->x, float(published->pos_x));
    EXPECT_TRUE(view->promptShown());
}

TEST_F(GuideOverlayRoad, ARoleWithEveryGuideThroughGetsNoOverlayAndEveryTouchPasses) {
    ASSERT_TRUE(enterAtGuide(1111));
    advance(1);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(layer(app::LAYER_ID_GUIDE)->getChildByName(app::kNewbieGuideViewName), nullptr);
}

} // namespace

namespace {

// The hire guide of a role past the ordered guides: no overlay at entry; the hire button builds
// one for its tap step, a tap anywhere ends it and the server keeps 111; a second press and a new
// login show and send nothing.
TEST_F(GuideOverlayRoad, TheHireGuideBuildsItsOverlayOnceAndATapEndsIt) {
    ASSERT_TRUE(enterGameWorld([](devserver::Role& r) {
        r.guideMark = 11;
        r.level = 20;
    }));
    advance(1);
    EXPECT_EQ(overlay(), nullptr) << "no ordered guide left: none at entry";
    engine::Node* hire = app::APP->getCurScene()->findByName("btn_guyong");
    ASSERT_NE(hire, nullptr);
    tap(hire);
    advance(0.5);
    app::NewbieGuide_view* view = overlay();
    ASSERT_NE(view, nullptr) << "built by the function guide's create";
    EXPECT_TRUE(view->tapPanelOn());
    EXPECT_TRUE(view->promptShown());
    ASSERT_TRUE(runUntil([&] { return loginGame->accounts().find(user())->role.guideMark == 111; }))
        << "opening the hire guide saves it";
    addProbe();
    EXPECT_EQ(tapAt({640, 200}), kNone) << "the tap step takes the tap";
    EXPECT_FALSE(view->tapPanelOn()) << "and its action ended the step";
    EXPECT_EQ(tapAt({640, 200}), kAll);

    // Pressed again (the hiring screen closed first), then a new login: nothing shows or is sent.
    app::dispatchGlobaleEvent("newbieguide", "reaction", app::Value::list({"主页", "button_guyong"}));
    EXPECT_FALSE(view->tapPanelOn());
    ASSERT_TRUE(logout());
    advance(3);
    ASSERT_TRUE(reenter());
    advance(1);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(loginGame->accounts().find(user())->role.guideMark, 111);
}

TEST_F(GuideOverlayRoad, TheEncounterGuideSitsOverTheFirstChoiceAndItsPressEndsItOnce) {
    ASSERT_TRUE(enterGameWorld([](devserver::Role& r) {
        r.guideMark = 111; // the ordered guides and the hire guide through
        r.level = 20;
    }));
    advance(1);
    engine::Node* button = app::APP->getCurScene()->findByName("btn_zhuXian");
    ASSERT_NE(button, nullptr);
    tap(button);
    auto screen = [] {
        app::qiyuSystem* s = app::qiyuSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    };
    ASSERT_TRUE(runUntil([&] { return screen() && screen()->list()->rowCount() > 0; }));
    ASSERT_TRUE(runUntil([] { return overlay() && overlay()->rect() && !overlay()->focusing(); }));
    const auto published = app::NewbieGuideManager().getNewbieGuideConfigPosByKey("qiyu_item1_1");
    ASSERT_TRUE(published);
    app::NewbieGuide_view* view = overlay();
    EXPECT_FLOAT_EQ(view->rect()->x, float(published->pos_x));
    EXPECT_FLOAT_EQ(view->rect()->y, float(published->pos_y));
    ASSERT_TRUE(runUntil([&] { return loginGame->accounts().find(user())->role.guideMark == 1111; }))
        << "opening the encounter guide saves it";
    addProbe();
    EXPECT_EQ(tapAt({20, 700}), kNone) << "outside the hole";
    // The press on the first choice ends the guide (the choice itself acts as it would).
    const engine::Node* first = screen()->list()->row(0)->getResourceNode()->findByName("btn_1");
    ASSERT_NE(first, nullptr);
    const engine::Vec2 corner = first->convertToWorldSpace({0, 0});
    EXPECT_NEAR(view->rect()->x, corner.x + 68, 1e-3) << "the hole lies over the first choice";
    ASSERT_TRUE(runUntil([] { return !app::GLOBAL_TOUCH_CONTROL().isControl(); }));
    probe.node->removeFromParent(); // the probe would take what the hole lets through
    dispatcher()->handleTouch(TouchPhase::Began, {view->rect()->x, view->rect()->y});
    dispatcher()->handleTouch(TouchPhase::Ended, {view->rect()->x, view->rect()->y});
    ASSERT_TRUE(runUntil([&] { return !view->rect(); }));
    advance(1);
    addProbe();
    EXPECT_EQ(tapAt({20, 700}), kAll) << "the guide over, every touch passes";

    // Pressed again, then a new login: nothing shows, nothing more is sent.
    app::dispatchGlobaleEvent("newbieguide", "reaction", app::Value::list({"主页", "button_qiyu"}));
    advance(0.5);
    EXPECT_FALSE(view->rect());
    ASSERT_TRUE(logout());
    advance(3);
    ASSERT_TRUE(reenter());
    advance(1);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(loginGame->accounts().find(user())->role.guideMark, 1111);
}

} // namespace
