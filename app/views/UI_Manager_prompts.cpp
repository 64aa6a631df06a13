/*
 * Creates the game's prompts, waiting views and toasts, and provides the replaceable factory
 * through which other code can ask for them. Most creation functions make a view, centre it, give
 * it its data and add it to a layer of the current scene; a few return it unattached for the
 * caller to place. The functions prefixed UIManager_ log the request and pass it to the factory in
 * force. The default factory leads back to the creation functions of the first half.
 */
#include "app/views/UI_Manager.h"

#include "app/MyApp.h"
#include "app/components/component_layerManager.h"
#include "app/config/ErrorDescribe.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app::UIManager {

namespace {

engine::Vec2 centre() {
    auto* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    return director->getVisibleOrigin() + engine::Vec2{visible.width / 2, visible.height / 2};
}

// Adds the view to a layer of the current scene with z order 0.
void addToLayer(const char* layerId, const engine::NodePtr& view) {
    ViewBase* scene = APP ? APP->getCurScene() : nullptr;
    // The view stays without a parent in this case, yet the creation functions still return it; a
    // non-null result does not mean that it is visible.
    if (!scene) {
        engine::logError("UIManager", "no current scene: ", view->getName(), " is not shown on ", layerId);
        return;
    }
    scene->addChildToLayer(layerId, view, 0);
}

// Attaches the view and returns it with its concrete type, so each creation function can end in
// one statement.
template <typename View> std::shared_ptr<View> placed(const char* layerId, std::shared_ptr<View> view) {
    addToLayer(layerId, view);
    return view;
}

} // namespace

// Position and data are set before the view joins the scene, so it is not attached half filled.
// The other placed prompts keep this order.
std::shared_ptr<UI_Prompt_Wait> CreatePrompt_Wait(WaitParams params) {
    auto view = UI_Prompt_Wait::create();
    view->setPosition(centre());
    view->setData(std::move(params));
    return placed(LAYER_ID_NOTICE, view);
}

std::shared_ptr<UI_Prompt_Wait_0> CreatePrompt_Wait_0(Wait0Params params) {
    auto view = UI_Prompt_Wait_0::create();
    view->setPosition(centre());
    view->setData(std::move(params));
    // This variant goes to the reconnect layer, while the other placed prompts go to the notice
    // layer.
    return placed(LAYER_ID_RESUME_CONNECT, view);
}

std::shared_ptr<UI_Prompt_Operate> CreatePrompt_Operate(OperateParams params) {
    auto view = UI_Prompt_Operate::create();
    view->setPosition(centre());
    view->setData(std::move(params));
    return placed(LAYER_ID_NOTICE, view);
}

std::shared_ptr<UI_Prompt_Operate_1> CreatePrompt_Operate_1(OperateParams params) {
    auto view = UI_Prompt_Operate_1::create();
    view->setPosition(centre());
    view->setData(std::move(params));
    return placed(LAYER_ID_NOTICE, view);
}

std::shared_ptr<UI_Prompt_Bar> CreatePrompt_Bar(BarParams params) {
    auto view = UI_Prompt_Bar::create();
    view->setPosition(centre());
    view->setData(std::move(params));
    return placed(LAYER_ID_NOTICE, view);
}

// Only the content is given; the remaining bar parameters keep their defaults.
std::shared_ptr<UI_Prompt_Bar> CreatePrompt_Bar(const std::string& content) {
    return CreatePrompt_Bar(BarParams{content});
}

void CreateSamplePrompt(const std::string& text) {
    CreatePrompt_Bar(text);
}

// Goes straight to the bar and passes by the factory, unlike
// UIManager_CreatePrompt_NetMsgErrorDescribe below.
void CreatePrompt_NetMsgErrorDescribe(ResultCode code) {
    CreateSamplePrompt(getErrorDescribe(code));
}

