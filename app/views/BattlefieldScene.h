#pragma once
#include "app/views/ViewBase.h"

namespace app {

// The battle scene of SCENE_ID_BATTLE. No caller asks for it: battles run inside the game world.
class BattlefieldScene : public ViewBase {
public:
    BattlefieldScene() : ViewBase("BattlefieldScene", "common_scene") {}

protected:
    void onCreate() override;
};

} // namespace app
