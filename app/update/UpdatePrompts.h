#pragma once
// The prompts the update scene raises, behind a small factory so that the scene does not depend
// on how they are drawn. A wait prompt closes when ("prompt", "wait_close", {markType = its mark})
// is fired; a two-button prompt calls its answer with the button's number and closes itself.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app {

struct UpdateOperatePrompt {
    std::string mark, title, content;
    // One or two captions; a prompt with one button offers only that answer (1).
    std::vector<std::string> buttons;
    std::function<void(int button)> listenButton;
};

class UpdatePromptFactory {
public:
    virtual ~UpdatePromptFactory() = default;
    virtual void CreatePrompt_Wait(const std::string& mark, const std::string& content) = 0;
    virtual void CreatePrompt_Operate(const UpdateOperatePrompt& prompt) = 0;
};

// The UI manager's wait prompt and direct-form two-button prompt; a prompt with one button hides
// the second one.
class UIManagerUpdatePrompts : public UpdatePromptFactory {
public:
    void CreatePrompt_Wait(const std::string& mark, const std::string& content) override;
    void CreatePrompt_Operate(const UpdateOperatePrompt& prompt) override;
};

// The factory in force: the UI manager's unless a caller put another in.
UpdatePromptFactory& updatePrompts();
// Null puts the UI manager's back.
void setUpdatePromptFactory(std::shared_ptr<UpdatePromptFactory> factory);

} // namespace app
