#pragma once
// The hero upgrade screen's system (`wujiangupSystem`): made once with the game world's screen
// systems and held by its listener, it opens a new upgrade screen on every
// ("wujiangup_ctrl", "open") whose `data` names a held hero ({guid, id}, as the collection's view
// button and the team screen's strengthen button send it), on the popup layer of the main page's
// scene, popping out. Any other payload opens nothing, logged.
#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/GameWorldRegistry.h"

namespace app {

class UI_Wujiangup;

class wujiangupSystem : public ScreenSystem {
public:
    wujiangupSystem();
    // The newest upgrade screen while it is on show; null otherwise.
    UI_Wujiangup* openScreen() const;

protected:
    void onOpen(const std::string& module, const std::string& event, const Value& payload) override;

private:
    base::OpenScreen open_;
};

wujiangupSystem* wujiangupSystemOfRegistry();

} // namespace app
