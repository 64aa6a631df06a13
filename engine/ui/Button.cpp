/*
 * Keeps a button's three state images and its title, and picks which image to show from the
 * widget's bright and highlight flags. The normal image is the anchor of the rest: it stands in
 * for an absent pressed or disabled one, and it sets the natural size, with the title measured
 * only when there is no normal image. Setters that can change that size therefore end in
 * refreshAdaptedSize().
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/ui/TextMetrics.h"

namespace engine::ui {

Button::Button() {
    setTouchEnabled(true);
    ignoreContentAdaptWithSize(true);
}

ButtonPtr Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                         TextureResType type) {
    auto b = create();
    b->loadTextures(normal, pressed, disabled, type);
    return b;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    loadTextureNormal(takeImage(name, type));
}

// Keeps the frame the reference already holds; only a reference without one is looked up again by
// its name and type. The overload taking a name ends here too, so the size is refreshed in one
// place.
void Button::loadTextureNormal(const ImageRef& image) {
    normal_ = image.frame ? image : takeImage(image.name, image.type);
    refreshAdaptedSize();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    pressed_ = takeImage(name, type);
}
void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    disabled_ = takeImage(name, type);
}

// Not being bright wins over being highlighted, so a disabled button never shows as pressed.
Button::State Button::getDisplayState() const {
    if (!isBright())
        return State::DISABLED;
    return isHighlighted() ? State::PRESSED : State::NORMAL;
}

const ImageRef& Button::getDisplayedImage() const {
    switch (getDisplayState()) {
    case State::PRESSED:
        return pressed_.empty() ? normal_ : pressed_;
    case State::DISABLED:
        return disabled_.empty() ? normal_ : disabled_;
    case State::NORMAL:
        break;
    }
    return normal_;
}

void Button::setTitleText(const std::string& text) {
    title_ = text;
    // With a normal image present the title has no part in the natural size, so nothing needs
    // refreshing.
    if (normal_.empty())
        refreshAdaptedSize();
}

void Button::setTitleFontSize(float size) {
    titleFontSize_ = size;
    if (normal_.empty())
        refreshAdaptedSize();
}

void Button::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    // A nine-slice button is stretched to whatever size it is given.
    if (enabled)
        ignoreContentAdaptWithSize(false);
}

Size Button::getAutoRenderSize() const {
    if (!normal_.empty())
        return imageSize(normal_);
    if (title_.empty())
        return {};
    auto lines = wrapText(title_, titleFont_, titleFontSize_, 0);
    float w = 0;
    for (auto& l : lines)
        w = std::max(w, l.width);
    return {w, fontMetrics().lineHeight(titleFont_, titleFontSize_) * float(lines.size())};
}

void Button::copyPropertiesFrom(const Node& source) {
    Widget::copyPropertiesFrom(source);
    // The cast is unchecked: the source must be a Button.
    const auto& s = static_cast<const Button&>(source);
    normal_ = s.normal_, pressed_ = s.pressed_, disabled_ = s.disabled_;
    title_ = s.title_, titleFont_ = s.titleFont_;
    titleColor_ = s.titleColor_;
    titleFontSize_ = s.titleFontSize_;
    pressedAction_ = s.pressedAction_;
    zoomScale_ = s.zoomScale_;
    scale9_ = s.scale9_;
    capInsets_ = s.capInsets_;
}

} // namespace engine::ui
