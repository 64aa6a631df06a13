#pragma once
// The skill table: every skill a battle unit can use, keyed by skill id
// (kind * 10,000,000 + hero type * 100 + n for the hero skills). The client reads the display
// columns (name, icon, description) and the replay's presentation (effect id, name prompt); the
// battle logic is carried as data for the server and never built here.
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

// One argument of a skill's logic: a number or a flag.
using SkillLogicArg = std::variant<double, bool>;

// The logic kind the game server turns into the skill's battle function, with its arguments.
struct SkillLogic {
    std::string kind;
    std::vector<SkillLogicArg> args;
};

struct SkillRow {
    int id = 0;
    std::string name;
    int icon = 0; // skill icon id, 50000-59999 in the client resource table
    std::string description;
    int CastingactionID = 0;
    int CastingEffectID = 0; // key of the effect registry; any other id plays the text fallback
    int CastingHurtEffectID = 0;
    int CastingType = 0;
    std::optional<int> CastingNameShow; // 1: the caster shows the name first; absent counts as 0
    SkillLogic execute_fun;
    std::optional<int> CastingTotalDamage;
    std::optional<double> CastingTime;
    std::optional<int> pinZhi; // quality of the skill's book; no shipped row has one

    bool showsName() const { return CastingNameShow.value_or(0) == 1; }
};

const std::map<int, SkillRow>& SkillConfig();

// The row, or nothing. Never another row in its place (not even the default attack -1), and
// never a log line: the replay simply skips an action whose skill has no row.
const SkillRow* GetSkill(int id);

// The row's icon id. An id without a row gives nothing and is logged once: the server's data can
// run ahead of the client's tables, and the screens then show no icon.
std::optional<int> SkillConfig_getIcon(int id);

// The name of the skill book of the row's quality (1 green, 2 blue, 3 purple, 4 orange); nothing
// for any other quality, for a row without one, or (logged once) for an id without a row.
std::optional<std::string> getSkillBookName(int id);

// Named skill ids and battle timing, shared with the server (the client reads none of them).
inline constexpr int Confusion_Single_ID = 1510001;
inline constexpr int Self_Relive_ID = 1010101;
inline constexpr double g_BeforeTime = 9;
inline constexpr double g_ActionTime = 1.3;
inline constexpr double g_UnitSpeedUpValuse = 0.3;
// The nine battle speed ratios, indexed 1 to 9, computed at load from g_UnitSpeedUpValuse.
const std::map<int, double>& g_SpeedScale();

// For the shared-table loader.
void SkillConfig_load();
void SkillConfig_reset();

} // namespace app
