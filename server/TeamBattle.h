#pragma once
// The side the player fights idle, boss, arena and mode battles with: team 1 of the session's
// account as it stands (field heroes at their formation's cells with their power record's HP and
// attack, the bench as substitutes). A server whose login routes keep teams installs the look-up; without it,
// or for an empty team 1, the battles fight with the given default.
#include <functional>
#include <optional>
#include <vector>

#include "server/Accounts.h"
#include "server/BattleSim.h"
#include "server/DevServer.h"

namespace devserver {

using TeamSideLookup = std::function<std::optional<SimTeam>(const Session&)>;

// Installs (or with an empty look-up removes) the look-up of one server.
void setTeamBattleSide(const DevServer& server, TeamSideLookup lookup);
std::vector<SimTeam> playerSide(const DevServer& server, const Session& session,
                                const std::function<std::vector<SimTeam>()>& fallback);

// Team 1 of the role as a battle side; nothing when it has no hero on the field.
std::optional<SimTeam> teamOneSide(const Role& role);

} // namespace devserver
