// The battlefield's pieces on the client as it starts, the battle view built as on entry into the
// game world (hidden): the battle view's show, hide, exit and shake; the HUD's skip and a second
// fight over; the result popup's countdown, text, effect and sound; the award popup's places.
#include "../replay/ReplayFixture.h"

#include <array>
#include <cmath>

#include "app/effect/effectpiece/TimeEffect.h"
#include "app/effect/effectpiece/effect_shake.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/public/global_def.h"
#include "app/tools/AudioManager.h"
#include "app/views/battlefield/UI_BattleResult.h"
#include "app/views/battlefield/battleshowLayer.h"
#include "app/views/battlefield/control_Battlefield.h"
#include "app/views/battlefield/control_zhandouui.h"
#include "engine/core/TouchTesting.h"
#include "engine/ui/Text.h"

namespace {

using B = app::model_battle;

// Gives each case a built but hidden battle view and a scheduler with nothing pending. Cases drive
// it by dispatching global events and advancing the manual clock, then compare what the listeners
// wrote into heard and mainUi with the state of the view.
class BattlefieldPieces : public replaytest::ReplayTest {
public:
    void SetUp() override {
        ReplayTest::SetUp();
        director()->advance(7.0); // past the logo, so that no scene change of the start-up falls in
        // Registers six listeners, each logging its event as module_event, for example
        // "friendsfight_over", which is the form count() looks up. The lambdas copy m and e,
        // pointers to string literals, so they stay valid after the loops end.
        for (const char* m : {"friendsfight", "challengeboss", "onhook"})
            for (const char* e : {"over", "execute_request_msg"})
                listeners.push_back(app::createGlobalEventListener(
                    m, e, [this, m, e](engine::EventCustom&) { heard.push_back(std::string(m) + "_" + e); }));
        listeners.push_back(app::createGlobalEventListener(
            "controler_mainPage_ui_layer", "setUIVisible",
            [this](engine::EventCustom& e) { mainUi.push_back(app::usedata(e).get("visibleType").asText("")); }));
        // Runs after the listeners are registered, because the setUIVisible message sent during
        // start-up has to land in mainUi for the first case to find it.
        app::control_Battlefield().InitializeBattlefield();
        // The idle battle found no first idle record and asked for one; the cases start from a
        // scheduler with nothing in flight.
        app::control_Battlefield().recordArrived();
        app::control_Battlefield().resetOperateListen();
        // Only heard is emptied, so counts start from zero in each case; mainUi keeps its start-up
        // entry, which the first case checks.
        heard.clear();
        // The scene view the start-up stands on is not the running one: the running scene holds
        // the battle view, as the game world's UI layer does.
        if (!view().isRunning()) {
            // This shared pointer holds the view while it has no parent between the removal and
            // the addChild below. The removal skips cleanup because the view is only being moved
            // and must go on working.
            auto keep = app::battleShowManager().target_;
            keep->removeFromParentAndCleanup(false);
            director()->getRunningScene()->addChild(keep);
        }
    }
    // The listeners capture this, so they have to be unregistered before the fixture is destroyed.
    void TearDown() override {
        for (engine::ListenerId id : listeners)
            app::GLOBAL_EVENT_DISPTACHER()->removeEventListener(id);
        ReplayTest::TearDown();
    }
    // Dereferences target_ unchecked. After a logout the pointer is null until the next
    // initialize, so view() must not be called in between.
    app::battleshowLayer& view() { return *app::battleShowManager().target_; }
    size_t count(const std::string& name) const { return size_t(std::count(heard.begin(), heard.end(), name)); }
    // Looks at direct children of the UI layer only, adding one for each child whose cast to the
    // result popup succeeds.
    size_t popupsOnUi() {
        size_t n = 0;
        for (const engine::NodePtr& c : view().uiLayer->getChildren())
            n += dynamic_cast<app::UI_BattleResult*>(c.get()) != nullptr;
        return n;
    }
    // Both logs keep arrival order: heard holds module_event names, mainUi the visibleType of each
    // setUIVisible message.
    std::vector<std::string> heard, mainUi;
    std::vector<engine::ListenerId> listeners;
};

// Follows one view through its life: hidden at start, shown by the touch event, cleared by the
// battle's exit, dropped at logout and built anew by initialize. The steps build on each other, so
// their order matters.
TEST_F(BattlefieldPieces, TheViewIsBuiltHiddenShowsHidesAndLeavesABattleClean) {
    ASSERT_TRUE(app::battleShowManager().target_);
    EXPECT_FALSE(app::battleShowManager().isShow());
    EXPECT_FALSE(view().isVisible());
    // Compares the whole list, so a second visibility message during start-up would fail here as
    // well as a wrong one.
    EXPECT_EQ(mainUi, std::vector<std::string>{"showAll"}) << "the main page stays shown";
    EXPECT_EQ(app::AMBATTLESOUND, 0);
    app::dispatchGlobaleEvent("controler_mainpage_zhanyi1_layer", "zhanyi_touched");
    EXPECT_TRUE(app::battleShowManager().isShow());
    EXPECT_TRUE(view().isVisible());
    EXPECT_EQ(app::AMBATTLESOUND, 1);
    EXPECT_EQ(mainUi.back(), "hideAll");

    // A battle's objects on layers 0..3 go at its exit; the UI layer keeps its own.
    auto actor = engine::Node::create();
    // The local pointers keep actor and panel alive after the exit, so their parents can still be
    // inspected.
    auto panel = engine::Node::create();
    const size_t pooled = app::battleShowManager().objectPool.size(); // the HUD's panels
    app::addBattleShowObject(actor, 1, 7);
    app::addBattleShowObject(panel, 4, 1);
    app::addBattleShowObject(engine::Node::create(), 9);
    EXPECT_EQ(actor->getParent(), view().effectLayer_1);
    EXPECT_EQ(actor->getLocalZOrder(), 7);
    // All three additions count towards the pool, including the node given layer 9.
    EXPECT_EQ(app::battleShowManager().objectPool.size(), pooled + 3);
    // The view is moved and scaled away from its defaults first; otherwise the checks for scale 1
    // and position 0, 0 after the exit would pass without any reset.
    app::battleShowManager().UpdataAnchorPoint(40, 20);
    view().BottomLayer->setScale(1.3f);
    app::dispatchGlobaleEvent("battlefield", "exit");
    EXPECT_EQ(actor->getParent(), nullptr);
    EXPECT_EQ(panel->getParent(), view().uiLayer);
    // The pool is emptied even though panel stays on the UI layer, so leaving the pool does not
    // mean leaving the screen.
    EXPECT_TRUE(app::battleShowManager().objectPool.empty());
    EXPECT_FLOAT_EQ(view().BottomLayer->getScaleX(), 1.0f);
    EXPECT_EQ(view().BottomLayer->getPosition(), (engine::Vec2{0, 0}));
    EXPECT_EQ(view().FocusControl->getPosition(), (engine::Vec2{0, 0}));

    // Logout removes the view; the next entry builds a new one.
    std::weak_ptr<app::battleshowLayer> old = app::battleShowManager().target_;
    // The weak pointer above does not keep the view alive, so its expiry shows that no owner is
    // left after the logout.
    app::dispatchGlobaleEvent("gameCtrl", "logout");
    EXPECT_FALSE(app::battleShowManager().target_);
    EXPECT_TRUE(old.expired()) << "removed from the scene and forgotten";
    EXPECT_FALSE(app::battleShowManager().isShow());
    app::dispatchGlobaleEvent("battlefield", "initialize");
    EXPECT_TRUE(app::battleShowManager().target_) << "a new view";
}

TEST_F(BattlefieldPieces, TheWholeViewShakeIsLengthenedNeverShortenedAndEndsAtHome) {
    const engine::Vec2 home = view().showList->getPosition();
    struct Case {
        std::string label;
        std::vector<std::pair<double, double>> requests; // (at, seconds)
        double lasts;                                    // from the first request
    };
    const std::vector<Case> cases = {
        {"0.2 then 1 at once", {{0, 0.2}, {0, 1.0}}, 1.0},
        {"0.2 during a 1 s shake", {{0, 1.0}, {0.3, 0.2}}, 1.0},
        {"1.5 with 0.5 left of 0.8", {{0, 0.8}, {0.3, 1.5}}, 1.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const double start = director()->getTime();
        size_t next = 0;
        double ended = -1;
        float farthest = 0;
        // Three seconds outlast the longest case (1.8), so the shake is over before the next case
        // starts.
        while (director()->getTime() - start < 3.0) {
            // A loop rather than a single test, so that two requests due at time 0 go out in the
            // same frame. The 1e-9 absorbs rounding in the accumulated clock.
            while (next < c.requests.size() && director()->getTime() - start >= c.requests[next].first - 1e-9)
                app::dispatchGlobaleEvent("battlefield", "shake",
                                          app::Value::list({app::Value(c.requests[next++].second)}));
            director()->advance(1.0 / 60);
            const engine::Vec2 p = view().showList->getPosition();
            farthest = std::max(farthest, std::hypot(p.x - home.x, p.y - home.y));
            // Takes the first frame without shaking, and only once every request has been sent, so
            // a pause before a later request could not pass for the end.
            if (ended < 0 && next == c.requests.size() && !app::battleShowManager().ShakeEffect->isShaking())
                ended = director()->getTime() - start;
        }
        // The end is seen only at frame boundaries, hence a tolerance of two frames.
        EXPECT_NEAR(ended, c.lasts, 2.0 / 60);
        EXPECT_LE(farthest, float(app::kShakeOffset) + 1e-3f);
        EXPECT_EQ(view().showList->getPosition(), home);
    }
    EXPECT_EQ(view().LogicNode.get(), app::battleShowManager().ShakeEffect->getParent()) << "one piece, reused";
}

// A countdown from 5 has to show 5, 4, 3, 2, 1, 0. Starting from 0 is valid too: it shows only 0
// and still calls back once.
TEST_F(BattlefieldPieces, ACountdownShowsEachStepAndCallsBackOnce) {
    for (int64_t n : {5, 1, 0}) {
        SCOPED_TRACE(n);
        int calls = 0;
        auto piece = app::TimeEffect::create();
        piece->setFinishCallback([&] { ++calls; });
        view().uiLayer->addChild(piece);
        piece->setData(n);
        std::vector<int64_t> shown = {n};
        // Plays n + 3 seconds at 60 frames each, 480 frames for n = 5. That covers the countdown
        // and the extra second before the piece removes itself, with some to spare.
        for (int i = 0; i < int(n + 3) * 60; ++i) {
            director()->advance(1.0 / 60);
            // Records changes only, and leaves out kDone because it marks the finished state
            // rather than a step.
            if (piece->timeValuse != app::TimeEffect::kDone && piece->timeValuse != shown.back())
                shown.push_back(piece->timeValuse);
        }
        std::vector<int64_t> steps;
        for (int64_t v = n; v >= 0; --v)
            steps.push_back(v);
        EXPECT_EQ(shown, steps);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(piece->getParent(), nullptr) << "gone 1 s after its end";
    }
}

// Skip and event_fight_over both report a result, but only the first may open a popup and send the
// friend battle's over event.
TEST_F(BattlefieldPieces, ASkipEndsTheBattleOnceAndASecondFightOverRoutesNothing) {
    devserver::SimReport report;
    start(simRecord(4, &report), B::CONST_BATTLE_TYPE_FRIEND);
    // Waits at most 200 frames of 0.05 s, 10 s of engine time, for the skip button to appear.
    for (int i = 0; i < 200 && !app::Control_BattleUI().button_skip; ++i)
        director()->advance(0.05);
    ASSERT_TRUE(app::Control_BattleUI().button_skip) << "the friend battle's pre-battle phase puts up the skip";
    app::dispatchGlobaleEvent("controler_mainpage_zhanyi1_layer", "zhanyi_touched"); // shown, so it can be tapped
    ASSERT_TRUE(engine::tapNodeByName("skip"));
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(count("friendsfight_over"), 1u);
    EXPECT_FALSE(app::Control_BattleUI().button_skip);
    EXPECT_EQ(popupsOnUi(), 1u);
    // A second fight over of the same battle: one popup still, no second end.
    combat().doEvent("event_fight_over");
    // The second result is recorded, so the event did arrive; the unchanged popup and over counts
    // below show that it was not routed again.
    EXPECT_EQ(results.size(), 2u);
    EXPECT_EQ(popupsOnUi(), 1u);
    EXPECT_EQ(count("friendsfight_over"), 1u);
    // Its countdown (3) asks for the next battle once.
    for (int i = 0; i < 6 * 30; ++i)
        director()->advance(1.0 / 30);
    // Six seconds have passed, twice the countdown, so a repeated request would have been counted
    // as well.
    EXPECT_EQ(count("onhook_execute_request_msg"), 1u);
    // The battle's exit takes the popup.
    leave();
    EXPECT_EQ(popupsOnUi(), 0u);
    EXPECT_FALSE(app::Control_BattleUI().zhandouResult);
}

TEST_F(BattlefieldPieces, TheResultPopupShowsTheOutcomeTextAndDefaults) {
    struct Case {
        int64_t result;
        std::optional<std::string> nextprompt;
        std::optional<int64_t> countdown;
        const char* effect;
    };
    // Each case leaves out a different optional field: the loss has no countdown and falls back to
    // 1, the win has no prompt and falls back to empty text.
    for (const Case& c :
         std::vector<Case>{{0, "BOSS挑战结束", {}, "battleresult_lose"}, {1, {}, 5, "battleresult_win"}}) {
        SCOPED_TRACE(c.effect);
        auto popup = app::UI_BattleResult::create();
        view().uiLayer->addChild(popup);
        app::BattleResultData data;
        data.result = c.result;
        data.nextprompt = c.nextprompt;
        data.countdown = c.countdown;
        popup->refreshView(data);
        EXPECT_EQ(popup->root->findByNameAs<engine::ui::Text>("Text_1")->getString(), c.nextprompt.value_or(""));
        EXPECT_EQ(popup->timer->timeValuse, c.countdown.value_or(1));
        ASSERT_NE(popup->effectnode, nullptr);
        EXPECT_NE(popup->effectnode->getChildByName(c.effect), nullptr);
        EXPECT_EQ(popup->timer->getParent(), popup->timerNode);
        popup->exit();
    }
}

TEST_F(BattlefieldPieces, AnAwardLaysItsDropsOutByKindThreeToALine) {
    app::BattleResultData data;
    data.result = 1;
    data.des = "BOSS挑战结果";
    // The kinds are deliberately mixed, with repeated ones carrying different counts so that their
    // order can be told apart. Of the nine drops, player experience and kind 999 are left out,
    // leaving seven.
    data.dropout = {{app::eDT_Shiqi, 0, 0, 1},   {app::eDT_Gold, 0, 0, 100},  {app::eDT_PlayerExp, 0, 0, 9},
                    {app::eDT_YuanBao, 0, 0, 5}, {app::eDT_VipExp, 0, 0, 3},  {app::eDT_Gold, 0, 0, 200},
                    {app::eDT_Shiqi, 0, 0, 2},   {app::eDT_YuanBao, 0, 0, 6}, {999, 0, 0, 1}};
    auto award = app::UI_Battle_Award::create();
    award->UpdateShowData(data);
    ASSERT_EQ(award->shown.size(), 7u) << "the player-experience and unknown drops take no place";
    // Drops are grouped by kind, and within a kind they keep their input order: 5 stays before 6,
    // and 100 before 200.
    const std::vector<std::pair<int64_t, int64_t>> order = {
        {app::eDT_YuanBao, 5}, {app::eDT_YuanBao, 6}, {app::eDT_Gold, 100}, {app::eDT_Gold, 200},
        {app::eDT_VipExp, 3},  {app::eDT_Shiqi, 1},   {app::eDT_Shiqi, 2}};
    // Place k is at x = 110 + 120 * (k % 3) and y = 330 - 150 * (k / 3), with whole division. For
    // k = 4 that gives 230, 180; the seventh drop, k = 6, opens a third line at 110, 30.
    const std::vector<engine::Vec2> places = {{110, 330}, {230, 330}, {350, 330}, {110, 180},
                                              {230, 180}, {350, 180}, {110, 30}};
    for (size_t k = 0; k < award->shown.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(award->shown[k].drop.droptype, order[k].first);
        EXPECT_EQ(award->shown[k].drop.count, order[k].second);
        EXPECT_EQ(award->shown[k].icon->getPosition(), places[k]);
        EXPECT_EQ(award->shown[k].name->getPosition(), (engine::Vec2{places[k].x, places[k].y - 70}));
    }
    EXPECT_EQ(award->titleText, "BOSS挑战结果");

    // Shown, it publishes the guide's hole over its claim button before telling the guide.
    ASSERT_NE(award->claimButton, nullptr);
    // Emptied first, so that a position published earlier cannot satisfy the lookup below.
    app::NewbieGuideManager().ControlPos.clear();
    award->announceShown();
    // The hole is given in world coordinates, so the expected centre is converted from the
    // button's own space.
    const engine::Vec2 centre = award->claimButton->convertToWorldSpace({72, 22});
    const auto hole = app::NewbieGuideManager().getNewbieGuideConfigPosByKey("battleover_button_lingqu");
    ASSERT_TRUE(hole.has_value());
    EXPECT_EQ((std::array{hole->pos_x, hole->pos_y, hole->w, hole->h}),
              (std::array<double, 4>{centre.x, centre.y, 150, 44}));
}

} // namespace
