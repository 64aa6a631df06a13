#pragma once
// The development server's encounter rules over the shared encounter table (the client's
// public/qiyuConfig.json): the weighted kind draw, a new encounter's price, opponent and prize by
// its kind's first choice, and the prize of a choice answered at once. Every draw takes the
// caller's seeded source, so that a test fixes the outcome.
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/net/ItemMsgs.h"
#include "server/PlayState.h"

namespace devserver {

struct QiyuKindRules {
    int64_t odds = 0, result1 = 0, result2 = 0;
};

// Kinds 1 to 13; empty (and logged) when the table does not read.
const std::map<int64_t, QiyuKindRules>& qiyuKindRules();
std::optional<std::map<int64_t, QiyuKindRules>> readQiyuKindRules(const std::string& path, std::string& error);

// The silver a lost challenge costs per level of the opponent: one of the four factors.
inline constexpr int64_t PK_Lose_Cost_Tab[] = {500, 1000, 2000, 3000};
inline constexpr int64_t kQiyuMax = 10;          // the most encounters a role keeps
inline constexpr int64_t kQiyuExplorePrice = 50; // yuanbao
inline constexpr int64_t kQiyuWinSilver = 5000;  // a won challenge, per level of the challenger
inline constexpr int64_t kQiyuDropOdds = 120;    // each whole minute away: one chance in this many

// The drop packages 50001 to 50024: each gives one reward of an existing item or currency
// (nothing for another id).
std::optional<app::msgwire::GainWire> qiyuPackage(int64_t package);

// A result's packages with their weights, in entry order (results 1 to 8; none for 9 and others).
struct QiyuDropEntry {
    int64_t package = 0, odds = 0;
};
const std::vector<QiyuDropEntry>& qiyuResultDrops(int64_t result);

// The weighted draw over a result's packages (r from 1 to the sum, the entry with t < r <= t + odds),
// the chosen package's reward; a challenge (9) wins the challenger's level x kQiyuWinSilver silver.
// Nothing for a result without packages.
std::optional<app::msgwire::GainWire> drawQiyuPrize(int64_t result, int64_t level, std::mt19937_64& random);

// A boss battle's stage by the player's level band: band = level / 5 + 1, one of the band's six
// stages 200000 + 100 k + band; 200001 beyond the 40 bands.
int64_t qiyuStage(int64_t level, std::mt19937_64& random);

// How many encounters a time away brings: one chance in kQiyuDropOdds for each whole minute, no
// more than the free places of a list holding `held`.
int64_t qiyuAwayDrops(int64_t seconds, int64_t held, std::mt19937_64& random);

// The weighted draw: r from 1 to the weights' sum; kind 1 when none answers.
int64_t drawQiyuKind(const std::map<int64_t, QiyuKindRules>& kinds, std::mt19937_64& random);

// An opponent a challenge may name: another role's name, level and power.
struct QiyuRival {
    std::string name;
    int64_t level = 1, zhanli = 0;
};

// The highest level a robot opponent stands at: the player levels' top.
inline constexpr int64_t kQiyuRobotTopLevel = 200;

// A new encounter of `kind` (none: drawn) for a role of `level`: the price of its first choice
// (results 1 and 3: level x 10000 silver, 4: level x 100000, a challenge: a PK_Lose_Cost_Tab factor
// x the opponent's level), its opponent (a role of level +-1 to 5 among `rivals`, else a robot of
// such a level within 1 to kQiyuRobotTopLevel), a boss battle's stage, the prize of each choice but a decline, and the
// seed of the opponent's or the stage's team.
SeededEncounter makeEncounter(std::optional<int64_t> kind, int64_t level, const std::vector<QiyuRival>& rivals,
                              std::mt19937_64& random);

// The prize of choice 1 or 2 of an encounter: the one drawn at its making, else drawn now (an
// entry kept from before prizes were kept); silver by the level when the result has no package.
app::msgwire::GainWire encounterPrize(const SeededEncounter& e, int64_t choice, int64_t result, int64_t level,
                                      std::mt19937_64& random);

} // namespace devserver
