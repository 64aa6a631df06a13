#pragma once
// The event-report list's system (`notifySystem`): made once with the game world's screen systems,
// it opens a new report list on each ("mainpage_popup_buttons2", "zhanbao_touched") (the main
// page's report button), on the popup layer of the main page's scene. It keeps the newest open
// screen in its OpenScreen, which forgets it when it leaves the scene (closing, logout, a failed
// reconnect).
#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/GameWorldRegistry.h"

namespace app {

class UI_Notify;

class notifySystem : public ScreenSystem {
public:
    notifySystem();
    // The newest report list while it is on show; null otherwise.
    UI_Notify* openScreen() const;

protected:
    void onOpen(const std::string& module, const std::string& event, const Value& payload) override;

private:
    base::OpenScreen open_;
};

// The system the registry made; null before it loads.
notifySystem* notifySystemOfRegistry();

} // namespace app
