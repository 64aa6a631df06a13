#include "app/views/gameWorld/ranking/rankingSystem.h"

#include "app/MyApp.h"
#include "app/components/component_layerManager.h"
#include "app/models/player/model_user.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/ranking/UI_Ranking.h"
#include "engine/base/Log.h"

namespace app {

rankingSystem::rankingSystem()
    : ScreenSystem("rankingSystem", {{"controler_mainpage_zhanyi2_layer", "zhanyi_touched"}}) {}

rankingSystem* rankingSystem::getInstance() {
    return dynamic_cast<rankingSystem*>(rankingSystemInstance());
}

UI_Ranking* rankingSystem::openScreen() const {
    return dynamic_cast<UI_Ranking*>(open_.view());
}

void rankingSystem::onOpen(const std::string&, const std::string&, const Value&) {
    ViewBase* scene = APP ? APP->getCurScene() : nullptr;
    if (!scene) {
        engine::logError("ranking", "the ranking entry was touched with no scene running: no rankings screen opens");
        return;
    }
    auto screen = std::make_shared<UI_Ranking>();
    scene->addChildToLayer(LAYER_ID_POPUP, screen, 0);
    // The boards are the screen's: a screen taken away by a logout drops them too, so that the
    // next login's opening asks for its own.
    open_.track(screen.get(), [] { MAIN_PLAYER().rankManager.ClearData(); });
    screen->popOut();
}

} // namespace app
