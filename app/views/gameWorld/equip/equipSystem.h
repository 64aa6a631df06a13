#pragma once
// The older equipment screen's system (`equipSystem`, the registry's `equipSystemInstance`):
// made once with the game world's screen systems, it opens a new screen on every
// ("model_equipManager", "openequip") {target, guid} it hears (no check for one already open), on
// the popup layer of the main page's scene, with the pop-out. It keeps the newest screen in its
// OpenScreen, which forgets it when it leaves the scene.
#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/GameWorldRegistry.h"

namespace app {

class UI_Equip;

class equipSystem : public ScreenSystem {
public:
    equipSystem();
    // params: none, or a table with `target` (a tab name) and `guid`.
    void open(const Value& params);
    // The newest screen while it is on show; null otherwise.
    UI_Equip* openScreen() const;

protected:
    void onOpen(const std::string& module, const std::string& event, const Value& payload) override;

private:
    base::OpenScreen open_;
};

// The registry's instance as its class; null before the registry loads.
equipSystem* equipSystemOfRegistry();

} // namespace app
