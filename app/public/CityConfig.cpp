/*
 * Loads the city rows into one static map keyed by city id and derives a city's icon path, yields
 * and visibility from its row. The accessors go through GetCityCfg, so the test for an unknown id
 * rests on its null result.
 */
#include "app/public/CityConfig.h"

#include "app/public/TableFile.h"

namespace app {

namespace {
std::map<int, CityRow>& rows() {
    static std::map<int, CityRow> table;
    return table;
}
} // namespace

const std::map<int, CityRow>& CityConfig() {
    return rows();
}

const CityRow* GetCityCfg(int64_t cityId) {
    // The map's keys are int, so a wide id is narrowed for the search and compared again in full:
    // 4294967297 narrows to 1 and would otherwise pass for city 1.
    auto it = rows().find(int(cityId));
    return it == rows().end() || int64_t(it->first) != cityId ? nullptr : &it->second;
}

std::string CityCfg_getIconName(int64_t cityId) {
    const CityRow* row = GetCityCfg(cityId);
    return row ? "ui_image/guild/guild_battle/guild_battle_city" + std::to_string(row->quality) + ".png" : "";
}

int64_t CityCfg_getProduceSuppliesNum(int64_t cityId, int64_t heldSeats) {
    const CityRow* row = GetCityCfg(cityId);
    return row ? heldSeats * row->score : 0;
}

int64_t CityCfg_getProduceGXNum(int64_t cityId) {
    const CityRow* row = GetCityCfg(cityId);
    return row ? row->score : 0;
}

bool CityCfg_isVisible(int64_t cityId) {
    const CityRow* row = GetCityCfg(cityId);
    return row && row->xianshi == 1;
}

void CityCfg_load() {
    tables::loadTable("CityConfig", rows(), [](tables::RowReader& r, int) {
        // The values fill CityRow by position, so their order must follow its members.
        CityRow row{r.text("name"), r.integer("quality"), r.integer("volume"), r.integer("score"),
                    r.integer("xianshi")};
        if (row.quality < 1 || row.quality > 3)
            r.fail("quality: expected 1 to 3");
        if (row.volume < 1 || row.volume > 6)
            r.fail("volume: expected 1 to 6 seats");
        return row;
    });
}

void CityCfg_reset() {
    rows().clear();
}

} // namespace app
