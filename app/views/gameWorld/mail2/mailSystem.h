#pragma once
// The mail screen's system (`mailSystem`): made once with the game world's screen systems, it
// listens for the process to the mailbox reply (("netMsg", MSG_MS2C_MAIL_DATA)) and opens a new
// mail screen on each, also while one is open, on the popup layer of the main page's scene, with
// the pop-out, and takes the unread-mail dot (yj_noReadMail) off at once. It keeps the newest open
// screen in its OpenScreen, which forgets it when it leaves the scene.
#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/GameWorldRegistry.h"

namespace app {

class UI_Mail;

class mailSystem : public ScreenSystem {
public:
    mailSystem();
    // The newest mail screen while it is on show; null otherwise.
    UI_Mail* openScreen() const;

protected:
    void onOpen(const std::string& module, const std::string& event, const Value& payload) override;

private:
    base::OpenScreen open_;
};

// The system the registry made; null before it loads.
mailSystem* mailSystemOfRegistry();

} // namespace app
