#pragma once
// The forty cities of the guild city war (name, level, seats, production, whether the map shows
// them) and the war's constants. Loaded once, as the last of the shared tables; never changed.
// Where a city stands on the map is the map layout's business (one node per city, tagged with its
// id).
#include <cstdint>
#include <map>
#include <string>

namespace app {

inline constexpr int64_t MW_PLAY_NUM_PER_DAY = 5;       // attacks a day (the client counts from the VIP table)
inline constexpr int64_t MW_PRODUCE_INTERVAL_TIME = 10; // minutes
inline constexpr int64_t MW_INVALID_CITY_ID = 0;        // no city: ids start at 1
inline constexpr int64_t MW_INVALID_CITY_POS_IDX = 0;   // no seat: indexes start at 1

struct CityRow {
    std::string name;
    int quality = 0; // 1 to 3: the icon and the stars
    int volume = 0;  // seats
    int score = 0;   // merit, and guild resources per held seat, per interval
    int xianshi = 0; // 1: the map shows the city
};

// Cities 1 to 40.
const std::map<int, CityRow>& CityConfig();
// The city's row; nothing for an id without one.
const CityRow* GetCityCfg(int64_t cityId);

// The accessors below read through GetCityCfg; for an id without a row they give "" or 0 (false).
std::string CityCfg_getIconName(int64_t cityId);
int64_t CityCfg_getProduceSuppliesNum(int64_t cityId, int64_t heldSeats);
int64_t CityCfg_getProduceGXNum(int64_t cityId);
bool CityCfg_isVisible(int64_t cityId);

// For the shared-table loader (the module's name there is "CityCfg").
void CityCfg_load();
void CityCfg_reset();

} // namespace app
