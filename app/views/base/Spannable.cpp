/*
 * Copies a configuration into a span and finds the style for a byte position, listed spans ahead
 * of the default one.
 */
#include "app/views/base/Spannable.h"

namespace app {

void Spannable::setSpanConfig(const SpanConfig& config) {
    StartPos = config.startpos;
    EndPos = config.endpos;
    fontSize = config.fontsize;
    Typeface = config.typeface;
    StyleSpan = config.styleSpan;
    IsNnderline = config.isNnderline;
    BackGroundColor = config.backGroundColor;
    ForegroundColor = config.foregroundColor;
    CallBackMark = config.callBackMark;
}

// An offset left out goes back to 0 and does not keep its earlier value.
void SpannableString::setOffsetValuse(std::optional<float> x, std::optional<float> y, std::optional<int> chars) {
    Offset_x = x.value_or(0);
    Offset_y = y.value_or(0);
    Offset_Char = chars.value_or(0);
}

// Where spans overlap, the one added first wins: with 1-5 and then 3-8 listed, position 4 gives
// end 5 and position 6 gives end 8.
std::pair<const Spannable*, int> SpannableString::getCurrentSpan(int position) const {
    for (const Spannable& span : SpanList)
        if (span.StartPos <= position && position <= span.EndPos)
            return {&span, span.EndPos};
    return {AbsoluteSpan ? &*AbsoluteSpan : nullptr, -1};
}

} // namespace app
