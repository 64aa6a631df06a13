#include "app/effect/newbieguide/control_newbieGuide.h"

#include <cmath>

#include "app/MyApp.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/components/component_layerManager.h"
#include "app/effect/newbieguide/NewbieGuideConfig.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/effect/newbieguide/NewbieGuideReaction.h"
#include "app/effect/newbieguide/NewbieGuide_view.h"
#include "app/models/Data_Battle.h"
#include "app/models/Data_Login.h"
#include "app/public/TextConfig.h"
#include "app/views/UI_Manager.h"
#include "app/views/battlefield/control_BattleModes.h"
#include "app/views/battlefield/control_Battlefield.h"
#include "app/views/battlefield/control_OnhookSystem.h"
#include "app/views/battlefield/controller_battlefieldCut.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {
constexpr const char* kTag = "新手引导";

Value promptRuns(const GuidePromptEntry& entry) {
    Value runs = Value::list({});
    for (const GuideTextSegment& s : entry.segments)
        runs.push(Value::record(
            {{"color", Value::list({double(s.color.r), double(s.color.g), double(s.color.b)})}, {"str", s.str}}));
    if (entry.size_h)
        runs.set("size_h", *entry.size_h);
    return runs;
}

// Whether the node is in the running scene's tree.
bool inRunningScene(const engine::Node& node) {
    const engine::Director* d = engine::Director::peek();
    const engine::Node* scene = d ? d->getRunningScene() : nullptr;
    return scene && node.isRunning() && scene->isAncestorOf(&node);
}
engine::Node* layerOf(std::string_view id) {
    ViewBase* scene = APP ? APP->getCurScene() : nullptr;
    auto* layers = scene ? scene->getComponentAs<component_layerManager>("layerManager") : nullptr;
    return layers ? layers->getLayer(id) : nullptr;
}

// The widget a touch begun at the point would reach first, the overlay left out: the front-most
// visible, enabled, touch-taking widget whose box (inside its clipping ancestors) holds the point.
engine::ui::Widget* widgetAt(engine::Node& node, engine::Vec2 at, const engine::Node* skip) {
    if (&node == skip || !node.isVisible())
        return nullptr;
    const auto& children = node.getChildren();
    size_t firstNonNegative = 0;
    while (firstNonNegative < children.size() && children[firstNonNegative]->getLocalZOrder() < 0)
        ++firstNonNegative;
    for (size_t i = children.size(); i > firstNonNegative; --i)
        if (engine::ui::Widget* w = widgetAt(*children[i - 1], at, skip))
            return w;
    auto* self = dynamic_cast<engine::ui::Widget*>(&node);
    if (self && self->isTouchEnabled() && self->isEnabledInTree() && self->hitTest(at) &&
        self->isClippingParentContainsPoint(at))
        return self;
    for (size_t i = firstNonNegative; i > 0; --i)
        if (engine::ui::Widget* w = widgetAt(*children[i - 1], at, skip))
            return w;
    return nullptr;
}

// Whether a boss fight (the one fight a guide step holds the screen for) is asked for, awaited
// or playing: queued in the battle scheduler, its start sent and unanswered, its record on the
// way to the field or played there.
bool bossFightAwaitedOrPlaying() {
    constexpr int64_t kBoss = model_battle::CONST_BATTLE_TYPE_BOSS;
    if (isBattlefieldLoaded()) {
        const control_battlefield& b = control_Battlefield();
        for (const auto& r : b.requestQueue)
            if (r && r->battletype == kBoss)
                return true;
        if (b.NextExecuteData && b.NextExecuteData->battletype == kBoss)
            return true;
        if (b.awaitingRecord() && b.CurrentExecuteData && b.CurrentExecuteData->battletype == kBoss)
            return true;
    }
    if (areBattleModesLoaded() && Control_BossSystem().LogicState != 0)
        return true;
    if (isBattlefieldCutLoaded() && Control_BattlefieldCut().LogicState != 0)
        return true;
    return isOnhookLoaded() && Control_Onhook().OnhookLogicState == 2;
}

