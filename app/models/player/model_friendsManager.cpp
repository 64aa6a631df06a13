/*
 * Turns friend-related server messages into events fired under this manager's own module name, and
 * looks up and marks friend records by GUID. The constructor registers the message listeners and
 * the destructor takes them off again. Gift marks are written twice, to a list keyed by GUID and
 * to the friend's record, so the lists still hold them after a record is replaced.
 */
#include "app/models/player/model_friendsManager.h"

#include <stdexcept>

#include "app/models/player/model_teamSnapshot.h"
#include "app/public/msg_s2c.h"
#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {

namespace {
void relay(const char* event) {
    dispatchGlobaleEvent(model_friendsManager::kModule, event);
}
} // namespace

model_friendsManager::model_friendsManager() {
    // The ids become listener names through to_string, so they must hold their real values before
    // anything is registered here.
    if (MSG_MS2C_APPLICANT_DATA == 0)
        throw std::logic_error("the friends manager needs the message catalogue loaded before it");
    listeners_ = createGlobalEventListenerWithConfig({
        {"netMsg", std::to_string(MSG_MS2C_APPLICANT_DATA), [](engine::EventCustom&) { relay("openfriends"); }, 1, {}},
        {"netMsg",
         std::to_string(MSG_MS2C_FRIEND_AGREE_RESULT),
         [](engine::EventCustom&) { relay("refreshinvite"); },
         1,
         {}},
        {"netMsg",
         std::to_string(MSG_MS2C_FRIEND_DEL_RESULT),
         [](engine::EventCustom&) { relay("refreshfriends"); },
         1,
         {}},
        {"netMsg",
         std::to_string(MSG_MS2C_FRIEND_TEAM_INFO_RESULT),
         [](engine::EventCustom& e) { UIManager::createFriendTeamDialog(usedata(e).get("data")); },
         1,
         {}},
    });
    registeredOn_ = GLOBAL_EVENT_DISPTACHER();
}

model_friendsManager::~model_friendsManager() {
    // At shutdown the director may already be gone or hold another dispatcher. The listeners are
    // removed only from the dispatcher they were registered on.
    engine::Director* director = engine::Director::peek();
    if (director && director->getEventDispatcher() == registeredOn_)
        listeners_.removeAll();
}

void model_friendsManager::rmRecommendFriends(const friends& f) {
    recordPool.erase(f.GUID);
    relay("refreshrecord");
}

// The pointer leads into the map and goes stale once that friend is erased or the pool is cleared.
friends* model_friendsManager::getFriendsDataByGUID(const std::string& guid) {
    auto it = friendsPool.find(guid);
    return it == friendsPool.end() ? nullptr : &it->second;
}

void model_friendsManager::UpDataMark_Stamina_Receive(const std::string& guid, int64_t mark) {
    // Noted even when no such friend is in the pool. Only mark 2 is recorded, and a later mark of
    // 1 does not take it back, so resetStamina_Receive_Mark then answers 2 again.
    if (mark == 2)
        ReceiveEngList[guid] = 1;
    if (friends* f = getFriendsDataByGUID(guid))
        f->mark_Stamina_get = mark;
}

void model_friendsManager::resetStamina_Receive_Mark(const std::string& guid) {
    friends* f = getFriendsDataByGUID(guid);
    if (!f)
        return;
    auto it = ReceiveEngList.find(guid);
    f->mark_Stamina_get = it != ReceiveEngList.end() && it->second == 1 ? 2 : 1;
}

void model_friendsManager::UpDataMark_Stamina_send(const std::string& guid, int64_t mark) {
    SendEngList[guid] = mark;
    if (friends* f = getFriendsDataByGUID(guid))
        f->mark_Stamina_send = mark;
}

} // namespace app
