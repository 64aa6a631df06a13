/*
 * Holds three equipment tables in one static State: attribute names, equipment templates and
 * strengthening steps. The type and level look-ups go through GetEquipTemplate and turn its null
 * into an absent value. Apart from the tables, it formats extra attribute values with the
 * coefficient of their kind.
 */
#include "app/public/EquipmentConfig.h"

#include <cstdio>

#include "app/public/TableFile.h"
#include "app/public/global_def.h"

namespace app {

namespace {
struct State {
    std::map<int, std::string> attrNames;
    std::map<int, EquipRow> equipment;
    std::map<int, EquipStrengthenRow> strengthen;
};

State& state() {
    static State s;
    return s;
}

EquipRow readEquip(tables::RowReader& r, int id) {
    EquipRow e;
    // The id comes from the row's key in the table, not from a column.
    e.id = id;
    e.name = r.text("name");
    e.lv = r.integer("lv");
    e.icon = r.integer("icon");
    e._type = r.integer("_type");
    e.tile_num = r.integer("tile_num");
    e.quality = r.integer("quality");
    e.strengthen_price = r.integer("strengthen_price");
    e.swap_atk_price = r.integer("swap_atk_price");
    e.main_attr_type = r.integer("main_attr_type");
    e.main_attr_value = r.number("main_attr_value");
    e.deputy_attr_num = r.integer("deputy_attr_num");
    e.deputy_attr_min = r.number("deputy_attr_min");
    e.deputy_attr_max = r.number("deputy_attr_max");
    e.extra_attr_num_min = r.integer("extra_attr_num_min");
    e.extra_attr_num_max = r.integer("extra_attr_num_max");
    e.extra_attr_min = r.number("extra_attr_min");
    e.extra_attr_max = r.number("extra_attr_max");
    e.up_stairs_odds = r.number("up_stairs_odds");
    e.smelt_value = r.integer("smelt_value");
    e.up_stairs_target = r.integers("up_stairs_target");
    e.up_stairs_item_num = r.integer("up_stairs_item_num");
    // From here on the columns may be missing from a row. Each is asked for with has() first, and
    // a missing one leaves the member's default: an empty text, 0 or an absent value.
    if (r.has("explain"))
        e.explain = r.text("explain");
    if (r.has("extra_attr_type"))
        e.extra_attr_type = r.optionalInteger("extra_attr_type");
    if (r.has("extra_attr_attr"))
        e.extra_attr_attr = r.number("extra_attr_attr");
    if (r.has("main_attr"))
        e.main_attr = r.optionalNumber("main_attr");
    if (r.has("intensify_effect"))
        e.intensify_effect = r.optionalNumber("intensify_effect");
    return e;
}
} // namespace

const std::map<int, std::string>& AttrType() {
    return state().attrNames;
}
const std::map<int, EquipRow>& EquipConfig() {
    return state().equipment;
}
const std::map<int, EquipStrengthenRow>& EquipStrengthenCfg() {
    return state().strengthen;
}

// Critical damage 0.25 becomes "0.5000" and tenacity 0.5 becomes "0.4000"; a kind without a
// coefficient keeps its value. The text has four decimals, so finer differences are lost.
std::string EquipConfig_formatExtraAttr(int kind, double value) {
    if (kind == E_CRIT_DAMAGE)
        value *= CRIT_DAMAGE_COEFFICIENT;
    if (kind == E_TENACITY)
        value *= TENACITY_COEFFICIENT;
    char text[64];
    // snprintf is bound by the buffer's size, so a huge value is cut short instead of running past
    // the end.
    std::snprintf(text, sizeof text, "%6.4f", value);
    return text;
}

const EquipRow* GetEquipTemplate(int id) {
    auto it = state().equipment.find(id);
    return it == state().equipment.end() ? nullptr : &it->second;
}

std::optional<int> EquipConfig_getEquipmentType(int id) {
    const EquipRow* e = GetEquipTemplate(id);
    // Absent rather than 0 for an unknown id, because 0 is a real type, the weapon.
    return e ? std::optional<int>(e->_type) : std::nullopt;
}

std::string EquipConfig_getEquipmentTypeNameByType(int type) {
    switch (type) {
    case 0:
        return "武器";
    case 1:
        return "头盔";
    case 2:
        return "防具";
    case 3:
        return "鞋子";
    default:
        return "无效的装备类型";
    }
}

std::string EquipConfig_getEquipmentTypeName(int id) {
    // An unknown id becomes -1, which falls to the default case and gives the invalid-type text; a
    // fallback of 0 would name it a weapon.
    return EquipConfig_getEquipmentTypeNameByType(EquipConfig_getEquipmentType(id).value_or(-1));
}

std::optional<int> EquipConfig_getLv(int id) {
    const EquipRow* e = GetEquipTemplate(id);
    return e ? std::optional<int>(e->lv) : std::nullopt;
}

const EquipStrengthenRow* GetEquipStrengthenCfg(int level) {
    // Rows are keyed by the level a step leads to: level 0 finds row 1 and level 8 row 9. With
    // nine rows, level 9 looks for row 10 and gets null, which marks the top.
    auto it = state().strengthen.find(level + 1);
    return it == state().strengthen.end() ? nullptr : &it->second;
}

void EquipmentConfig_load() {
    State& s = state();
    // This table's rows are reduced to their bare text, with no row struct around it.
    tables::loadTable("AttrType", s.attrNames, [](tables::RowReader& r, int) { return r.text("text"); });
    tables::loadTable("EquipConfig", s.equipment, readEquip);
    tables::loadTable("EquipStrengthenCfg", s.strengthen, [](tables::RowReader& r, int) {
        return EquipStrengthenRow{r.integer("item"), r.integer("num"), r.number("odds")};
    });
}

void EquipmentConfig_reset() {
    // Frees the rows, so pointers from GetEquipTemplate and GetEquipStrengthenCfg must not be kept
    // across it.
    state() = State{};
}

} // namespace app