// Whether a view is a dialog waiting for an answer: some visible, enabled button in it (a toast or
// a wait prompt has none).
bool asksForAnAnswer(const engine::Node& node) {
    if (!node.isVisible())
        return false;
    if (auto* b = dynamic_cast<const engine::ui::Button*>(&node); b && b->isTouchEnabled() && b->isEnabledInTree())
        return true;
    for (const engine::NodePtr& c : node.getChildren())
        if (asksForAnAnswer(*c))
            return true;
    return false;
}
} // namespace

control_newbieGuide& control_newbieGuide::getInstance() {
    static control_newbieGuide instance;
    return instance;
}

control_newbieGuide& control_NewbieGuide() {
    return control_newbieGuide::getInstance();
}

void control_newbieGuide::register_event() {
    if (registered_)
        return;
    registered_ = true;
    using Handler = void (control_newbieGuide::*)(engine::EventCustom&);
    const std::map<std::string, Handler> handlers = {
        {"newbieguide_initialize", &control_newbieGuide::InitializeNewbieGuide},
        {"newbieguide_create", &control_newbieGuide::CreateNewbieGuide},
        {"newbieguide_reaction", &control_newbieGuide::CreateNewbieGuideReaction},
        {"newbieguide_finish", &control_newbieGuide::event_guide_finish},
        {"newbieguide_tounch_click", &control_newbieGuide::event_tounch_click},
    };
    for (const ConfigRow& row : registerConfig) {
        const std::string key = createGlobaleEventName(row.module, row.event);
        engine::logInfo(kTag, "注册事件 ", key);
        auto it = handlers.find(key);
        if (it == handlers.end())
            continue;
        const Handler h = it->second;
        createGlobalEventListener(
            row.module, row.event, [this, h](engine::EventCustom& e) { (this->*h)(e); }, row.priority);
    }
}

NewbieGuide_view* control_newbieGuide::NewbieGuide_view_() const {
    std::shared_ptr<NewbieGuide_view> view = view_.lock();
    return view && inRunningScene(*view) ? view.get() : nullptr;
}

NewbieGuide_view* control_newbieGuide::buildOverlay() {
    ViewBase* scene = APP ? APP->getCurScene() : nullptr;
    if (!scene) {
        engine::logWarn(kTag, "no scene to guide on");
        return nullptr;
    }
    if (!scene->getComponentAs<component_layerManager>("layerManager")) {
        engine::logInfo(kTag, "the scene ", scene->getViewName(), " has no guide layer; nothing shown");
        return nullptr;
    }
    std::shared_ptr<NewbieGuide_view> view = NewbieGuide_view::create();
    scene->addChildToLayer(LAYER_ID_GUIDE, view, 0);
    view_ = view;
    view->scheduleUpdate([this](float dt) { watchShownStep(dt); });
    engine::logInfo(kTag, "新手引导初始化完成");
    return view.get();
}

void control_newbieGuide::InitializeNewbieGuide(engine::EventCustom&) {
    if (NewbieGuideManager().IsFinish)
        return;
    buildOverlay();
}

void control_newbieGuide::CreateNewbieGuide(engine::EventCustom& e) {
    const Value& data = usedata(e);
    const Value key = data[1.0], step = data[2.0], kind = data[3.0];
    if (!key.isText() || !step.isNumber()) {
        engine::logWarn(kTag, "create: not a guide key and a step number; nothing shown");
        return;
    }
    currentStep = key.asText();
    currentStepPos = int(step.asNumber());
    operationType = kind.isNumber() ? int(kind.asNumber()) : 0;
    const GuideTable& table = operationType == 0 ? NewbieGuideConfig() : FunctionGuideConfig();
    auto g = table.guides.find(currentStep);
    const GuideStep* record = nullptr;
    if (g != table.guides.end()) {
        auto s = g->second.steps.find(currentStepPos);
        record = s == g->second.steps.end() ? nullptr : &s->second;
    }
    if (!record) {
        engine::logInfo(kTag, "引导数据为nil");
        return;
    }
    NewbieGuide_view* view = NewbieGuide_view_();
    if (!view)
        view = buildOverlay();
    if (!view)
        return;
    // A step created over one still shown (no finish between) replaces it whole: the old one's
    // bubbles, prompt and rect go first.
    view->InviView();
    ExecuteConfig = *record;
    noticeAtCreate_.clear();
    if (engine::Node* notice = layerOf(LAYER_ID_NOTICE))
        for (const engine::NodePtr& c : notice->getChildren())
            noticeAtCreate_.push_back(c);
    settled_ = 0;
    checked_ = false;
    view->setIsShowBackTemple(record->IsShowBlack);
    view->setIsControlTounch(record->IsContrlTounch);
    for (const GuideShowEntry& entry : record->showConfig)
        if (!CreateShowView(entry)) {
            NewbieGuideManager().noteStopped(currentStep, currentStepPos, stopWhy_);
            return;
        }
    view->startGuideEffect();
}

