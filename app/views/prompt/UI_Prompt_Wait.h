#pragma once
// The wait prompts: they cover the screen while the client waits for something it cannot hurry.
//
//   UI_Prompt_Wait            the modal wait prompt: shade, animated panel, one line of text; its
//                             event logic closes it by its mark or its time-out
//   UI_Prompt_Wait_0          the same panel on the reconnect layer, driven by plain callbacks;
//                             its owner shows, hides and removes it
//   UI_Prompt_BattleRes_Load  a still panel with the battle-switch text; no shade, no touches
//
// A prompt's listeners and pending time-out end with it: when it leaves its scene for any reason
// (its scene replaced included), a later close event or time-out finds nothing.
#include <memory>
#include <string>

#include "app/views/ViewBase.h"
#include "app/views/prompt/PromptEventLogic.h"
#include "app/views/prompt/PromptParams.h"
#include "engine/layout/LayoutLoader.h"

namespace engine::ui {
class Layout;
class Text;
} // namespace engine::ui

namespace app {

inline constexpr const char* kWaitPromptLayout = "ui_instance/prompt/prompt_ResumeConnect";
inline constexpr const char* kBattleResWaitLayout = "ui_instance/prompt/prompt_wait";
// The panel's origin sits this far below the view (the view is at the centre of the screen).
inline constexpr float kWaitPanelOffsetY = -260;

// The nodes the wait layouts share.
struct WaitStateNodes {
    engine::Node* loadStateNode = nullptr;  // "loadstate"
    engine::ui::Text* PromptText = nullptr; // "loadstate" / "Text_1_0"
    engine::Node* errorStateNode = nullptr; // "errorstate"
    engine::ui::Text* errorText = nullptr;  // "errorstate" / "Text_1"

    void find(engine::Node* root);
    // Hides the wait text and the error state.
    void hideAll();
    // Hides the wait state and shows the error state with `text`.
    void showError(const std::string& text);
};

class UI_Prompt_Wait : public ViewBase {
public:
    UI_Prompt_Wait();
    static std::shared_ptr<UI_Prompt_Wait> create();

    // Stores the record and registers the close listener at once, so that a close fired before
    // the prompt is shown still closes it.
    void setData(WaitParams params);
    void registerEvent();
    // At the opening's "Finish": the wait text, and the time-out when one is given.
    void upDateShow();
    void ShowErrorInfo(const std::string& text);

    const WaitParams& ShowData() const { return ShowData_; }
    const std::string& markType() const { return ShowData_.mark; }
    PromptEventLogicBase* eventLogic() const { return eventLogic_.get(); }
    const WaitStateNodes& nodes() const { return nodes_; }
    // Whether the layout has been built (the prompt has been shown).
    bool isShown() const { return layout_.root != nullptr; }
    bool hasPendingTimeout() const { return scheduleClose_ != 0; }
    void cancelTimeout();

private:
    void show();
    void onTimeout();
    void dropListenersAndTimer();

    WaitParams ShowData_;
    PromptEventLogicPtr eventLogic_;
    engine::LayoutFile layout_;
    WaitStateNodes nodes_;
    engine::SchedulerHandle scheduleClose_ = 0;
};

class UI_Prompt_Wait_0 : public ViewBase {
public:
    UI_Prompt_Wait_0();
    static std::shared_ptr<UI_Prompt_Wait_0> create();

    // Stores the record; shows the text and starts the time-out at once.
    void setData(Wait0Params params);
    void updateShow();
    void ShowErrorInfo(const std::string& text);

    const Wait0Params& ShowData() const { return ShowData_; }
    const std::string& markType() const { return ShowData_.mark; }
    engine::Node* loadStateNode() const { return nodes_.loadStateNode; }
    engine::Node* errorStateNode() const { return nodes_.errorStateNode; }
    const WaitStateNodes& nodes() const { return nodes_; }
    engine::Node* layoutRoot() const { return layout_.root.get(); }

    // Shows or hides the prompt's panel and shade. This engine serves no touches to invisible
    // nodes, and a hidden reconnect prompt must go on taking every touch on the screen, so hiding
    // leaves the view itself visible and only blanks what it draws.
    void setPromptVisible(bool visible);
    bool isPromptVisible() const { return promptVisible_; }

private:
    void onTimeout();

    Wait0Params ShowData_;
    engine::LayoutFile layout_;
    WaitStateNodes nodes_;
    std::shared_ptr<engine::ui::Layout> shade_;
    engine::SchedulerHandle scheduleClose_ = 0;
    bool played_ = false;
    bool promptVisible_ = true;
};

class UI_Prompt_BattleRes_Load : public ViewBase {
public:
    UI_Prompt_BattleRes_Load();
    static std::shared_ptr<UI_Prompt_BattleRes_Load> create();

    // Stores the record and shows the text at once. It names the default event logic as the wait
    // prompt does but makes none: nothing closes this panel by its mark.
    void setData(WaitParams params);
    void upDateShow();
    void registerEvent() {}
    void ShowErrorInfo(const std::string& text);

    const WaitParams& ShowData() const { return ShowData_; }
    const std::string& markType() const { return ShowData_.mark; }
    const WaitStateNodes& nodes() const { return nodes_; }

private:
    WaitParams ShowData_;
    WaitStateNodes nodes_;
};

// The wait logic: closes its prompt on ("prompt", "wait_close") with the prompt's mark, and on
// the prompt's time-out; the finish callback runs first in both cases.
class PromptEvent_logic : public PromptEventLogicBase {
public:
    explicit PromptEvent_logic(UI_Prompt_Wait& target);
    void register_event_close(engine::EventCustom& event);
    void wait_timeout_logic(const std::string& mark) override;
    bool hasClickHandler() const override { return true; }

protected:
    PromptEvent_logic(UI_Prompt_Wait& target, bool hearsWaitClose);
    void finishAndClose();
    UI_Prompt_Wait& wait_;
};

// The battle-loading variant (nothing opens a prompt with it): its close is the wait logic's;
// ("prompt_loadbattleres", "start") starts loading the resources of the battle record in the
// payload's first element for inning 1; ("prompt_loadbattleres", "finish") closes the prompt.
// A time-out does nothing.
class PromptEvent_logic_loadbattleres : public PromptEvent_logic {
public:
    explicit PromptEvent_logic_loadbattleres(UI_Prompt_Wait& target);
    void wait_timeout_logic(const std::string& mark) override { (void)mark; }
};

// The battle resource preloader's entry (record, inning, callback or none), which the battle
// resource manager installs when it loads. Until then a start request is logged and dropped.
using InitBattleUseResFn = std::function<void(const Value& record, int inning, std::function<void()> callback)>;
void setInitBattleUseRes(InitBattleUseResFn fn);

} // namespace app
