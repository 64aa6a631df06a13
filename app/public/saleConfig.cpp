/*
 * Keeps five price and goods tables, each a map from a whole-number key, together in one static
 * object. saleConfig_load fills them one after another through loadTable, with a small parser per
 * table that turns a record into a row. The accessors return the maps themselves, and the Get
 * functions return a pointer to one row or null.
 */
#include "app/public/saleConfig.h"

#include "app/public/TableFile.h"

namespace app {

namespace {
struct Tables {
    std::map<int, RechargeRow> sale;
    std::map<int, GiftPackRow> packs;
    std::map<int, ShopStorageRow> shop;
    std::map<int, int> goldPrice;
    std::map<int, ServicePurchaseRow> stone;
};

Tables& tablesOf() {
    static Tables t;
    return t;
}

// The pointer leads into the map, not to a copy, so it must not be used after saleConfig_reset has
// dropped the rows.
template <typename Row> const Row* find(const std::map<int, Row>& rows, int key) {
    auto it = rows.find(key);
    return it == rows.end() ? nullptr : &it->second;
}

// Reads the goods entry shared by gift packs and shop rows. A null `json` gives a default entry,
// so a row without its goods is still built at this point.
SaleEntry readEntry(tables::RowReader& r, const tables::Json* json, std::string_view where) {
    SaleEntry e;
    if (!json)
        return e;
    tables::RowReader d(*json);
    e.type_ = d.integer("type_");
    e.id = d.integer("id");
    e.level = d.integer("level");
    e.num = d.integer("num");
    r.adopt(d, where);
    return e;
}

// The map key arrives as the unnamed int and is not used here; row.key is read from the record's
// own "key" field. GetRechargeCfg searches by the map key.
void loadSale() {
    tables::loadTable("saleConfig", tablesOf().sale, [](tables::RowReader& r, int) {
        RechargeRow row;
        row.key = r.integer("key");
        row.name = r.text("name");
        row.type_ = r.integer("type_");
        row.gem = r.integer("gem");
        // Read as a number rather than an integer, unlike the prices in the other tables.
        row.price = r.number("price");
        row.ewai = r.integer("ewai");
        // "daily" may be left out of a record and then counts as 0.
        row.daily = r.optionalInteger("daily").value_or(0);
        row.descrip = r.text("descrip");
        row.icon = r.integer("icon");
        return row;
    });
}

void loadPacks() {
    tables::loadTable("packsConfig", tablesOf().packs, [](tables::RowReader& r, int) {
        GiftPackRow row;
        row.type_ = r.integer("type_");
        row.icon = r.integer("icon");
        row.name = r.text("name");
        row.price1 = r.integer("price1");
        row.price2 = r.integer("price2");
        row.subscription = r.text("subscription");
        // Without a list the package stays empty; otherwise the entries keep the order of the
        // file, duplicates included.
        if (const tables::Json* list = r.list("package"))
            for (const tables::Json& e : *list)
                row.package.push_back(readEntry(r, &e, "package"));
        return row;
    });
}

void loadShop() {
    tables::loadTable("ShopStorageCfg", tablesOf().shop, [](tables::RowReader& r, int) {
        ShopStorageRow row;
        row.type_ = r.integer("type_");
        row.icon = r.integer("icon");
        row.name = r.text("name");
        row.price = r.integer("price");
        row.subscription = r.text("subscription");
        // One entry per row, where a gift pack has a list.
        row.obj = readEntry(r, r.record("obj"), "obj");
        return row;
    });
}

void loadGoldPrice() {
    // A row here is just its price, so the map holds plain integers and callers search GoldPrice()
    // themselves.
    tables::loadTable("GoldPrice", tablesOf().goldPrice, [](tables::RowReader& r, int) { return r.integer("price"); });
}

void loadStone() {
    tables::loadTable("stoneConfig", tablesOf().stone, [](tables::RowReader& r, int) {
        ServicePurchaseRow row;
        row.type_ = r.integer("type_");
        row.icon = r.integer("icon");
        row.name = r.text("name");
        row.price = r.integer("price");
        row.subscription = r.text("subscription");
        return row;
    });
}
} // namespace

const std::map<int, RechargeRow>& saleConfig() {
    return tablesOf().sale;
}
const std::map<int, GiftPackRow>& packsConfig() {
    return tablesOf().packs;
}
const std::map<int, ShopStorageRow>& ShopStorageCfg() {
    return tablesOf().shop;
}
const std::map<int, int>& GoldPrice() {
    return tablesOf().goldPrice;
}
const std::map<int, ServicePurchaseRow>& stoneConfig() {
    return tablesOf().stone;
}

const RechargeRow* GetRechargeCfg(int key) {
    return find(tablesOf().sale, key);
}
const GiftPackRow* GetGiftPack(int id) {
    return find(tablesOf().packs, id);
}
const ShopStorageRow* GetShopStorage(int key) {
    return find(tablesOf().shop, key);
}
// Searches stoneConfig, not the shop's storage table; the same key may exist in both with
// different rows.
const ServicePurchaseRow* GetGoodsCfg(int key) {
    return find(tablesOf().stone, key);
}

// No parser reads another table, so the five calls do not depend on their order.
void saleConfig_load() {
    loadSale();
    loadPacks();
    loadShop();
    loadGoldPrice();
    loadStone();
}

void saleConfig_reset() {
    // Empties all five maps in place: references from saleConfig() and the other map accessors
    // stay valid and see empty tables, while row pointers do not survive.
    tablesOf() = Tables{};
}

} // namespace app
