#pragma once
// The older shop's system (`legacy::marketSystem`). Its constructor listens to the main page's
// shop event ("mainpage_popup_buttons2", "shangcheng_touched") with `open`; the game world makes
// the live shop's system instead and never this one, so in the running client that event opens
// only the live shop. Whoever makes one owns it: its listener goes with it.
//
// `open` builds a new screen on the popup layer of the main page's scene and pops it out, also
// while one is open already.
#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace app::legacy {

class UI_Market;

class marketSystem {
public:
    marketSystem();
    marketSystem(const marketSystem&) = delete;
    marketSystem& operator=(const marketSystem&) = delete;

    // Without the main page's scene, logs and shows none.
    void open();
    // The newest screen while it is on show; null otherwise.
    UI_Market* openScreen() const;

private:
    base::OpenScreen open_;
    mainpage::OwnedListeners listeners_;
};

} // namespace app::legacy
