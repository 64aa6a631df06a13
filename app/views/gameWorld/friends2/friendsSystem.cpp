/*
 * Answers the openfriends event by making a fresh UI_Friends, putting it on the scene's popup
 * layer and handing it to open_, in that order.
 */
#include "app/views/gameWorld/friends2/friendsSystem.h"

#include "app/components/component_layerManager.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/friends2/UI_Friends.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "engine/base/Log.h"

namespace app {

friendsSystem::friendsSystem() : ScreenSystem("friendsSystem", {{"model_friendsManager", "openfriends"}}) {}

UI_Friends* friendsSystem::openScreen() const {
    // Gives null when open_ tracks no view or one of another type.
    return dynamic_cast<UI_Friends*>(open_.view());
}

void friendsSystem::onOpen(const std::string&, const std::string&, const Value&) {
    mainPageSystem* main = MainPageSystemInstance();
    ViewBase* scene = main ? main->scene : nullptr;
    if (!scene) {
        engine::logError("friends", "the friend lists came with no main page scene: no friends screen opens");
        return;
    }
    std::shared_ptr<UI_Friends> screen = UI_Friends::create();
    scene->addChildToLayer(LAYER_ID_POPUP, screen, 0);
    // open_ gets a plain pointer here, not a share in the screen's ownership.
    open_.track(screen.get());
    screen->popOut();
}

} // namespace app
