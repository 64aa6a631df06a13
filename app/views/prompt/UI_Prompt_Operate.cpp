/*
 * Runs the two-button question prompts and a small test screen. The base view lays a touch-taking
 * shade on creation; when the entry transition ends, it loads the layout, finds the texts and
 * buttons, fills them and calls the kind's registerEvent. A press travels through bindButtons to
 * the virtual onButton, which either sends a global event for the prompt's logic object to answer
 * or calls the callback directly. Data should be set before the transition ends, because the texts
 * and the logic's name are read at that moment.
 */
#include "app/views/prompt/UI_Prompt_Operate.h"

#include "app/commonLib/resReleaseLogicByFile.h"
#include "app/tools/AudioManager.h"
#include "app/views/prompt/PromptShade.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/texture/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace app {

// ---------------------------------------------------------------- both forms

UI_Prompt_OperateBase::UI_Prompt_OperateBase(std::string viewName) : ViewBase(std::move(viewName), "") {}

// Runs after make_shared rather than in the constructor, as the handlers need a weak pointer to an
// already owned view. They are stored inside the view, so a shared pointer in them would form a
// cycle.
void UI_Prompt_OperateBase::init(const std::shared_ptr<UI_Prompt_OperateBase>& view) {
    std::weak_ptr<UI_Prompt_OperateBase> weak = view;
    view->addChild(makePromptShade([weak](engine::Touch&) {
                       auto self = weak.lock();
                       // The flag decides just whether the click is announced; the touch is
                       // claimed either way.
                       if (self && self->ShowData_.islistenclick)
                           dispatchGlobaleEvent("prompt", "click");
                       return true; // a touch beside the dialog presses nothing beneath it
                   }),
                   0);
    view->addNodeEventHandler([weak](engine::NodeEvent e) {
        auto self = weak.lock();
        if (self && e == engine::NodeEvent::EnterTransitionFinish && !self->isShown())
            self->show();
    });
}

void UI_Prompt_OperateBase::show() {
    layout_ = loadPromptLayout(kOperatePromptLayout);
    if (!layout_.root)
        return; // logged by the loader
    engine::Size win = engine::Director::getInstance()->getWinSize();
    addChild(layout_.root, 1);
    // The view sits at the window's centre while the layout is measured from its corner, hence the
    // same shift by half a window as for the shade.
    layout_.root->setPosition(-win.width / 2, -win.height / 2);
    // No finish callback is passed: the buttons are bound further down in this same call, without
    // waiting for the timeline.
    playPromptOpening(layout_, nullptr);
    engine::Node* main = layout_.root->findByName("main_layout");
    engine::Node* infolist = main ? main->findByName("infolist") : nullptr;
    TitleText_ = main ? main->findByNameAs<engine::ui::Text>("title") : nullptr;
    PromptText_ = infolist ? infolist->findByNameAs<engine::ui::Text>("describe") : nullptr;
    Button_Ok_ = infolist ? infolist->findByNameAs<engine::ui::Button>("ok") : nullptr;
    Button_Cancel_ = infolist ? infolist->findByNameAs<engine::ui::Button>("cancel") : nullptr;
    if (!TitleText_ || !PromptText_ || !Button_Ok_ || !Button_Cancel_)
        engine::logError("prompt", kOperatePromptLayout, " lacks main_layout/title or infolist/describe, ok, cancel");
    // Both calls use the pointers found above, so they come after the lookups. registerEvent is
    // the step that differs between the two kinds.
    upDateShow();
    registerEvent();
}

void UI_Prompt_OperateBase::upDateShow() {
    if (ShowData_.title)
        showPromptText(TitleText_, *ShowData_.title);
    if (ShowData_.content)
        showPromptText(PromptText_, *ShowData_.content);
    // showPromptText copes with a null text by itself; the buttons need their own check.
    if (ShowData_.buttonName1 && Button_Ok_)
        Button_Ok_->setTitleText(*ShowData_.buttonName1);
    if (ShowData_.buttonName2 && Button_Cancel_)
        Button_Cancel_->setTitleText(*ShowData_.buttonName2);
}

void UI_Prompt_OperateBase::bindButtons() {
    auto bind = [this](engine::ui::Button* button, int result) {
        if (!button)
            return;
        // `this` is used only after the weak pointer has been locked, and the locked copy holds
        // the view until onButton returns.
        std::weak_ptr<engine::Node> weak = weak_from_this();
        button->addClickEventListener([weak, this, result](engine::ui::Widget*) {
            auto keep = weak.lock(); // the answer removes this view
            if (!keep)
                return;
            AudioManager::playButton();
            onButton(result);
        });
    };
    // These numbers reach the caller unchanged in both kinds: a press on cancel calls
    // listenButton(2).
    bind(Button_Ok_, 1);
    bind(Button_Cancel_, 2);
}

// ---------------------------------------------------------------- event form

std::shared_ptr<UI_Prompt_Operate> UI_Prompt_Operate::create() {
    auto view = std::make_shared<UI_Prompt_Operate>();
    init(view);
    return view;
}

void UI_Prompt_Operate::setData(OperateParams params) {
    ShowData_ = std::move(params);
    // Filled in here so that registerEvent can tell a custom logic name from the default one.
    if (ShowData_.eventlogic.empty())
        ShowData_.eventlogic = kPromptOperateLogicName;
}

