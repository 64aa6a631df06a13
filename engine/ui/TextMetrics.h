#pragma once
// Text measuring and line breaking for labels, text fields and rich text.
//
// Widths come from a FontMetrics. Until a renderer installs real font metrics (SDL2_ttf), an
// approximation stands in, so that layouts and tests behave the same on every machine: a
// full-width character (CJK, kana, hangul, full-width forms) advances by the font size, any
// other character by half of it, and a line is 1.2 font sizes high.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// ---- UTF-8 (a malformed byte counts as one character U+FFFD)
std::u32string decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t cp);
size_t utf8Length(std::string_view text);
// The first `chars` characters of `text`.
std::string_view utf8Prefix(std::string_view text, size_t chars);
// `text` without its last character.
std::string_view utf8DropLast(std::string_view text);

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float advance(char32_t cp, std::string_view font, float size) const = 0;
    virtual float lineHeight(std::string_view font, float size) const = 0;
};

class ApproximateFontMetrics : public FontMetrics {
public:
    float advance(char32_t cp, std::string_view font, float size) const override;
    float lineHeight(std::string_view font, float size) const override;
};

bool isFullWidth(char32_t cp);
// Installs the metrics every widget measures with; null goes back to the approximation.
void setFontMetrics(std::shared_ptr<const FontMetrics> metrics);
const FontMetrics& fontMetrics();

struct TextLine {
    std::string text;
    float width = 0;
};
// Splits at line feeds and, when maxWidth > 0, wraps lines that would be wider: after a blank
// or next to a full-width character where possible, else between any two characters. The
// blank at a wrap is dropped. Always at least one line.
std::vector<TextLine> wrapText(std::string_view text, std::string_view font, float size, float maxWidth);
// The widest line's width (no wrapping).
float measureTextWidth(std::string_view text, std::string_view font, float size);

} // namespace engine::ui
