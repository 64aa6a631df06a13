/*
 * Routes the toasts and two-button prompts of the connection and login code through a replaceable
 * factory. The free functions log the text and call the factory in the slot; the base factory
 * passes the request to UIManager.
 */
#include "app/views/UIManager_prompts.h"

#include "app/config/ErrorDescribe.h"
#include "app/views/UIManager.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "prompt";

std::shared_ptr<PromptFactory>& factorySlot() {
    static std::shared_ptr<PromptFactory> slot;
    return slot;
}

// Held for the call, so that a factory put in meanwhile does not pull this one from under it.
std::shared_ptr<PromptFactory> prompts() {
    // An empty slot is filled on demand, which is how a null passed to setPromptFactory brings the
    // default back.
    auto& slot = factorySlot();
    if (!slot)
        slot = std::make_shared<PromptFactory>();
    return slot;
}
} // namespace

void PromptFactory::CreatePrompt_Bar(const std::string& text) {
    UIManager::CreatePrompt_Bar(text);
}

void PromptFactory::CreatePrompt_Operate(const std::string& mark, const std::string& title, const std::string& text) {
    OperateParams params;
    params.mark = mark;
    params.title = title;
    params.content = text;
    UIManager::CreatePrompt_Operate(std::move(params));
}

void setPromptFactory(std::shared_ptr<PromptFactory> factory) {
    factorySlot() = std::move(factory);
}

void UIManager_CreatePrompt_Bar(const std::string& text) {
    // Logged before the factory is called, so the text is recorded even when a replacement shows
    // nothing.
    engine::logInfo(kTag, "toast: ", text);
    prompts()->CreatePrompt_Bar(text);
}

void UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode code) {
    // Goes through the toast function above, so a replacement factory receives the code's text as
    // an ordinary toast.
    UIManager_CreatePrompt_Bar(getErrorDescribe(code));
}

void UIManager_CreatePrompt_Operate(const std::string& mark, const std::string& title, const std::string& text) {
    engine::logInfo(kTag, "prompt ", mark, ": ", title, " / ", text);
    prompts()->CreatePrompt_Operate(mark, title, text);
}

} // namespace app
