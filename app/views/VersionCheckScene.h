#pragma once
#include "app/views/ViewBase.h"

namespace app {

// The update scene: the shared scene layout with its ten layers. The version check runs on it.
class VersionCheckScene : public ViewBase {
public:
    VersionCheckScene() : ViewBase("VersionCheckScene", "common_scene") {}

protected:
    void onCreate() override { bindComponent("layerManager"); }
};

} // namespace app
