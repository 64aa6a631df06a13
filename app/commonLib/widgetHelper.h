#pragma once
// Setting widget images from frames of the sprite-frame cache.
#include <string>

namespace engine::ui {
class ImageView;
class Button;
} // namespace engine::ui

namespace app {

struct WidgetHelper {
    // The image widget shows the named frame.
    void loadTextureWithPlist(engine::ui::ImageView& image, const std::string& frameName) const;
    // The button's normal, pressed and disabled images become those frames.
    void loadTexturesWithPlistForBtn(engine::ui::Button& button, const std::string& normal, const std::string& pressed,
                                     const std::string& disabled) const;
};

const WidgetHelper& widgetHelper();

} // namespace app
