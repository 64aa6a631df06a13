/*
 * Reads the hero table from JSON into a map keyed by template id and answers lookups from it. load
 * checks that the document is a list, passes each row to readTemplate and stops at the first one
 * that leaves text in the shared error string. Nothing partial gets out: the map is returned only
 * when every row has passed.
 */
#include "server/HeroTemplates.h"

#include "build_paths.h"
#include "server/TableReader.h"

namespace devserver {

std::string shippedHeroTable() {
    return std::string(DEVSERVER_BUNDLE_DIR) + "/src/public/heroConfig.json";
}

namespace {
HeroTemplate readTemplate(tables::Row& r, std::string& error) {
    HeroTemplate h;
    h.id = r.integer("id");
    h.name = r.text("name");
    h.country = r.integer("country");
    h.profession = r.integer("profession");
    h.star = r.integer("star");
    h.bigID = r.integer("bigID");
    h.lvLimit = r.integer("lvLimit");
    h.wake_des_id = r.integer("wake_des_id");
    h.unite = r.integer("unite");
    h.split = r.integer("split");
    h.wake_gold = r.integer("wake_gold");
    h.wake_tile_id = r.integer("wake_tile_id");
    h.wake_tile_num = r.integer("wake_tile_num");
    h.wake_JH = r.integer("wake_JH");
    h.wake_item_id = r.integer("wake_item_id");
    h.wake_item_num = r.integer("wake_item_num");
    h.reduced_des_id = r.integer("reduced_des_id");
    h.base_hp = r.number("base_hp");
    h.base_atk = r.number("base_atk");
    h.base_pdef = r.number("base_pdef");
    h.base_mdef = r.number("base_mdef");
    h.lv_hp = r.number("lv_hp");
    h.lv_atk = r.number("lv_atk");
    h.lv_pdef = r.number("lv_pdef");
    h.lv_mdef = r.number("lv_mdef");
    h.crit = r.number("crit");
    h.crit_damage = r.number("crit_damage");
    h.hit = r.number("hit");
    h.miss = r.number("miss");
    if (const nlohmann::json* skills = r.object("skill_set")) {
        // The nested reader writes to the same error string, so a bad skill list fails the row in
        // load like any other field. Without a skill_set object the three lists stay empty.
        tables::Row s(r.where() + " skill_set", *skills, error);
        h.activeSkills = s.integers("active");
        h.skillOrder = s.integers("order");
        h.passiveSkills = s.integers("passive");
    }
    return h;
}
} // namespace

std::optional<HeroTemplates> HeroTemplates::load(const std::string& path, std::string& error) {
    auto doc = tables::readDocument(path, error);
    if (!doc)
        return std::nullopt;
    if (!doc->is_array()) {
        error = path + ": not a list of rows";
        return std::nullopt;
    }
    HeroTemplates out;
    for (size_t i = 0; i < doc->size(); ++i) {
        // Rows are counted from 1 in messages, so index 0 is reported as row 1.
        tables::Row r(path + " row " + std::to_string(i + 1), (*doc)[i], error);
        HeroTemplate h = readTemplate(r, error);
        if (!error.empty())
            return std::nullopt;
        // Copied before h is moved into the map, because the message below still needs it.
        const int64_t id = h.id;
        if (!out.rows_.emplace(id, std::move(h)).second) {
            error = r.where() + ": id " + std::to_string(id) + " comes twice";
            return std::nullopt;
        }
    }
    return out;
}

// The pointer leads into rows_, so it must not be used after the table is destroyed.
const HeroTemplate* HeroTemplates::GetHeroTemplate(int64_t id) const {
    auto it = rows_.find(id);
    return it == rows_.end() ? nullptr : &it->second;
}

} // namespace devserver
