#pragma once
// A panel: a widget with an optional background (a solid colour or a two-colour gradient with
// its opacity, or an image) that may clip its children to its box. Panels take no touches
// unless told to; a touch-enabled full-screen panel is how a dialog keeps touches from the
// screen behind it.
#include "engine/texture/ImageRef.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Layout;
using LayoutPtr = std::shared_ptr<Layout>;

class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID, GRADIENT };

    Layout() { setAnchorPoint({0, 0}); }
    static LayoutPtr create() { return std::make_shared<Layout>(); }
    std::string_view typeName() const override { return "Layout"; }

    void setBackGroundColorType(BackGroundColorType type) { bgType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return bgType_; }
    void setBackGroundColor(const Color3B& color) { bgColor_ = color; }
    void setBackGroundColor(const Color3B& start, const Color3B& end) { bgColor_ = start, bgEndColor_ = end; }
    const Color3B& getBackGroundColor() const { return bgColor_; }
    const Color3B& getBackGroundEndColor() const { return bgEndColor_; }
    void setBackGroundColorOpacity(uint8_t opacity) { bgOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return bgOpacity_; }

    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL) {
        bgImage_ = takeImage(name, type);
    }
    void removeBackGroundImage() { bgImage_ = {}; }
    const ImageRef& getBackGroundImage() const { return bgImage_; }
    void setBackGroundImageScale9Enabled(bool enabled) { bgScale9_ = enabled; }
    bool isBackGroundImageScale9Enabled() const { return bgScale9_; }
    void setBackGroundImageCapInsets(const Rect& insets) { bgCapInsets_ = insets; }
    const Rect& getBackGroundImageCapInsets() const { return bgCapInsets_; }

    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }
    bool clipsChildren() const override { return clipping_; }

protected:
    NodePtr createCloneInstance() const override { return create(); }
    void copyPropertiesFrom(const Node& source) override;

private:
    BackGroundColorType bgType_ = BackGroundColorType::NONE;
    Color3B bgColor_{255, 255, 255}, bgEndColor_{255, 255, 255};
    uint8_t bgOpacity_ = 255;
    ImageRef bgImage_;
    bool bgScale9_ = false;
    Rect bgCapInsets_;
    bool clipping_ = false;
};

} // namespace engine::ui
