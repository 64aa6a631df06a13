#pragma once
// The older activity screen's system (`legacy::huodongSystem`): it listens to the sign-in state
// reply (("netMsg", MSG_MS2C_START_QIANDAO)) with `open`. The game world makes the live activity
// screen's system instead and never this one, so in the running client that reply opens only the
// live screen. Whoever makes one owns it: its listener goes with it. Each opening builds a new
// screen (legacy/LegacySystem.h).
#include "app/views/gameWorld/huodong/UI_Huodong.h"
#include "app/views/gameWorld/legacy/LegacySystem.h"

namespace app::legacy {

class huodongSystem : public LegacySystem<UI_Huodong> {
public:
    huodongSystem();
};

} // namespace app::legacy
