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
#include "app/models/Data_Battle.h"
#include "app/views/battlefield/control_Battlefield.h"
#include "app/views/gameWorld/qiyu/UI_Qiyu.h"
#include "app/views/gameWorld/qiyu/qiyuSystem.h"
#include "app/views/prompt/UI_Prompt_Bar.h"
#include "engine/base/Log.h"
#include "engine/clipping/ClippingNode.h"
#include "engine/core/EventDispatcher.h"
#include "engine/ui/Button.h"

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

// A settled step that holds a player who cannot move on lets go of itself. The scene's own layers
// are hidden and a control of the case's making stands where the hole's centre is: a widget of a
// screen keeps the step; nothing, a full-screen backdrop, a node above the guide layer, a dialog
// that opened on the notice layer after the step (under it), the step's key removed or its control
// published elsewhere since it showed let it go, with one line, the step still due and touches
// passing. A dialog open before the step (a screen its press opened) is the road. A step without a
// hole (the boss fight's) keeps while a boss fight is awaited, and lets go with none awaited or
// playing, or for a dialog opened after it.
TEST_F(GuideOverlayRoad, ASettledStepOverNothingOrUnderANewDialogLetsGoOfItselfAndTheRoadKeepsIt) {
    ASSERT_TRUE(enterAtGuide(1));
    advance(1);
    ASSERT_NE(overlay(), nullptr);
    for (const char* id : {app::LAYER_ID_BG, app::LAYER_ID_UI, app::LAYER_ID_UITop, app::LAYER_ID_POPUP,
                           app::LAYER_ID_TOP, app::LAYER_ID_MASK, app::LAYER_ID_NOTICE})
        for (const auto& c : layer(id)->getChildren())
            c->setVisible(false);
    const engine::Vec2 hole{400, 300};
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    enum class Where { None, Screen, Backdrop, AboveGuide, DialogBefore, DialogAfter, DialogAfterElsewhere };
    // What changes once the step shows: nothing, its key removed, its control published elsewhere.
    enum class Then { Nothing, KeyGone, Moved };
    struct Case {
        const char* what;
        int step; // 1: a hole over `hole`; 4: the boss fight's step, no hole
        std::vector<Where> placed;
        bool letsGo;
        Then then = Then::Nothing;
        bool fight = false; // a boss fight awaited (the server silent), from this case on
    };
    const Case cases[] = {
        {"a control of a screen", 1, {Where::Screen}, false},
        {"nothing", 1, {}, true},
        {"a full-screen backdrop", 1, {Where::Backdrop}, true},
        {"a node above the guide layer", 1, {Where::Screen, Where::AboveGuide}, true},
        {"a dialog opened before the step", 1, {Where::DialogBefore}, false},
        {"a dialog opened after the step over the hole", 1, {Where::Screen, Where::DialogAfter}, true},
        {"a dialog opened after the step elsewhere", 1, {Where::Screen, Where::DialogAfterElsewhere}, false},
        {"the step's key removed", 1, {Where::Screen}, true, Then::KeyGone},
        {"the step's control published elsewhere", 1, {Where::Screen}, true, Then::Moved},
        {"no hole, no fight awaited or playing", 4, {Where::DialogBefore}, true},
        {"no hole, a boss fight awaited", 4, {Where::DialogBefore}, false, Then::Nothing, true},
        {"no hole, a boss fight awaited, a dialog opened after", 4, {Where::DialogAfter}, true, Then::Nothing, true},
    };
    auto widget = [](engine::Vec2 centre, engine::Size size) {
        auto w = engine::ui::Button::create();
        w->ignoreContentAdaptWithSize(false);
        w->setContentSize(size);
        w->setAnchorPoint({0.5f, 0.5f});
        w->setPosition(centre);
        w->setTouchEnabled(true);
        return w;
    };
    bool fightAsked = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log(engine::LogLevel::Info);
        app::dispatchGlobaleEvent("newbieguide", "finish");
        std::vector<engine::NodePtr> made;
        auto place = [&](Where w) {
            const char* id = nullptr;
            engine::NodePtr n;
            switch (w) {
            case Where::None:
                return;
            case Where::Screen:
                id = app::LAYER_ID_UI, n = widget(hole, {120, 60});
                break;
            case Where::Backdrop:
                id = app::LAYER_ID_POPUP, n = widget({visible.width / 2, visible.height / 2}, visible);
                break;
            case Where::AboveGuide:
                id = app::LAYER_ID_RESUME_CONNECT, n = widget(hole, {40, 40});
                break;
            case Where::DialogBefore:
            case Where::DialogAfter:
                id = app::LAYER_ID_NOTICE, n = widget(hole, {300, 200});
                break;
            case Where::DialogAfterElsewhere:
                id = app::LAYER_ID_NOTICE, n = widget({1000, 600}, {200, 100});
                break;
            }
            n->setName("case_node");
            layer(id)->addChild(n, 10);
            made.push_back(n);
        };
        for (Where w : c.placed)
            if (w != Where::DialogAfter && w != Where::DialogAfterElsewhere)
                place(w);
        if (c.fight && !fightAsked) {
            fightAsked = true;
            server.setSilent(true);
            app::BattleRequest boss;
            boss.des = "BOSS挑战";
            boss.battletype = app::model_battle::CONST_BATTLE_TYPE_BOSS;
            boss.levelkey = 1;
            boss.isexecute = true;
            app::control_Battlefield().addRequestData(std::move(boss));
        }
        app::NewbieGuideManager().SetNewbieGuideConfigByPos("mainpage_zhanyi1",
                                                            app::GuideRect{hole.x, hole.y, 100, 80});
        app::NewbieGuideManager().CreateNewbieGuide("bosschanage", c.step);
        for (Where w : c.placed)
            if (w == Where::DialogAfter || w == Where::DialogAfterElsewhere)
                place(w);
        if (c.then == Then::KeyGone)
            app::NewbieGuideManager().SetNewbieGuideConfigByPos("mainpage_zhanyi1", std::nullopt);
        if (c.then == Then::Moved)
            app::NewbieGuideManager().SetNewbieGuideConfigByPos("mainpage_zhanyi1",
                                                                app::GuideRect{hole.x + 200, hole.y, 100, 80});
        ASSERT_TRUE(c.step == 4 ? overlay()->tapPanelOn() : overlay()->rect().has_value());
        advance(1.0);
        EXPECT_TRUE(overlay()->rect() || overlay()->tapPanelOn()) << "let go before the screen settled";
        advance(2.0);
        const bool shown = overlay()->rect() || overlay()->tapPanelOn();
        EXPECT_EQ(shown, !c.letsGo);
        EXPECT_EQ(log.count("let go ("), c.letsGo ? 1u : 0u);
        EXPECT_TRUE(app::NewbieGuideManager().CheckCurrentExecute("bosschanage", c.step)) << "the step stays due";
        if (c.letsGo) {
            addProbe();
            EXPECT_EQ(tapAt({20, 700}), kAll) << "touches pass";
            probe.node->removeFromParent();
        }
        for (const engine::NodePtr& n : made)
            n->removeFromParent();
    }
}

