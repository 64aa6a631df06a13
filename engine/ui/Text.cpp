/*
 * Keeps two kinds of label as large as their content. Setters that change what is measured store
 * the value and call refreshAdaptedSize, which takes a new size from getAutoRenderSize while the
 * widget ignores its custom size. Text measures through wrapText and the font metrics, whereas
 * TextAtlas multiplies its character count by a fixed cell size. Wrapped lines and atlas cells are
 * worked out on request, not cached.
 */
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine::ui {

// ---------------------------------------------------------------- Text

Text::Text() {
    ignoreContentAdaptWithSize(true);
}

TextPtr Text::create(const std::string& text, const std::string& font, float size) {
    auto t = create();
    t->setFontName(font);
    t->setFontSize(size);
    t->setString(text);
    return t;
}

void Text::setString(const std::string& text) {
    text_ = text;
    refreshAdaptedSize();
}

void Text::setFontName(const std::string& font) {
    font_ = font;
    refreshAdaptedSize();
}

void Text::setFontSize(float size) {
    fontSize_ = size;
    refreshAdaptedSize();
}

// After this, a new text or font no longer resizes the label, since refreshAdaptedSize does
// nothing in custom-size mode.
void Text::setTextAreaSize(const Size& size) {
    ignoreContentAdaptWithSize(false);
    setContentSize(size);
}

std::vector<TextLine> Text::getLines() const {
    // A width of 0 tells wrapText not to wrap, so an adapting label breaks at line feeds only.
    float wrapAt = isIgnoreContentAdaptWithSize() ? 0 : getContentSize().width;
    return wrapText(text_, font_, fontSize_, wrapAt);
}

Size Text::getTextSize() const {
    auto lines = getLines();
    float w = 0;
    for (auto& l : lines)
        w = std::max(w, l.width);
    return {w, getLineHeight() * float(lines.size())};
}

Size Text::getAutoRenderSize() const {
    // Measured without wrapping, not through getLines, so the result does not depend on the
    // content size it may be about to replace.
    auto lines = wrapText(text_, font_, fontSize_, 0);
    float w = 0;
    for (auto& l : lines)
        w = std::max(w, l.width);
    return {w, getLineHeight() * float(lines.size())};
}

void Text::copyPropertiesFrom(const Node& source) {
    Widget::copyPropertiesFrom(source);
    const auto& s = static_cast<const Text&>(source);
    text_ = s.text_, font_ = s.font_;
    fontSize_ = s.fontSize_;
    textColor_ = s.textColor_;
    hAlign_ = s.hAlign_, vAlign_ = s.vAlign_;
    outlineColor_ = s.outlineColor_, shadowColor_ = s.shadowColor_;
    outlineSize_ = s.outlineSize_;
    shadow_ = s.shadow_;
    shadowOffset_ = s.shadowOffset_;
}

// ---------------------------------------------------------------- TextAtlas

TextAtlas::TextAtlas() {
    ignoreContentAdaptWithSize(true);
}

TextAtlasPtr TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                               const std::string& startCharMap) {
    auto t = create();
    t->setProperty(text, charMapFile, itemWidth, itemHeight, startCharMap);
    return t;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            const std::string& startCharMap) {
    charMap_ = charMapFile;
    itemWidth_ = std::max(0, itemWidth);
    itemHeight_ = std::max(0, itemHeight);
    auto start = decodeUtf8(startCharMap);
    startChar_ = start.empty() ? U'0' : start[0];
    // Comes last, so that the size refresh sees the new cell size.
    setString(text);
}

void TextAtlas::setString(const std::string& text) {
    text_ = text;
    refreshAdaptedSize();
}

// With 10 by 12 cells in a 45 by 24 map there are 4 columns and 2 rows. With start '0', the
// character '6' has index 6 and gets the cell at (20, 12), while '8' would need a third row and
// returns false. `cell` is written only on success.
bool TextAtlas::cellFor(char32_t c, int mapWidth, int mapHeight, Rect& cell) const {
    if (itemWidth_ <= 0 || itemHeight_ <= 0 || c < startChar_)
        return false;
    int columns = mapWidth / itemWidth_, rows = mapHeight / itemHeight_;
    if (columns <= 0)
        return false;
    long index = long(c - startChar_);
    if (index / columns >= rows)
        return false;
    cell = Rect(float(index % columns * itemWidth_), float(index / columns * itemHeight_), float(itemWidth_),
                float(itemHeight_));
    return true;
}

Size TextAtlas::getAutoRenderSize() const {
    return {float(getStringLength() * size_t(itemWidth_)), float(itemHeight_)};
}

void TextAtlas::copyPropertiesFrom(const Node& source) {
    Widget::copyPropertiesFrom(source);
    const auto& s = static_cast<const TextAtlas&>(source);
    text_ = s.text_, charMap_ = s.charMap_;
    itemWidth_ = s.itemWidth_, itemHeight_ = s.itemHeight_;
    startChar_ = s.startChar_;
}

} // namespace engine::ui
