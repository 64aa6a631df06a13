#pragma once
// The hero collection's system (`wujiangSystem`): made once with the game world's screen systems
// and held by its listener, it opens a new collection screen on every fragment data reply
// (("netMsg", MSG_MS2C_PIECE_HERO_DATA), the answer to the main page's hero button), on the popup
// layer of the main page's scene, popping out. It keeps the newest open screen in its OpenScreen,
// which forgets it when it leaves the scene.
#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/GameWorldRegistry.h"

namespace app {

class UI_Wujiang;

class wujiangSystem : public ScreenSystem {
public:
    wujiangSystem();
    // The newest collection screen while it is on show; null otherwise.
    UI_Wujiang* openScreen() const;

protected:
    void onOpen(const std::string& module, const std::string& event, const Value& payload) override;

private:
    base::OpenScreen open_;
};

// The system the registry made; null before it loads.
wujiangSystem* wujiangSystemOfRegistry();

} // namespace app
