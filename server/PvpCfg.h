#pragma once
// The PvP reward tables of the game server: the random rewards of encounter PvP, arena and
// city-war battles, each a list of level bands whose first band reaching the player's level
// draws the reward. The client never loads them. The hero fragments the encounter draw gives
// come from two pools of the hero table module (Cards_8, Cards_10_10_11 of heroCardPools.json).
//
//   auto pvp = devserver::PvpCfg::load(dataDir + "PvpCfg.json", poolsFile, error);
//   devserver::RandomSource random(seed);
//   std::vector<devserver::RewardEntry> got = pvp->GetPvpReward(playerLevel, random);
#include <cstdint>
#include <optional>
#include <source_location>
#include <string>
#include <vector>

#include "server/RandomSource.h"

namespace devserver {

struct RewardEntry {
    int64_t obj_type = 0, obj_id = 0, obj_lv = 0, obj_num = 0;
    bool operator==(const RewardEntry&) const = default;
};

// One line of a draw: the kind, one id drawn from `ids` and one count drawn from `counts` (each
// position equally likely), chosen when the drawn fraction is below `below`.
struct RewardDrawLine {
    double below = 1;
    int64_t obj_type = 0;
    std::vector<int64_t> ids;
    std::vector<int64_t> counts;
};

struct RewardBand {
    int64_t max_lv = 0;   // highest player level of the band
    std::string drop_fun; // the band's draw: "encounter_pvp", "arena" or "city_war"
};

class PvpCfg {
public:
    // Nothing, with `error` naming the file and the row, for a file that cannot be read or
    // parsed, a band naming no draw, or a pool file without both pools.
    static std::optional<PvpCfg> load(const std::string& file, const std::string& heroPoolsFile, std::string& error);

    // The reward of one battle of a player of that level: the first band whose `max_lv` is at
    // least the level draws it; past every band, nothing (logged with where it was asked from).
    std::vector<RewardEntry> GetPvpReward(int64_t playerLevel, RandomSource& random,
                                          std::source_location where = std::source_location::current()) const;
    std::vector<RewardEntry> GetAranaReward(int64_t playerLevel, RandomSource& random,
                                            std::source_location where = std::source_location::current()) const;
    std::vector<RewardEntry> GetMapReward(int64_t playerLevel, RandomSource& random,
                                          std::source_location where = std::source_location::current()) const;

    const std::vector<RewardBand>& PvpRewardCfg() const { return pvp_; }
    const std::vector<RewardBand>& AranaRewardCfg() const { return arena_; }
    const std::vector<RewardBand>& MapRewardCfg() const { return map_; }

    // The lines of the three draws, for checks of what they can give. The encounter draw gives
    // one of its lines; the arena draw its first line and then one of the rest; the city-war draw
    // its one line.
    const std::vector<RewardDrawLine>& encounterPvpLines() const { return encounterLines_; }
    const std::vector<RewardDrawLine>& arenaLines() const { return arenaLines_; }
    const std::vector<RewardDrawLine>& cityWarLines() const { return cityWarLines_; }

private:
    std::vector<RewardEntry> banded(const std::vector<RewardBand>& bands, const char* table, int64_t level,
                                    RandomSource& random, const std::source_location& where) const;
    std::vector<RewardEntry> draw(const std::string& drop_fun, RandomSource& random) const;

    std::vector<RewardBand> pvp_, arena_, map_;
    std::vector<RewardDrawLine> encounterLines_, arenaLines_, cityWarLines_;
};

} // namespace devserver
