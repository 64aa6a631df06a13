#include "app/public/itemsCfg.h"

#include "app/public/TableFile.h"

namespace app {

namespace {
std::map<int, ItemRow>& rows() {
    static std::map<int, ItemRow> table;
    return table;
}
} // namespace

const std::map<int, ItemRow>& ItemsConfig() {
    return rows();
}

const ItemRow* GetItemCfg(int id) {
    auto it = rows().find(id);
    return it == rows().end() ? nullptr : &it->second;
}

void itemsCfg_load() {
    tables::loadTable("ItemsConfig", rows(), [](tables::RowReader& r, int) {
        ItemRow row{r.text("name"), r.text("info"), r.integer("quality"), r.integer("price"), r.integer("res_id")};
        if (r.ok() && (row.quality < 1 || row.quality > 5))
            r.fail("quality: " + std::to_string(row.quality) + " is not 1 to 5");
        return row;
    });
}

void itemsCfg_reset() {
    rows().clear();
}

} // namespace app
