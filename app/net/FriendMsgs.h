#pragma once
// The friend requests and their answers, the assist-player lists and a friend's team on the wire.
// The development server encodes the same structs.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/net/MsgArchive.h"
#include "app/public/info_code.h"

namespace app::msgwire {

// MSG_C2MS_FRIEND_APPLY_NAME: the role name as typed.
struct C2MS_FriendApplyName {
    std::string name;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(name); }
};

// MSG_C2MS_FRIEND_AGREE: the applicant's GUID, 1 to accept or 0 to refuse.
struct C2MS_FriendAgree {
    std::string guid;
    int64_t agree = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(guid);
        ar.value(agree);
    }
};

// MSG_C2MS_FRIEND_DEL and MSG_C2MS_FRIEND_TEAM_INFO: the friend's GUID.
struct C2MS_FriendGuid {
    std::string guid;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(guid); }
};

// MSG_C2MS_MAIL_SEND: the addressee's GUID, where the addressee comes from (the client sends 1),
// the text.
struct C2MS_MailSend {
    std::string guid;
    int64_t source = 1;
    std::string text;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(guid);
        ar.value(source);
        ar.value(text);
    }
};

// MSG_MS2C_FRIEND_AGREE_RESULT: the code and the handling (1 accepted, 0 refused); on success an
// acceptance carries the new friend, a refusal the applicant's GUID; anything else nothing more.
struct MS2C_FriendAgreeResult {
    int64_t result = 0, handling = 0;
    std::string guid, name;
    int64_t grade = 0, vipgrade = 0, strength = 0, captain = 0;
    bool accepted() const { return result == eFI_Success && handling == 1; }
    bool refused() const { return result == eFI_Success && handling == 0; }
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(result);
        ar.value(handling);
        if (accepted()) {
            ar.value(guid);
            ar.value(name);
            ar.value(grade);
            ar.value(vipgrade);
            ar.value(strength);
            ar.value(captain);
        } else if (refused()) {
            ar.value(guid);
        }
    }
};

// MSG_MS2C_FRIEND_DEL_RESULT: the code; on success the deleted friend's GUID.
struct MS2C_FriendDelResult {
    int64_t result = 0;
    std::string guid;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(result);
        if (result == eFI_Success)
            ar.value(guid);
    }
};

// One assist player: GUID, name, level, power, then the lent leader's template id, level, base
// life and base attack.
struct AssistEntry {
    std::string guid, name;
    int64_t grade = 0, strength = 0, heroId = 0, heroLv = 0, baseHP = 0, baseAtt = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(guid);
        ar.value(name);
        for (int64_t* f : {&grade, &strength, &heroId, &heroLv, &baseHP, &baseAtt})
            ar.value(*f);
    }
};

// MSG_MS2C_ASSIST_LIST: a count, then that many assist players.
struct MS2C_AssistList {
    std::vector<AssistEntry> players;
    template <typename Ar> void Serialize(Ar& ar) { ar.list(players, 8); }
};

// An equipment slot of a team member: the template id, and after a non-zero one its level.
struct TeamSlotWire {
    int64_t id = 0, upgrade_lv = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(id);
        if (id != 0)
            ar.value(upgrade_lv);
    }
};

// A member of a friend's team: team position, formation position, template id, ten values, ten
// additions, power, four slots.
struct TeamMemberWire {
    int64_t teamPos = 0, battlePos = 0, heroId = 0;
    std::array<double, 10> values{};
    std::array<double, 10> deltas{};
    int64_t fighting_capactiy = 0;
    std::array<TeamSlotWire, 4> equip{};
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(teamPos);
        ar.value(battlePos);
        ar.value(heroId);
        for (double& v : values)
            ar.value(v);
        for (double& v : deltas)
            ar.value(v);
        ar.value(fighting_capactiy);
        for (TeamSlotWire& s : equip)
            s.Serialize(ar);
    }
};

// MSG_MS2C_FRIEND_TEAM_INFO_RESULT: code, friend's GUID, formation, members. The whole layout
// follows whatever the code.
struct MS2C_FriendTeamInfo {
    int64_t result = 0;
    std::string guid;
    int64_t formation = 0;
    std::vector<TeamMemberWire> members;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(result);
        ar.value(guid);
        ar.value(formation);
        ar.list(members, 28);
    }
};

} // namespace app::msgwire
