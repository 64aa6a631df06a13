/*
 * Reads the exchange shop's four tables into one static object, from which the getters return
 * const references and copied columns. Until shenmiShopCfg_load has run, or after a reset, the
 * constants hold their in-class defaults and the containers are empty. The two draw tables are
 * read into maps first and then flattened to vectors, so their keys decide the order and are then
 * dropped.
 */
#include "app/public/shenmiShopCfg.h"

#include "app/public/TableFile.h"

namespace app {

namespace {
struct Tables {
    ShenmiShopConstants constants;
    std::map<int, RlShopGood> goods;
    std::vector<RlOutputGroup> output;
    std::vector<RlZhekouGroup> zhekou;
};

Tables& tablesOf() {
    static Tables t;
    return t;
}

// Moves each row out, so the map passed in is spent afterwards. Keys 2, 5, 9 become indices 0, 1,
// 2.
template <typename Row> std::vector<Row> inKeyOrder(std::map<int, Row>& rows) {
    std::vector<Row> out;
    for (auto& [key, row] : rows)
        out.push_back(std::move(row));
    return out;
}

// The empty optional tells a key without a row apart from a row whose column is 0.
template <typename Field> std::optional<int> column(int key, Field field) {
    auto it = tablesOf().goods.find(key);
    if (it == tablesOf().goods.end())
        return std::nullopt;
    return it->second.*field;
}
} // namespace

const ShenmiShopConstants& shenmiShopCfg() {
    return tablesOf().constants;
}
const std::map<int, RlShopGood>& Rl_Shop_Item_list() {
    return tablesOf().goods;
}
const std::vector<RlOutputGroup>& Rl_output_OddConfig() {
    return tablesOf().output;
}
const std::vector<RlZhekouGroup>& Rl_zhekou_OddConfig() {
    return tablesOf().zhekou;
}

std::optional<int> RlShop_Getpackage(int key) {
    return column(key, &RlShopGood::package);
}
std::optional<int> RlShop_Getjiageleixing(int key) {
    return column(key, &RlShopGood::jiageleixing);
}
std::optional<int> RlShop_Getjiage(int key) {
    return column(key, &RlShopGood::jiage);
}

void shenmiShopCfg_load() {
    std::map<int, ShenmiShopConstants> constants;
    tables::loadTable("shenmiShopCfg", constants, [](tables::RowReader& r, int) {
        return ShenmiShopConstants{r.integer("item_rush_num"), r.integer("rush_yuanbao"), r.integer("rush_item_id")};
    });
    // Only the row with the lowest key counts. Without rows the defaults come back, so a reload
    // never keeps the previous constants.
    tablesOf().constants = constants.empty() ? ShenmiShopConstants{} : constants.begin()->second;
    tables::loadTable("Rl_Shop_Item_list", tablesOf().goods, [](tables::RowReader& r, int) {
        return RlShopGood{r.integer("jiageleixing"), r.integer("jiage"), r.integer("package")};
    });
    std::map<int, RlOutputGroup> output;
    tables::loadTable("Rl_output_OddConfig", output, [](tables::RowReader& r, int) {
        return RlOutputGroup{r.integer("itemOdds"), r.integers("itemList")};
    });
    tablesOf().output = inKeyOrder(output);
    std::map<int, RlZhekouGroup> zhekou;
    tables::loadTable("Rl_zhekou_OddConfig", zhekou, [](tables::RowReader& r, int) {
        return RlZhekouGroup{r.integer("zhekouOdds"), r.integers("zhekouList")};
    });
    tablesOf().zhekou = inKeyOrder(zhekou);
}

void shenmiShopCfg_reset() {
    tablesOf() = Tables{};
}

} // namespace app
