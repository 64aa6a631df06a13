/*
 * Holds an image and works out how much of it counts: ImageView through an optional sub-rectangle,
 * LoadingBar through a percentage turned into a filled rectangle. Loading an image refreshes the
 * adapted size, which comes from getAutoRenderSize(). Turning nine-slice on stops the size from
 * following the image; turning it off does not switch that back.
 */
#include "engine/ui/ImageView.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// ---------------------------------------------------------------- ImageView

ImageView::ImageView() {
    ignoreContentAdaptWithSize(true);
}

ImageViewPtr ImageView::create(const std::string& name, TextureResType type) {
    auto v = create();
    v->loadTexture(name, type);
    return v;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
    loadTexture(takeImage(name, type));
}

void ImageView::loadTexture(const ImageRef& image) {
    image_ = image.frame ? image : takeImage(image.name, image.type);
    // The old rectangle belonged to the previous image. It must be cleared before the refresh, or
    // getAutoRenderSize() would still return its size.
    textureRect_ = {};
    refreshAdaptedSize();
}

void ImageView::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    if (enabled)
        ignoreContentAdaptWithSize(false);
}

Size ImageView::getAutoRenderSize() const {
    // Both sides must be positive; a rectangle with one side zero counts as empty and the whole
    // image is measured.
    if (textureRect_.size.width > 0 && textureRect_.size.height > 0)
        return textureRect_.size;
    return imageSize(image_);
}

void ImageView::copyPropertiesFrom(const Node& source) {
    Widget::copyPropertiesFrom(source);
    const auto& s = static_cast<const ImageView&>(source);
    image_ = s.image_;
    textureRect_ = s.textureRect_, capInsets_ = s.capInsets_;
    scale9_ = s.scale9_;
}

// ---------------------------------------------------------------- LoadingBar

LoadingBar::LoadingBar() {
    ignoreContentAdaptWithSize(true);
}

LoadingBarPtr LoadingBar::create(const std::string& name, float percent, TextureResType type) {
    auto b = create();
    b->loadTexture(name, type);
    b->setPercent(percent);
    return b;
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    image_ = takeImage(name, type);
    refreshAdaptedSize();
}

void LoadingBar::setPercent(float percent) {
    // NaN is tested first because std::clamp would let it through: its comparisons with both
    // bounds are false.
    percent_ = std::isnan(percent) ? 0 : std::clamp(percent, 0.0f, 100.0f);
}

void LoadingBar::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    if (enabled)
        ignoreContentAdaptWithSize(false);
}

// At 25 percent a bar 200 wide has w = 50: LEFT covers 0 to 50, RIGHT starts at 200 - 50 = 150 and
// ends at the right edge.
Rect LoadingBar::getFilledRect() const {
    const Size& s = getContentSize();
    float w = s.width * percent_ / 100;
    return direction_ == Direction::LEFT ? Rect(0, 0, w, s.height) : Rect(s.width - w, 0, w, s.height);
}

Size LoadingBar::getAutoRenderSize() const {
    return imageSize(image_);
}

void LoadingBar::copyPropertiesFrom(const Node& source) {
    Widget::copyPropertiesFrom(source);
    const auto& s = static_cast<const LoadingBar&>(source);
    image_ = s.image_;
    percent_ = s.percent_;
    direction_ = s.direction_;
    scale9_ = s.scale9_;
    capInsets_ = s.capInsets_;
}

} // namespace engine::ui
