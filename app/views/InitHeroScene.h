#pragma once
#include "app/views/ViewBase.h"

namespace app {

// The role-creation scene: the shared scene layout with its ten layers. The role-creation screen
// comes with the login screens.
class InitHeroScene : public ViewBase {
public:
    InitHeroScene() : ViewBase("InitHeroScene", "common_scene") {}

protected:
    void onCreate() override { bindComponent("layerManager"); }
};

} // namespace app
