/*
 * Four sale tables are loaded into one shared holder and served from it by reference. Goods and
 * sale options stay keyed by row id, while the must and random lists are loaded into a temporary
 * map and then flattened into vectors in ascending id order. The small getters go through
 * GetXianGouRow and give a fallback value for an unknown key. References and pointers into the
 * tables do not outlive a reload or a reset.
 */
#include "app/public/XianGouSaleConfig.h"

#include "app/public/TableFile.h"

namespace app {

namespace {
struct Tables {
    std::map<int, XianGouRow> goods;
    std::map<int, std::vector<SaleOption>> sale;
    std::vector<std::vector<int>> must;
    std::vector<RandItemOption> rand;
};

Tables& tablesOf() {
    static Tables t;
    return t;
}

XianGouEntry readEntry(tables::RowReader& r, const tables::Json& json) {
    tables::RowReader d(json);
    XianGouEntry e{d.integer("obj_type"), d.integer("obj_id"), d.integer("obj_lv"), d.integer("obj_num")};
    // The place names only the list, not the entry's position in it.
    r.adopt(d, "package");
    return e;
}

void loadGoods() {
    tables::loadTable("XianGouConfig", tablesOf().goods, [](tables::RowReader& r, int) {
        XianGouRow row;
        row.type_ = r.integer("type_");
        row.itemTypeForIcon = r.integer("itemTypeForIcon");
        row.itemIDForIcon = r.integer("itemIDForIcon");
        row.name = r.text("name");
        row.price = r.integer("price");
        row.subscription = r.text("subscription");
        row.saleType = r.integer("saleType");
        // A missing package leaves a problem on r and so refuses the copy; an empty one is
        // accepted.
        if (const tables::Json* list = r.list("package"))
            for (const tables::Json& e : *list)
                row.package.push_back(readEntry(r, e));
        row.num_fun = r.integers("num_fun");
        return row;
    });
}

void loadSale() {
    tables::loadTable("salezhekouConfig", tablesOf().sale, [](tables::RowReader& r, int) {
        std::vector<SaleOption> options;
        if (const tables::Json* list = r.list("options"))
            for (const tables::Json& o : *list) {
                tables::RowReader d(o);
                options.push_back({d.integer("Odds"), d.integers("sale")});
                // Each option has its own reader, so its problem has to be handed over before the
                // next one starts.
                r.adopt(d, "options");
            }
        return options;
    });
}

void loadMust() {
    // The ids serve only to order the groups and reject duplicates, then they are dropped: ids 1,
    // 2 and 5 end up at positions 0, 1 and 2.
    std::map<int, std::vector<int>> groups;
    tables::loadTable("MustItemConfig", groups, [](tables::RowReader& r, int) { return r.integers("goods"); });
    // Without this a second load would append to the first. When no copy could be read, groups is
    // empty and so is the result.
    tablesOf().must.clear();
    for (auto& [id, goods] : groups)
        tablesOf().must.push_back(std::move(goods));
}

void loadRand() {
    std::map<int, RandItemOption> options;
    tables::loadTable("RandItemConfig", options, [](tables::RowReader& r, int) {
        return RandItemOption{r.integer("Odds"), r.integers("Drop")};
    });
    // Cleared for the same reason as the must list, and refilled in id order.
    tablesOf().rand.clear();
    for (auto& [id, option] : options)
        tablesOf().rand.push_back(std::move(option));
}
} // namespace

const std::map<int, XianGouRow>& XianGouConfig() {
    return tablesOf().goods;
}
const std::map<int, std::vector<SaleOption>>& salezhekouConfig() {
    return tablesOf().sale;
}
const std::vector<std::vector<int>>& MustItemConfig() {
    return tablesOf().must;
}
const std::vector<RandItemOption>& RandItemConfig() {
    return tablesOf().rand;
}

const XianGouRow* GetXianGouRow(int key) {
    auto it = tablesOf().goods.find(key);
    return it == tablesOf().goods.end() ? nullptr : &it->second;
}

const std::vector<XianGouEntry>& XianGou_Getpackage(int key) {
    // Lets the function return a reference even without a row, so an unknown key looks the same as
    // an empty package.
    static const std::vector<XianGouEntry> none;
    const XianGouRow* row = GetXianGouRow(key);
    return row ? row->package : none;
}
int XianGou_Getprice(int key) {
    const XianGouRow* row = GetXianGouRow(key);
    // A 0 can also be a row's own price; GetXianGouRow tells whether the key exists.
    return row ? row->price : 0;
}
int XianGou_GetpitemIDForIcon(int key) {
    const XianGouRow* row = GetXianGouRow(key);
    return row ? row->itemIDForIcon : 0;
}
int XianGou_GetitemTypeForIcon(int key) {
    const XianGouRow* row = GetXianGouRow(key);
    // Unlike its neighbours this one falls back to -1, so an unknown key stays distinct from type
    // 0.
    return row ? row->itemTypeForIcon : -1;
}
int XianGou_GetsaleType(int key) {
    const XianGouRow* row = GetXianGouRow(key);
    return row ? row->saleType : 0;
}

void XianGouSaleConfig_load() {
    // The four loads do not depend on one another; one that fails leaves its own table empty and
    // the rest still run.
    loadGoods();
    loadSale();
    loadMust();
    loadRand();
}

void XianGouSaleConfig_reset() {
    // Assigning a fresh holder empties the four tables together, so a table added to Tables is
    // reset as well.
    tablesOf() = Tables{};
}

} // namespace app
