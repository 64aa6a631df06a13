#pragma once
// The rankings screen's system (`rankingSystem`, the registry's `rankingSystemInstance`): made
// once with the game world's screen systems, it opens a new rankings screen on every touch of the
// main page's ranking entry (("controler_mainpage_zhanyi2_layer", "zhanyi_touched"); its payload
// is not read), on the popup layer of the current scene, with the pop-out. It keeps the newest
// open screen in its OpenScreen, which forgets it when it leaves the scene.
#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/GameWorldRegistry.h"

namespace app {

class UI_Ranking;

class rankingSystem : public ScreenSystem {
public:
    rankingSystem();
    static rankingSystem* getInstance();
    // The newest rankings screen while it is on show; null otherwise.
    UI_Ranking* openScreen() const;

protected:
    void onOpen(const std::string& module, const std::string& event, const Value& payload) override;

private:
    base::OpenScreen open_;
};

} // namespace app
