#pragma once
// The trial screen's system (`trialSystem`): made once with the game world's screen systems, it
// registers no listener (nothing in the game opens the trial screen); open() puts a new trial
// screen on the popup layer of the main page's scene, with the pop-out and no shade.
#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/GameWorldRegistry.h"

namespace app {

class UI_Trial;

class trialSystem : public ScreenSystem {
public:
    trialSystem();
    void open();
    // The newest trial screen while it is on show; null otherwise.
    UI_Trial* openScreen() const;

private:
    base::OpenScreen open_;
};

// The system the registry made; null before it loads.
trialSystem* trialSystemOfRegistry();

} // namespace app
