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

// The silver a lost challenge costs per level of the opponent.
inline constexpr int64_t PK_Lose_Cost_Tab = 500;
inline constexpr int64_t kQiyuMax = 10;           // the most encounters a role keeps
inline constexpr int64_t kQiyuExplorePrice = 50;  // yuanbao
inline constexpr int64_t kQiyuAwaySeconds = 3600; // one encounter per hour away, at login

// The weighted draw: r from 1 to the weights' sum; kind 1 when none answers.
int64_t drawQiyuKind(const std::map<int64_t, QiyuKindRules>& kinds, std::mt19937_64& random);

// An opponent a challenge may name: another role's name, level and power.
struct QiyuRival {
    std::string name;
    int64_t level = 1, zhanli = 0;
};

// A new encounter of `kind` (none: drawn) for a role of `level`: the price of its first choice
// (results 1 and 3: level x 10000 silver, 4: level x 100000, a challenge: PK_Lose_Cost_Tab x the
// opponent's level), its opponent (a role of level +-1 to 5 among `rivals`, else a robot of such a
// level) and the seed of the opponent's or the stage's team.
SeededEncounter makeEncounter(std::optional<int64_t> kind, int64_t level, const std::vector<QiyuRival>& rivals,
                              std::mt19937_64& random);

// The prize of a choice's result: one reward of an existing item or currency.
app::msgwire::GainWire qiyuPrize(int64_t result, int64_t level);

} // namespace devserver
