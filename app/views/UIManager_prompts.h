#pragma once
// The prompts that the connection and login code show: the one-line toast, the toast of a result
// code's text and the two-button prompt. Each call logs its text at Info and goes to the prompt
// factory in force: the UI manager's, unless another one was put in front of it.
#include <memory>
#include <string>

#include "app/public/info_code.h"

namespace app {

// A one-line toast.
void UIManager_CreatePrompt_Bar(const std::string& text);
// The toast of a failed reply: the code's text (getErrorDescribe).
void UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode code);
// A two-button prompt under `mark`, whose buttons only close it.
void UIManager_CreatePrompt_Operate(const std::string& mark, const std::string& title, const std::string& text);

// Where those prompts go. The base class is the UI manager's factory; a replacement that also
// wants them on screen calls the base.
class PromptFactory {
public:
    virtual ~PromptFactory() = default;
    virtual void CreatePrompt_Bar(const std::string& text);
    virtual void CreatePrompt_Operate(const std::string& mark, const std::string& title, const std::string& text);
};
// Null puts the UI manager's factory back.
void setPromptFactory(std::shared_ptr<PromptFactory> factory);

} // namespace app
