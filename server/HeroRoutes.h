#pragma once
// The development server's heroes, fragments and hiring: the hero list and fragment data, every
// hero operation (awakening, skill, profession strength, rebirth, the older level-up), merging,
// splitting and turning fragments to hero soul, and the hire system. Each request is checked in
// full before anything changes: a refusal changes nothing and carries its code; fragment, silver
// and hero-soul changes go out as their pushes before the reply. Item costs are waived (the
// server keeps no items yet).
//
// Hirelings are the other accounts' roles and a few robots drawn from the server's seed; a hire
// charges the current price on the server clock, protects the hireling for HIRE_FREEZE_SEC and
// counts its price cuts from the protection's end.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "engine/wire/Message.h"
#include "server/Accounts.h"
#include "server/DevServer.h"
#include "server/HeroTables.h"

namespace devserver {

// Robots among the hirelings, and their names' stem.
inline constexpr int kHireRobots = 3;

struct HeroRouteContext {
    Accounts& accounts;
    std::function<int64_t()> serverClock;
    std::function<std::string(const Session&)> userOf; // the user validated on the session, or ""
    uint64_t seed = 0;
    const HeroTables* tables = nullptr; // nullptr: the shipped tables
};

void routeHeroes(DevServer& server, HeroRouteContext context);

// A new role's heroes, fragments, silver and hero soul: its chosen hero, four heroes of star 3 or
// 4, fragments of two templates whose types it lacks (of the first enough to merge and awaken),
// the silver of one awakening and one skill level on top of the role's own, and the hero soul of
// one awakening. Every hero stands at skill level 0.
void seedStartingHeroes(Role& role, std::mt19937_64& random, int64_t now, const HeroTables& tables);

// The base templates a role can be given or draw: below the atlas limit, of a star in `stars`.
std::vector<const HeroTemplate*> atlasTemplates(const HeroTables& t, std::initializer_list<int64_t> stars);
// The base templates a role can be given or draw (below the atlas limit, of a star in `stars`)
// whose type the role does not hold yet.
std::vector<const HeroTemplate*> lackingTemplates(const Role& role, const HeroTables& t,
                                                  std::initializer_list<int64_t> stars);
// Gives the role a hero of `templateId`, acquired at `now`, with its MSG_MS2C_ADD_HERO. A role
// that holds that type already (one hero a type) gets the fragments a merge of it takes instead,
// logged. False, with nothing given, for a template the table lacks.
bool grantHero(Role& role, int64_t templateId, int64_t now, const HeroTables& t, std::vector<engine::CSendMsg>& out);
// Adds `count` fragments of base template `id`, with its MSG_MS2C_PIECE_UPDATE. False, with
// nothing given, for an id that names no base template.
bool grantHeroFragments(Role& role, int64_t id, int64_t count, const HeroTables& t, std::vector<engine::CSendMsg>& out);

// Part of the hire rules the tests read: the current price of a hireling.
double hireCurrentPrice(int64_t initialPrice, int64_t reducePriceTime, int64_t now);

} // namespace devserver