// The control's failure paths: a create naming no step record, a step whose control key is not
// published (among them the keys the screens remove when their first entry is gone) or whose
// text is missing stops where it fails, draws nothing and lets touches pass; a second create
// without a finish shows the second step alone.
TEST_F(GuideOverlayRoad, AStepWithoutItsRecordRectOrTextStopsThereAndASecondCreateShowsItAlone) {
    ASSERT_TRUE(enterAtGuide(1));
    advance(1);
    app::NewbieGuide_view* view = overlay();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->rect());
    app::GuideManager& m = app::NewbieGuideManager();
    addProbe();
    auto nothingShown = [&] {
        return !view->rect() && !view->tapPanelOn() && !view->backdropShown() && !view->promptShown();
    };
    {
        engine::LogCapture log(engine::LogLevel::Info);
        app::dispatchGlobaleEvent("newbieguide", "create", app::Value::list({"bosschanage", 9}));
        EXPECT_EQ(log.count("引导数据为nil"), 1u);
        EXPECT_TRUE(view->rect()) << "the step shown stays";
    }
    // Each step whose key is gone stops at its hole: nothing drawn, every touch passes.
    struct Removed {
        const char* key;
        const char* guide;
        int step;
        bool function;
    };
    const Removed removed[] = {
        {"onhook_button_levellist", "bosschanage", 2, false}, {"renwu_item_1", "renwu", 3, false},
        {"beibao_shenqi_item1_hecheng", "sqhc", 3, false},    {"beibao_zhuangbei_item_1", "sqhc", 5, false},
        {"duiwu_choose_1", "changeanddress", 5, false},       {"qiyu_item1_1", "qiyu", 1, true}};
    for (const Removed& r : removed) {
        SCOPED_TRACE(r.key);
        engine::LogCapture log(engine::LogLevel::Info);
        app::dispatchGlobaleEvent("newbieguide", "finish");
        m.SetNewbieGuideConfigByPos(r.key, app::GuideRect{640, 360, 100, 100});
        m.SetNewbieGuideConfigByPos(r.key, std::optional<app::GuideRect>());
        if (r.function) {
            app::FunctionGuideConfig().guides.at(r.guide).isOpen = true;
            m.CreateFunctionGuide(r.guide, r.step);
            app::FunctionGuideConfig().guides.at(r.guide).isOpen = false;
        } else {
            m.EexecuteStepPos = app::NewbieGuideConfig().guides.at(r.guide).OrderKey;
            m.CreateNewbieGuide(r.guide, r.step);
        }
        advance(0.5);
        EXPECT_EQ(log.count(std::string("引导位置为nil值 ") + r.key), 1u);
        EXPECT_TRUE(nothingShown());
        EXPECT_EQ(tapAt({640, 360}), kAll);
    }
    m.EexecuteStepPos = 1;
    // A step whose text is missing stops at its bubble, before its hole.
    {
        app::GuideShowEntry& text = app::NewbieGuideConfig().guides.at("bosschanage").steps.at(3).showConfig.at(0);
        ASSERT_EQ(text.showType, "dialog");
        const std::string kept = text.data;
        text.data = "newbieguide_drama_none";
        m.SetNewbieGuideConfigByPos("onhook_level1_challenge", app::GuideRect{300, 300, 148, 43});
        app::dispatchGlobaleEvent("newbieguide", "finish");
        m.CreateNewbieGuide("bosschanage", 3);
        text.data = kept;
        advance(0.5);
        EXPECT_TRUE(nothingShown());
        EXPECT_EQ(tapAt({20, 700}), kAll);
    }
    // Step 1, then step 3 without a finish between: step 3's rect, its one bubble, one prompt.
    m.SetNewbieGuideConfigByPos("mainpage_zhanyi1", app::GuideRect{900, 300, 300, 300});
    m.CreateNewbieGuide("bosschanage", 1);
    advance(0.5);
    m.CreateNewbieGuide("bosschanage", 3);
    advance(0.5);
    ASSERT_TRUE(view->rect());
    EXPECT_FLOAT_EQ(view->rect()->x, 300);
    EXPECT_FLOAT_EQ(view->rect()->width, 148);
    size_t bubbles = 0, prompts = 0;
    for (const auto& c : view->promptContainer()->getChildren()) {
        bubbles += dynamic_cast<app::UI_Prompt_Guide*>(c.get()) != nullptr;
        prompts += c->getName() == "ClickEffect";
    }
    EXPECT_EQ(bubbles, 1u) << "step 1's bubble left with step 1";
    EXPECT_EQ(prompts, 1u);
}

