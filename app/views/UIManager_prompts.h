#pragma once
// The prompts that the connection and login code show: the one-line toast, the toast of a result
// code's text and the two-button prompt, shown by the UI manager's prompt factory. Each call also
// logs its text at Info and is recorded, so that tests can read what the player was shown.
#include <string>
#include <vector>

#include "app/public/info_code.h"

namespace app {

// A one-line toast.
void UIManager_CreatePrompt_Bar(const std::string& text);
// The toast of a failed reply: the code's text (getErrorDescribe).
void UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode code);
// A two-button prompt under `mark`, whose buttons only close it.
void UIManager_CreatePrompt_Operate(const std::string& mark, const std::string& title, const std::string& text);

struct ShownPrompt {
    std::string kind; // "bar" or "operate"
    std::string mark; // the operate prompt's mark; empty for a toast
    std::string text;
};
// What was shown since the last clear, oldest first.
const std::vector<ShownPrompt>& shownPrompts();
void clearShownPrompts();

} // namespace app
