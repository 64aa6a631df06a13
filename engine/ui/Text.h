#pragma once
// Labels: Text (a string in a font at a size, in a colour, optionally in an area with
// alignment) and TextAtlas (a number label drawn from a character-map image of equal cells).
#include <string>
#include <vector>

#include "engine/ui/TextMetrics.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Text;
using TextPtr = std::shared_ptr<Text>;

// Without an area the label is as large as its text (measured with the installed font metrics);
// with one (setTextAreaSize, or a custom size) the text wraps at the area's width and is aligned
// inside it.
class Text : public Widget {
public:
    Text();
    static TextPtr create() { return std::make_shared<Text>(); }
    static TextPtr create(const std::string& text, const std::string& font, float size);
    std::string_view typeName() const override { return "Text"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // In characters, not bytes.
    size_t getStringLength() const { return utf8Length(text_); }
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return font_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }

    void setTextAreaSize(const Size& size);
    Size getTextAreaSize() const { return isIgnoreContentAdaptWithSize() ? Size() : getCustomSize(); }
    void setTextHorizontalAlignment(TextHAlignment a) { hAlign_ = a; }
    TextHAlignment getTextHorizontalAlignment() const { return hAlign_; }
    void setTextVerticalAlignment(TextVAlignment a) { vAlign_ = a; }
    TextVAlignment getTextVerticalAlignment() const { return vAlign_; }

    void enableOutline(const Color4B& color, int size = 1) { outlineColor_ = color, outlineSize_ = size; }
    void enableShadow(const Color4B& color = {0, 0, 0, 255}, Size offset = {2, -2}) {
        shadow_ = true, shadowColor_ = color, shadowOffset_ = offset;
    }
    void disableEffect() { outlineSize_ = 0, shadow_ = false; }
    int getOutlineSize() const { return outlineSize_; }
    const Color4B& getOutlineColor() const { return outlineColor_; }
    bool isShadowEnabled() const { return shadow_; }
    const Color4B& getShadowColor() const { return shadowColor_; }
    Size getShadowOffset() const { return shadowOffset_; }

    // The lines as they are drawn: wrapped at the area's width when there is an area.
    std::vector<TextLine> getLines() const;
    float getLineHeight() const { return fontMetrics().lineHeight(font_, fontSize_); }
    // The size of the laid-out text itself (inside the area, when there is one).
    Size getTextSize() const;
    Size getAutoRenderSize() const override;

protected:
    NodePtr createCloneInstance() const override { return create(); }
    void copyPropertiesFrom(const Node& source) override;

private:
    std::string text_, font_;
    float fontSize_ = 10;
    Color4B textColor_{255, 255, 255, 255};
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    Color4B outlineColor_{0, 0, 0, 255}, shadowColor_{0, 0, 0, 255};
    int outlineSize_ = 0;
    bool shadow_ = false;
    Size shadowOffset_{2, -2};
};

class TextAtlas;
using TextAtlasPtr = std::shared_ptr<TextAtlas>;

// Each character is one cell of the character map: cell k holds the character startChar + k,
// cells in rows from the top-left, as many per row as fit the image's width.
class TextAtlas : public Widget {
public:
    TextAtlas();
    static TextAtlasPtr create() { return std::make_shared<TextAtlas>(); }
    static TextAtlasPtr create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                               const std::string& startCharMap);
    std::string_view typeName() const override { return "TextAtlas"; }

    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     const std::string& startCharMap);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    size_t getStringLength() const { return utf8Length(text_); }
    const std::string& getCharMapFile() const { return charMap_; }
    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }
    char32_t getStartChar() const { return startChar_; }
    // The cell of `c` in a character map `mapWidth` pixels wide; false when the map has no such cell.
    bool cellFor(char32_t c, int mapWidth, int mapHeight, Rect& cell) const;
    Size getAutoRenderSize() const override;

protected:
    NodePtr createCloneInstance() const override { return create(); }
    void copyPropertiesFrom(const Node& source) override;

private:
    std::string text_, charMap_;
    int itemWidth_ = 0, itemHeight_ = 0;
    char32_t startChar_ = U'0';
};

} // namespace engine::ui
