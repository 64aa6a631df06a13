#pragma once
#include <memory>

#include "app/views/ViewBase.h"

namespace engine {
class Timeline;
}

namespace app {

inline constexpr const char* LOGO_LAYOUT = "ui_instance/logo/logo_bg_layer";
inline constexpr const char* LOGO_TEXTURE_COMPANY = "ui_image/logo/company_logo.png";
inline constexpr const char* LOGO_TEXTURE_GAME = "ui_image/logo/y_logo.png";

// Plays the logo once; its frame event "finish" goes on to the update scene.
class LogoScene : public ViewBase {
public:
    LogoScene() : ViewBase("LogoScene", "common_scene") {}

protected:
    void onCreate() override { bindComponent("layerManager"); }
    void onViewEvent(engine::NodeEvent e) override;

private:
    void playLogo();
    bool played_ = false;
    bool finished_ = false;
};

} // namespace app
