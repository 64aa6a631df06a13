#pragma once
// The friends manager: friends, recommended players and applicants, each a pool keyed by GUID.
// Made with the player root and kept for the process; each pool is replaced by its own list reply.
// It turns the applicant list's, the answer's and the deletion's ("netMsg", id) into its own
// "openfriends", "refreshinvite" and "refreshfriends", and opens the team view on a friend's team.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/commonLib/GlobalEvent.h"
#include "app/models/player/model_hero.h"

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

// A friend record: a friend, a recommended player or an applicant, built whole from one reply
// entry (a later list replaces records, it never merges into them). Fields in their declared order
// with their defaults; several are filled by no reply today.
struct friends {
    std::string Name;
    std::string AborNnionName; // no reply fills it
    std::string GUID;          // the record's key in its pool
    int64_t grade = 10;
    std::string loginTime;  // no reply fills it
    std::string signature;  // no reply fills it
    std::string remarkname; // no reply fills it
    int64_t strength = 1000;
    int64_t title = 1;                       // no reply fills it
    std::string societyName;                 // no reply fills it
    int64_t mark_online = 0;                 // 1: online, and sent with level, VIP, power and leader
    std::shared_ptr<const hero> captainhero; // the team's leader (template id, level 1), when sent
    int64_t mark_Stamina_get = 0;            // 0 none, 1 not yet taken, 2 taken
    int64_t mark_Stamina_send = 0;           // nothing sets it
    int64_t mark_Little_friends = 0;         // nothing sets it
    std::optional<TeamSnapshot> teamData;    // the friend's team, once a team reply filled it
    // Set outside the declaration: the VIP level once a reply read it, and the pool key the
    // friends screens write before they show a record (always equal to GUID).
    std::optional<int64_t> vipgrade;
    std::string guid;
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
    // Takes the record's GUID out of the recommended players and fires "refreshrecord".
    void rmRecommendFriends(const friends& f);
    friends* getFriendsDataByGUID(const std::string& guid);
    friends* getFriendsPoolByGuid(const std::string& guid) { return getFriendsDataByGUID(guid); }
    bool checkFriendsByGUID(const std::string& guid) const { return friendsPool.count(guid) != 0; }
    bool checkRecordFriendsByGUID(const std::string& guid) const { return recordPool.count(guid) != 0; }
    void RemoveFriends(const std::string& guid) { friendsPool.erase(guid); }
    void RemoveVerifyFriends(const std::string& guid) { verifyPool.erase(guid); }
    void ClearFriendsPool() { friendsPool.clear(); }
    void ClearFriendsVerifyPool() { verifyPool.clear(); }
    void UpDataMark_Stamina_Receive(const std::string& guid, int64_t mark);
    // A friend's gift mark: 2 when a friends list reported its gift taken, else 1.
    void resetStamina_Receive_Mark(const std::string& guid);
    void UpDataMark_Stamina_send(const std::string& guid, int64_t mark); // nothing calls it
    void seekFriendsBySort(int64_t) const {}                             // nothing calls it

    std::map<std::string, friends> friendsPool, recordPool, verifyPool;
    bool IsFriendsUpData = false, IsFriendsRecordUpData = false;
    int64_t FriendsNum = 0, FriendsVerifyNum = 0;
    std::map<std::string, int64_t> SendEngList;
    std::map<std::string, int64_t> ReceiveEngList; // every taken gift since start; never emptied
    int64_t ReceiveNum = 0, OnlineNum = 0;
    int64_t getVigorTime = 30;

private:
    GlobalEventListenerMap listeners_;
    engine::EventDispatcher* registeredOn_ = nullptr;
};

} // namespace app
