#pragma once
// The shop's system (`marketSystem`): made once with the game world's screen systems, it listens
// for the process to ("mainpage_popup_buttons2", "shangcheng_touched") and opens a new shop on
// each, on the popup layer of the main page's scene: on the payload's `index` (1 written into a
// payload without one; no payload: recruit). The opening clears the free-draw red dot
// "sd_mf_wj_zm". It keeps the newest open shop in its OpenScreen, which forgets it when it leaves
// the scene (closing, logout, a failed reconnect).
#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/GameWorldRegistry.h"

namespace app {

class UI_Market;

class marketSystem : public ScreenSystem {
public:
    marketSystem();
    // The newest shop while it is on show; null otherwise.
    UI_Market* openShop() const;

protected:
    void onOpen(const std::string& module, const std::string& event, const Value& payload) override;

private:
    base::OpenScreen open_;
};

// The system the registry made; null before it loads.
marketSystem* marketSystemOfRegistry();

} // namespace app
