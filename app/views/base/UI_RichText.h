#pragma once
// The span rich text: texts laid out character by character in styled spans (Spannable.h) and
// drawn into an off-screen canvas, with click areas recorded for spans that carry a mark. The
// markup rich-text list (RichTextListView.h) is the rich text the screens use.
//
//   auto rich = UI_RichText::create(480, 300, 20, 440, 300);
//   auto text = rich->appendString("获得 银两 999");
//   text->SetDefaultSpan(plain);
//   text->setSpan(gold);
//   rich->renderText();
//
// Each text starts one line below the previous one; a line is font size + 3 high, and a line
// ends at a line break or when its open run reaches the writable width (the character that
// passed it stays at the end of that line). The widget handles no touches itself.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/views/base/Spannable.h"
#include "engine/core/Node.h"
#include "engine/ui/RenderTexture.h"
#include "engine/ui/Text.h"

namespace app {

class UI_RichText : public engine::Node {
public:
    struct ClickArea {
        int id = 1001;
        engine::Rect rect; // in the canvas
        std::string mark;
    };

    UI_RichText(float width, float height, float fontSize, float writableWidth, float writableHeight);
    static std::shared_ptr<UI_RichText> create(float width, float height, float fontSize, float writableWidth,
                                               float writableHeight);
    std::string_view typeName() const override { return "UI_RichText"; }

    std::shared_ptr<SpannableString> appendString(const std::string& text);
    // Draws every text appended, in order; per text the height used from the first one's start
    // to its end. The draw position is not reset: clear before drawing again.
    std::vector<float> renderText();
    void clearStrings();

    engine::Vec2 getCurEleDrawPos() const { return drawPos_; }
    float getCurTextHeight() const { return writableHeight_ - drawPos_.y; }
    float getWriteTextHeight() const { return writableHeight_; }
    float getCurOffsetY() const { return offsetY_; }
    float getUpOffsetMaxValue() const;
    // Up (positive) or down (negative), a fraction raised to the next whole number.
    void offsetTextY(float distance);
    void resetOffsetPos();
    void changeLine() { ++lineCount_; }
    int lineCount() const { return lineCount_; }

    void SetCallBack(std::function<void(const ClickArea&)> cb) { callBack_ = std::move(cb); }
    const std::vector<ClickArea>& clickAreas() const { return clicks_; }
    engine::RenderTexture* canvas() const { return canvas_.get(); }
    const std::vector<std::shared_ptr<SpannableString>>& texts() const { return texts_; }

    // The character starting at `position` (from 1) and the position after it; its length comes
    // from its first byte as in UTF-8. A length that runs past the end takes the rest of the text.
    static std::pair<std::string, int> getChar(std::string_view text, int position);

private:
    void style(const Spannable& span);
    engine::Size measure(const std::string& run);
    engine::Size drawRun(const std::string& run, engine::Vec2 at);
    void layout(const SpannableString& text);
    float lineHeight() const { return fontSize_ + 3; }

    float writableWidth_, writableHeight_;
    float fontSize_;
    engine::Vec2 drawPos_;
    engine::RenderTexturePtr canvas_;
    std::vector<std::shared_ptr<SpannableString>> texts_;
    std::vector<ClickArea> clicks_;
    std::function<void(const ClickArea&)> callBack_;
    engine::ui::TextPtr label_;
    engine::Color3B color_ = engine::Color3B::white();
    float offsetY_ = 0;
    int lineCount_ = 1;
};

} // namespace app
