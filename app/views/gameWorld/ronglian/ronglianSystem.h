#pragma once
// The smelting screen's system (`ronglianSystem`): made once with the game world's screen systems,
// it opens a new smelting screen on each ("mainpage_popup_buttons2", "ronglian_touched") (the main
// page's and the bag's smelting buttons), on the popup layer of the main page's scene, with the
// pop-out. It keeps the newest open screen in its OpenScreen, which forgets it when it leaves the
// scene.
#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/GameWorldRegistry.h"

namespace app {

class UI_Ronglian;

class ronglianSystem : public ScreenSystem {
public:
    ronglianSystem();
    // The newest smelting screen while it is on show; null otherwise.
    UI_Ronglian* openScreen() const;

protected:
    void onOpen(const std::string& module, const std::string& event, const Value& payload) override;

private:
    base::OpenScreen open_;
};

// The system the registry made; null before it loads.
ronglianSystem* ronglianSystemOfRegistry();

} // namespace app
