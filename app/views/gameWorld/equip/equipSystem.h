#pragma once
// The older equipment screen's system (`equipSystem`, the registry's `equipSystemInstance`):
// made once with the game world's screen systems, it opens a new screen on every
// ("model_equipManager", "openequip") {target, guid} it hears (no check for one already open), on
// the popup layer of the main page's scene, with the pop-out (legacy/LegacySystem.h).
#include "app/views/gameWorld/equip/UI_Equip.h"
#include "app/views/gameWorld/legacy/LegacySystem.h"

namespace app {

class equipSystem : public legacy::LegacySystem<UI_Equip> {
public:
    equipSystem();
    // params: none, or a table with `target` (a tab name) and `guid`.
    void open(const Value& params);

protected:
    void onOpen(const std::string& module, const std::string& event, const Value& payload) override;
};

// The registry's instance as its class; null before the registry loads.
equipSystem* equipSystemOfRegistry();

} // namespace app
