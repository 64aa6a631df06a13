#pragma once
// Three small views of the prompt factory:
//
//   UI_Prompt_Bar    the toast: one line at the centre that plays its opening and removes itself
//                    1 second after the opening's "Finish"; no shade, no touches, no queue
//   UI_Prompt_Guide  the newbie guide's speech bubble: multi-coloured wrapped text on a
//                    background; its owner adds and removes it
//   UI_Gonggao       the notice board: a pop-up with a scrolling list of formatted paragraphs
//                    from the server-info file, closed by its exit button
#include <memory>
#include <string>

#include "app/commonLib/Value.h"
#include "app/views/ViewBase.h"
#include "app/views/prompt/PromptParams.h"
#include "engine/layout/LayoutLoader.h"

namespace engine::ui {
class ScrollView;
} // namespace engine::ui

namespace app {

inline constexpr const char* kToastLayout = "ui_instance/prompt/prompt_Bar";
inline constexpr const char* kGuideLayout = "ui_instance/prompt/prompt_guide";
inline constexpr const char* kGonggaoLayout = "ui_instance/login/gonggao";
inline constexpr float kToastHoldSeconds = 1;

class UI_Prompt_Bar : public ViewBase {
public:
    UI_Prompt_Bar();
    static std::shared_ptr<UI_Prompt_Bar> create();
    void setData(BarParams params) { ShowData_ = std::move(params); }
    const BarParams& ShowData() const { return ShowData_; }
    bool isShown() const { return layout_.root != nullptr; }
    bool hasPendingClose() const { return closeTimer_ != 0; }

private:
    void show();
    BarParams ShowData_;
    engine::LayoutFile layout_;
    engine::SchedulerHandle closeTimer_ = 0;
};

class UI_Prompt_Guide : public ViewBase {
public:
    static constexpr float kTextBoxSize = 250;
    static constexpr float kFontSize = 30;
    UI_Prompt_Guide();
    static std::shared_ptr<UI_Prompt_Guide> create() { return std::make_shared<UI_Prompt_Guide>(); }
    // Builds the text, moves the bubble to (x, y) and scales the background by `size_h`.
    void setShowData(const GuideParams& params);
};

// The notice text of the kept server-info file (a list of paragraphs, each a list of runs
// {color, size, str}); none when there is no such file or it has no notice.
Value GameDescribe();

class UI_Gonggao : public ViewBase {
public:
    static constexpr float kParagraphWidth = 400;
    static constexpr float kParagraphGap = 5;
    static constexpr float kMinContentHeight = 580;
    static constexpr float kTopMargin = 10;

    UI_Gonggao();
    static std::shared_ptr<UI_Gonggao> create() { return std::make_shared<UI_Gonggao>(); }
    // Fills the board from GameDescribe, or from the built-in list when there is none.
    void setShowData();
    // Adds one paragraph with its top edge at y inside "content"; gives its width and the height
    // it takes (its own plus the gap below it).
    engine::Size CreateShowItem(const Value& paragraph, float x, float y, const std::string& where);
    engine::ui::ScrollView* scrollView() const { return scroll_; }
    engine::Node* contentNode() const { return content_; }

    // The built-in notice list (empty).
    static const Value& textDescribe();

private:
    engine::ui::ScrollView* scroll_ = nullptr;
    engine::Node* content_ = nullptr;
};

} // namespace app
