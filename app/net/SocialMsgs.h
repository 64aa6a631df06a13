#pragma once
// The opening replies of the sign-in, mission, friends and encounter screens on the wire. The
// development server encodes the same structs.
#include <cstdint>
#include <string>
#include <vector>

#include "app/net/MsgArchive.h"
#include "app/public/info_code.h"

namespace app::msgwire {

// MSG_MS2C_START_QIANDAO: today's state (1 may sign in, 2 may not), sign-ins made, make-ups left.
struct MS2C_StartQiandao {
    int64_t jinri = 0, leiji = 0, kebuqian = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(jinri);
        ar.value(leiji);
        ar.value(kebuqian);
    }
};

// One mission of the list: its id and progress.
struct MissionPair {
    int64_t id = 0, schedule = 0;
    bool operator==(const MissionPair&) const = default;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(id);
        ar.value(schedule);
    }
};

// MSG_MS2C_MISSION_DATA: a count, then that many missions.
struct MS2C_MissionData {
    std::vector<MissionPair> missions;
    template <typename Ar> void Serialize(Ar& ar) { ar.list(missions, 2); }
};

// MSG_MS2C_COMPLETE_MISSION: the result; on success the reward's kind and count, then the
// follow-up missions (a count, then each id and progress).
struct MS2C_CompleteMission {
    static constexpr int64_t kSuccess = 240001; // eMISSION_Success
    int64_t result = 0;
    int64_t rewardKind = 0, rewardCount = 0;
    std::vector<MissionPair> nextAdds;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(result);
        if (result != kSuccess)
            return;
        ar.value(rewardKind);
        ar.value(rewardCount);
        ar.list(nextAdds, 2);
    }
};

// A friend or an applicant: the online flag, GUID and name; an online one also level, VIP level,
// power and captain template id.
struct FriendEntry {
    int64_t online = 0;
    std::string guid, name;
    int64_t grade = 0, vipgrade = 0, strength = 0, captain = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(online);
        ar.value(guid);
        ar.value(name);
        if (online == 1) {
            ar.value(grade);
            ar.value(vipgrade);
            ar.value(strength);
            ar.value(captain);
        }
    }
};

// MSG_MS2C_FRIENDS_DATA: the friends, then the GUIDs whose gift was taken.
struct MS2C_FriendsData {
    std::vector<FriendEntry> friends;
    std::vector<std::string> takenGifts;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.list(friends, 3);
        ar.list(takenGifts, 1);
    }
};

// A recommended player: the captain comes before the power here.
struct RecommendEntry {
    std::string guid, name;
    int64_t grade = 0, vipgrade = 0, captain = 0, strength = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(guid);
        ar.value(name);
        ar.value(grade);
        ar.value(vipgrade);
        ar.value(captain);
        ar.value(strength);
    }
};

// MSG_MS2C_FRIEND_MAKE_LIST: a count, then that many recommended players.
struct MS2C_FriendMakeList {
    std::vector<RecommendEntry> players;
    template <typename Ar> void Serialize(Ar& ar) { ar.list(players, 6); }
};

// MSG_MS2C_APPLICANT_DATA: a count, then that many applicants.
struct MS2C_ApplicantData {
    std::vector<FriendEntry> applicants;
    template <typename Ar> void Serialize(Ar& ar) { ar.list(applicants, 3); }
};

// An encounter: kind, cost's currency kind and amount, the rival's level, power and name.
struct QiyuEntry {
    int64_t id = 0, type_ = 0, count = 0, level = 0, zhanli = 0;
    std::string name;
    template <typename Ar> void Serialize(Ar& ar) {
        for (int64_t* f : {&id, &type_, &count, &level, &zhanli})
            ar.value(*f);
        ar.value(name);
    }
};

// MSG_MS2C_OPEN_QIYU_LIST: a count, then that many encounters.
struct MS2C_OpenQiyuList {
    std::vector<QiyuEntry> encounters;
    template <typename Ar> void Serialize(Ar& ar) { ar.list(encounters, 6); }
};

// MSG_MS2C_ADD_QIYU: the explore's result code; on eQY_TanSuo_Succed the new encounter follows.
struct MS2C_AddQiyu {
    int64_t result = 0;
    QiyuEntry encounter;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(result);
        if (result == eQY_TanSuo_Succed)
            encounter.Serialize(ar);
    }
};

// A revenge target: the revenge's currency kind and amount, the raider's level, power and name.
struct FuchouEntry {
    int64_t type_ = 0, price = 0, level = 0, zhanli = 0;
    std::string name;
    template <typename Ar> void Serialize(Ar& ar) {
        for (int64_t* f : {&type_, &price, &level, &zhanli})
            ar.value(*f);
        ar.value(name);
    }
};

// MSG_MS2C_OPEN_FUCHOU_LIST: a count, then that many revenge targets.
struct MS2C_OpenFuchouList {
    std::vector<FuchouEntry> targets;
    template <typename Ar> void Serialize(Ar& ar) { ar.list(targets, 5); }
};

} // namespace app::msgwire
