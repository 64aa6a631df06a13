/*
 * Holds either an image name, resolved to a texture and rectangle on first use, or a texture or
 * frame given directly. The setters reset image_, texture_, rect_ and resolved_ together, and
 * resolve fills the cached pair when a getter needs it.
 */
#include "engine/ui/Sprite.h"

namespace engine {

SpritePtr Sprite::create(const std::string& file) {
    auto s = create();
    s->setTexture(file);
    return s;
}

SpritePtr Sprite::createWithSpriteFrameName(const std::string& name) {
    auto s = create();
    s->setSpriteFrame(name);
    return s;
}

SpritePtr Sprite::createWithSpriteFrame(SpriteFramePtr frame) {
    auto s = create();
    s->setSpriteFrame(std::move(frame));
    return s;
}

SpritePtr Sprite::createWithTexture(TexturePtr texture) {
    auto s = create();
    s->setTexture(std::move(texture));
    return s;
}

void Sprite::setImage(const ImageRef& image, bool adoptSize) {
    image_ = image;
    texture_ = nullptr;
    rect_ = {};
    // An empty image has nothing to look up, so it counts as resolved, with no texture and an
    // empty rectangle.
    resolved_ = image.empty();
    // Reading the rectangle resolves the image at once; with adoptSize off that waits for the
    // first getter.
    if (adoptSize)
        setContentSize(getTextureRect().size);
}

void Sprite::setTexture(TexturePtr texture) {
    image_ = {};
    texture_ = std::move(texture);
    // Covers the whole texture; a null texture gives an empty rectangle and so a zero size.
    rect_ = texture_ ? Rect(0, 0, float(texture_->getPixelsWide()), float(texture_->getPixelsHigh())) : Rect();
    resolved_ = true;
    setContentSize(rect_.size);
}

void Sprite::setSpriteFrame(SpriteFramePtr frame) {
    image_ = {};
    texture_ = frame ? frame->getTexture() : nullptr;
    rect_ = frame ? frame->getRect() : Rect();
    resolved_ = true;
    setContentSize(rect_.size);
}

// Updates only the cached texture and rectangle, not the content size.
void Sprite::resolve() const {
    if (resolved_)
        return;
    ResolvedImage r = resolveImage(image_);
    // A frame not found is looked for again at the next use (its sheet may come later).
    resolved_ = image_.type != TextureResType::PLIST || image_.frame != nullptr;
    texture_ = r.texture;
    rect_ = r.rect;
}

TexturePtr Sprite::getTexture() const {
    resolve();
    return texture_;
}

Rect Sprite::getTextureRect() const {
    resolve();
    return rect_;
}

void Sprite::copyPropertiesFrom(const Node& source) {
    Node::copyPropertiesFrom(source);
    const auto& s = static_cast<const Sprite&>(source);
    // Copies the fields instead of calling the setters, which would set the content size again and
    // could resolve the image.
    image_ = s.image_;
    texture_ = s.texture_;
    rect_ = s.rect_;
    resolved_ = s.resolved_;
    copyRelativeLayoutFrom(s);
}

} // namespace engine
