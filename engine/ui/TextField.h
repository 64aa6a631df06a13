#pragma once
// A single-line text input: placeholder, maximum length, password mode. A tap attaches it to
// the input method (the keyboard); the platform layer then feeds it typed text through
// insertText and deleteBackward (tests call them directly). A line feed typed into it detaches
// it, as the keyboard's return key does, and so does a touch that begins outside it. Only one
// field is attached at a time.
#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class TextField;
using TextFieldPtr = std::shared_ptr<TextField>;

class TextField : public Widget {
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using EventCallback = std::function<void(Widget* sender, EventType type)>;

    TextField();
    ~TextField() override;
    static TextFieldPtr create() { return std::make_shared<TextField>(); }
    static TextFieldPtr create(const std::string& placeholder, const std::string& font, float size);
    std::string_view typeName() const override { return "TextField"; }

    // Cut to the maximum length when one is on.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    size_t getStringLength() const { return utf8Length(text_); }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolderColor(const Color4B& color) { placeholderColor_ = color; }
    const Color4B& getPlaceHolderColor() const { return placeholderColor_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return font_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextHorizontalAlignment(TextHAlignment a) { hAlign_ = a; }
    TextHAlignment getTextHorizontalAlignment() const { return hAlign_; }
    void setTextVerticalAlignment(TextVAlignment a) { vAlign_ = a; }
    TextVAlignment getTextVerticalAlignment() const { return vAlign_; }

    // In characters.
    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength_; }
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return password_; }
    // The character shown for each typed one (the first character of `style`).
    void setPasswordStyleText(const std::string& style);
    const std::string& getPasswordStyleText() const { return passwordStyle_; }
    // What is drawn: the placeholder when empty, the masked text in password mode, else the text.
    std::string getDisplayedText() const;
    bool isShowingPlaceHolder() const { return text_.empty(); }

    void attachWithIME();
    void detachWithIME();
    bool isAttachedWithIME() const { return attached_ == this; }
    static TextField* getAttachedField() { return attached_; }
    // Typed text; ignored unless attached. Returns whether anything was inserted.
    bool insertText(const std::string& text);
    bool deleteBackward();

    void addEventListener(EventCallback cb) { eventCallback_ = std::move(cb); }
    Size getAutoRenderSize() const override;
    void onExit() override;

protected:
    NodePtr createCloneInstance() const override { return create(); }
    void copyPropertiesFrom(const Node& source) override;
    void releaseUpEvent() override;

private:
    void fire(EventType type);
    std::string truncated(const std::string& text) const;

    std::string text_, placeholder_, font_, passwordStyle_ = "*";
    Color4B textColor_{255, 255, 255, 255}, placeholderColor_{127, 127, 127, 255};
    float fontSize_ = 20;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::CENTER;
    bool maxLengthEnabled_ = false, password_ = false;
    int maxLength_ = 0;
    EventCallback eventCallback_;
    static TextField* attached_;
};

} // namespace engine::ui
