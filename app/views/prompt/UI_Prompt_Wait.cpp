/*
 * Shows the waiting prompts and settles how they end. UI_Prompt_Wait leaves closing to an event
 * logic, where a close event with its mark or its own timeout leads to finishAndClose.
 * UI_Prompt_Wait_0 has no logic object and reports touches, the end of the opening and the timeout
 * to its owner's callbacks, while the battle resource view just shows texts. All three switch
 * between loading and error display through WaitStateNodes. UI_Prompt_Wait listens from setData
 * on, before its layout exists, so a close may arrive while no panel is shown.
 */
#include "app/views/prompt/UI_Prompt_Wait.h"

#include "app/views/prompt/PromptShade.h"
#include "engine/base/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
// A local static is built on first use, so the setter works however early it is called. Until then
// the function is empty, which the "start" event checks for.
InitBattleUseResFn& initBattleUseRes() {
    static InitBattleUseResFn fn;
    return fn;
}
} // namespace

void setInitBattleUseRes(InitBattleUseResFn fn) {
    initBattleUseRes() = std::move(fn);
}

// ---------------------------------------------------------------- the nodes of the wait layouts

void WaitStateNodes::find(engine::Node* root) {
    // A null root leaves the four pointers null, and the other methods test for that, so a failed
    // layout costs the display but not the prompt.
    if (!root)
        return;
    loadStateNode = root->findByName("loadstate");
    errorStateNode = root->findByName("errorstate");
    PromptText = loadStateNode ? loadStateNode->findByNameAs<engine::ui::Text>("Text_1_0") : nullptr;
    errorText = errorStateNode ? errorStateNode->findByNameAs<engine::ui::Text>("Text_1") : nullptr;
    if (!loadStateNode || !errorStateNode || !PromptText || !errorText)
        engine::logError("prompt", "wait layout ", root->getName(), " lacks loadstate/Text_1_0 or errorstate/Text_1");
}

void WaitStateNodes::hideAll() {
    // Hides the loading text but not its parent node; showPromptText makes the text visible again
    // once there is content.
    if (PromptText)
        PromptText->setVisible(false);
    if (errorStateNode)
        errorStateNode->setVisible(false);
}

void WaitStateNodes::showError(const std::string& text) {
    // The whole loading node goes, not just its text, so a content text set afterwards stays
    // unseen beneath it.
    if (loadStateNode)
        loadStateNode->setVisible(false);
    if (errorStateNode)
        errorStateNode->setVisible(true);
    showPromptText(errorText, text);
}

// ---------------------------------------------------------------- UI_Prompt_Wait

UI_Prompt_Wait::UI_Prompt_Wait() : ViewBase("UI_Prompt_Wait", "") {}

std::shared_ptr<UI_Prompt_Wait> UI_Prompt_Wait::create() {
    auto view = std::make_shared<UI_Prompt_Wait>();
    std::weak_ptr<UI_Prompt_Wait> weak = view;
    view->addChild(makePromptShade([weak](engine::Touch&) {
                       auto self = weak.lock();
                       // A click is passed on only if the record asks for it and the logic has a
                       // handler for it; the touch is claimed regardless.
                       if (self && self->ShowData_.islistenclick && self->eventLogic_ &&
                           self->eventLogic_->hasClickHandler())
                           self->eventLogic_->click_logic(self->markType());
                       return true; // nothing beneath a wait prompt can be touched
                   }),
                   0);
    view->addNodeEventHandler([weak](engine::NodeEvent e) {
        auto self = weak.lock();
        if (!self)
            return;
        if (e == engine::NodeEvent::EnterTransitionFinish && !self->isShown())
            self->show();
        // The timer and the logic's listeners work on this view, so they are dropped when it
        // leaves the scene.
        if (e == engine::NodeEvent::Exit)
            self->dropListenersAndTimer();
    });
    return view;
}

void UI_Prompt_Wait::setData(WaitParams params) {
    ShowData_ = std::move(params);
    if (ShowData_.eventlogic.empty())
        ShowData_.eventlogic = kPromptEventLogicName;
    // Registered at once and not on showing, so a close event sent before the entry transition
    // ends is still heard.
    registerEvent();
}

void UI_Prompt_Wait::registerEvent() {
    // On a second setData the old logic must stop listening before it is replaced, or one event
    // could be handled twice.
    if (eventLogic_)
        eventLogic_->removeAllListeners();
    eventLogic_ = createPromptEventLogic(ShowData_.eventlogic, *this);
    if (!eventLogic_ && ShowData_.eventlogic != kPromptEventLogicName) {
        // A prompt without its logic could never close: fall back to the wait logic.
        ShowData_.eventlogic = kPromptEventLogicName;
        eventLogic_ = createPromptEventLogic(ShowData_.eventlogic, *this);
    }
    if (!eventLogic_)
        return;
    eventLogic_->addExecuteEvent(ShowData_.eventlist);
    eventLogic_->register_event();
}

