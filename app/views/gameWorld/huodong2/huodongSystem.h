#pragma once
// The activity screen's system (`huodongSystem`): made once with the game world's screen systems,
// it listens for the process to the sign-in state reply's event and opens a new activity screen on
// each, on the popup layer of the main page's scene, with the pop-out, and takes the red dot of
// hd_qd off. It keeps the newest open screen in its OpenScreen, which forgets it when it leaves
// the scene (closing, logout, a failed reconnect).
#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/GameWorldRegistry.h"

namespace app {

class UI_Huodong;

class huodongSystem : public ScreenSystem {
public:
    huodongSystem();
    // The newest activity screen while it is on show; null otherwise.
    UI_Huodong* openScreen() const;

protected:
    void onOpen(const std::string& module, const std::string& event, const Value& payload) override;

private:
    base::OpenScreen open_;
};

// The system the registry made; null before it loads.
huodongSystem* huodongSystemOfRegistry();

} // namespace app
