// Wait prompts: closed by their mark before and after they show, their time-outs, the scene
// taking them away, the shade that lets no touch through, and the two caller-driven panels.
#include "PromptsFixture.h"
#include "engine/ui/Text.h"

using namespace prompttest;

namespace {

// The opening timeline of the wait layout fires "Finish" at 0.2 s.
constexpr double kWaitOpening = 0.2;

// Makes prompts that count their finish callbacks, and closes them the way the game does, by a
// global event that carries a mark.
class WaitPrompt : public PromptTest {
protected:
    // The callback writes through `calls`, so the counter must live as long as the prompt can
    // still finish. With an empty mark the parameter stays unset and the prompt takes its default;
    // without a timer no time-out is asked for.
    std::shared_ptr<UI_Prompt_Wait> wait(const std::string& mark, int* calls, std::optional<double> timer = {}) {
        WaitParams p;
        if (!mark.empty())
            p.mark = mark;
        p.content = "请稍等 " + mark;
        p.timer = timer;
        p.fininshCallBack = [calls] { ++*calls; };
        return UIManager::CreatePrompt_Wait(std::move(p));
    }
    // Group and event name are joined with an underscore: listeners for this event are counted as
    // "prompt_wait_close" in the tests below.
    static void close(const std::string& mark) {
        dispatchGlobaleEvent("prompt", "wait_close", Value::record({{"markType", mark}}));
    }
    // Open means being attached to a parent. The tests hold the prompt by a shared pointer, so it
    // can still be asked after it has closed.
    static bool open(const std::shared_ptr<UI_Prompt_Wait>& w) { return w->getParent() != nullptr; }
};

} // namespace

TEST_F(WaitPrompt, ACloseReachesExactlyThePromptsOfItsMark) {
    // Other code may listen to this event too, so the number is taken before any prompt exists.
    // Finding it again at the end shows that each closed prompt removed its own listener.
    const size_t othersListening = GLOBAL_EVENT_DISPTACHER()->customListenerCount("prompt_wait_close");
    int a1 = 0, a2 = 0, b = 0, unmarked = 0;
    auto pa1 = wait("a", &a1), pa2 = wait("a", &a2), pb = wait("b", &b), pu = wait("", &unmarked);
    EXPECT_EQ(pu->markType(), "prompt");
    EXPECT_EQ(countOn(LAYER_ID_NOTICE, "UI_Prompt_Wait"), 4u);

    // Neither mark belongs to an open prompt, so the count of four must stay.
    close("nobody");
    close("loginwait");
    EXPECT_EQ(countOn(LAYER_ID_NOTICE, "UI_Prompt_Wait"), 4u);

    close("a");
    // Two prompts may share a mark, and one event closes both, with one callback each.
    EXPECT_EQ(std::tie(a1, a2, b, unmarked), std::make_tuple(1, 1, 0, 0));
    EXPECT_FALSE(open(pa1));
    EXPECT_FALSE(open(pa2));
    EXPECT_TRUE(open(pb));

    close("prompt"); // the default mark
    EXPECT_EQ(unmarked, 1);
    close("a"); // nothing left to close: no second callback
    close("b");
    EXPECT_EQ(std::tie(a1, a2, b, unmarked), std::make_tuple(1, 1, 1, 1));
    EXPECT_EQ(countOn(LAYER_ID_NOTICE, "UI_Prompt_Wait"), 0u);
    EXPECT_EQ(GLOBAL_EVENT_DISPTACHER()->customListenerCount("prompt_wait_close"), othersListening);
}

TEST_F(WaitPrompt, ACloseBeforeThePromptShowsStillClosesIt) {
    fadeToNewScene();
    int calls = 0;
    auto w = wait("loginwait", &calls, 3.0);
    ASSERT_TRUE(open(w));
    EXPECT_FALSE(w->isShown()); // its scene is still fading in
    // The prompt has not been built yet, so this works because it listens from its creation and
    // not from the moment it shows.
    close("loginwait");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(open(w));
    // Had the prompt lived, 2 s of fade, 0.2 s of opening and 3 s of time-out would have ended at
    // 5.2 s. Six seconds cover a late showing as well as a second callback.
    director()->advance(6.0); // past the fade and the time-out it never started
    EXPECT_FALSE(w->isShown());
    EXPECT_EQ(calls, 1);
}

TEST_F(WaitPrompt, ShownItShowsItsTextAtTheOpeningsEndAndClosesByMark) {
    int calls = 0;
    auto w = wait("shown_test", &calls);
    ASSERT_TRUE(w->isShown()); // the scene is shown: built at once
    const WaitStateNodes& n = w->nodes();
    ASSERT_NE(n.PromptText, nullptr);
    // The text stays hidden until the opening fires its "Finish"; the error part is hidden from
    // the start.
    EXPECT_FALSE(n.PromptText->isVisible());
    EXPECT_FALSE(n.errorStateNode->isVisible());
    EXPECT_EQ(w->getPosition(), engine::Vec2(640, 360));
    // This position is relative to the prompt, which stands at the middle of the screen, so the
    // layout sits 260 below it.
    EXPECT_EQ(w->getChildByName("prompt_ResumeConnect")->getPosition(), engine::Vec2(0, -260));

    director()->advance(kWaitOpening);
    EXPECT_TRUE(n.PromptText->isVisible());
    EXPECT_EQ(n.PromptText->getString(), "请稍等 shown_test");
    close("shown_test");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(open(w));
}

