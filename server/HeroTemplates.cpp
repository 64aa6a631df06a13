#include "server/HeroTemplates.h"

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
    for (const json& r : readArray(folder + "/heroConfig.json")) {
        if (!r.is_object())
            continue;
        HeroTemplate h;
        h.id = integer(r, "id");
        h.name = r.value("name", std::string());
        for (auto [key, field] : {std::pair{"country", &HeroTemplate::country},
                                  {"star", &HeroTemplate::star},
                                  {"profession", &HeroTemplate::profession},
                                  {"lvLimit", &HeroTemplate::lvLimit},
                                  {"unite", &HeroTemplate::unite},
                                  {"split", &HeroTemplate::split},
                                  {"wake_gold", &HeroTemplate::wake_gold},
                                  {"wake_tile_id", &HeroTemplate::wake_tile_id},
                                  {"wake_tile_num", &HeroTemplate::wake_tile_num},
                                  {"wake_JH", &HeroTemplate::wake_JH},
                                  {"wake_des_id", &HeroTemplate::wake_des_id},
                                  {"reduced_des_id", &HeroTemplate::reduced_des_id}})
            h.*field = integer(r, key);
        for (auto [key, field] : {std::pair{"lv_hp", &HeroTemplate::lv_hp},
                                  {"lv_atk", &HeroTemplate::lv_atk},
                                  {"lv_pdef", &HeroTemplate::lv_pdef},
                                  {"lv_mdef", &HeroTemplate::lv_mdef},
                                  {"base_hp", &HeroTemplate::base_hp},
                                  {"base_atk", &HeroTemplate::base_atk},
                                  {"base_pdef", &HeroTemplate::base_pdef},
                                  {"base_mdef", &HeroTemplate::base_mdef},
                                  {"crit", &HeroTemplate::crit},
                                  {"crit_damage", &HeroTemplate::crit_damage},
                                  {"hit", &HeroTemplate::hit},
                                  {"miss", &HeroTemplate::miss}})
            h.*field = number(r, key);
        t.heroes[h.id] = std::move(h);
    }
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
