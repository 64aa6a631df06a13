#pragma once
// The arena's system (`arenaSystem`, one instance `arenaSystemInstance`, made with the game world's
// screen systems): the arena screen opens on the arrival of the challenge targets
// (("netMsg", MSG_MS2C_PVP_TARGET_RE)), not on a main-page event. With `display` clear a new
// screen is built on the popup layer of the main page's scene and pops out, and the arena entry's
// counted touch lock goes back when the pop-out ends; with `display` set the open screen only
// shows its challenge tab, redrawn with the new targets.
//
// `display` is true from a screen's building until it closes (its exit, ("model_jjcManager",
// "destory"), or its leaving the scene at a logout). A caller that wants a fresh screen clears it
// before asking for the arena; a screen still there then (hidden behind a challenge that was
// refused or withdrawn) is removed before the new one is built, so that two screens never answer
// the same hide, unhide and destory.
#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/GameWorldRegistry.h"

namespace app {

class UI_Arena;

class arenaSystem : public ScreenSystem {
public:
    arenaSystem();
    bool display = false;
    // The screen built last while it is in its scene; null otherwise.
    UI_Arena* arena() const;
    void open();

protected:
    void onOpen(const std::string& module, const std::string& event, const Value& payload) override;

private:
    base::OpenScreen open_;
};

} // namespace app
