/*
 * Keeps, for each server, a function that supplies the player's battle team, and builds a team
 * from the first saved team of a role. playerSide asks the installed function and turns to the
 * caller's default when there is none or it yields no team. One mutex guards the shared map.
 */
#include "server/TeamBattle.h"

#include <map>
#include <mutex>

#include "server/EquipRoutes.h"

namespace devserver {

namespace {
std::mutex& lookupMutex() {
    static std::mutex m;
    return m;
}
std::map<const DevServer*, TeamSideLookup>& lookups() {
    static std::map<const DevServer*, TeamSideLookup> m;
    return m;
}
} // namespace

void setTeamBattleSide(const DevServer& server, TeamSideLookup lookup) {
    std::lock_guard lock(lookupMutex());
    if (lookup)
        lookups()[&server] = std::move(lookup);
    else
        lookups().erase(&server);
}

std::vector<SimTeam> playerSide(const DevServer& server, const Session& session,
                                const std::function<std::vector<SimTeam>()>& fallback) {
    TeamSideLookup lookup;
    {
        // The function is copied under the lock and called after its release, so a look-up may
        // take its time, or call setTeamBattleSide, without blocking on this mutex.
        std::lock_guard lock(lookupMutex());
        auto it = lookups().find(&server);
        if (it != lookups().end())
            lookup = it->second;
    }
    if (lookup)
        if (std::optional<SimTeam> team = lookup(session))
            return {*team};
    return fallback();
}

std::optional<SimTeam> teamOneSide(const Role& role) {
    const EquipTables& equips = shippedEquipTables();
    const ServerTeam& team = role.equipment.teams[0];
    const app::msgwire::MS2C_TeamPower power = teamPowerOf(role, shippedHeroTables(), equips);
    auto cells = equips.openPos.find(team.formation);
    SimTeam side;
    side.formation = team.formation;
    for (int p = 0; p < kTeamPositions; ++p) {
        const ServerTeamPos& pos = team.positions[size_t(p)];
        const ServerHero* hero = nullptr;
        for (const ServerHero& h : role.holdings.heroes)
            if (h.guid == pos.hero)
                hero = &h;
        if (!hero || pos.warPlace < 1)
            continue;
        SimUnit u;
        u.actorID = hero->templateId;
        for (const auto& m : power.teams[0].members)
            if (m.pos == p) {
                // HP and attack are the recorded value plus its delta, never below 1.
                u.maxHp = std::max<int64_t>(1, int64_t(m.attrs[0] + m.deltas[0]));
                u.atk = std::max<int64_t>(1, int64_t(m.attrs[1] + m.deltas[1]));
            }
        // Places 1 to 6 are on the field, higher ones on the bench. Place 2 takes cells[1]; a
        // starter is left out when the formation is unknown or has too few cells.
        if (pos.warPlace <= 6) {
            if (cells == equips.openPos.end() || size_t(pos.warPlace) > cells->second.size())
                continue;
            u.pos = cells->second[size_t(pos.warPlace - 1)];
            side.starters.push_back(u);
        } else {
            side.substitutes.push_back(u);
        }
    }
    // Substitutes alone do not make a side.
    if (side.starters.empty())
        return std::nullopt;
    return side;
}

} // namespace devserver
