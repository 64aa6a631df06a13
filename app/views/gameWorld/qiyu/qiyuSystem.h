#pragma once
// The encounter screen's system (`qiyuSystem`): made once with the game world's screen systems, it
// opens a new encounter screen on each encounter-list reply that is not an operation's refresh and
// on ("model_qiyuManager", "open_qiyu") (a revenge report), on the popup layer of the main page's
// scene. It keeps the newest open screen in its OpenScreen, which forgets it when it leaves the
// scene (closing, logout, a failed reconnect).
#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/GameWorldRegistry.h"

namespace app {

class UI_Qiyu;

class qiyuSystem : public ScreenSystem {
public:
    qiyuSystem();
    // The newest encounter screen while it is on show; null otherwise.
    UI_Qiyu* openScreen() const;

protected:
    void onOpen(const std::string& module, const std::string& event, const Value& payload) override;

private:
    base::OpenScreen open_;
};

// The system the registry made; null before it loads.
qiyuSystem* qiyuSystemOfRegistry();

} // namespace app
