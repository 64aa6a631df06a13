#pragma once
// Styled spans over a text, for the span rich text (UI_RichText.h). Positions are byte positions
// in the text, counted from 1, both ends included.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

namespace app {

// What setSpanConfig copies into a span; a field not given keeps the span's default.
struct SpanConfig {
    int startpos = 1, endpos = 1;
    float fontsize = 1;
    std::string typeface;
    std::string styleSpan;
    bool isNnderline = false;
    std::optional<engine::Color3B> backGroundColor;
    engine::Color3B foregroundColor = engine::Color3B::white();
    std::optional<std::string> callBackMark;
};

// One style over a stretch of a text. Style, background and underline are kept, not drawn.
class Spannable {
public:
    int StartPos = 1, EndPos = 1;
    float fontSize = 1;
    std::string Typeface; // the font file
    engine::Color3B ForegroundColor = engine::Color3B::white();
    std::string StyleSpan;
    std::optional<engine::Color3B> BackGroundColor;
    bool IsNnderline = false;
    // Set: the span's drawn text is a click area carrying this mark.
    std::optional<std::string> CallBackMark;

    void setSpanConfig(const SpanConfig& config);
};

// One text with its spans, its default span and its offsets.
class SpannableString {
public:
    std::string ShowContent;
    std::vector<Spannable> SpanList; // in the order added
    std::optional<Spannable> AbsoluteSpan;
    float Offset_x = 0, Offset_y = 0;
    int Offset_Char = 0; // indent of the first line, in characters

    explicit SpannableString(std::string text = {}) : ShowContent(std::move(text)) {}
    void appendString(const std::string& text) { ShowContent += text; }
    void setSpan(const Spannable& span) { SpanList.push_back(span); }
    void SetDefaultSpan(const Spannable& span) { AbsoluteSpan = span; }
    void setOffsetValuse(std::optional<float> x, std::optional<float> y, std::optional<int> chars);
    // The first span whose stretch holds the position, with its end; else the default span (null
    // when none is set) with -1.
    std::pair<const Spannable*, int> getCurrentSpan(int position) const;
};

} // namespace app
