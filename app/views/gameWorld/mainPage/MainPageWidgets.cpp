/*
 * Small helpers for main page parts: a red-dot marker kept under a fixed child name, ownership of
 * bus listeners, and two short reads of the game model.
 */
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/views/UI_Manager.h"
#include "app/views/ui_templeate/tipView.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app::mainpage {

void showTip(engine::Node* host, bool wanted, engine::Vec2 pos) {
    if (!host)
        return;
    // The child's name is the only record of the marker, so repeated calls with the same `wanted`
    // change nothing. `pos` counts only when the marker is made; a later call with another
    // position doesn't move it.
    engine::Node* tip = host->getChildByName("tip");
    if (wanted && !tip) {
        auto marker = UIManager::createTipView();
        marker->setPosition(pos);
        marker->setName("tip");
        host->addChild(marker);
    } else if (!wanted && tip) {
        host->removeChild(tip);
    }
}

OwnedListeners::~OwnedListeners() {
    // After the Director went (the end of a process) its bus took the listeners along.
    if (engine::Director::peek())
        map_->removeAll();
}

void OwnedListeners::removeOnExit(engine::Node* node) {
    if (!node)
        return;
    // The node may outlive the controller, so its handler holds the map weakly: after the owner is
    // destroyed the lock fails and the exit does nothing.
    std::weak_ptr<GlobalEventListenerMap> map = map_;
    node->addNodeEventHandler([map](engine::NodeEvent e) {
        if (e != engine::NodeEvent::Exit)
            return;
        if (auto m = map.lock())
            m->removeAll();
    });
}

void OwnedListeners::removeAll() {
    if (engine::Director::peek())
        map_->removeAll();
}

int tipState(std::string_view id) {
    // An unknown id counts as state 0, so callers need not tell it from a tip that is off.
    return int(GAME_MODEL().getTipManager().getTipState(id).value_or(0));
}

int64_t playerLevel() {
    return MAIN_PLAYER().getBaseAttr().getLv();
}

} // namespace app::mainpage
