#pragma once
// Recorders of what the player is shown, put in front of the client's prompt factories:
//   - the update scene's prompts, kept and answered by the test instead of drawn
//     (the update scene as a quiet stage, or a script of the player's answers);
//   - the connection and login code's toasts and two-button prompts, recorded and then shown by
//     the UI manager as always.
// The process reset puts the client's own factories back.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "app/update/UpdatePrompts.h"
#include "app/views/UI_Manager.h"
#include "engine/core/Director.h"

namespace testsupport {

// Keeps what the update scene would have shown and lets the test answer it.
class RecordingUpdatePrompts : public app::UpdatePromptFactory {
public:
    struct Shown {
        std::string kind;                // "wait" or "operate"
        app::UpdateOperatePrompt prompt; // for a wait prompt: mark and content only
        bool open = true;
    };
    ~RecordingUpdatePrompts() override {
        if (listener_ && engine::Director::peek())
            app::GLOBAL_EVENT_DISPTACHER()->removeEventListener(listener_);
    }

    void CreatePrompt_Wait(const std::string& mark, const std::string& content) override {
        if (!listener_)
            listener_ = app::createGlobalEventListener("prompt", "wait_close", [this](engine::EventCustom& e) {
                const std::string markType = app::usedata(e).get("markType").asText("");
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
    void CreatePrompt_Operate(const app::UpdateOperatePrompt& prompt) override {
        shown_.push_back(Shown{"operate", prompt, true});
    }

    const std::vector<Shown>& shown() const { return shown_; }
    // The open two-button prompt shown last; null when none is open.
    const Shown* openOperate() const {
        for (auto it = shown_.rbegin(); it != shown_.rend(); ++it)
            if (it->kind == "operate" && it->open)
                return &*it;
        return nullptr;
    }
    bool waitOpen(const std::string& mark) const {
        for (const Shown& s : shown_)
            if (s.kind == "wait" && s.open && s.prompt.mark == mark)
                return true;
        return false;
    }
    // Answers the open two-button prompt (closing it first, as the real one does). False when
    // none is open or it has no such button.
    bool press(int button) {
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
    void clear() { shown_.clear(); }

private:
    std::vector<Shown> shown_;
    uint64_t listener_ = 0;
};

// Puts a fresh update-prompt recorder in force and returns it.
inline std::shared_ptr<RecordingUpdatePrompts> recordUpdatePrompts() {
    auto recorder = std::make_shared<RecordingUpdatePrompts>();
    app::setUpdatePromptFactory(recorder);
    return recorder;
}

struct ShownPrompt {
    std::string kind; // "bar" or "operate"
    std::string mark; // the operate prompt's mark; empty for a toast
    std::string text;
};

// Records the toasts and two-button prompts, then shows them as the UI manager does.
class RecordingPromptFactory : public app::PromptFactory {
public:
    void CreatePrompt_Bar(const std::string& text) override {
        shown.push_back({"bar", "", text});
        app::PromptFactory::CreatePrompt_Bar(text);
    }
    void CreatePrompt_Operate(const std::string& mark, const std::string& title, const std::string& text) override {
        shown.push_back({"operate", mark, text});
        app::PromptFactory::CreatePrompt_Operate(mark, title, text);
    }
    std::vector<ShownPrompt> shown;
};

// The recorder in force; the client's factory slot owns it, so the process reset ends it.
inline std::weak_ptr<RecordingPromptFactory>& promptRecorder() {
    static std::weak_ptr<RecordingPromptFactory> recorder;
    return recorder;
}
// Puts a fresh recorder of toasts and two-button prompts in force.
inline void recordPrompts() {
    auto recorder = std::make_shared<RecordingPromptFactory>();
    promptRecorder() = recorder;
    app::setPromptFactory(recorder);
}
// What was shown since recordPrompts or the last clear, oldest first; nothing without a recorder.
inline const std::vector<ShownPrompt>& shownPrompts() {
    static const std::vector<ShownPrompt> none;
    auto recorder = promptRecorder().lock();
    return recorder ? recorder->shown : none;
}
inline void clearShownPrompts() {
    if (auto recorder = promptRecorder().lock())
        recorder->shown.clear();
}

} // namespace testsupport
