#pragma once
// The settings screen's system (`settingSystem`): made once with the game world's screen systems,
// it opens a new settings screen on each ("mainpage_popup_buttons1", "shezhi_touched") of the main
// page's settings button, on the popup layer of the main page's scene, with the pop-out. It keeps
// the newest open screen in its OpenScreen, which forgets it when it leaves the scene.
#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/GameWorldRegistry.h"

namespace app {

class UI_Setting;

class settingSystem : public ScreenSystem {
public:
    settingSystem();
    void open();
    // The newest settings screen while it is on show; null otherwise.
    UI_Setting* openScreen() const;

protected:
    void onOpen(const std::string& module, const std::string& event, const Value& payload) override;

private:
    base::OpenScreen open_;
};

// The system the registry made; null before it loads.
settingSystem* settingSystemOfRegistry();

} // namespace app
