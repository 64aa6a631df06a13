#pragma once
// The two-button prompts, alike on screen:
//
//   UI_Prompt_Operate    event form: a press fires ("PromptOperate", "button_click") with 1 or 2;
//                        the prompt's logic (PromptOperate_logic) turns it into the caller's
//                        listenButton and closes the prompt; ("PromptOperate", "close") closes
//                        every open one without an answer
//   UI_Prompt_Operate_1  direct form: a press calls listenButton and closes this prompt
//
// An answer belongs to the prompt whose button was pressed: with two event-form prompts open, a
// press answers and closes only its own (the answer carries no mark, so each logic checks that
// its own prompt is the one answering).
//
// The shade under the dialog takes every touch that reaches it, so that nothing beneath a
// question can be pressed while it is open (a touch on a button is the button's).
//
// Both build their layout, fill their texts and bind their buttons only once they are in a scene
// whose entry transition has finished; until then they take no answers.
#include <memory>
#include <string>

#include "app/views/ViewBase.h"
#include "app/views/prompt/PromptEventLogic.h"
#include "app/views/prompt/PromptParams.h"
#include "engine/layout/LayoutLoader.h"

namespace engine::ui {
class Button;
class Layout;
class Text;
} // namespace engine::ui

namespace app {

inline constexpr const char* kOperatePromptLayout = "ui_instance/prompt/prompt_Operation_0";
inline constexpr const char* kOperateTestLayout = "ui_instance/prompt/prompt_Operation";
inline constexpr const char* kOperateTestSheet = "ui_image/login_1/login_1.png";

class UI_Prompt_OperateBase : public ViewBase {
public:
    const OperateParams& ShowData() const { return ShowData_; }
    const std::string& markType() const { return ShowData_.mark; }
    // Fills the texts from the record; absent fields leave the layout's own.
    void upDateShow();
    bool isShown() const { return layout_.root != nullptr; }

    engine::ui::Text* TitleText() const { return TitleText_; }
    engine::ui::Text* PromptText() const { return PromptText_; }
    engine::ui::Button* Button_Ok() const { return Button_Ok_; }
    engine::ui::Button* Button_Cancel() const { return Button_Cancel_; }

protected:
    explicit UI_Prompt_OperateBase(std::string viewName);
    // The shade and the node events; called by the kinds' create().
    static void init(const std::shared_ptr<UI_Prompt_OperateBase>& view);
    virtual void registerEvent() = 0;
    virtual void onButton(int result) = 0;
    void bindButtons();

    OperateParams ShowData_;

private:
    void show();

    engine::LayoutFile layout_;
    engine::ui::Text* TitleText_ = nullptr;
    engine::ui::Text* PromptText_ = nullptr;
    engine::ui::Button* Button_Ok_ = nullptr;
    engine::ui::Button* Button_Cancel_ = nullptr;
};

class UI_Prompt_Operate : public UI_Prompt_OperateBase {
public:
    UI_Prompt_Operate() : UI_Prompt_OperateBase("UI_Prompt_Operate") {}
    static std::shared_ptr<UI_Prompt_Operate> create();

    // Stores the record; nothing is shown or registered yet.
    void setData(OperateParams params);
    // Binds the buttons and makes and registers the event logic.
    void registerEvent() override;
    PromptEventLogicBase* eventLogic() const { return eventLogic_.get(); }
    // True only while this prompt's own button press is being delivered.
    bool isAnswering() const { return answering_; }

private:
    void onButton(int result) override;
    PromptEventLogicPtr eventLogic_;
    bool answering_ = false;
};

class UI_Prompt_Operate_1 : public UI_Prompt_OperateBase {
public:
    UI_Prompt_Operate_1() : UI_Prompt_OperateBase("UI_Prompt_Operate_1") {}
    static std::shared_ptr<UI_Prompt_Operate_1> create();

    void setData(OperateParams params);
    void registerEvent() override { bindButtons(); }

private:
    void onButton(int result) override;
};

// The event form's logic.
class PromptOperate_logic : public PromptEventLogicBase {
public:
    explicit PromptOperate_logic(UI_Prompt_Operate& target);
    void register_event_button_click(engine::EventCustom& event);
    void register_event_close();

private:
    UI_Prompt_Operate& operate_;
};

// A test screen that nothing opens: "Button_2" removes it, "Button_1" hides it, and
// ("testmsg", "visible") shows it again; when its layout goes it releases the login sheet.
class UI_Prompt_Operate_test : public ViewBase {
public:
    UI_Prompt_Operate_test();
    ~UI_Prompt_Operate_test() override { listeners_.removeAll(); }
    static std::shared_ptr<UI_Prompt_Operate_test> create();

private:
    GlobalEventListenerMap listeners_;
};

} // namespace app