// The encounter guide of a role whose encounter list is empty: opened and saved, nothing drawn
// (its hole's key is not published), every touch passes.
TEST_F(GuideOverlayRoad, TheEncounterGuideOverAnEmptyListIsSavedDrawsNothingAndLetsTouchesPass) {
    ASSERT_TRUE(enterGameWorld([](devserver::Role& r) {
        r.guideMark = 111;
        r.level = 20;
        r.modes.seeded = true;
        r.modes.encounters.clear();
    }));
    advance(1);
    engine::LogCapture log(engine::LogLevel::Info);
    engine::Node* button = app::APP->getCurScene()->findByName("btn_zhuXian");
    ASSERT_NE(button, nullptr);
    tap(button);
    auto screen = [] {
        app::qiyuSystem* s = app::qiyuSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    };
    ASSERT_TRUE(runUntil([&] { return screen() != nullptr; }));
    ASSERT_TRUE(runUntil([&] { return loginGame->accounts().find(user())->role.guideMark == 1111; }))
        << "opening the encounter guide saves it";
    advance(1);
    EXPECT_EQ(screen()->list()->rowCount(), 0u);
    EXPECT_FALSE(app::NewbieGuideManager().getNewbieGuideConfigPosByKey("qiyu_item1_1"));
    EXPECT_EQ(log.count("引导位置为nil值 qiyu_item1_1"), 1u);
    if (app::NewbieGuide_view* view = overlay()) {
        EXPECT_FALSE(view->rect());
        EXPECT_FALSE(view->tapPanelOn());
    }
    ASSERT_TRUE(runUntil([] { return !app::GLOBAL_TOUCH_CONTROL().isControl(); }));
    addProbe();
    EXPECT_EQ(tapAt({20, 700}), kAll);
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
