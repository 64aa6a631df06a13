#pragma once
// The picker's system (`chooseSystem`, kept in chooseSystemInstance): made once with the game
// world's screen systems, it opens a new picker on every ("choose_ctrl", "open") on the popup
// layer of the main page's scene: {num (the limit, required), mode (which equipment the first tab
// offers), choose (the calling page's picks: records with a guid, or GUID texts) and type_ (their
// kind, read only with choose)}. A payload without `num`, or whose `choose` is no list, opens
// nothing, logged. `choose` is the picker opened last while it is on show.
#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/GameWorldRegistry.h"

namespace app {

class UI_Choose;

class chooseSystem : public ScreenSystem {
public:
    chooseSystem();
    UI_Choose* choose() const;

protected:
    void onOpen(const std::string& module, const std::string& event, const Value& payload) override;

private:
    base::OpenScreen open_;
};

// The registry's picker system; null before it loads.
chooseSystem* chooseSystemOfRegistry();

} // namespace app