bool control_newbieGuide::CreateShowView(const GuideShowEntry& entry) {
    NewbieGuide_view* view = NewbieGuide_view_();
    if (!view) {
        stopWhy_ = "no overlay in the running scene";
        return false;
    }
    if (entry.showType == "controlpos") {
        const std::optional<GuideRect> rect = NewbieGuideManager().getNewbieGuideConfigPosByKey(entry.data);
        if (!rect) {
            engine::logInfo(kTag, "引导位置为nil值 ", entry.data);
            stopWhy_ = "its control key " + entry.data + " is not published";
            return false;
        }
        engine::logInfo(kTag, "NewbieGuide:CreateShowView ", rect->pos_x, " ", rect->pos_y, " ", rect->w, " ", rect->h);
        view->setTounchControlRect(float(rect->pos_x), float(rect->pos_y), float(rect->w), float(rect->h),
                                   entry.isCloseEffect, entry.opacity);
        return true;
    }
    if (entry.showType == "dialog") {
        const GuidePromptEntry* text = getNewbieGuidePrompt(entry.data);
        if (!text) {
            stopWhy_ = "its text " + entry.data + " is missing";
            return false;
        }
        GuideParams params;
        params.content = promptRuns(*text);
        params.x = float(entry.x);
        params.y = float(entry.y);
        view->AddPromptView(UIManager::CreatePrompt_Guide(params));
        return true;
    }
    return true; // "lightspotEffect", "prompt", "openstory": nothing
}

std::optional<std::string> control_newbieGuide::whyShownStepHolds() const {
    NewbieGuide_view* view = NewbieGuide_view_();
    if (!view || !(view->rect() || view->tapPanelOn()))
        return std::nullopt;
    // The step's control: its key gone (the screen removed it) or published elsewhere since.
    if (view->rect() && ExecuteConfig)
        for (const GuideShowEntry& entry : ExecuteConfig->showConfig) {
            if (entry.showType != "controlpos")
                continue;
            const std::optional<GuideRect> now = NewbieGuideManager().getNewbieGuideConfigPosByKey(entry.data);
            if (!now)
                return "its control key " + entry.data + " is gone";
            const NewbieGuide_view::CheckRect& shown = *view->rect();
            constexpr double kSame = 0.5;
            if (std::abs(now->pos_x - shown.x) > kSame || std::abs(now->pos_y - shown.y) > kSame ||
                std::abs(now->w - shown.width) > kSame || std::abs(now->h - shown.height) > kSame)
                return "its control " + entry.data + " moved";
        }
    // A step that holds the screen (no hole, every touch taken, no tap action) holds it for the
    // boss fight; with none asked for, awaited or playing it holds the player for nothing.
    const bool holdStep = !view->rect() && view->tapPanelOn() && !(ExecuteConfig && !ExecuteConfig->clickLogic.empty());
    if (holdStep && !bossFightAwaitedOrPlaying())
        return std::string("no fight awaited or playing for it to hold the screen");
    engine::Node* notice = layerOf(LAYER_ID_NOTICE);
    // The dialogs that opened on the notice layer, beneath the guide, after the step was created.
    std::vector<engine::Node*> opened;
    if (notice)
        for (const engine::NodePtr& c : notice->getChildren()) {
            bool before = false;
            for (const auto& w : noticeAtCreate_)
                before = before || w.lock() == c;
            if (!before && asksForAnAnswer(*c))
                opened.push_back(c.get());
        }
    if (!view->rect()) {
        // A step without a hole takes every touch: a dialog opened under it cannot be answered.
        if (!opened.empty())
            return "a dialog opened under the guide (" + std::string(opened.front()->getName()) + ")";
        return std::nullopt;
    }
    const engine::Vec2 centre{view->rect()->x, view->rect()->y};
    const engine::Director* d = engine::Director::peek();
    engine::Node* scene = d ? d->getRunningScene() : nullptr;
    engine::ui::Widget* hit = scene ? widgetAt(*scene, centre, view) : nullptr;
    if (!hit)
        return std::string("nothing at the hole's centre takes a touch");
    for (const char* above : {LAYER_ID_GUIDE, LAYER_ID_RESUME_CONNECT})
        if (engine::Node* layer = layerOf(above); layer && layer->isAncestorOf(hit))
            return "the hole's centre is under " + std::string(hit->getName()) + " on the layer " + above;
    const engine::Size visible = d->getVisibleSize();
    const engine::Rect box = hit->getWorldBoundingBox();
    if (box.size.width >= visible.width && box.size.height >= visible.height)
        return "the hole's centre meets only the backdrop " + std::string(hit->getName());
    for (engine::Node* dialog : opened)
        if (dialog == hit || dialog->isAncestorOf(hit))
            return "a dialog opened under the guide (" + std::string(dialog->getName()) + ") lies over the hole";
    return std::nullopt;
}

