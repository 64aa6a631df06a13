#pragma once
// The check mode of the shared tables: the cross-references the rows rely on (skill sets against
// the skill table, buffs named by skills against the buff table, formation cells, dense keys and
// the level rules), the split of the skill rows between the battle effects that have a script
// and the text fallback, and the icon table's rows for every hero picture and equipment icon the
// templates name. Run by a test and by the client's --check-tables.
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include "app/public/SkillConfig.h"

namespace app {

// How the replay presents a skill row: straight to the damage (effect id 0), the registered
// effect script, or the text fallback for an effect id the registry lacks.
enum class SkillPresentation { None, EffectScript, TextFallback };
SkillPresentation skillPresentation(const SkillRow& row, const std::set<int>& effectRegistry);

// The effect ids the battle effect registry holds, from its data file.
std::set<int> loadSkillEffectRegistry();

// The split the shipped skill rows are built for.
inline constexpr int kSkillRowsWithEffectScript = 98;
inline constexpr int kSkillRowsWithTextFallback = 120;

struct SharedTableReport {
    std::vector<std::string> problems; // dangling references, broken rules, a changed split
    std::vector<std::string> notes;    // replacements that were refused (their shipped copy is in use)
    int effectScriptRows = 0;
    int textFallbackRows = 0;
    bool ok() const { return problems.empty(); }
};

// Checks the tables as they are loaded now.
SharedTableReport checkLoadedSharedTables();

// Loads the tables (once) and checks them; prints the report; 0 when sound, 1 otherwise.
int checkSharedTables(std::ostream& out);

// The client's --check-tables: the search paths as the client sets them (the update folder of
// the writable path before the shipped data), then checkSharedTables onto standard output.
int runCheckTablesCommand();

} // namespace app
