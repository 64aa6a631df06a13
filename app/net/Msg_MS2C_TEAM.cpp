// Reply handlers: teams and battle positions. The team data at login sets every team; the
// leader, member and position updates change one team; the team power update (registered by the
// role module) sets the teams' powers and the server's attributes of their positions. None
// carries a result code. Each message is decoded whole first; one that is short, malformed or
// names a team outside 1 to 5 (or a power record a position outside 1 to 12) changes nothing.
#include <string>

#include "app/commonLib/GlobalEvent.h"
#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/net/DecodedHandler.h"
#include "app/net/MessageLogic.h"
#include "app/net/SocketTcp.h"
#include "app/net/TeamMsgs.h"
#include "app/net/handler_modules.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"

namespace app {

namespace {
using msgwire::kLogTag;

// The team of a message's index, or null with a log line.
model_team* teamOf(const char* name, int64_t idx) {
    // The range is tested on the 64-bit index before the cast: 4294967297 cast first could turn
    // into team 1, while here it gives null, as 0 and 6 do.
    model_team* team = idx >= 1 && idx <= MaxPlayerTeamNum ? MAIN_PLAYER().getTeamManager().getTeam(int(idx)) : nullptr;
    if (!team)
        engine::logError(kLogTag, name, ": team ", idx, " does not exist; message ignored");
    return team;
}

// Clamps instead of cutting off the high bits: 3000000000 becomes 2147483647, where a plain cast
// would usually give -1294967296.
int narrowInt(int64_t v) {
    return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : int(v);
}

// zx_open from the selected team.
void setOpenPositionTip() {
    // The tip follows the team selected on the client, which need not be the team a message
    // changed. Callers store the hero GUIDs first, so that the search for an empty position sees
    // the new line-up.
    model_teamManager& teams = MAIN_PLAYER().getTeamManager();
    GAME_MODEL().getTipManager().setTipState("zx_open",
                                             teams.getCurSelTeam().getBattleHeroManager().hasEmptyPos() ? 1 : 0);
}

// Overwrites each position of each team, so nothing of an earlier login's line-up stays. Models
// count teams and positions from 1 and the wire arrays from 0, hence the i - 1 and j - 1. Unlike
// the updates below, it fires no net event; only the tip is set.
void onTeamData(CRecvMsg&, const msgwire::MS2C_TeamData& r) {
    engine::logInfo(kLogTag, "MSG_MS2C_TEAM_DATA");
    model_teamManager& teams = MAIN_PLAYER().getTeamManager();
    for (int i = 1; i <= MaxPlayerTeamNum; ++i) {
        const msgwire::TeamRecord& w = r.teams[size_t(i - 1)];
        model_team& team = *teams.getTeam(i);
        engine::logInfo(kLogTag, "team ", i, " formation ", w.formation);
        team.setFormationID(narrowInt(w.formation));
        for (int j = 1; j <= MaxTeamMemberNum; ++j) {
            const msgwire::TeamPosition& p = w.positions[size_t(j - 1)];
            model_team_battleHeroPos& pos = *team.getBattleHeroManager().getPos(j);
            engine::logInfo(kLogTag, "  position ", j, " hero ", p.heroGuid, " place ", p.warPlace, " equipment ",
                            p.equips[0], " ", p.equips[1], " ", p.equips[2], " ", p.equips[3]);
            pos.setHeroGUID(p.heroGuid);
            pos.setPosOnWar(narrowInt(p.warPlace));
            // Equipment types count from 0 in the model as on the wire, so this index is not
            // shifted.
            for (int t = 0; t < EquipTypeNum; ++t)
                pos.setEquip(t, p.equips[size_t(t)]);
        }
    }
    setOpenPositionTip();
}

void onLeader(CRecvMsg& m, const msgwire::TeamLeaderWire& r) {
    engine::logInfo(kLogTag, "MSG_MS2C_TEAM_UPDATE_LEADER: team ", r.team, " leader ", r.leader);
    model_team* team = teamOf("MSG_MS2C_TEAM_UPDATE_LEADER", r.team);
    if (!team)
        return;
    // Only the hero changes; the position's place and equipment stay as they were.
    team->getBattleHeroManager().getLeaderPos().setHeroGUID(r.leader);
    setOpenPositionTip();
    dispatchGlobaleEvent("net", msgIdText(m));
}

// The wire array leaves the leader out: position 2 takes entry 0 and position 12 entry 10.
// Position 1 is not touched here.
void onMembers(CRecvMsg& m, const msgwire::TeamMembersWire& r) {
    engine::logInfo(kLogTag, "MSG_MS2C_TEAM_UPDATE_MEMBER: team ", r.team);
    model_team* team = teamOf("MSG_MS2C_TEAM_UPDATE_MEMBER", r.team);
    if (!team)
        return;
    for (int j = 2; j <= MaxTeamMemberNum; ++j) {
        engine::logInfo(kLogTag, "  position ", j, " hero ", r.members[size_t(j - 2)]);
        team->getBattleHeroManager().getPos(j)->setHeroGUID(r.members[size_t(j - 2)]);
    }
    setOpenPositionTip();
    dispatchGlobaleEvent("net", msgIdText(m));
}

// Places come for all positions, the first included. No hero GUID changes, so the open-position
// tip is not worked out again.
void onBpos(CRecvMsg& m, const msgwire::TeamBposWire& r) {
    engine::logInfo(kLogTag, "MSG_MS2C_TEAM_UPDATE_BPOS: team ", r.team, " formation ", r.formation);
    model_team* team = teamOf("MSG_MS2C_TEAM_UPDATE_BPOS", r.team);
    if (!team)
        return;
    team->setFormationID(narrowInt(r.formation));
    for (int j = 1; j <= MaxTeamMemberNum; ++j) {
        engine::logInfo(kLogTag, "  position ", j, " place ", r.places[size_t(j - 1)]);
        team->getBattleHeroManager().getPos(j)->setPosOnWar(narrowInt(r.places[size_t(j - 1)]));
    }
    dispatchGlobaleEvent("net", msgIdText(m));
}

// A first pass checks the records of all teams before anything is written; checking while storing
// would leave teams 1 to 4 changed when team 5 holds a bad record.
void onTeamPower(CRecvMsg& m, const msgwire::MS2C_TeamPower& r) {
    for (const msgwire::TeamPowerWire& t : r.teams)
        for (const msgwire::TeamPowerMemberWire& w : t.members)
            if (w.pos < 0 || w.pos >= MaxTeamMemberNum) {
                engine::logError(kLogTag, "MSG_MS2C_UPDATE_TEAM_CP: a member record at wire position ", w.pos,
                                 ", outside 0 to ", MaxTeamMemberNum - 1, "; message ignored");
                return;
            }
    model_teamManager& teams = MAIN_PLAYER().getTeamManager();
    for (int i = 1; i <= MaxPlayerTeamNum; ++i) {
        const msgwire::TeamPowerWire& t = r.teams[size_t(i - 1)];
        engine::logInfo(kLogTag, "MSG_MS2C_UPDATE_TEAM_CP: team ", i, " power ", t.power, ", ", t.members.size(),
                        " members");
        model_team& team = *teams.getTeam(i);
        team.setPowerValue(t.power);
        // Only positions with a record get new attributes; a team without records still takes its
        // power.
        for (const msgwire::TeamPowerMemberWire& w : t.members) {
            TeamHeroAttr a;
            // Both pointer tables follow the wire order and must stay in step: entry 3 is mdef in
            // one and delta_mdef in the other. A new attribute needs a place in both tables and a
            // higher loop limit.
            double* attrs[] = {&a.hp,  &a.atk,  &a.pdef,        &a.mdef,     &a.miss,
                               &a.hit, &a.crit, &a.crit_damage, &a.tenacity, &a.skillLv};
            double* deltas[] = {&a.delta_hp,       &a.delta_atk,     &a.delta_pdef, &a.delta_mdef,
                                &a.delta_miss,     &a.delta_hit,     &a.delta_crit, &a.delta_crit_damage,
                                &a.delta_tenacity, &a.delta_skill_lv};
            for (size_t k = 0; k < 10; ++k) {
                *attrs[k] = w.attrs[k];
                *deltas[k] = w.deltas[k];
            }
            a.power = w.power;
            engine::logInfo(kLogTag, "  position ", w.pos + 1, " hp ", a.hp, " atk ", a.atk, " power ", w.power);
            // The first pass has bounded the wire position, so the cast loses nothing and the
            // position exists: wire 0 is position 1, wire 11 position 12.
            team.getBattleHeroManager().getPos(int(w.pos) + 1)->setHeroAttrWithoutGUID(a);
        }
    }
    // Sent once, after the last team, so listeners find all the powers already stored.
    dispatchGlobaleEvent("net", msgIdText(m));
}
} // namespace

void Msg_MS2C_UPDATE_TEAM_CP_register(MessageLogic& logic) {
    logic.registerHandler(MSG_MS2C_UPDATE_TEAM_CP, decodedHandler(onTeamPower));
}

// The power update is left out because Msg_MS2C_ROLE_load registers it through the function above;
// the team messages are complete only when both loads have run.
void Msg_MS2C_TEAM_load(MessageLogic& logic) {
    logic.registerHandler(MSG_MS2C_TEAM_DATA, decodedHandler(onTeamData));
    logic.registerHandler(MSG_MS2C_TEAM_UPDATE_LEADER, decodedHandler(onLeader));
    logic.registerHandler(MSG_MS2C_TEAM_UPDATE_MEMBER, decodedHandler(onMembers));
    logic.registerHandler(MSG_MS2C_TEAM_UPDATE_BPOS, decodedHandler(onBpos));
}

} // namespace app
