/*
 * Empties the double-bonus flags on logout, through a listener the constructor registers and the
 * destructor removes if the same dispatcher is still in place.
 */
#include "app/models/player/model_marketManager.h"

#include "engine/core/Director.h"

namespace app {

model_marketManager::model_marketManager() {
    listeners_ = createGlobalEventListenerWithConfig({
        {"gameCtrl", "logout", [this](engine::EventCustom&) { shuangbei.clear(); }, 1, {}},
    });
    registeredOn_ = GLOBAL_EVENT_DISPTACHER();
}

model_marketManager::~model_marketManager() {
    engine::Director* director = engine::Director::peek();
    if (director && director->getEventDispatcher() == registeredOn_)
        listeners_.removeAll();
}

} // namespace app
