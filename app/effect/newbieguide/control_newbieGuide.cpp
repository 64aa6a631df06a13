#include "app/effect/newbieguide/control_newbieGuide.h"

#include "app/MyApp.h"
#include "app/components/component_layerManager.h"
#include "app/effect/newbieguide/NewbieGuideConfig.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/effect/newbieguide/NewbieGuideReaction.h"
#include "app/effect/newbieguide/NewbieGuide_view.h"
#include "app/public/TextConfig.h"
#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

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
    ExecuteConfig = *record;
    view->setIsShowBackTemple(record->IsShowBlack);
    view->setIsControlTounch(record->IsContrlTounch);
    for (const GuideShowEntry& entry : record->showConfig)
        if (!CreateShowView(entry))
            return;
    view->startGuideEffect();
}

bool control_newbieGuide::CreateShowView(const GuideShowEntry& entry) {
    NewbieGuide_view* view = NewbieGuide_view_();
    if (!view)
        return false;
    if (entry.showType == "controlpos") {
        const std::optional<GuideRect> rect = NewbieGuideManager().getNewbieGuideConfigPosByKey(entry.data);
        if (!rect) {
            engine::logInfo(kTag, "引导位置为nil值 ", entry.data);
            return false;
        }
        engine::logInfo(kTag, "NewbieGuide:CreateShowView ", rect->pos_x, " ", rect->pos_y, " ", rect->w, " ", rect->h);
        view->setTounchControlRect(float(rect->pos_x), float(rect->pos_y), float(rect->w), float(rect->h),
                                   entry.isCloseEffect, entry.opacity);
        return true;
    }
    if (entry.showType == "dialog") {
        const GuidePromptEntry* text = getNewbieGuidePrompt(entry.data);
        if (!text)
            return false;
        GuideParams params;
        params.content = promptRuns(*text);
        params.x = float(entry.x);
        params.y = float(entry.y);
        view->AddPromptView(UIManager::CreatePrompt_Guide(params));
        return true;
    }
    return true; // "lightspotEffect", "prompt", "openstory": nothing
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
    c.ExecuteConfig.reset();
    c.currentStep.clear();
    c.currentStepPos = 0;
    c.operationType = 0;
    resetNewbieGuideReaction();
}

} // namespace app
