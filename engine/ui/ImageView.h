#pragma once
// Images: ImageView (a file or a sprite frame, optionally nine-sliced) and LoadingBar (an image
// shown up to a percentage, filling from the left or from the right).
#include "engine/texture/ImageRef.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class ImageView;
using ImageViewPtr = std::shared_ptr<ImageView>;

// Its natural size is the image's; nine-slice images are stretched to the size they are given.
class ImageView : public Widget {
public:
    ImageView();
    static ImageViewPtr create() { return std::make_shared<ImageView>(); }
    static ImageViewPtr create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    std::string_view typeName() const override { return "ImageView"; }

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    // A reference taken earlier, with the frame it holds (taken now when it holds none).
    void loadTexture(const ImageRef& image);
    const ImageRef& getImage() const { return image_; }
    // The part of the image shown, in its pixels from the top-left; empty means all of it.
    void setTextureRect(const Rect& rect) { textureRect_ = rect; }
    const Rect& getTextureRect() const { return textureRect_; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }
    Size getAutoRenderSize() const override;

protected:
    NodePtr createCloneInstance() const override { return create(); }
    void copyPropertiesFrom(const Node& source) override;

private:
    ImageRef image_;
    Rect textureRect_, capInsets_;
    bool scale9_ = false;
};

class LoadingBar;
using LoadingBarPtr = std::shared_ptr<LoadingBar>;

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT }; // LEFT fills from the left edge

    LoadingBar();
    static LoadingBarPtr create() { return std::make_shared<LoadingBar>(); }
    static LoadingBarPtr create(const std::string& name, float percent = 0,
                                TextureResType type = TextureResType::LOCAL);
    std::string_view typeName() const override { return "LoadingBar"; }

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const ImageRef& getImage() const { return image_; }
    // Clamped to 0..100 (NaN counts as 0).
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }
    // The filled part in the bar's own space.
    Rect getFilledRect() const;
    Size getAutoRenderSize() const override;

protected:
    NodePtr createCloneInstance() const override { return create(); }
    void copyPropertiesFrom(const Node& source) override;

private:
    ImageRef image_;
    float percent_ = 100;
    Direction direction_ = Direction::LEFT;
    bool scale9_ = false;
    Rect capInsets_;
};

} // namespace engine::ui
