#pragma once
// The older shop's system (`legacy::marketSystem`). It listens to the main page's shop event
// ("mainpage_popup_buttons2", "shangcheng_touched") with `open`; the game world makes the live
// shop's system instead and never this one, so in the running client that event opens only the
// live shop. Whoever makes one owns it: its listener goes with it. Each opening builds a new
// screen (legacy/LegacySystem.h), also while one is open already.
#include "app/views/gameWorld/legacy/LegacySystem.h"
#include "app/views/gameWorld/market/UI_Market.h"

namespace app::legacy {

class marketSystem : public LegacySystem<UI_Market> {
public:
    marketSystem();
};

} // namespace app::legacy
