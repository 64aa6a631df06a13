// Two-button prompts in both forms: who gets an answer, what closes them, their texts, the shade
// that keeps touches from what lies beneath, and a prompt made while its scene fades in.
#include "PromptsFixture.h"
#include "engine/ui/Text.h"

using namespace prompttest;

namespace {

// Helpers shared by the tests below: build a prompt's parameters, press a button by a real touch,
// and tell whether a prompt is still on screen.
class OperatePrompt : public PromptTest {
protected:
    // The callback keeps the bare pointer, so the vector must outlive the prompt. With null,
    // listenButton stays unset, which is the case of a prompt without a callback.
    OperateParams ask(std::vector<int>* answers, const std::string& content = "确定购买?") {
        OperateParams p;
        p.content = content;
        if (answers)
            p.listenButton = [answers](int result) { answers->push_back(result); };
        return p;
    }
    // The touch goes in at the button's place on screen and not to the button itself, so a prompt
    // lying above would take it. With several prompts open, press the topmost first.
    static void press(engine::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        engine::injectTouch(engine::worldCenterOf(*button));
    }
    // A closed prompt has left its parent. The caller's shared_ptr keeps the view alive, so it can
    // still be asked after closing.
    static bool open(const std::shared_ptr<UI_Prompt_OperateBase>& v) { return v->getParent() != nullptr; }
};

} // namespace

TEST_F(OperatePrompt, EachButtonAnswersItsOwnPromptInBothForms) {
    struct Case {
        bool eventForm;
        bool first;
        int expected;
    };
    // Taken before any prompt exists and compared after the loop: an equal count shows that no
    // closed event-form prompt left its listener behind. The name joins the two parts given to
    // dispatchGlobaleEvent with an underscore.
    const size_t othersListening = GLOBAL_EVENT_DISPTACHER()->customListenerCount("PromptOperate_button_click");
    for (Case c : {Case{true, true, 1}, Case{true, false, 2}, Case{false, true, 1}, Case{false, false, 2}}) {
        std::vector<int> answers;
        OperateParams p = ask(&answers, "更新失败");
        p.buttonName1 = "关闭";
        p.buttonName2 = "重试";
        std::shared_ptr<UI_Prompt_OperateBase> v;
        if (c.eventForm)
            v = UIManager::CreatePrompt_Operate(std::move(p));
        else
            v = UIManager::CreatePrompt_Operate_1(std::move(p));
        ASSERT_TRUE(v->isShown());
        EXPECT_EQ(v->Button_Ok()->getTitleText(), "关闭");
        EXPECT_EQ(v->Button_Cancel()->getTitleText(), "重试");
        EXPECT_EQ(v->PromptText()->getString(), "更新失败");
        EXPECT_EQ(v->markType(), "promptopreate");
        press(c.first ? v->Button_Ok() : v->Button_Cancel());
        // The vector is new for each case, so comparing all of it also catches a second answer
        // from the same press.
        EXPECT_EQ(answers, std::vector<int>{c.expected}) << c.eventForm << c.first;
        EXPECT_FALSE(open(v));
    }
    EXPECT_EQ(GLOBAL_EVENT_DISPTACHER()->customListenerCount("PromptOperate_button_click"), othersListening);
}

TEST_F(OperatePrompt, TwoOpenEventFormPromptsAreEachAnsweredOnlyByTheirOwnButton) {
    std::vector<int> first, second;
    auto a = UIManager::CreatePrompt_Operate(ask(&first, "a"));
    auto b = UIManager::CreatePrompt_Operate(ask(&second, "b"));
    press(b->Button_Ok()); // b lies above a
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<int>{1});
    EXPECT_TRUE(open(a));
    EXPECT_FALSE(open(b));

    // Reachable only now that b, which covered it, is closed.
    press(a->Button_Cancel());
    EXPECT_EQ(first, std::vector<int>{2});
    EXPECT_EQ(second, std::vector<int>{1});
    EXPECT_FALSE(open(a));
}

