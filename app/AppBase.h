#pragma once
// The application base: creates scene views by name and shows each in a new scene.
#include <string>

#include "app/components/ComponentRegistry.h"
#include "app/views/ViewBase.h"

namespace app {

class AppBase : public ComponentHost {
public:
    struct Config {
        std::string viewsRoot = "app/views";
        std::string modelsRoot = "app/models";
        std::string defaultSceneName = "MainScene";
    };
    explicit AppBase(Config config) : config_(std::move(config)) {}
    ~AppBase() override { unbindAllComponents(); }
    const Config& config() const { return config_; }

    // Creates the view, puts it in a new scene and shows that scene: with a fade of
    // `seconds` when `transition` is "FADE" (and seconds > 0), else at once. Null and a log
    // line for an unknown view name; nothing changes then.
    ViewPtr enterScene(const std::string& viewName, const std::string& transition = "", float seconds = 0);
    // Shows an existing view in a new scene (a kept view shown again).
    void showViewInNewScene(const ViewPtr& view, const std::string& transition, float seconds);

private:
    Config config_;
};

} // namespace app