void UI_Prompt_Wait::show() {
    layout_ = loadPromptLayout(kWaitPromptLayout);
    if (!layout_.root)
        return; // logged; the prompt still closes by its mark
    addChild(layout_.root, 1);
    layout_.root->setPositionY(kWaitPanelOffsetY);
    nodes_.find(layout_.root.get());
    nodes_.hideAll();
    // Text and timeout wait for the opening's "Finish" event: with a timer of 10, the ten seconds
    // count from there and not from setData.
    playPromptOpening(layout_, [this] { upDateShow(); });
}

void UI_Prompt_Wait::upDateShow() {
    if (ShowData_.content)
        showPromptText(nodes_.PromptText, *ShowData_.content);
    // A pending timer is left alone, so a repeated "Finish" neither starts a second one nor
    // extends the first.
    if (ShowData_.timer && scheduleClose_ == 0)
        scheduleClose_ = scheduleOnce([this](float) { onTimeout(); }, float(*ShowData_.timer));
}

void UI_Prompt_Wait::onTimeout() {
    engine::NodePtr keep = ptr(); // the logic removes this view
    // The timer has fired, so its handle is cleared first; cancelTimeout, called from the logic,
    // then has nothing to unschedule.
    scheduleClose_ = 0;
    if (eventLogic_)
        eventLogic_->wait_timeout_logic(markType());
}

void UI_Prompt_Wait::cancelTimeout() {
    if (scheduleClose_)
        unschedule(scheduleClose_);
    scheduleClose_ = 0;
}

// Closing through the logic has already cancelled the timer by the time the view exits; the zero
// handle makes the second cancel do nothing.
void UI_Prompt_Wait::dropListenersAndTimer() {
    cancelTimeout();
    if (eventLogic_)
        eventLogic_->removeAllListeners();
}

void UI_Prompt_Wait::ShowErrorInfo(const std::string& text) {
    if (!isShown())
        return; // the layout is built only when the prompt shows
    nodes_.showError(text);
}

// ---------------------------------------------------------------- UI_Prompt_Wait_0

UI_Prompt_Wait_0::UI_Prompt_Wait_0() : ViewBase("UI_Prompt_Wait_0", "") {}

std::shared_ptr<UI_Prompt_Wait_0> UI_Prompt_Wait_0::create() {
    auto view = std::make_shared<UI_Prompt_Wait_0>();
    std::weak_ptr<UI_Prompt_Wait_0> weak = view;
    // Built on creation and not on entry, so setData and ShowErrorInfo can reach the nodes before
    // the view is in a scene.
    view->layout_ = loadPromptLayout(kWaitPromptLayout);
    if (view->layout_.root) {
        view->addChild(view->layout_.root, 0);
        view->nodes_.find(view->layout_.root.get());
        view->nodes_.hideAll();
    }
    view->shade_ = makePromptShade([weak](engine::Touch& touch) {
        auto self = weak.lock();
        if (!self)
            return true;
        engine::logInfo("prompt", "reconnect prompt touched at ", touch.location.x, ", ", touch.location.y);
        if (self->ShowData_.event_click)
            self->ShowData_.event_click(self->markType());
        return true;
    });
    // At -1 the shade lies beneath the panel, which was added at 0.
    view->addChild(view->shade_, -1);
    view->addNodeEventHandler([weak](engine::NodeEvent e) {
        auto self = weak.lock();
        if (!self || e != engine::NodeEvent::EnterTransitionFinish || self->played_)
            return;
        // Set before the root is tested, so entering a scene again does not repeat the opening,
        // nor the position change.
        self->played_ = true;
        if (!self->layout_.root)
            return;
        self->layout_.root->setPositionY(kWaitPanelOffsetY);
        playPromptOpening(self->layout_, [weak] {
            auto me = weak.lock();
            if (me && me->ShowData_.event_show)
                me->ShowData_.event_show();
        });
    });
    return view;
}

void UI_Prompt_Wait_0::setData(Wait0Params params) {
    ShowData_ = std::move(params);
    // Text and timeout start right here, so this timer also runs during the entry transition and
    // the opening, unlike that of UI_Prompt_Wait.
    updateShow();
}

void UI_Prompt_Wait_0::updateShow() {
    if (ShowData_.content)
        showPromptText(nodes_.PromptText, *ShowData_.content);
    if (ShowData_.timer && scheduleClose_ == 0)
        scheduleClose_ = scheduleOnce([this](float) { onTimeout(); }, float(*ShowData_.timer));
}

