#include "app/public/itemsCfg.h"

#include "app/public/TableFile.h"

#include <functional>

namespace app {

namespace {
struct State {
    std::map<int, ItemRow> items, display;
};
State& state() {
    static State s;
    return s;
}

ItemRow readItem(tables::RowReader& r, int id) {
    ItemRow row;
    row.id = id;
    row.name = r.text("name");
    row.info = r.text("info");
    row.quality = r.integer("quality");
    row.price = r.integer("price");
    row.res_id = r.integer("res_id");
    if (r.ok() && (row.quality < 1 || row.quality > 5))
        r.fail("quality: " + std::to_string(row.quality) + " is not 1 to 5");
    return row;
}

// An item row: the display row's fields and the use rule's mark, which is true or absent.
ItemRow readUsableItem(tables::RowReader& r, int id) {
    ItemRow row = readItem(r, id);
    if (r.ok() && r.has("use_fun")) {
        if (r.json()["use_fun"] != true)
            r.fail("use_fun: expected true or no field");
        row.use_fun = true;
    }
    return row;
}

// Every use rule has its item's row, marked; no other row is marked.
bool rulesFitRows(const std::map<int, ItemRow>& rows, std::string& why) {
    for (int id : itemUseRules()) {
        auto it = rows.find(id);
        if (it == rows.end()) {
            why = "item " + std::to_string(id) + " has a use rule but no row";
            return false;
        }
        if (!it->second.use_fun) {
            why = "item " + std::to_string(id) + " has a use rule but no use_fun mark";
            return false;
        }
    }
    for (const auto& [id, row] : rows)
        if (row.use_fun && !itemUseRules().count(id)) {
            why = "item " + std::to_string(id) + " is marked use_fun but has no use rule";
            return false;
        }
    return true;
}

// A display-only row never carries a use rule.
bool displayRowsUnmarked(const std::map<int, ItemRow>& rows, std::string& why) {
    for (const auto& [id, row] : rows)
        if (row.use_fun) {
            why = "display row " + std::to_string(id) + " is marked use_fun";
            return false;
        }
    return true;
}

std::set<int> ruleIds() {
    std::set<int> ids{eSTID_ZhengJiLing, eSTID_QiuXianLing};
    auto span = [&ids](int first, int last) {
        for (int id = first; id <= last; ++id)
            ids.insert(id);
    };
    span(20001, 20008); // usable, granting nothing
    span(30001, 30007); // the limited market's recruit orders, each one hero of its star and faction
    span(40001, 40008); // equipment boxes
    span(50001, 50006); // hero-soul items and usable items granting nothing
    span(70001, 70011); // packs
    span(80001, 80009); // boxes
    span(81001, 81006); // the three keyed boxes, the famous-general, artefact and profession boxes
    span(81011, 81013); // the three keys
    return ids;
}

const ItemRow* find(const std::map<int, ItemRow>& rows, int id) {
    auto it = rows.find(id);
    return it == rows.end() ? nullptr : &it->second;
}
} // namespace

const std::set<int>& itemUseRules() {
    static const std::set<int> ids = ruleIds();
    return ids;
}

const std::map<int, ItemRow>& ItemsConfig() {
    return state().items;
}
const std::map<int, ItemRow>& SimilarItemDisplayConfig() {
    return state().display;
}

const ItemRow* GetItemCfg(int id) {
    return find(state().items, id);
}

const ItemRow* getItemDisplayConfig(int id) {
    if (const ItemRow* item = find(state().items, id))
        return item;
    return find(state().display, id);
}

void itemsCfg_load() {
    State& s = state();
    tables::loadTable("ItemsConfig", s.items, readUsableItem,
                      std::function<bool(const std::map<int, ItemRow>&, std::string&)>(rulesFitRows));
    tables::loadTable("SimilarItemDisplayConfig", s.display, readUsableItem,
                      std::function<bool(const std::map<int, ItemRow>&, std::string&)>(displayRowsUnmarked));
}

void itemsCfg_reset() {
    state() = State{};
}

} // namespace app
