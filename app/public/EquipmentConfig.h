#pragma once
// Equipment templates, the display names of the battle attributes, the coefficients applied to
// extra attributes received from the server, and the strengthening table.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Other modules compare these exact texts (the equipment model tells attributes apart by them).
const std::map<int, std::string>& AttrType(); // keyed by E_HP ... E_SKILL_LV

inline constexpr double CRIT_DAMAGE_COEFFICIENT = 2;
inline constexpr double TENACITY_COEFFICIENT = 0.8;
// An extra attribute (kind, value) of an equipment record from the server, as the client keeps it:
// the value times its kind's coefficient, written with "%6.4f".
std::string EquipConfig_formatExtraAttr(int kind, double value);

struct EquipRow {
    int id = 0;
    std::string name;
    int lv = 0; // a hero may wear it up to the player level + 10
    int icon = 0;
    int _type = 0; // slot: 0 weapon, 1 helmet, 2 armour, 3 shoes
    int tile_num = 0;
    int quality = 0;
    int strengthen_price = 0;
    int swap_atk_price = 0;
    int main_attr_type = 0;
    double main_attr_value = 0;
    int deputy_attr_num = 0;
    double deputy_attr_min = 0, deputy_attr_max = 0;
    int extra_attr_num_min = 0, extra_attr_num_max = 0;
    double extra_attr_min = 0, extra_attr_max = 0;
    double up_stairs_odds = 0;
    int smelt_value = 0;               // 0: cannot be smelted
    std::vector<int> up_stairs_target; // empty: no rank-up
    int up_stairs_item_num = 0;        // 0: the rank-up panel sends no request
    // Read when a row has them (no shipped row does): the description, the off attribute's type
    // and value per wash level, and the main value's base and gain per strengthen level.
    std::string explain;
    std::optional<int> extra_attr_type;
    double extra_attr_attr = 0;
    std::optional<double> main_attr;
    std::optional<double> intensify_effect;
};

// One strengthening step: material item, count per attempt, chance of success.
struct EquipStrengthenRow {
    int item = 0;
    int num = 0;
    double odds = 0;
};

const std::map<int, EquipRow>& EquipConfig();
// Rows 1 to 9: row k is the step from strengthen level k-1 to k; the row count is the top level.
const std::map<int, EquipStrengthenRow>& EquipStrengthenCfg();

const EquipRow* GetEquipTemplate(int id);
std::optional<int> EquipConfig_getEquipmentType(int id);
std::string EquipConfig_getEquipmentTypeNameByType(int type);
std::string EquipConfig_getEquipmentTypeName(int id);
std::optional<int> EquipConfig_getLv(int id);
// The step from `level` to `level` + 1, or nothing past the top.
const EquipStrengthenRow* GetEquipStrengthenCfg(int level);

// For the shared-table loader.
void EquipmentConfig_load();
void EquipmentConfig_reset();

} // namespace app
