/*
 * Lays texts out into runs of one style and draws each run on the canvas. The appended texts wait
 * in a list until renderText passes them to layout one after another, and the draw position
 * carries on from text to text. A single label, set up by style, both measures a run and supplies
 * its font for drawing, so style has to run before measure or drawRun. Scrolling moves the whole
 * node and leaves the canvas as drawn.
 */
#include "app/views/base/UI_RichText.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "UI_RichText";
// The first text starts this far below the canvas top: a writable height of 300 gives y 260, and y
// falls from there.
constexpr float kTopMargin = 40;
} // namespace

UI_RichText::UI_RichText(float width, float height, float fontSize, float writableWidth, float writableHeight)
    : writableWidth_(writableWidth), writableHeight_(writableHeight), fontSize_(fontSize),
      drawPos_(0, writableHeight - kTopMargin) {
    setContentSize({width, height});
}

std::shared_ptr<UI_RichText> UI_RichText::create(float width, float height, float fontSize, float writableWidth,
                                                 float writableHeight) {
    auto rich = std::make_shared<UI_RichText>(width, height, fontSize, writableWidth, writableHeight);
    // The character that reaches the writable width stays on its line, so the extra 30 leaves some
    // room past that width.
    rich->canvas_ = engine::RenderTexture::create(int(writableWidth) + 30, int(writableHeight));
    rich->canvas_->setSmoothFiltering(true);
    rich->canvas_->setPosition(0, -writableHeight / 2);
    rich->addChild(rich->canvas_);
    return rich;
}

// The list shares the returned object, so spans and offsets set on it count up to the moment
// renderText runs.
std::shared_ptr<SpannableString> UI_RichText::appendString(const std::string& text) {
    auto s = std::make_shared<SpannableString>(text);
    texts_.push_back(s);
    return s;
}

std::pair<std::string, int> UI_RichText::getChar(std::string_view text, int position) {
    // Outside the text the position comes back unchanged, so a loop over characters has to check
    // the bounds itself, as layout does.
    if (position < 1 || size_t(position) > text.size())
        return {std::string(), position};
    const auto first = static_cast<unsigned char>(text[size_t(position) - 1]);
    // A first byte of 0xE7 gives length 3, so a character at position 1 is followed by position 4.
    // A byte from 0x80 to 0xBF in first place counts as one character.
    const size_t length = first >= 0xFC   ? 6
                          : first >= 0xF8 ? 5
                          : first >= 0xF0 ? 4
                          : first >= 0xE0 ? 3
                          : first >= 0xC0 ? 2
                                          : 1;
    const size_t from = size_t(position) - 1;
    const size_t taken = std::min(length, text.size() - from); // a cut-off last character: the rest
    return {std::string(text.substr(from, taken)), position + int(taken)};
}

// Also sets fontSize_, which the line height, the first-line indent and the scroll limit are
// computed from.
void UI_RichText::style(const Spannable& span) {
    if (!label_)
        label_ = engine::ui::Text::create();
    label_->setFontName(span.Typeface);
    label_->setFontSize(span.fontSize);
    label_->setTextColor({span.ForegroundColor.r, span.ForegroundColor.g, span.ForegroundColor.b, 255});
    label_->setAnchorPoint({0, 0});
    fontSize_ = span.fontSize;
    color_ = span.ForegroundColor;
}

engine::Size UI_RichText::measure(const std::string& run) {
    label_->setString(run);
    return label_->getContentSize();
}

engine::Size UI_RichText::drawRun(const std::string& run, engine::Vec2 at) {
    const engine::Size size = measure(run);
    label_->setPosition(at);
    canvas_->drawLabel({run, label_->getFontName(), label_->getFontSize(), {color_.r, color_.g, color_.b, 255}, at});
    return size;
}

