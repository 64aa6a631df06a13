#pragma once
// The welfare screen's system (`fuliSystem`): made once with the game world's screen systems, it
// listens for the process to the welfare button's event (the main page's, and the shop's gift-pack
// shortcut) and opens a new welfare screen on each, on the popup layer of the main page's scene,
// with the pop-out, and takes the gift packs' red dot (fl_vip_lb) off. It keeps the newest open
// screen in its OpenScreen, which forgets it when it leaves the scene (closing, logout).
#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/GameWorldRegistry.h"

namespace app {

class UI_Fuli;

class fuliSystem : public ScreenSystem {
public:
    fuliSystem();
    // The newest welfare screen while it is on show; null otherwise.
    UI_Fuli* openScreen() const;

protected:
    void onOpen(const std::string& module, const std::string& event, const Value& payload) override;

private:
    base::OpenScreen open_;
};

// The system the registry made; null before it loads.
fuliSystem* fuliSystemOfRegistry();

} // namespace app
