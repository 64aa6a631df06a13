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

// Keeps what the scene would have shown and lets a caller answer it: the tests' view of the
// screen, and for now the factory in force (see updatePrompts).
class RecordingUpdatePrompts : public UpdatePromptFactory {
public:
    struct Shown {
        std::string kind;           // "wait" or "operate"
        UpdateOperatePrompt prompt; // for a wait prompt: mark and content only
        bool open = true;
    };
    RecordingUpdatePrompts();
    ~RecordingUpdatePrompts() override;

    void CreatePrompt_Wait(const std::string& mark, const std::string& content) override;
    void CreatePrompt_Operate(const UpdateOperatePrompt& prompt) override;

    const std::vector<Shown>& shown() const { return shown_; }
    // The open two-button prompt shown last; null when none is open.
    const Shown* openOperate() const;
    bool waitOpen(const std::string& mark) const;
    // Answers the open two-button prompt (closing it first, as the real one does). False when
    // none is open or it has no such button.
    bool press(int button);
    void clear() { shown_.clear(); }

private:
    std::vector<Shown> shown_;
    uint64_t listener_ = 0;
};

// The UI manager's wait prompt and direct-form two-button prompt; a prompt with one button hides
// the second one.
class UIManagerUpdatePrompts : public UpdatePromptFactory {
public:
    void CreatePrompt_Wait(const std::string& mark, const std::string& content) override;
    void CreatePrompt_Operate(const UpdateOperatePrompt& prompt) override;
};

// The factory in force: the recording one until a caller puts the UI manager's in. Start-up road
// tests use the update scene as a quiet stage for other prompts, so the UI manager's prompts are
// put in by the client, not by default.
UpdatePromptFactory& updatePrompts();
// Null puts the default factory back.
void setUpdatePromptFactory(std::shared_ptr<UpdatePromptFactory> factory);

} // namespace app
