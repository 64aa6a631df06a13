/*
 * Turns the update scene's prompt requests into UI manager prompts, logging each one's text first.
 * Callers reach the factory through updatePrompts(), which reads one process-wide slot;
 * setUpdatePromptFactory swaps what the slot holds, and an empty slot gets the default factory at
 * the next request.
 */
#include "app/update/UpdatePrompts.h"

#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"

namespace app {

namespace {
constexpr const char* kTag = "update";

std::shared_ptr<UpdatePromptFactory>& factorySlot() {
    static std::shared_ptr<UpdatePromptFactory> slot;
    return slot;
}
} // namespace

void UIManagerUpdatePrompts::CreatePrompt_Wait(const std::string& mark, const std::string& content) {
    engine::logInfo(kTag, "wait prompt ", mark, ": ", content);
    WaitParams params;
    params.mark = mark;
    params.content = content;
    UIManager::CreatePrompt_Wait(std::move(params));
}

void UIManagerUpdatePrompts::CreatePrompt_Operate(const UpdateOperatePrompt& prompt) {
    std::string buttons;
    // For the log line only: captions "A" and "B" become "A | B".
    for (const std::string& b : prompt.buttons)
        buttons += (buttons.empty() ? "" : " | ") + b;
    engine::logInfo(kTag, "prompt ", prompt.mark, ": ", prompt.title, " / ", prompt.content, " [", buttons, "]");
    OperateParams params;
    params.mark = prompt.mark;
    params.title = prompt.title;
    params.content = prompt.content;
    // With fewer than two captions the params keep their own default names; captions past the
    // second are only logged.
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
    // A view already shown may have its entry event behind it, so waiting for that event could
    // leave the button visible.
    if (view->isShown())
        return hideSecond(*view);
    // The view stores this handler, so a strong pointer in it would keep the view alive through
    // itself.
    std::weak_ptr<UI_Prompt_Operate_1> weak = view;
    view->addNodeEventHandler([weak, hideSecond](engine::NodeEvent e) {
        auto v = weak.lock();
        if (v && e == engine::NodeEvent::EnterTransitionFinish && v->isShown())
            hideSecond(*v);
    });
}

// The reference is good only while the slot holds that factory, so ask again after a replacement.
UpdatePromptFactory& updatePrompts() {
    auto& slot = factorySlot();
    if (!slot)
        slot = std::make_shared<UIManagerUpdatePrompts>();
    return *slot;
}

void setUpdatePromptFactory(std::shared_ptr<UpdatePromptFactory> factory) {
    factorySlot() = std::move(factory);
}

} // namespace app
