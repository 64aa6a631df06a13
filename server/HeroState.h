#pragma once
// What the development server keeps of an account's heroes, fragments and hiring, beside its role
// data, and its form in the state file (a state file of an older server lacks it: an account
// without heroes, fragments or a hire).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace devserver {

// One owned hero: the values of the hero wire record, and the hero's level.
struct ServerHero {
    std::string guid;
    int64_t templateId = 0;
    int64_t acquired = 0; // server time
    int64_t isLocked = 0;
    int64_t skillLv = 0;
    int64_t occupatpower = 0;
    int64_t level = 1;
    bool operator==(const ServerHero&) const = default;
};

// The price and protection of a player as others hire it (server times in seconds).
struct HireTerms {
    int64_t price = 0; // the initial price; 0: not set yet (the default price of the level)
    int64_t gyTime = 0;
    int64_t coolTime = 0;
    int64_t reducePriceTime = 0;
    bool operator==(const HireTerms&) const = default;
};

struct HeroHoldings {
    std::vector<ServerHero> heroes;
    std::map<int64_t, int64_t> fragments; // fragment id -> count, no zero counts
    int64_t universalFragments = 0;
    int64_t nextHeroSerial = 1;
    std::string hiredPlayer;   // the hired player's id, "" for none
    int64_t lastCollected = 0; // yields are counted from here
    HireTerms asHireling;
    bool operator==(const HeroHoldings&) const = default;

    ServerHero* find(const std::string& guid);
};

nlohmann::json holdingsJson(const HeroHoldings& h);
// Fields a file lacks keep their defaults.
HeroHoldings holdingsFrom(const nlohmann::json& j);

} // namespace devserver
