#include "app/views/UIManager_prompts.h"

#include "app/config/ErrorDescribe.h"
#include "app/views/UIManager.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "prompt";
std::vector<ShownPrompt>& shown() {
    static std::vector<ShownPrompt> list;
    return list;
}
} // namespace

void UIManager_CreatePrompt_Bar(const std::string& text) {
    engine::logInfo(kTag, "toast: ", text);
    shown().push_back({"bar", "", text});
    UIManager::CreatePrompt_Bar(text);
}

void UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode code) {
    UIManager_CreatePrompt_Bar(getErrorDescribe(code));
}

void UIManager_CreatePrompt_Operate(const std::string& mark, const std::string& title, const std::string& text) {
    engine::logInfo(kTag, "prompt ", mark, ": ", title, " / ", text);
    shown().push_back({"operate", mark, text});
    OperateParams params;
    params.mark = mark;
    params.title = title;
    params.content = text;
    UIManager::CreatePrompt_Operate(std::move(params));
}

const std::vector<ShownPrompt>& shownPrompts() {
    return shown();
}
void clearShownPrompts() {
    shown().clear();
}

} // namespace app