void UI_Prompt_Wait_0::onTimeout() {
    engine::NodePtr keep = ptr(); // the owner may remove this view from its callback
    // Cleared because the timer has fired; a stale handle would keep updateShow from starting
    // another.
    scheduleClose_ = 0;
    if (ShowData_.event_timer)
        ShowData_.event_timer(markType());
}

void UI_Prompt_Wait_0::ShowErrorInfo(const std::string& text) {
    nodes_.showError(text);
}

void UI_Prompt_Wait_0::setPromptVisible(bool visible) {
    promptVisible_ = visible;
    if (layout_.root)
        layout_.root->setVisible(visible);
    // Only the colour goes: the shade itself stays visible as a node, so a hidden prompt still
    // claims touches and still calls event_click.
    if (shade_)
        shade_->setBackGroundColorOpacity(visible ? kPromptShadeOpacity : 0);
}

// ---------------------------------------------------------------- UI_Prompt_BattleRes_Load

UI_Prompt_BattleRes_Load::UI_Prompt_BattleRes_Load() : ViewBase("UI_Prompt_BattleRes_Load", kBattleResWaitLayout) {
    engine::Node* main = getResourceNode() ? getResourceNode()->findByName("main_layout") : nullptr;
    // Reports just a layout that loaded but has no main_layout. In both failures `main` is null,
    // and the two calls below then do nothing.
    if (getResourceNode() && !main)
        engine::logError("prompt", kBattleResWaitLayout, " has no main_layout");
    nodes_.find(main);
    nodes_.hideAll();
}

std::shared_ptr<UI_Prompt_BattleRes_Load> UI_Prompt_BattleRes_Load::create() {
    return std::make_shared<UI_Prompt_BattleRes_Load>();
}

void UI_Prompt_BattleRes_Load::setData(WaitParams params) {
    ShowData_ = std::move(params);
    if (ShowData_.eventlogic.empty())
        ShowData_.eventlogic = kPromptEventLogicName;
    upDateShow();
}

void UI_Prompt_BattleRes_Load::upDateShow() {
    // The nodes were found in the constructor, so the text appears at once, without waiting for an
    // opening.
    if (ShowData_.content)
        showPromptText(nodes_.PromptText, *ShowData_.content);
}

void UI_Prompt_BattleRes_Load::ShowErrorInfo(const std::string& text) {
    nodes_.showError(text);
}

// ---------------------------------------------------------------- the wait logics

PromptEvent_logic::PromptEvent_logic(UI_Prompt_Wait& target) : PromptEvent_logic(target, true) {
    logRegistrations_ = true;
}

PromptEvent_logic::PromptEvent_logic(UI_Prompt_Wait& target, bool hearsWaitClose)
    : PromptEventLogicBase(&target), wait_(target) {
    // A derived logic passes false to stay deaf to the general close event and adds entries of its
    // own instead.
    if (hearsWaitClose)
        addEntry("prompt", "wait_close", [this](engine::EventCustom& e) { register_event_close(e); });
}

void PromptEvent_logic::register_event_close(engine::EventCustom& event) {
    // The event reaches each listening prompt, so the mark picks the one meant: an event marked
    // "shop" leaves a prompt marked "login" open.
    if (usedata(event)["markType"].asText("") != wait_.markType())
        return;
    finishAndClose();
}

void PromptEvent_logic::wait_timeout_logic(const std::string& mark) {
    (void)mark;
    // The mark needs no comparison, because the call comes from the prompt's own timer.
    finishAndClose();
}

void PromptEvent_logic::finishAndClose() {
    // A matching close event, the timeout and the battle "finish" event all end here. The timer is
    // stopped before the callback, so that it cannot fire for a prompt already on its way out.
    wait_.cancelTimeout();
    // The callback may open another prompt or fire more events; this one is still whole then.
    if (auto callback = wait_.ShowData().fininshCallBack)
        callback();
    closeTarget();
}

PromptEvent_logic_loadbattleres::PromptEvent_logic_loadbattleres(UI_Prompt_Wait& target)
    : PromptEvent_logic(target, false) {
    // Checks the mark like the general close event, but under its own event name, so ("prompt",
    // "wait_close") does not end this prompt.
    addEntry("prompt_loadbattleres", "close", [this](engine::EventCustom& e) { register_event_close(e); });
    addEntry("prompt_loadbattleres", "start", [](engine::EventCustom& e) {
        // The preloader is looked up when the event arrives, so it may be set after this logic was
        // made.
        if (!initBattleUseRes()) {
            engine::logError("prompt", "no battle resource preloader is loaded; the battle resources are not loaded");
            return;
        }
        initBattleUseRes()(usedata(e)[1], 1, nullptr);
    });
    // Unlike "close", "finish" compares no mark: it ends the prompt whatever its mark is.
    addEntry("prompt_loadbattleres", "finish", [this](engine::EventCustom&) { finishAndClose(); });
}

} // namespace app
