#pragma once
// The bag's system (`backpackSystem`): made once with the game world's screen systems, it listens
// for the process to the main page's bag button (("mainpage_popup_buttons2", "zhuangbei_touched"))
// and opens a new bag screen on each, on the popup layer of the main page's scene, with the
// pop-out. It keeps the newest open bag in its OpenScreen, which forgets it when it leaves the
// scene (closing, logout, a failed reconnect).
#include <memory>

#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/GameWorldRegistry.h"

namespace app {

class UI_Backpack;

class backpackSystem : public ScreenSystem {
public:
    backpackSystem();
    // The newest bag while it is on show; null otherwise.
    UI_Backpack* openBag() const;

protected:
    void onOpen(const std::string& module, const std::string& event, const Value& payload) override;

private:
    base::OpenScreen open_;
};

// The system the registry made; null before it loads.
backpackSystem* backpackSystemOfRegistry();

} // namespace app
