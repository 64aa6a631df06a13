#pragma once
// The development server's equipment and teams: the team data and the equipment list at login,
// the leader, member and position requests, wearing and taking off, and strengthening, washing,
// swapping, rank-up, smelting, rebirth and merging by rules of its own from the template's
// columns. Each request is checked in full before anything changes: a refusal carries its
// eEquip_ code and changes nothing (a refused team request answers the unchanged state). The
// operations take their stones from the item store and their silver or yuanbao from the role
// (eEquip_NoItem, eEquip_NoGlod, eEquip_NoEnoughYB); the piece's update push goes out before the
// reply. After the login's team data and every change to
// a team or its pieces the team power update goes out, computed here.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/net/PlayerDataMsgs.h"
#include "app/net/TeamMsgs.h"
#include "server/Accounts.h"
#include "server/DevServer.h"
#include "server/EquipState.h"
#include "server/HeroTables.h"

namespace devserver {

struct EquipRouteContext {
    Accounts& accounts;
    std::function<std::string(const Session&)> userOf; // the user validated on the session, or ""
    uint64_t seed = 0;
};

void routeEquipTeams(DevServer& server, EquipRouteContext context);

// A new role's team 1 (its chosen hero at position 1, war place 1), four quality-1 pieces, one per
// type, unworn, and the fragments of one merge into a better quality; deputies and extras drawn within the template's
// ranges.
void seedStartingEquipment(Role& role, std::mt19937_64& random);

// A new piece of the template for the role: a GUID of the role's next serial, deputies and extras
// drawn within the template's ranges. The piece is not yet added.
ServerEquip rollEquipPiece(Role& role, const EquipTemplate& t, std::mt19937_64& random);
// The piece as the equipment messages carry it.
app::msgwire::EquipRecord equipWire(const ServerEquip& e);

// The team power update of the role's teams: per position with a hero, the template's values at
// the role's level plus the profession row as the base, the worn pieces' main and deputy
// attributes as the bonuses, the hero's power by the hero record's rule plus the pieces' scores;
// a team's power is the sum over its field.
app::msgwire::MS2C_TeamPower teamPowerOf(const Role& role, const HeroTables& heroes, const EquipTables& equips);

} // namespace devserver