void UI_Prompt_Operate::registerEvent() {
    bindButtons();
    eventLogic_ = createPromptEventLogic(ShowData_.eventlogic, *this);
    // The second try is made only for a name other than the default, since the same name would
    // just be tried again. The default is written back to the record, so that ShowData() names the
    // logic in use.
    if (!eventLogic_ && ShowData_.eventlogic != kPromptOperateLogicName) {
        // Without a logic no press could ever answer or close the prompt.
        ShowData_.eventlogic = kPromptOperateLogicName;
        eventLogic_ = createPromptEventLogic(ShowData_.eventlogic, *this);
    }
    if (!eventLogic_)
        return;
    // The caller's own events are added first, so that they are in place when the logic registers.
    eventLogic_->addExecuteEvent(ShowData_.eventlist);
    eventLogic_->register_event();
}

void UI_Prompt_Operate::onButton(int result) {
    // The event goes to the logic of each open event-form prompt, and this flag tells the pressed
    // one that it is meant. With A and B open, a press in B leaves A's flag false, so A's logic
    // returns early. This relies on the dispatch calling its listeners before it returns, and on
    // bindButtons holding the view for the reset afterwards.
    answering_ = true;
    dispatchGlobaleEvent("PromptOperate", "button_click", result);
    answering_ = false;
}

// ---------------------------------------------------------------- direct form

std::shared_ptr<UI_Prompt_Operate_1> UI_Prompt_Operate_1::create() {
    auto view = std::make_shared<UI_Prompt_Operate_1>();
    init(view);
    return view;
}

void UI_Prompt_Operate_1::setData(OperateParams params) {
    ShowData_ = std::move(params);
}

void UI_Prompt_Operate_1::onButton(int result) {
    // The callback runs while the prompt is still in place; without one, a press simply closes it.
    if (ShowData_.listenButton)
        ShowData_.listenButton(result);
    removeFromParent();
}

// ---------------------------------------------------------------- the event form's logic

PromptOperate_logic::PromptOperate_logic(UI_Prompt_Operate& target) : PromptEventLogicBase(&target), operate_(target) {
    logRegistrations_ = true;
    addEntry("PromptOperate", "close", [this](engine::EventCustom&) { register_event_close(); });
    addEntry("PromptOperate", "button_click", [this](engine::EventCustom& e) { register_event_button_click(e); });
}

void PromptOperate_logic::register_event_button_click(engine::EventCustom& event) {
    if (!operate_.isAnswering())
        return; // another prompt's answer
    // Works on a copy of the callback, so the running function stays whole even if the prompt's
    // record changes meanwhile. The prompt closes after the answer has been given.
    if (auto listen = operate_.ShowData().listenButton)
        listen(int(usedata(event).asInt()));
    register_event_close();
}

void PromptOperate_logic::register_event_close() {
    closeTarget();
}

// ---------------------------------------------------------------- test screen

UI_Prompt_Operate_test::UI_Prompt_Operate_test() : ViewBase("UI_Prompt_Operate_test", kOperateTestLayout) {
    engine::Node* root = getResourceNode();
    if (!root)
        return; // logged by the loader
    auto* remove = root->findByNameAs<engine::ui::Widget>("Button_2");
    auto* hide = root->findByNameAs<engine::ui::Widget>("Button_1");
    if (remove)
        remove->addClickEventListener([this](engine::ui::Widget*) {
            auto keep = ptr();
            removeFromParent();
        });
    // Hiding leaves the view in the scene with its listener, which is how the "visible" message
    // can bring it back.
    if (hide)
        hide->addClickEventListener([this](engine::ui::Widget*) { setVisible(false); });
    // Attached to the layout's root and capturing nothing, so it does not depend on the view
    // during cleanup.
    root->addNodeEventHandler([](engine::NodeEvent e) {
        if (e != engine::NodeEvent::Cleanup)
            return;
        ResConfigTable sheet;
        sheet[kOperateTestSheet] = ResRecord{"plist", "ui_image/login_1/", {"login_1"}, ""};
        // The list has to be handed over before releaseRes is called; the texture log that follows
        // then shows the cache after the release.
        ResRelease().setResListData(std::move(sheet));
        ResRelease().releaseRes();
        engine::logInfo("prompt", engine::TextureCache::getInstance()->getCachedTextureInfo());
    });
    // The listener is global and holds a raw `this`, so it must be gone before the view is. It is
    // removed on leaving the scene and again in the destructor, which also covers a view that
    // never entered one.
    listeners_ = createGlobalEventListenerWithConfig(
        {{"testmsg", "visible", [this](engine::EventCustom&) { setVisible(true); }, 1, ""}});
}

std::shared_ptr<UI_Prompt_Operate_test> UI_Prompt_Operate_test::create() {
    auto view = std::make_shared<UI_Prompt_Operate_test>();
    std::weak_ptr<UI_Prompt_Operate_test> weak = view;
    view->addNodeEventHandler([weak](engine::NodeEvent e) {
        if (auto self = weak.lock(); self && e == engine::NodeEvent::Exit)
            self->listeners_.removeAll();
    });
    return view;
}

} // namespace app
