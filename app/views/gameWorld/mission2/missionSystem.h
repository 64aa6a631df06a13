#pragma once
// The mission screen's system (`missionSystem`): made once with the game world's screen systems,
// it listens for the process to ("model_missionManager", "open_mission") and opens a new mission
// screen on each, on the popup layer of the main page's scene, with the pop-out, and takes the
// red dot of rw_wc off at once. It keeps the newest open screen in its OpenScreen, which forgets
// it when it leaves the scene (closing, logout, a failed reconnect).
#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/GameWorldRegistry.h"

namespace app {

class UI_Mission;

class missionSystem : public ScreenSystem {
public:
    missionSystem();
    // The newest mission screen while it is on show; null otherwise.
    UI_Mission* openScreen() const;

protected:
    void onOpen(const std::string& module, const std::string& event, const Value& payload) override;

private:
    base::OpenScreen open_;
};

// The system the registry made; null before it loads.
missionSystem* missionSystemOfRegistry();

} // namespace app
