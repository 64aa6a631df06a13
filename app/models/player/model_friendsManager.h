#pragma once
// The friends manager: friends, recommended players and applicants, each a pool keyed by GUID.
// Made with the player root and kept for the process; each pool is replaced by its own list reply.
// It turns the applicant list's ("netMsg", id) into its own "openfriends".
#include <array>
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

// One equipment slot of a team snapshot's member: the equipment template id (0 for an empty slot)
// and, for a filled one, its strengthening level.
struct TeamEquipSlot {
    int64_t id = 0;
    std::optional<int64_t> upgrade_lv;
};

// One member's values in a team snapshot. The rates are fractions (0.95 is 95 %); crit_dmg is the
// critical damage above 100 %. A `delta_` value is what the member gains on top of the value of
// the same name; it is absent where the snapshot's source carries no additions (the arena's
// ladder), and then no addition is shown.
struct TeamMemberAttr {
    double hp = 0, atk = 0, pdef = 0, mdef = 0, miss = 0, hit = 0, crit = 0, crit_dmg = 0, tenacty = 0, skill_lv = 0;
    std::optional<double> delta_hp, delta_atk, delta_pdef, delta_mdef, delta_miss, delta_hit, delta_crit,
        delta_crit_dmg, delta_tenacty, delta_skill_lv;
    int64_t fighting_capactiy = 0;
    std::array<TeamEquipSlot, 4> equip; // slots 1 to 4
};

// What a team view shows of another player's team: hero template ids and values by team position
// (1 to 12), the formation, and the team's power when it was fetched.
struct TeamSnapshot {
    int64_t FormationID = 0;
    std::map<int64_t, int64_t> members;          // team position -> hero template id
    std::map<int64_t, int64_t> membersBattlePos; // formation position -> team position
    std::map<int64_t, TeamMemberAttr> attr;      // team position -> values
    int64_t powerValue = 0;
};

struct friends {
    std::string Name;
    std::string GUID;
    int64_t grade = 10;
    int64_t strength = 1000;
    int64_t mark_online = 0;
    std::optional<int64_t> vipgrade;        // absent until a reply reads it
    std::optional<int64_t> captainTemplate; // the team leader's template id, when a reply gives it
    int64_t mark_Stamina_get = 0;           // 0 none, 1 not yet taken, 2 taken
    std::optional<TeamSnapshot> teamData;   // the friend's team, once a team reply filled it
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
