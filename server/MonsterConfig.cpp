/*
 * Turns two table files into a lookup table of monsters, or into one error text. The defaults are
 * read first because the rows borrow from them; then each row is parsed, checked and stored by id,
 * and last the hero templates are looked up. The parsing steps share one error string: any text in
 * it ends the load and the half-built table is dropped, so a caller gets a complete table or
 * nothing.
 */
#include "server/MonsterConfig.h"

#include <cmath>

#include "app/public/global_def.h"
#include "engine/base/Log.h"
#include "server/HeroTemplates.h"
#include "server/TableReader.h"

namespace devserver {

namespace {
constexpr const char* kTag = "devserver";

bool readDefaults(const std::string& path, MonsterDefaults& out, std::string& error) {
    auto doc = tables::readDocument(path, error);
    if (!doc)
        return false;
    if (!doc->is_array()) {
        error = path + ": not a list of rows";
        return false;
    }
    // Ties each accepted id to the field it fills. An id the file leaves out keeps the field's
    // built-in value, an unknown id fails the load, and an id given twice ends with the later
    // value.
    const std::map<std::string, double*> fields = {
        {"monster_default_pdef", &out.monster_default_pdef},
        {"monster_default_mdef", &out.monster_default_mdef},
        {"monster_default_miss", &out.monster_default_miss},
        {"monster_default_hit", &out.monster_default_hit},
        {"monster_default_crit", &out.monster_default_crit},
        {"monster_default_crit_damage", &out.monster_default_crit_damage},
        {"monster_default_tenacity", &out.monster_default_tenacity},
    };
    for (size_t i = 0; i < doc->size(); ++i) {
        tables::Row r(path + " row " + std::to_string(i + 1), (*doc)[i], error);
        const std::string id = r.text("id");
        const double value = r.number("value");
        // One check covers both reads, since a row reports a bad field through error. It stands
        // before the lookup so that a broken row isn't reported as an unknown default.
        if (!error.empty())
            return false;
        auto it = fields.find(id);
        if (it == fields.end()) {
            error = r.where() + ": no default is called " + id;
            return false;
        }
        *it->second = value;
    }
    return true;
}

MonsterRow readRow(tables::Row& r, const MonsterDefaults& d, std::string& error) {
    MonsterRow m;
    m.id = r.integer("id");
    m.hero_id = r.integer("hero_id");
    m.name = r.text("name");
    m.hp = r.integer("hp");
    m.atk = r.integer("atk");
    // Defences are kept whole although the table and its defaults may hold fractions: they round
    // to the nearest number, halves away from zero, so 12.5 becomes 13.
    m.pdef = std::llround(r.number("pdef", d.monster_default_pdef));
    m.mdef = std::llround(r.number("mdef", d.monster_default_mdef));
    const std::string type = r.text("atk_type");
    if (type == "eHT_Physical")
        m.atk_type = app::eHT_Physical;
    else if (type == "eHT_Magic")
        m.atk_type = app::eHT_Magic;
    else if (error.empty())
        error = r.where() + ": atk_type \"" + type + "\" is neither eHT_Physical nor eHT_Magic";
    m.hit = r.number("hit", d.monster_default_hit);
    m.miss = r.number("miss", d.monster_default_miss);
    m.crit = r.number("crit", d.monster_default_crit);
    m.crit_damage = r.number("crit_damage", d.monster_default_crit_damage);
    // Judged only while error is empty, so an earlier fault in the row keeps its own message.
    if (error.empty() && (m.hp <= 0 || m.atk < 0))
        error = r.where() + ": a monster needs hit points above 0 and an attack of 0 or more";
    return m;
}
} // namespace

std::optional<MonsterConfig> MonsterConfig::load(const std::string& defaultsFile, const std::string& rowsFile,
                                                 const HeroTemplates& heroes, std::string& error) {
    MonsterConfig out;
    if (!readDefaults(defaultsFile, out.defaults_, error))
        return std::nullopt;
    auto doc = tables::readDocument(rowsFile, error);
    if (!doc)
        return std::nullopt;
    if (!doc->is_array() || doc->empty()) {
        error = rowsFile + ": not a list of monster rows";
        return std::nullopt;
    }
    for (size_t i = 0; i < doc->size(); ++i) {
        tables::Row r(rowsFile + " row " + std::to_string(i + 1), (*doc)[i], error);
        MonsterRow m = readRow(r, out.defaults_, error);
        if (!error.empty())
            return std::nullopt;
        // Copied out first because the row itself is moved into the map; the message below still
        // needs the id.
        const int64_t id = m.id;
        if (!out.rows_.emplace(id, std::move(m)).second) {
            error = r.where() + ": monster " + std::to_string(id) + " comes twice";
            return std::nullopt;
        }
    }

    // Goes on past a missing template, so one load logs them all. Walking the map in key order is
    // also what makes ids_ ascending.
    bool missing = false;
    for (const auto& [id, m] : out.rows_) {
        out.ids_.push_back(id);
        if (!heroes.GetHeroTemplate(m.hero_id)) {
            engine::logError(kTag, "can't find the hero with monster[", id, "], hero_id=", m.hero_id);
            missing = true;
        }
    }
    if (missing) {
        engine::logError(kTag, "monster config error!!!");
        error = rowsFile + ": monster rows name hero templates that do not exist";
        return std::nullopt;
    }
    return out;
}

// The pointer leads into rows_, so it must not outlive the table.
const MonsterRow* MonsterConfig::get_monster(int64_t id) const {
    auto it = rows_.find(id);
    return it == rows_.end() ? nullptr : &it->second;
}

} // namespace devserver
