#pragma once
// The older item screen's system (`goodsSystem`): the game world makes one and keeps none, and it
// has no opener, so nothing in the game opens the screen; `open()` builds a `UI_Goods` on the
// popup layer of the main page's scene and pops it out (legacy/LegacySystem.h).
#include "app/views/gameWorld/goods/UI_Goods.h"
#include "app/views/gameWorld/legacy/LegacySystem.h"

namespace app {

class goodsSystem : public legacy::LegacySystem<UI_Goods> {
public:
    goodsSystem();
};

} // namespace app
