#pragma once
// The older item screen's system (`goodsSystem`): the game world makes one and keeps none, and it
// registers no listener, so nothing in the game opens the screen; `open()` builds a `UI_Goods` on
// the popup layer of the main page's scene and pops it out. Its OpenScreen forgets the screen when
// it leaves its scene (its own close, a logout).
#include <memory>

#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/GameWorldRegistry.h"

namespace app {

class UI_Goods;

class goodsSystem : public ScreenSystem {
public:
    goodsSystem();
    // Builds and shows a screen; without the main page's scene, logs and shows none.
    void open();
    // The newest screen while it is on show; null otherwise.
    UI_Goods* openScreen() const;

private:
    base::OpenScreen open_;
};

} // namespace app
