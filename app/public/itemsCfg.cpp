#include "app/public/itemsCfg.h"

#include "app/public/TableFile.h"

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

const ItemRow* find(const std::map<int, ItemRow>& rows, int id) {
    auto it = rows.find(id);
    return it == rows.end() ? nullptr : &it->second;
}
} // namespace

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
    tables::loadTable("ItemsConfig", s.items, readItem);
    tables::loadTable("SimilarItemDisplayConfig", s.display, readItem);
}

void itemsCfg_reset() {
    state() = State{};
}

} // namespace app
