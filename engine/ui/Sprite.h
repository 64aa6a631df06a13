#pragma once
// A node that shows one image: a file through the texture cache, a sprite frame, or a texture
// given directly. It takes the image's size when the image is set, unless it is set with
// `adoptSize` off (the layout loader does that when a file gives the size, so loading decodes
// nothing).
#include "engine/core/Node.h"
#include "engine/texture/ImageRef.h"
#include "engine/ui/RelativeLayout.h"

namespace engine {

class Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

class Sprite : public Node, public ui::RelativeLayoutHolder {
public:
    Sprite() { setAnchorPoint({0.5f, 0.5f}); }
    static SpritePtr create() { return std::make_shared<Sprite>(); }
    static SpritePtr create(const std::string& file);
    static SpritePtr createWithSpriteFrameName(const std::string& name);
    static SpritePtr createWithSpriteFrame(SpriteFramePtr frame);
    static SpritePtr createWithTexture(TexturePtr texture);
    std::string_view typeName() const override { return "Sprite"; }

    void setTexture(const std::string& file) { setImage({file, TextureResType::LOCAL, nullptr}); }
    void setTexture(TexturePtr texture);
    void setSpriteFrame(const std::string& name) { setImage({name, TextureResType::PLIST, nullptr}); }
    void setSpriteFrame(SpriteFramePtr frame);
    void setImage(const ImageRef& image, bool adoptSize = true);
    // The name the image was set by (empty when set from a texture or frame object).
    const ImageRef& getImage() const { return image_; }
    // Resolved on first use.
    TexturePtr getTexture() const;
    Rect getTextureRect() const;

protected:
    NodePtr createCloneInstance() const override { return create(); }
    void copyPropertiesFrom(const Node& source) override;

private:
    void resolve() const;
    ImageRef image_;
    mutable TexturePtr texture_;
    mutable Rect rect_;
    mutable bool resolved_ = true;
};

} // namespace engine
