#pragma once
// The team messages: the team data at login, the leader, member and position updates, the team
// power update, and the requests that change a team. None of the replies carries a result code.
// Team indices are 1 to 5; positions travel in list order, except in the power update, which
// counts them from 0.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/net/MsgArchive.h"
#include "app/net/PlayerDataMsgs.h"
#include "app/public/global_def.h"

namespace app::msgwire {

// MSG_MS2C_TEAM_DATA is MS2C_TeamData of PlayerDataMsgs.h (65 integers and 300 strings).

// MSG_MS2C_TEAM_UPDATE_LEADER and MSG_C2MS_TEAM_SET_LEADER: team index, the leader's GUID.
struct TeamLeaderWire {
    int64_t team = 1;
    std::string leader;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(team);
        ar.value(leader);
    }
};

// MSG_MS2C_TEAM_UPDATE_MEMBER and MSG_C2MS_TEAM_SET_MEMBER: team index, the GUIDs of
// positions 2 to 12.
struct TeamMembersWire {
    int64_t team = 1;
    std::array<std::string, MaxTeamMemberNum - 1> members;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(team);
        for (std::string& m : members)
            ar.value(m);
    }
};

// MSG_MS2C_TEAM_UPDATE_BPOS and MSG_C2MS_TEAM_SET_BPOS: team index, formation, the war places of
// positions 1 to 12.
struct TeamBposWire {
    int64_t team = 1;
    int64_t formation = 1;
    std::array<int64_t, MaxTeamMemberNum> places{};
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(team);
        ar.value(formation);
        for (int64_t& p : places)
            ar.value(p);
    }
};

// One member record of the team power update: the position from 0, ten attributes, their ten
// bonuses, the hero's power.
struct TeamPowerMemberWire {
    int64_t pos = 0;
    std::array<double, 10> attrs{};  // hp atk pdef mdef miss hit crit crit_damage tenacity skillLv
    std::array<double, 10> deltas{}; // the same order
    int64_t power = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(pos);
        for (double& a : attrs)
            ar.value(a);
        for (double& d : deltas)
            ar.value(d);
        ar.value(power);
    }
};

struct TeamPowerWire {
    int64_t power = 0;
    std::vector<TeamPowerMemberWire> members;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(power);
        ar.list(members, 22);
    }
};

// MSG_MS2C_UPDATE_TEAM_CP: every team 1 to 5.
struct MS2C_TeamPower {
    std::array<TeamPowerWire, MaxPlayerTeamNum> teams;
    template <typename Ar> void Serialize(Ar& ar) {
        for (TeamPowerWire& t : teams)
            t.Serialize(ar);
    }
};

} // namespace app::msgwire

namespace app {
class SocketTcp;
class MessageLogic;
// The team power update's handler; the role module registers it.
void Msg_MS2C_UPDATE_TEAM_CP_register(MessageLogic& logic);
} // namespace app
