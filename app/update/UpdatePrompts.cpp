#include "app/update/UpdatePrompts.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/views/UIManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"

namespace app {

namespace {
constexpr const char* kTag = "update";

std::shared_ptr<UpdatePromptFactory>& factorySlot() {
    static std::shared_ptr<UpdatePromptFactory> slot;
    return slot;
}
} // namespace

RecordingUpdatePrompts::RecordingUpdatePrompts() = default;

RecordingUpdatePrompts::~RecordingUpdatePrompts() {
    if (listener_ && engine::Director::peek())
        GLOBAL_EVENT_DISPTACHER()->removeEventListener(listener_);
}

void RecordingUpdatePrompts::CreatePrompt_Wait(const std::string& mark, const std::string& content) {
    engine::logInfo(kTag, "wait prompt ", mark, ": ", content);
    if (!listener_)
        listener_ = createGlobalEventListener("prompt", "wait_close", [this](engine::EventCustom& e) {
            const std::string markType = usedata(e).get("markType").asText("");
            for (Shown& s : shown_)
                if (s.kind == "wait" && s.prompt.mark == markType)
                    s.open = false;
        });
    Shown s;
    s.kind = "wait";
    s.prompt.mark = mark;
    s.prompt.content = content;
    shown_.push_back(std::move(s));
}

void RecordingUpdatePrompts::CreatePrompt_Operate(const UpdateOperatePrompt& prompt) {
    std::string buttons;
    for (const std::string& b : prompt.buttons)
        buttons += (buttons.empty() ? "" : " | ") + b;
    engine::logInfo(kTag, "prompt ", prompt.mark, ": ", prompt.title, " / ", prompt.content, " [", buttons, "]");
    shown_.push_back(Shown{"operate", prompt, true});
}

const RecordingUpdatePrompts::Shown* RecordingUpdatePrompts::openOperate() const {
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it)
        if (it->kind == "operate" && it->open)
            return &*it;
    return nullptr;
}

bool RecordingUpdatePrompts::waitOpen(const std::string& mark) const {
    for (const Shown& s : shown_)
        if (s.kind == "wait" && s.open && s.prompt.mark == mark)
            return true;
    return false;
}

bool RecordingUpdatePrompts::press(int button) {
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
        if (it->kind != "operate" || !it->open)
            continue;
        if (button < 1 || size_t(button) > it->prompt.buttons.size())
            return false;
        it->open = false;
        // The answer may raise the next prompt, which would move the vector under `it`.
        std::function<void(int)> answer = it->prompt.listenButton;
        if (answer)
            answer(button);
        return true;
    }
    return false;
}

void UIManagerUpdatePrompts::CreatePrompt_Wait(const std::string& mark, const std::string& content) {
    WaitParams params;
    params.mark = mark;
    params.content = content;
    UIManager::CreatePrompt_Wait(std::move(params));
}

void UIManagerUpdatePrompts::CreatePrompt_Operate(const UpdateOperatePrompt& prompt) {
    OperateParams params;
    params.mark = prompt.mark;
    params.title = prompt.title;
    params.content = prompt.content;
    if (!prompt.buttons.empty())
        params.buttonName1 = prompt.buttons[0];
    if (prompt.buttons.size() > 1)
        params.buttonName2 = prompt.buttons[1];
    params.listenButton = prompt.listenButton;
    auto view = UIManager::CreatePrompt_Operate_1(std::move(params));
    if (!view || prompt.buttons.size() > 1)
        return;
    // One answer only: the second button goes, once the prompt has built its layout.
    auto hideSecond = [](UI_Prompt_OperateBase& v) {
        if (engine::ui::Button* second = v.Button_Cancel()) {
            second->setVisible(false);
            second->setEnabled(false);
        }
    };
    if (view->isShown())
        return hideSecond(*view);
    std::weak_ptr<UI_Prompt_Operate_1> weak = view;
    view->addNodeEventHandler([weak, hideSecond](engine::NodeEvent e) {
        auto v = weak.lock();
        if (v && e == engine::NodeEvent::EnterTransitionFinish && v->isShown())
            hideSecond(*v);
    });
}

UpdatePromptFactory& updatePrompts() {
    auto& slot = factorySlot();
    if (!slot)
        slot = std::make_shared<RecordingUpdatePrompts>();
    return *slot;
}

void setUpdatePromptFactory(std::shared_ptr<UpdatePromptFactory> factory) {
    factorySlot() = std::move(factory);
}

} // namespace app
