#pragma once
// The friends manager: friends, recommended players and applicants, each a pool keyed by GUID.
// Made with the player root and kept for the process; each pool is replaced by its own list reply.
// It turns the applicant list's ("netMsg", id) into its own "openfriends".
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/commonLib/GlobalEvent.h"

namespace engine {
class EventDispatcher;
}

namespace app {

// The name of the friend of the duel last handed to the battlefield; whoever hands the duel's
// battle request in sets it, and the duel's result uses it in the battle's title.
inline std::string FRIENDSQC;

struct friends {
    std::string Name;
    std::string GUID;
    int64_t grade = 10;
    int64_t strength = 1000;
    int64_t mark_online = 0;
    std::optional<int64_t> vipgrade;        // absent until a reply reads it
    std::optional<int64_t> captainTemplate; // the team leader's template id, when a reply gives it
    int64_t mark_Stamina_get = 0;           // 0 none, 1 not yet taken, 2 taken
};

class model_friendsManager {
public:
    static constexpr const char* kModule = "model_friendsManager";

    model_friendsManager();
    ~model_friendsManager();
    model_friendsManager(const model_friendsManager&) = delete;
    model_friendsManager& operator=(const model_friendsManager&) = delete;

    int64_t getCount() const { return int64_t(friendsPool.size()); }
    void addFriends(friends f) { friendsPool[f.GUID] = std::move(f); }
    void addVerifyFriends(friends f) { verifyPool[f.GUID] = std::move(f); }
    void addRecommendFriends(friends f) { recordPool[f.GUID] = std::move(f); }
    void UpDataMark_Stamina_Receive(const std::string& guid, int64_t mark);

    std::map<std::string, friends> friendsPool, recordPool, verifyPool;
    int64_t FriendsNum = 0, FriendsVerifyNum = 0, ReceiveNum = 0, OnlineNum = 0;
    std::map<std::string, int64_t> ReceiveEngList; // every taken gift since start; never emptied

private:
    GlobalEventListenerMap listeners_;
    engine::EventDispatcher* registeredOn_ = nullptr;
};

} // namespace app