void control_newbieGuide::watchShownStep(float dt) {
    NewbieGuide_view* view = NewbieGuide_view_();
    if (checked_ || !view || !(view->rect() || view->tapPanelOn()))
        return;
    const engine::Director* d = engine::Director::peek();
    // Not settled: the focus closing in, a scene's fade, a touch lock, a reconnect under way (its
    // prompt above the guide passes its own touches), or another battle holding the battle field
    // (the idle bar comes back when it hands the field back).
    const bool fieldHeld = isOnhookLoaded() && Control_Onhook().OnhookLogicState == 2;
    if (view->focusing() || (d && d->isInTransition()) || GLOBAL_TOUCH_CONTROL().isControl() ||
        Data_Login().ResumeConnect || fieldHeld) {
        settled_ = 0;
        return;
    }
    // The step holds only when it goes on holding for a while: a popup still closing over the
    // control (the fight's result over the idle bar) is not the screen settled.
    const std::optional<std::string> why = whyShownStepHolds();
    settled_ = why ? settled_ + dt : 0;
    if (settled_ < kSettleSeconds)
        return;
    checked_ = true;
    // Let go of, as a refusal lets go: the due step and the value stay, touches pass.
    if (operationType != 0 || !NewbieGuideManager().ReleaseStep(currentStep, currentStepPos, *why)) {
        engine::logInfo(kTag, "step ", currentStepPos, " of \"", currentStep, "\" let go (", *why, ")");
        NewbieGuideManager().noteLetGo(currentStep, currentStepPos, *why);
        dispatchGlobaleEvent("newbieguide", "finish");
    }
}

void control_newbieGuide::CreateNewbieGuideReaction(engine::EventCustom& e) {
    NewbieGuideReaction().react(usedata(e));
}

void control_newbieGuide::event_guide_finish(engine::EventCustom&) {
    if (NewbieGuide_view* view = NewbieGuide_view_())
        view->InviView();
}

void control_newbieGuide::event_tounch_click(engine::EventCustom&) {
    if (!ExecuteConfig || ExecuteConfig->clickLogic.empty())
        return;
    // The action may create a step, which replaces ExecuteConfig: it runs from a copy.
    const std::vector<GuideAction> actions = ExecuteConfig->clickLogic;
    runGuideActions(actions);
}

void loadNewbieGuideControl() {
    loadNewbieGuideReaction();
    control_NewbieGuide().register_event();
}

void resetNewbieGuideControl() {
    control_newbieGuide& c = control_NewbieGuide();
    c.registered_ = false;
    c.view_.reset();
    c.noticeAtCreate_.clear();
    c.settled_ = 0;
    c.checked_ = true;
    c.ExecuteConfig.reset();
    c.currentStep.clear();
    c.currentStepPos = 0;
    c.operationType = 0;
    resetNewbieGuideReaction();
}

} // namespace app
