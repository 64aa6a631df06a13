// The stage requests that answer with a battle: the next idle record and a boss challenge.
// The login's initial batch asks for the first idle record before its end marker; the server
// answers requests in arrival order, so that record reaches the client before
// MSG_MS2C_INIT_RETURN.
#include <atomic>
#include <memory>

#include "app/net/LoginMsgs.h"
#include "app/net/WarMsgs.h"
#include "app/public/catalogues.h"
#include "app/public/global_def.h"
#include "engine/base/Log.h"
#include "server/BattleSim.h"
#include "server/DevServer.h"
#include "server/TeamBattle.h"

namespace devserver {
namespace {
constexpr const char* kTag = "devserver";
} // namespace

void routeBattles(DevServer& server, const MonsterConfig& monsters, uint64_t seed,
                  std::function<std::vector<SimTeam>()> playerTeams, BattleHooks hooks) {
    const MonsterConfig* pool = &monsters;
    auto next = std::make_shared<std::atomic<uint64_t>>(seed);
    if (!playerTeams)
        playerTeams = [] { return std::vector<SimTeam>{defaultPlayerTeam()}; };

    server.route(app::MSG_C2MS_WAR_GET_COMBAT_DATA, [pool, next, playerTeams, hooks, srv = &server](Session& session,
                                                                                                    CRecvMsg& request) {
        app::msgwire::IntRequest level;
        if (!app::msgwire::readWhole(request, level) || level.value < 1) {
            engine::logWarn(kTag, "idle record request without a level; level 1 fought");
            level.value = 1;
        }
        if (hooks.beforeIdle && !hooks.beforeIdle(session, level.value))
            return;
        CSendMsg reply(app::MSG_MS2C_WAR_HOOK_DATA);
        const SimReport report = writeBattleRecord(
            reply, idleBattle(*pool, level.value, next->fetch_add(1), playerSide(*srv, session, playerTeams)));
        session.send(reply);
        if (hooks.afterIdle)
            hooks.afterIdle(session, level.value, report);
    });

    // The team is read and not used: the attacking side is the player's teams as they stand.
    server.route(app::MSG_C2MS_WAR_BOSS_BEGIN,
                 [pool, next, playerTeams, hooks, srv = &server](Session& session, CRecvMsg& request) {
                     app::msgwire::C2MS_WarBossBegin begin;
                     if (!app::msgwire::readWhole(request, begin) || begin.levelKey < 1) {
                         engine::logWarn(kTag, "boss challenge without a level and team; level 1 fought");
                         begin.levelKey = 1;
                     }
                     const int64_t level = begin.levelKey;
                     if (hooks.beforeBoss && !hooks.beforeBoss(session, level))
                         return;
                     CSendMsg reply(app::MSG_MS2C_WAR_BOSS_RESULT);
                     app::msgwire::MS2C_BossResultTail tail;
                     const SimReport report = writeBattleRecord(
                         reply, bossBattle(*pool, level, next->fetch_add(1), playerSide(*srv, session, playerTeams)));
                     tail.battleResult = report.battleResult;
                     tail.levelKey = level;
                     if (tail.battleResult == 1)
                         tail.drops = {{app::eDT_Gold, 0, 0, 1000 * level}, {app::eDT_PlayerExp, 0, 0, 100 * level}};
                     app::msgwire::append(reply, tail);
                     session.send(reply);
                     if (hooks.afterBoss)
                         hooks.afterBoss(session, level, report, tail.battleResult == 1 ? 1000 * level : 0,
                                         tail.battleResult == 1 ? 100 * level : 0);
                 });
}

} // namespace devserver
