#pragma once
// The friends screen's system (`friendsSystem`): made once with the game world's screen systems,
// it opens a new friends screen on each ("model_friendsManager", "openfriends"), on the popup layer
// of the main page's scene, with the pop-out. It keeps the newest open screen in its OpenScreen.
#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/GameWorldRegistry.h"

namespace app {

class UI_Friends;

class friendsSystem : public ScreenSystem {
public:
    friendsSystem();
    UI_Friends* openScreen() const;

protected:
    void onOpen(const std::string& module, const std::string& event, const Value& payload) override;

private:
    base::OpenScreen open_;
};

// The system the registry made; null before it loads.
friendsSystem* friendsSystemOfRegistry();

} // namespace app
