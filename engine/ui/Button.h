#pragma once
// A button: normal, pressed and disabled images (files or sprite frames), a title, and an
// optional zoom while pressed. Touch-enabled from the start. Its natural size is the normal
// image's (or the title's when it has no image).
#include <string>

#include "engine/texture/ImageRef.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Button;
using ButtonPtr = std::shared_ptr<Button>;

class Button : public Widget {
public:
    enum class State { NORMAL, PRESSED, DISABLED };

    Button();
    static ButtonPtr create() { return std::make_shared<Button>(); }
    static ButtonPtr create(const std::string& normal, const std::string& pressed = "",
                            const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    std::string_view typeName() const override { return "Button"; }

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    // A reference taken earlier, with the frame it holds (taken now when it holds none).
    void loadTextureNormal(const ImageRef& image);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const ImageRef& getNormalImage() const { return normal_; }
    const ImageRef& getPressedImage() const { return pressed_; }
    const ImageRef& getDisabledImage() const { return disabled_; }
    // What the button shows now: disabled when not bright, pressed while highlighted.
    State getDisplayState() const;
    // The image of the current state; a missing pressed or disabled image falls back to normal.
    const ImageRef& getDisplayedImage() const;

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return title_; }
    void setTitleColor(const Color3B& color) { titleColor_ = color; }
    const Color3B& getTitleColor() const { return titleColor_; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleFontName(const std::string& font) { titleFont_ = font; }
    const std::string& getTitleFontName() const { return titleFont_; }

    // While pressed the button is drawn 1 + zoomScale times larger about its centre; its box for
    // touches stays as it is.
    void setPressedActionEnabled(bool enabled) { pressedAction_ = enabled; }
    bool isPressedActionEnabled() const { return pressedAction_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }
    float getPressedZoom() const { return pressedAction_ && isHighlighted() ? 1 + zoomScale_ : 1; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }

    Size getAutoRenderSize() const override;

protected:
    NodePtr createCloneInstance() const override { return create(); }
    void copyPropertiesFrom(const Node& source) override;

private:
    ImageRef normal_, pressed_, disabled_;
    std::string title_, titleFont_;
    Color3B titleColor_{255, 255, 255};
    float titleFontSize_ = 14;
    bool pressedAction_ = false;
    float zoomScale_ = 0.1f;
    bool scale9_ = false;
    Rect capInsets_;
};

} // namespace engine::ui
