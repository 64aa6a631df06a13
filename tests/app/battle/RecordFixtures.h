#pragma once
// Battle records written by hand, integer by integer, as the game server lays them out.
#include <cstdint>
#include <vector>

namespace battletest {

inline constexpr int64_t kSkill = 10000401;
inline constexpr int64_t kHuge = 2147483647; // 2^31 - 1

// clang-format off
// One against one: 54 integers.
inline const std::vector<int64_t> kDuel = {
    1, 0, 300, 1, 1, 0,               // victory, skip 0, total hurt 300, scene 1, one bout, morale 0
    1, 1, 1, 100004, 0, 0, 1, 0,      // one attacking team: formation 1, starter 100004 at 1, no substitutes
    0, 1, 1, 1, 100145, 1, 1, 1, 0,   // morale 0, one defending team: starter 100145 at 1, named, boss
    1,                                // one inning
    1, 1, 1, 2000, 2000,              // attacking team 1: unit at 1 with 2000 of 2000
    1, 1, 1, 300, 2000,               // defending team 1: unit at 1 with 300 of 2000
    0, 1,                             // no passives, one bout
    0, 0, 1,                          // no before-bout units, no substitutions, one action
    0, 1, 1, kSkill, 1,               // camp 1 at 1 uses the skill on one target
    2, 1, 1, 0, 1, 0, 0, -300, 0, 0,  // camp 2 at 1, main, hurt: -300 to 0, no on-hit buffs
};
// clang-format on
// Where some fields of the duel sit.
namespace duel {
inline constexpr size_t kAttackTeams = 6, kStarters = 8, kStarterPos = 12, kDefendTeams = 15, kInnings = 23,
                        kAttackTeamId = 24, kAttackUnits = 25, kAttackUnitPos = 26, kDefendTeamId = 29, kBouts = 35,
                        kActions = 38, kActionPos = 41, kTargets = 43, kAimPos = 45, kOnHitBuffs = 53;
} // namespace duel

// The duel with its one action replaced by `actions`.
inline std::vector<int64_t> duelWith(const std::vector<std::vector<int64_t>>& actions) {
    std::vector<int64_t> out(kDuel.begin(), kDuel.begin() + duel::kActions);
    out.push_back(int64_t(actions.size()));
    for (const auto& a : actions)
        out.insert(out.end(), a.begin(), a.end());
    return out;
}

// Two attacking teams (one with a substitute), passives, before-bout units, a substitution, an
// action with skill 0, a not-hurt target, an on-hit buff on two units, and two innings.
// clang-format off
inline const std::vector<int64_t> kRich = {
    1, 0, 2350, 3, 3, 50,                                     // victory, skip 0, hurt 2350, scene 3, 3 bouts, morale 50
    2,                                                        // two attacking teams
    2, 2, 100004, 0, 0, 1, 100118, 1, 0, 2, 1, 100145, 0, 0,  // formation 2, starters at 1 and 2, one substitute
    1, 1, 100003, 0, 0, 5, 0,                                 // formation 1, one starter at 5
    60, 1,                                                    // morale 60, one defending team
    3, 2, 100102, 1, 0, 1, 100130, 0, 1, 4, 0,                // formation 3, starters at 1 and 4
    2,                                                        // two innings
    1, 2, 1, 2000, 2000, 2, 1500, 2000,                       // inning 1: attacking team 1, units at 1 and 2
    1, 2, 1, 900, 1000, 4, 3000, 3000,                        // defending team 1, units at 1 and 4
    2, 1, 2, 2, 1711, 1504, 2, 4, 1, 1503,                    // passives: camp 1 at 2 has two, camp 2 at 4 one
    2,                                                        // two bouts
    0, 0, 2,                                                  // bout 1: two actions
    0, 1, 1, kSkill, 2,                                       // camp 1 at 1: two targets
    2, 1, 1, 2103, 1, 0, 0, -400, 500, 0,                     // camp 2 at 1, main, burnt: -400 to 500
    2, 4, 2, 0, 0,                                            // camp 2 at 4 drawn in, not hurt
    0, 2, 4, 10013001, 1,                                     // camp 2 at 4: one target
    1, 1, 1, 0, 1, 0, 1, -700, -1, 1,                         // camp 1 at 1, critical -700, no absolute HP, one buff
    1724, 1, 2, 2, 4, -100, 2900, 0, 2, 1, -50, -1, 2202,     // 1724 vanishing, on camp 2 at 4 and at 1
    2,                                                        // bout 2: two before-bout units
    2, 1, 250, 1, 2103, -200,                                 // camp 2 at 1 burns to 250
    1, 1, 0, 2, 2103, -1000, 2106, -300,                      // camp 1 at 1 burns to death
    1, 1, 1, 1,                                               // camp 1 at 1 taken by substitute 1
    2,                                                        // two actions
    1, 2, 4, 2201, 2, 4, 0,                                   // 2201 of camp 2 at 4 vanishes; it does nothing
    0, 1, 2, 10000301, 1,                                     // camp 1 at 2 heals itself
    1, 2, 1, 0, 1, 0, 0, 300, 1800, 0,                        //   +300 to 1800
    2, 1, 5, 2500, 2500,                                      // inning 2: attacking team 2, unit at 5
    1, 1, 4, 2900, 3000,                                      // defending team 1, unit at 4
    0, 1,                                                     // no passives, one bout
    0, 0, 1,                                                  // one action
    0, 1, 5, 10000301, 1,                                     // camp 1 at 5: one target
    2, 4, 1, 0, 1, 1, 0, 0, 2900, 0,                          // a miss
};
// clang-format on

} // namespace battletest
