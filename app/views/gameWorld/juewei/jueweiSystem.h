#pragma once
// The peerage screen's system (`jueweiSystem`): made once with the game world's screen systems, it
// listens for the process to the main page's title button (("mainpage_popup_buttons2",
// "juewei_touched")) and to the title icon of its head node (("controler_mainpage_head_node",
// "juewei_touched")), neither gated by level. Every event puts a new peerage screen on the popup
// layer of the main page's scene, with the pop-out, also while one is open.
#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/GameWorldRegistry.h"

namespace app {

class UI_Juewei;

class jueweiSystem : public ScreenSystem {
public:
    jueweiSystem();
    // The newest peerage screen while it is on show; null otherwise.
    UI_Juewei* openScreen() const;

protected:
    void onOpen(const std::string& module, const std::string& event, const Value& payload) override;

private:
    base::OpenScreen open_;
};

// The system the registry made; null before it loads.
jueweiSystem* jueweiSystemOfRegistry();

} // namespace app
