#include "server/HeroTables.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

#ifndef DEVSERVER_TABLES_DIR
#define DEVSERVER_TABLES_DIR "bundle/src/public"
#endif

namespace devserver {

namespace {
using json = nlohmann::json;
constexpr const char* kTag = "devserver";

json readArray(const std::string& path) {
    std::ifstream in(path);
    json doc = in ? json::parse(in, nullptr, false) : json();
    if (!doc.is_array()) {
        engine::logError(kTag, path, " is missing or not a list of rows; read as empty");
        return json::array();
    }
    return doc;
}

int64_t integer(const json& row, const char* key) {
    const auto it = row.find(key);
    return it != row.end() && it->is_number() ? it->get<int64_t>() : 0;
}
double number(const json& row, const char* key) {
    const auto it = row.find(key);
    return it != row.end() && it->is_number() ? it->get<double>() : 0;
}
} // namespace

const HeroTemplate* HeroTables::hero(int64_t id) const {
    auto it = heroes.find(id);
    return it == heroes.end() ? nullptr : &it->second;
}

HeroTables readHeroTables(const std::string& folder) {
    HeroTables t;
    std::string error;
    if (auto heroes = HeroTemplates::load(folder + "/heroConfig.json", error))
        t.heroes = heroes->rows();
    else
        engine::logError(kTag, error, "; no hero templates");
    for (const json& r : readArray(folder + "/OccuCfg.json")) {
        if (!r.is_object() || !r.contains("upgrade") || !r["upgrade"].is_array())
            continue;
        std::vector<ProfessionStep>& steps = t.professions[integer(r, "id")];
        for (const json& u : r["upgrade"])
            steps.push_back(
                {number(u, "hp"), number(u, "atk"), number(u, "pdef"), number(u, "mdef"), integer(u, "gold")});
    }
    for (const json& r : readArray(folder + "/skillLvUpConfig.json"))
        if (r.is_object())
            t.skillSilver[integer(r, "id")] = integer(r, "UseGold");
    engine::logInfo(kTag, "hero tables from ", folder, ": ", t.heroes.size(), " templates, ", t.professions.size(),
                    " professions, ", t.skillSilver.size(), " skill levels");
    return t;
}

const HeroTables& shippedHeroTables() {
    static const HeroTables tables = readHeroTables(DEVSERVER_TABLES_DIR);
    return tables;
}

int64_t heroPower(const HeroTemplate& t, int64_t playerLv, int64_t skillLv) {
    const double L = double(playerLv);
    const double hp = std::floor(L * t.lv_hp + t.base_hp), atk = std::floor(L * t.lv_atk + t.base_atk);
    const double pdef = std::floor(L * t.lv_pdef + t.base_pdef), mdef = std::floor(L * t.lv_mdef + t.base_mdef);
    const double multiplier =
        (t.hit - 0.95) + (t.crit - 0.05) + (t.crit_damage + 1 - 0.5) / 2 + t.miss + 1 + double(skillLv) * 0.05;
    return int64_t(std::floor((hp / 5 + atk + pdef + mdef) * multiplier));
}

} // namespace devserver