// The view is neither positioned nor attached. The caller must add it to a parent and hold the
// pointer until then.
std::shared_ptr<UI_Prompt_Guide> CreatePrompt_Guide(const GuideParams& params) {
    auto view = UI_Prompt_Guide::create();
    view->setShowData(params);
    return view;
}

std::shared_ptr<UI_Gonggao> CreateGameGonggao() {
    auto view = UI_Gonggao::create();
    view->setPosition(centre());
    view->setShowData();
    return placed(LAYER_ID_NOTICE, view);
}

std::shared_ptr<UI_Prompt_BattleRes_Load> CreatePrompt_BattleResLoad() {
    auto view = UI_Prompt_BattleRes_Load::create();
    // The position is relative to the parent the caller chooses, since this view is returned
    // without being added to a layer.
    view->setPosition(-640, -360);
    WaitParams params;
    params.mark = kBattleResLoadMark;
    params.content = kBattleResLoadText;
    view->setData(std::move(params));
    return view;
}

// Gives the same view with the same mark as the resource loading prompt, so the mark cannot tell
// the two apart.
std::shared_ptr<UI_Prompt_BattleRes_Load> CreatePrompt_BattleConnect() {
    return CreatePrompt_BattleResLoad();
}

// Built on the ordinary waiting prompt, so it appears on the notice layer. The event logic is
// passed by name, not as an object.
std::shared_ptr<UI_Prompt_Wait> CreatePrompt_ResumeConnect() {
    WaitParams params;
    params.mark = kResumeConnectMark;
    params.content = kResumeConnectText;
    params.islistenclick = true;
    params.eventlogic = kResumeConnectLogicName;
    return CreatePrompt_Wait(std::move(params));
}

std::shared_ptr<UI_Prompt_Operate_test> CreatePrompt_Operatetest() {
    return placed(LAYER_ID_NOTICE, UI_Prompt_Operate_test::create());
}

} // namespace app::UIManager

// ---------------------------------------------------------------- the prompt factory in force

namespace app {

namespace {
constexpr const char* kTag = "prompt";

// The slot is built on first use, so it can be reached during static initialisation without
// depending on the order of source files.
std::shared_ptr<PromptFactory>& factorySlot() {
    static std::shared_ptr<PromptFactory> slot;
    return slot;
}

// Held for the call, so that a factory put in meanwhile does not pull this one from under it.
std::shared_ptr<PromptFactory> prompts() {
    auto& slot = factorySlot();
    // An empty slot is filled with the default factory, both on the first prompt and after
    // setPromptFactory was given null.
    if (!slot)
        slot = std::make_shared<PromptFactory>();
    return slot;
}
} // namespace

void PromptFactory::CreatePrompt_Bar(const std::string& text) {
    UIManager::CreatePrompt_Bar(text);
}

// Only mark, title and content are set; the buttons and any callback stay at the defaults of
// OperateParams.
void PromptFactory::CreatePrompt_Operate(const std::string& mark, const std::string& title, const std::string& text) {
    OperateParams params;
    params.mark = mark;
    params.title = title;
    params.content = text;
    UIManager::CreatePrompt_Operate(std::move(params));
}

// Takes effect from the next prompt. Passing null brings the default factory back.
void setPromptFactory(std::shared_ptr<PromptFactory> factory) {
    factorySlot() = std::move(factory);
}

// The text is logged before the factory is asked, so the log has it even if a replacement factory
// shows nothing.
void UIManager_CreatePrompt_Bar(const std::string& text) {
    engine::logInfo(kTag, "toast: ", text);
    prompts()->CreatePrompt_Bar(text);
}

// Passes through the toast function above, so error texts are logged and reach the factory in
// force as well.
void UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode code) {
    UIManager_CreatePrompt_Bar(getErrorDescribe(code));
}

void UIManager_CreatePrompt_Operate(const std::string& mark, const std::string& title, const std::string& text) {
    engine::logInfo(kTag, "prompt ", mark, ": ", title, " / ", text);
    prompts()->CreatePrompt_Operate(mark, title, text);
}

} // namespace app
