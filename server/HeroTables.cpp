/*
 * Loads three table files into one HeroTables and computes a hero's power from a template. Each
 * file fails on its own: its fault is logged and its table stays empty while the others still
 * load. The shipped set is loaded once and then shared by reference.
 */
#include "server/HeroTables.h"

#include <cmath>
#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/public/HeroPower.h"
#include "build_paths.h"
#include "engine/base/Log.h"
#include "server/TableReader.h"

namespace devserver {

namespace {
using json = nlohmann::json;
constexpr const char* kTag = "devserver";

// The rows of a table file, each read by `take`; a table that does not read whole is logged and
// stays empty (a later row's fault takes back what the earlier rows gave).
template <typename Table>
void readRows(const std::string& path, Table& into,
              const std::function<void(tables::Row&, Table&, std::string& error)>& take) {
    std::string error;
    std::optional<json> doc = tables::readDocument(path, error);
    if (doc && !doc->is_array())
        error = path + ": not a list of rows";
    // Rows collect in a local table that is moved out only after the last one succeeds, so a fault
    // in row 5 also discards rows 1 to 4.
    Table read;
    // The first error ends the loop, and the row number in its message counts from 1.
    for (size_t i = 0; doc && error.empty() && i < doc->size(); ++i) {
        tables::Row r(path + " row " + std::to_string(i + 1), (*doc)[i], error);
        take(r, read, error);
    }
    if (!error.empty()) {
        engine::logError(kTag, error, "; read as empty");
        return;
    }
    into = std::move(read);
}
} // namespace

// A lookup with find adds no entry for an unknown id, and the pointer stays valid while the map
// keeps that entry.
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
    using Professions = std::map<int64_t, std::vector<ProfessionStep>>;
    readRows<Professions>(folder + "/OccuCfg.json", t.professions,
                          [](tables::Row& r, Professions& into, std::string& error) {
                              const int64_t id = r.integer("id");
                              const json* upgrade = r.list("upgrade");
                              if (!upgrade)
                                  return;
                              // Steps are appended in file order, so a step's index is its
                              // strength, starting at 0. A repeated id would extend the same list.
                              std::vector<ProfessionStep>& steps = into[id];
                              for (size_t i = 0; i < upgrade->size() && error.empty(); ++i) {
                                  tables::Row u(r.where() + " upgrade " + std::to_string(i + 1), (*upgrade)[i], error);
                                  steps.push_back({u.number("hp"), u.number("atk"), u.number("pdef"), u.number("mdef"),
                                                   u.integer("item_id"), u.integer("item_num"), u.integer("gold")});
                              }
                          });
    using Costs = std::map<int64_t, SkillStep>;
    // Here a repeated id replaces the earlier row, unlike the professions above.
    readRows<Costs>(folder + "/skillLvUpConfig.json", t.skillSteps, [](tables::Row& r, Costs& into, std::string&) {
        into[r.integer("id")] = {r.integer("ItemType"), r.integer("UseItemNum"), r.integer("UseGold")};
    });
    engine::logInfo(kTag, "hero tables from ", folder, ": ", t.heroes.size(), " templates, ", t.professions.size(),
                    " professions, ", t.skillSteps.size(), " skill levels");
    return t;
}

// The static is filled on the first call and kept until the process ends, so a table that failed
// to load stays empty until a restart.
const HeroTables& shippedHeroTables() {
    static const HeroTables tables = readHeroTables(DEVSERVER_TABLES_DIR);
    return tables;
}

// Each of the four growing stats is floored before the power formula sees it: at level 3, growth
// 12.5 and base 100 give 137.5, passed as 137. Hit, crit, crit damage and miss do not grow with
// level.
int64_t heroPower(const HeroTemplate& t, int64_t playerLv, int64_t skillLv) {
    const double L = double(playerLv);
    return app::heroPowerOf({.hp = std::floor(L * t.lv_hp + t.base_hp),
                             .atk = std::floor(L * t.lv_atk + t.base_atk),
                             .pdef = std::floor(L * t.lv_pdef + t.base_pdef),
                             .mdef = std::floor(L * t.lv_mdef + t.base_mdef),
                             .hit = t.hit,
                             .crit = t.crit,
                             .critDamage = t.crit_damage,
                             .miss = t.miss,
                             .skillLv = skillLv});
}

} // namespace devserver