TEST_F(WaitPrompt, TheTimeOutCountsFromTheOpeningsEndAndEndsTheWaitOnce) {
    int timedOut = 0, closedFirst = 0;
    auto t = wait("t", &timedOut, 5.0);
    auto c = wait("c", &closedFirst, 5.0);
    // The time-outs are due at 0.2 + 5.0 = 5.2 s. At 2.2 s one prompt is closed by its mark while
    // 3 s of its time-out are left.
    director()->advance(kWaitOpening + 2.0);
    close("c");
    EXPECT_EQ(closedFirst, 1);

    // One frame short of 5.2 s, so the next frame alone separates a time-out counted from the
    // opening's end from one counted from creation.
    director()->advance(3.0 - kFrame);
    EXPECT_TRUE(open(t));
    EXPECT_EQ(timedOut, 0);
    director()->advance(kFrame);
    EXPECT_FALSE(open(t));
    EXPECT_EQ(timedOut, 1);
    // Neither the prompt that timed out nor the one closed before its time-out may call back
    // again, which a timer left running would do.
    director()->advance(10.0);
    EXPECT_EQ(std::tie(timedOut, closedFirst), std::make_tuple(1, 1));
}

TEST_F(WaitPrompt, ReplacingTheSceneTakesThePromptWithItsListenerAndTimer) {
    const size_t othersListening = GLOBAL_EVENT_DISPTACHER()->customListenerCount("prompt_wait_close");
    int calls = 0;
    // Held weakly, so that expiry shows the scene was the prompt's last owner.
    std::weak_ptr<UI_Prompt_Wait> w = wait("loginwait", &calls, 3.0);
    director()->advance(kWaitOpening);
    // The fade takes about 2 s of the 3 s time-out, so the timer is still pending when the old
    // scene goes.
    fadeToNewScene();
    director()->advance(2.0 + kFrame); // the old scene is gone at the fade's end
    EXPECT_TRUE(w.expired());
    // Going with the scene is not finishing: the callback must stay silent for a late close and
    // also once the time-out would have passed.
    close("loginwait");
    director()->advance(5.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(GLOBAL_EVENT_DISPTACHER()->customListenerCount("prompt_wait_close"), othersListening);
}

TEST_F(WaitPrompt, NoTouchReachesWhatLiesBeneath) {
    // First without a prompt, to prove that the button and the recorder do receive touches.
    // Otherwise the unchanged counts below would mean nothing.
    putRecorderBeneath();
    engine::injectTouch({640, 360});
    ASSERT_EQ(touchesBeneath, 0); // the button takes it
    ASSERT_EQ(clicksBeneath, 1);
    engine::injectTouch({5, 5});
    ASSERT_EQ(touchesBeneath, 1);

    int calls = 0;
    // The returned pointer is dropped here; the notice layer keeps the prompt alive.
    wait("w", &calls);
    director()->advance(kWaitOpening);
    touchEverywhere();
    EXPECT_EQ(touchesBeneath, 1);
    EXPECT_EQ(clicksBeneath, 1);

    close("w");
    // The same touches now click the button again, so the block ended with the prompt.
    touchEverywhere();
    EXPECT_EQ(clicksBeneath, 2);
}

TEST_F(WaitPrompt, TheReconnectLayerPanelIsDrivenByItsCallbacks) {
    std::vector<std::string> clicks;
    int shown = 0;
    std::vector<std::string> timers;
    Wait0Params p;
    p.mark = "ResumeConnect";
    p.content = "请稍等正在拼命连接服务器";
    // Each click and time-out hands the mark back, so a caller can tell which panel it came from.
    p.event_click = [&](const std::string& mark) { clicks.push_back(mark); };
    p.event_show = [&] { ++shown; };
    p.timer = 3.0;
    p.event_timer = [&](const std::string& mark) { timers.push_back(mark); };
    auto w = UIManager::CreatePrompt_Wait_0(std::move(p));
    EXPECT_EQ(countOn(LAYER_ID_RESUME_CONNECT, "UI_Prompt_Wait_0"), 1u);

    // The text is there before the opening has played; the error line is not.
    ASSERT_NE(w->nodes().PromptText, nullptr);
    EXPECT_TRUE(w->nodes().PromptText->isVisible());
    EXPECT_EQ(w->nodes().PromptText->getString(), "请稍等正在拼命连接服务器");
    EXPECT_FALSE(w->errorStateNode()->isVisible());
    // The show callback waits for the end of the opening although the text is already visible.
    EXPECT_EQ(shown, 0);
    director()->advance(kWaitOpening);
    EXPECT_EQ(shown, 1);

    // It takes touches even while the touch lock is on.
    putRecorderBeneath();
    GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(1, GlobalTouchControl::CONTROL_TYPE_FOREVER);
    engine::injectTouch({640, 360});
    engine::injectTouch({10, 700});
    // One touch is in the middle and one near a corner, and both count as clicks: the whole screen
    // is the panel's click area.
    EXPECT_EQ(clicks, (std::vector<std::string>{"ResumeConnect", "ResumeConnect"}));
    EXPECT_EQ(touchesBeneath + clicksBeneath, 0);

    // Its time-out counts from its creation; it never removes itself.
    director()->advance(3.0 - kWaitOpening - kFrame);
    EXPECT_TRUE(timers.empty());
    director()->advance(kFrame);
    EXPECT_EQ(timers, std::vector<std::string>{"ResumeConnect"});
    director()->advance(5.0);
    // The time-out is reported once and does not repeat; the panel stays up until its caller acts.
    EXPECT_EQ(timers.size(), 1u);
    EXPECT_EQ(shown, 1);
    EXPECT_NE(w->getParent(), nullptr);

    // Showing an error swaps the two parts of the panel: the loading part is hidden and the error
    // part appears with the given text.
    w->ShowErrorInfo("连接失败,请检查网络状况");
    EXPECT_FALSE(w->loadStateNode()->isVisible());
    EXPECT_TRUE(w->errorStateNode()->isVisible());
    EXPECT_EQ(w->nodes().errorText->getString(), "连接失败,请检查网络状况");

    // Hidden, it still takes every touch on the screen.
    w->setPromptVisible(false);
    EXPECT_FALSE(w->layoutRoot()->isVisible());
    touchEverywhere();
    // Two clicks came from the touches above and six more from this round.
    EXPECT_EQ(clicks.size(), 8u);
    EXPECT_EQ(touchesBeneath + clicksBeneath, 0);
}

TEST_F(WaitPrompt, TheUnplacedViewsLeaveEveryLayerAsItWas) {
    // Counts the children of the layers together, so a view placed on any of them by its creator
    // would be noticed.
    const size_t before = allLayerChildren();
    auto load = UIManager::CreatePrompt_BattleResLoad();
    GuideParams g;
    g.content = Value::list({Value::record({{"color", Value::list({255, 255, 255})}, {"str", "点这里"}})});
    auto guide = UIManager::CreatePrompt_Guide(g);
    EXPECT_EQ(allLayerChildren(), before);
    EXPECT_EQ(load->getParent(), nullptr);
    EXPECT_EQ(guide->getParent(), nullptr);

    EXPECT_EQ(load->getPosition(), engine::Vec2(-640, -360));
    EXPECT_EQ(load->markType(), "loadbattleres");
    ASSERT_NE(load->nodes().PromptText, nullptr);
    // The text is visible at once, without any time advanced and before the view has a parent.
    EXPECT_TRUE(load->nodes().PromptText->isVisible());
    EXPECT_EQ(load->nodes().PromptText->getString(), "请稍等战场切换正在拼命载入资源...");
    EXPECT_FALSE(load->nodes().errorStateNode->isVisible());
    // Nothing closes it by its mark.
    layer(LAYER_ID_TOP)->addChild(load);
    dispatchGlobaleEvent("prompt", "wait_close", Value::record({{"markType", "loadbattleres"}}));
    EXPECT_NE(load->getParent(), nullptr);
}

TEST_F(WaitPrompt, TheBattleLoadingLogicHearsOnlyItsOwnEvents) {
    std::vector<std::pair<Value, int>> loads;
    // Replaces the battle loader with a recorder. The completion function it is handed is never
    // called, so the prompt can end only by the "finish" event sent below.
    setInitBattleUseRes([&](const Value& record, int inning, std::function<void()>) {
        loads.push_back({record, inning});
    });
    int calls = 0;
    WaitParams p;
    p.mark = "loadbattleres";
    p.timer = 1.0;
    p.fininshCallBack = [&] { ++calls; };
    // This event logic takes the place of the usual one, so the mark and the timer given above
    // must have no effect.
    p.eventlogic = kPromptEventLogicLoadBattleResName;
    auto w = UIManager::CreatePrompt_Wait(std::move(p));

    close("loadbattleres");                  // the plain wait close is not its event
    director()->advance(kWaitOpening + 2.0); // nor does its time-out end it
    EXPECT_TRUE(open(w));
    const Value record = Value::record({{"battleType", 30}});
    // The record is the first item of the event's argument list. No inning is sent with it, and
    // the loader is given 1.
    dispatchGlobaleEvent("prompt_loadbattleres", "start", Value::list({record}));
    ASSERT_EQ(loads.size(), 1u);
    // Checks for the very same table, not an equal one: the record is handed on without being
    // copied.
    EXPECT_TRUE(loads[0].first.sameTable(record));
    EXPECT_EQ(loads[0].second, 1);
    dispatchGlobaleEvent("prompt_loadbattleres", "finish");
    EXPECT_FALSE(open(w));
    EXPECT_EQ(calls, 1);
    // The recorder refers to a local of this test, so it must be taken out before the test
    // returns.
    setInitBattleUseRes(nullptr);
}
