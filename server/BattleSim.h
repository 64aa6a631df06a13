#pragma once
// The development server's battles: a small deterministic simulation (one seed, one fight) of
// the attacking side's teams against the defending side's, written as the battle record that
// every battle reply carries, and the routes of the stage requests that answer with one.
//
// The fight: innings of one attacking team against one defending team until a side has no team
// left or 30 bouts are fought; per bout the burning and healing buffs first, then substitutes for
// fallen starters, then every living unit acts in position order, the attacking unit before the
// defending one at each position. Units strike, drain, sweep, stun, burn, heal or buff
// themselves (the buff on a result entry of their own, an ally drawn in without one); hits may
// miss or be critical; a unit with the counter-attack buff hits back, one with the reflection buff
// (1724) sends part of a blow back (and may kill by it), one with the damage transfer (1704) may
// pass a whole blow on to its side's other unit with the most HP (and may kill it by that), and
// one with the heal share (1726) passes part of a heal to its weakest ally.
//
//   engine::CSendMsg reply(app::MSG_MS2C_WAR_HOOK_DATA);
//   devserver::SimReport report = devserver::writeBattleRecord(reply, devserver::idleBattle(monsters, 1, seed));
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/wire/Message.h"

namespace devserver {

class DevServer;
class MonsterConfig;
class Session;

enum class SimSkill { Strike, Drain, Sweep, Stun, Burn, Heal, SelfBuff };

struct SimUnit {
    int64_t actorID = 0; // hero template id
    int64_t pos = 1;     // 1 to 9 (substitutes take the position they fill)
    int64_t maxHp = 3000;
    int64_t atk = 400;
    SimSkill skill = SimSkill::Strike;
    int64_t skillId = -1;
    std::vector<int64_t> passives; // passive buffs: 1711 counter-attack, 1724 reflection, 1704 damage transfer,
                                   // 1726 heal share, 1503 dodge, 1504 stun immunity
    int64_t level = 1;             // skill level: the damage transfer fires with chance 0.3 + 0.015 x level
    int64_t isShowName = 0;
    int64_t bossMark = 0;
};

struct SimTeam {
    int64_t formation = 1;
    std::vector<SimUnit> starters;
    std::vector<SimUnit> substitutes;
};

struct BattleSetup {
    std::vector<SimTeam> attack;
    std::vector<SimTeam> defend;
    uint64_t seed = 1;
    int64_t maxBouts = 30;
};

// What the simulation computed, for checking a reader of the record.
struct SimReport {
    int64_t battleResult = 0; // 1 when the defending side has no team left
    int64_t bouts = 0;
    // Per inning: (camp 1 attacking / 2 defending, position) -> HP when the inning ended, for
    // every unit that stood on the field in it.
    std::vector<std::map<std::pair<int64_t, int64_t>, int64_t>> innings;
};

// Simulates the fight and appends its record to `msg`.
SimReport writeBattleRecord(engine::CSendMsg& msg, const BattleSetup& setup);

// The team the player fights with until the game server keeps the player's own teams.
SimTeam defaultPlayerTeam();
// An idle fight of the level: two or three enemy teams of monsters drawn from the table (their
// templates, hit points and attack; tougher with the level), fighting with skills and passives
// the simulation gives them. A boss fight puts the level's boss, a monster of its own shown by
// name and marked, in a team of its own.
BattleSetup idleBattle(const MonsterConfig& monsters, int64_t levelKey, uint64_t seed,
                       std::vector<SimTeam> player = {defaultPlayerTeam()});
BattleSetup bossBattle(const MonsterConfig& monsters, int64_t levelKey, uint64_t seed,
                       std::vector<SimTeam> player = {defaultPlayerTeam()});

// Answers MSG_C2MS_WAR_GET_COMBAT_DATA {level key} with MSG_MS2C_WAR_HOOK_DATA and
// MSG_C2MS_WAR_BOSS_BEGIN {level key, team index} with MSG_MS2C_WAR_BOSS_RESULT (record, level
// key, and the drops when won). Seeds count up from `seed`, one per fight. `playerTeams` gives the
// attacking side (by default the default player team). The enemies come from `monsters`, which
// outlives the server.
//
// `hooks` let the role's idle state take part (server/OnhookRoutes.h): a `before` hook that
// returns false has answered the request itself (a refusal) and no fight is fought; an `after`
// hook runs once the reply is queued, with what the fight came to.
struct BattleHooks {
    std::function<bool(Session&, int64_t levelKey)> beforeIdle, beforeBoss;
    std::function<void(Session&, int64_t levelKey, const SimReport&)> afterIdle;
    // With the silver and experience the reply's drops gave (0 for a lost fight).
    std::function<void(Session&, int64_t levelKey, const SimReport&, int64_t gold, int64_t exp)> afterBoss;
};
void routeBattles(DevServer& server, const MonsterConfig& monsters, uint64_t seed = 1,
                  std::function<std::vector<SimTeam>()> playerTeams = {}, BattleHooks hooks = {});

} // namespace devserver
