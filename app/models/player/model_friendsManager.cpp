#include "app/models/player/model_friendsManager.h"

#include <stdexcept>

#include "app/public/msg_s2c.h"
#include "engine/core/Director.h"

namespace app {

model_friendsManager::model_friendsManager() {
    if (MSG_MS2C_APPLICANT_DATA == 0)
        throw std::logic_error("the friends manager needs the message catalogue loaded before it");
    listeners_ = createGlobalEventListenerWithConfig({
        {"netMsg",
         std::to_string(MSG_MS2C_APPLICANT_DATA),
         [](engine::EventCustom&) { dispatchGlobaleEvent(kModule, "openfriends"); },
         1,
         {}},
    });
    registeredOn_ = GLOBAL_EVENT_DISPTACHER();
}

model_friendsManager::~model_friendsManager() {
    engine::Director* director = engine::Director::peek();
    if (director && director->getEventDispatcher() == registeredOn_)
        listeners_.removeAll();
}

void model_friendsManager::UpDataMark_Stamina_Receive(const std::string& guid, int64_t mark) {
    if (mark == 2)
        ReceiveEngList[guid] = 1;
    auto it = friendsPool.find(guid);
    if (it != friendsPool.end())
        it->second.mark_Stamina_get = mark;
}

} // namespace app
