/*
 * Decides, when the message named in the constructor arrives, whether to switch the screen on show
 * to its challenge tab or to build a new one. A new screen is put on the main page's popup layer
 * and tracked by open_, whose callback clears display. The entry lock is given back either after
 * the pop-out or when there is no scene to build on.
 */
#include "app/views/gameWorld/arena/arenaSystem.h"

#include "app/components/component_layerManager.h"
#include "app/public/msg_s2c.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/arena/ArenaRows.h"
#include "app/views/gameWorld/arena/UI_Arena.h"
#include "app/views/gameWorld/mainPage/controler_mainpage_select_zhanyi_node.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "engine/base/Log.h"

namespace app {

arenaSystem::arenaSystem() : ScreenSystem("arenaSystem", {{"netMsg", std::to_string(MSG_MS2C_PVP_TARGET_RE)}}) {}

UI_Arena* arenaSystem::arena() const {
    return dynamic_cast<UI_Arena*>(open_.view());
}

void arenaSystem::onOpen(const std::string&, const std::string&, const Value&) {
    open();
}

void arenaSystem::open() {
    UI_Arena* shown = arena();
    // Both are needed: a screen with display cleared is replaced, and a set flag without a screen
    // leads to building one.
    if (display && shown) {
        shown->subtitleClicked(1);
        return;
    }
    mainPageSystem* main = MainPageSystemInstance();
    ViewBase* scene = main ? main->scene : nullptr;
    if (!scene) {
        engine::logError(arena::kTag, "the arena's targets came with no main page scene: no arena screen");
        giveBackArenaEntryLock("no main page scene for the arena screen");
        return;
    }
    if (shown) {
        engine::logInfo(arena::kTag, "an earlier arena screen is still there; it goes before the new one");
        // Tracking of the old screen ends before it is removed, so its leaving the scene is no
        // longer reported to this system.
        open_.forget();
        shown->removeFromParent();
    }
    auto screen = std::make_shared<UI_Arena>();
    scene->addChildToLayer(LAYER_ID_POPUP, screen, 0);
    open_.track(screen.get(), [this] { display = false; });
    display = true;
    screen->popOut([] { giveBackArenaEntryLock("the arena screen opened"); });
}

} // namespace app