void UI_RichText::layout(const SpannableString& text) {
    const std::string& s = text.ShowContent;
    const Spannable* first = text.getCurrentSpan(1).first;
    // The default span is needed even when a listed span covers position 1, because restyle relies
    // on it between and after the listed spans. A skipped text leaves the draw position where it
    // was.
    if (!first || !text.AbsoluteSpan) {
        engine::logError(kTag, "a text without a default span cannot be drawn; skipped: ", s);
        return;
    }
    style(*first);
    const float left = drawPos_.x + text.Offset_x;
    float y = drawPos_.y + text.Offset_y;
    // Two characters at font size 20 indent by 2 * 23 = 46. Later lines start at `left`, without
    // the indent.
    float x = left + float(text.Offset_Char) * (fontSize_ + 3);
    int runStart = 1;
    int spanEnd = text.getCurrentSpan(1).second;
    const int size = int(s.size());
    int pos = 1;
    // Both ends are 1-based and included: a run from 4 to 6 becomes substr(3, 3).
    auto openRun = [&](int end) { return s.substr(size_t(runStart) - 1, size_t(end - runStart + 1)); };
    auto restyle = [&](int at) {
        const std::pair<const Spannable*, int> found = text.getCurrentSpan(at);
        spanEnd = found.second;
        if (found.first)
            style(*found.first);
    };
    while (pos <= size) {
        const auto [ch, next] = getChar(s, pos);
        const int end = next - 1;
        const std::string run = openRun(end);
        // Tested before the span cases, so a line break ends the line in whatever style is open.
        if (ch == "\n" || measure(run).width >= writableWidth_) {
            drawRun(run, {x, y});
            // Has to come before restyle, so that the drop uses the font size of the line just
            // finished and not that of the next character.
            y -= lineHeight();
            changeLine();
            x = left;
            runStart = next;
            restyle(next);
        } else if (spanEnd < 0) {
            // Default text is drawn just before a listed span begins; otherwise it would take that
            // span's style. In "abcdef" with a span on 4-6, the run 1-3 is drawn at position 3 and
            // the run 4-6 at position 6.
            if (next <= size && text.getCurrentSpan(next).second >= 0) {
                x += drawRun(run, {x, y}).width;
                runStart = next;
                restyle(next);
            }
        } else if (end >= spanEnd) {
            // The comparison is >=, so a span that ends inside a multi-byte character still takes
            // the whole character.
            const Spannable* span = text.getCurrentSpan(runStart).first;
            const engine::Size drawn = drawRun(run, {x, y});
            if (span && span->CallBackMark) {
                clicks_.push_back({1001, {x, y, drawn.width, drawn.height}, *span->CallBackMark});
                engine::logInfo(kTag, "click area \"", *span->CallBackMark, "\" at ", x, ", ", y, " size ", drawn.width,
                                " x ", drawn.height);
            }
            x += drawn.width;
            runStart = next;
            restyle(next);
        }
        pos = next;
    }
    // Draws what no break, width or span end has closed, such as default text running to the end.
    if (runStart <= size)
        drawRun(openRun(size), {x, y});
    // Offset_y is already part of y and so shifts the texts that follow, while x returns to 0. A
    // one-line text at size 20 that starts at y 260 leaves the next one at 237.
    drawPos_ = {0, y - lineHeight()};
}

// The heights add up: two one-line texts at size 20 without offsets give 23 and 46.
std::vector<float> UI_RichText::renderText() {
    std::vector<float> heights;
    const float start = drawPos_.y;
    for (const auto& text : texts_) {
        layout(*text);
        heights.push_back(start - drawPos_.y);
        engine::logInfo(kTag, "text ", heights.size(), " drawn; height used ", heights.back());
    }
    return heights;
}

// The label goes too; style makes a new one when the next text is laid out.
void UI_RichText::clearStrings() {
    texts_.clear();
    canvas_->clear();
    drawPos_ = {0, writableHeight_ - kTopMargin};
    lineCount_ = 1;
    label_.reset();
}

float UI_RichText::getUpOffsetMaxValue() const {
    return float(lineCount_) * fontSize_ - getContentSize().height;
}

// Keeps the offset from falling below 0 or being raised past the limit. With 10 lines of size 20
// in a height of 150 the limit is 50, so at offset 40 a request for 25 moves 10. Text shorter than
// the widget gives a negative limit and does not move up.
void UI_RichText::offsetTextY(float distance) {
    const float d = std::ceil(distance);
    float move = 0;
    if (d < 0) {
        move = std::max(d, -offsetY_);
    } else if (d > 0) {
        const float limit = getUpOffsetMaxValue();
        if (offsetY_ < limit)
            move = std::min(d, limit - offsetY_);
    }
    if (move == 0)
        return;
    offsetY_ += move;
    setPosition(getPosition().x, getPosition().y + move);
}

void UI_RichText::resetOffsetPos() {
    // Takes back only the scrolled distance, so a position set by other code in the meantime is
    // kept.
    setPosition(getPosition().x, getPosition().y - offsetY_);
    offsetY_ = 0;
}

} // namespace app