TEST_F(OperatePrompt, TheCloseEventClosesTheEventFormOnlyAndAnswersNothing) {
    std::vector<int> answers;
    auto e1 = UIManager::CreatePrompt_Operate(ask(&answers));
    auto e2 = UIManager::CreatePrompt_Operate(ask(&answers));
    auto direct = UIManager::CreatePrompt_Operate_1(ask(&answers));
    dispatchGlobaleEvent("PromptOperate", "close");
    EXPECT_FALSE(open(e1));
    EXPECT_FALSE(open(e2));
    EXPECT_TRUE(open(direct));
    EXPECT_TRUE(answers.empty());

    // A press of the direct form leaves an event-form prompt beside it open.
    auto e3 = UIManager::CreatePrompt_Operate(ask(&answers));
    auto d2 = UIManager::CreatePrompt_Operate_1(ask(&answers)); // above e3
    press(d2->Button_Ok());
    // All five prompts write to this one vector, so a single 1 means that d2 alone answered.
    EXPECT_EQ(answers, std::vector<int>{1});
    EXPECT_TRUE(open(e3));
}

TEST_F(OperatePrompt, WithoutACallbackAPressOnlyCloses) {
    auto e = UIManager::CreatePrompt_Operate(ask(nullptr));
    auto d = UIManager::CreatePrompt_Operate_1(ask(nullptr));
    // The later prompt d goes first, since it lies above e.
    press(d->Button_Cancel());
    press(e->Button_Ok());
    EXPECT_FALSE(open(d));
    EXPECT_FALSE(open(e));
}

TEST_F(OperatePrompt, TheShadeKeepsEveryTouchBesideTheDialogFromWhatLiesBeneath) {
    putRecorderBeneath();
    int shadeClicks = 0;
    createGlobalEventListener("prompt", "click", [&](engine::EventCustom&) { ++shadeClicks; });
    std::vector<int> answers;
    OperateParams p = ask(&answers);
    p.islistenclick = true;
    auto v = UIManager::CreatePrompt_Operate_1(std::move(p));
    director()->advance(0.25);

    touchEverywhere(); // the centre is the dialog's body, the rest the shade
    EXPECT_EQ(touchesBeneath, 0);
    EXPECT_EQ(clicksBeneath, 0);
    // touchEverywhere sends six touches and each is counted, the one on the dialog's body
    // included.
    EXPECT_EQ(shadeClicks, 6);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(open(v));

    press(v->Button_Ok());
    EXPECT_EQ(answers, std::vector<int>{1});
    // The same point as the first of the six touches, and the centre of button_beneath: it gave no
    // click while the prompt was open.
    engine::injectTouch({640, 360});
    EXPECT_EQ(clicksBeneath, 1); // the question is gone
}

TEST_F(OperatePrompt, MadeWhileItsSceneFadesInItAnswersOnlyAfterTheFade) {
    fadeToNewScene();
    std::vector<int> answers;
    OperateParams p = ask(&answers, "检查到游戏版本错误，请重启游戏?");
    p.title = "提示";
    auto v = UIManager::CreatePrompt_Operate(std::move(p));
    EXPECT_FALSE(v->isShown());
    // The buttons do not exist before the prompt is shown, so check isShown() before using them.
    EXPECT_EQ(v->Button_Ok(), nullptr);
    dispatchGlobaleEvent("PromptOperate", "button_click", 1); // not yet listening
    EXPECT_TRUE(answers.empty());

    director()->advance(2.0);
    ASSERT_TRUE(v->isShown());
    EXPECT_EQ(v->TitleText()->getString(), "提示");
    EXPECT_EQ(v->PromptText()->getString(), "检查到游戏版本错误，请重启游戏?");
    press(v->Button_Cancel());
    // Only the press is recorded: the 1 dispatched during the fade was dropped, not kept for
    // later.
    EXPECT_EQ(answers, std::vector<int>{2});
    EXPECT_FALSE(open(v));
}
