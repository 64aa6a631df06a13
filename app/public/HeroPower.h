#pragma once
// A hero's power (战斗力), the one figure the game shows for a hero, and summed over a team's
// field for a team: the hero record's shown power, the game server's team power update, the
// leaderboard and the arena's player lists. Header-only and without tables, so that the client and
// the development server compute it by the same lines from the values each reads.
//
//   app::heroPowerOf({.hp = 6006, .atk = 1086, .pdef = 228, .mdef = 343, .hit = 0.95, .crit = 0.05,
//                     .critDamage = 0.5, .skillLv = 1});   // 4430
#include <cmath>
#include <cstdint>

namespace app {

struct HeroPowerStats {
    // The four main values (a hero's: the template's at the player's level plus the profession row).
    double hp = 0, atk = 0, pdef = 0, mdef = 0;
    // The rates as the hero template carries them: the crit damage without its base of 1.
    double hit = 0, crit = 0, critDamage = 0, miss = 0;
    int64_t skillLv = 0;
};

// floor((hp / 5 + atk + pdef + mdef) x ((hit - 0.95) + (crit - 0.05) + (critDamage + 1 - 0.5) / 2 +
// miss + 1 + skill level x 0.05)); 0 for what no 64-bit number holds.
inline int64_t heroPowerOf(const HeroPowerStats& s) {
    const double multiplier =
        (s.hit - 0.95) + (s.crit - 0.05) + (s.critDamage + 1 - 0.5) / 2 + s.miss + 1 + double(s.skillLv) * 0.05;
    const double power = std::floor((s.hp / 5 + s.atk + s.pdef + s.mdef) * multiplier);
    return std::isfinite(power) && std::fabs(power) < 9.2e18 ? int64_t(power) : 0;
}

} // namespace app
