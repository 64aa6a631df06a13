#pragma once
// The older activity screen's system (`legacy::huodongSystem`): it listens to the sign-in state
// reply (("netMsg", MSG_MS2C_START_QIANDAO)) with `open`. The game world makes the live activity
// screen's system instead and never this one, so in the running client that reply opens only the
// live screen. Whoever makes one owns it: its listener goes with it.
#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace app::legacy {

class UI_Huodong;

class huodongSystem {
public:
    huodongSystem();
    huodongSystem(const huodongSystem&) = delete;
    huodongSystem& operator=(const huodongSystem&) = delete;

    // A new screen on the popup layer of the main page's scene, popped out; without that scene,
    // logs and shows none.
    void open();
    // The newest screen while it is on show; null otherwise.
    UI_Huodong* openScreen() const;

private:
    base::OpenScreen open_;
    mainpage::OwnedListeners listeners_;
};

} // namespace app::legacy
