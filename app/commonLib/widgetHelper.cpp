#include "app/commonLib/widgetHelper.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace app {

void WidgetHelper::loadTextureWithPlist(engine::ui::ImageView& image, const std::string& frameName) const {
    image.loadTexture(frameName, engine::TextureResType::PLIST);
}

void WidgetHelper::loadTexturesWithPlistForBtn(engine::ui::Button& button, const std::string& normal,
                                               const std::string& pressed, const std::string& disabled) const {
    button.loadTextures(normal, pressed, disabled, engine::TextureResType::PLIST);
}

const WidgetHelper& widgetHelper() {
    static const WidgetHelper helper;
    return helper;
}

} // namespace app
