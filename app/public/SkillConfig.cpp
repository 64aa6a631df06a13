/*
 * Keeps the skill table and the speed ratios in one static State. SkillConfig_load fills both;
 * before it has run the lookups find nothing and g_SpeedScale is empty. GetSkill is the silent
 * lookup, while the icon and book-name getters go through rowForDisplay, which logs a missing id.
 * Row pointers handed out earlier must not be used after SkillConfig_reset.
 */
#include "app/public/SkillConfig.h"

#include <set>

#include "app/public/TableFile.h"
#include "engine/base/Log.h"

namespace app {

namespace {
struct State {
    std::map<int, SkillRow> rows;
    std::map<int, double> speedScale;
    std::set<int> reportedMissing;
};

State& state() {
    static State s;
    return s;
}

// Without an execute_fun record the logic is returned empty. Flags and numbers keep their order
// and become bool and double, the types checkSkills tests for; anything else fails the nested
// reader, which adopt then joins to the outer one.
SkillLogic readLogic(tables::RowReader& r) {
    SkillLogic logic;
    const tables::Json* fun = r.record("execute_fun");
    if (!fun)
        return logic;
    tables::RowReader f(*fun);
    logic.kind = f.text("kind");
    if (const tables::Json* args = f.list("args")) {
        for (const tables::Json& a : *args) {
            if (a.is_boolean())
                logic.args.emplace_back(a.get<bool>());
            else if (a.is_number())
                logic.args.emplace_back(a.get<double>());
            else
                f.fail("\"args\" holds something that is neither a number nor a flag");
        }
    }
    r.adopt(f, "execute_fun");
    return logic;
}

SkillRow readRow(tables::RowReader& r, int id) {
    SkillRow row;
    row.id = id;
    row.name = r.text("name");
    row.icon = r.integer("icon");
    row.description = r.text("description");
    row.CastingactionID = r.integer("CastingactionID");
    row.CastingEffectID = r.integer("CastingEffectID");
    row.CastingHurtEffectID = r.integer("CastingHurtEffectID");
    row.CastingType = r.integer("CastingType");
    row.CastingNameShow = r.optionalInteger("CastingNameShow");
    row.execute_fun = readLogic(r);
    row.CastingTotalDamage = r.optionalInteger("CastingTotalDamage");
    row.CastingTime = r.optionalNumber("CastingTime");
    row.pinZhi = r.optionalInteger("pinZhi");
    return row;
}

// Speed ratios from the speed-up step s; the steps between the ratios are the server's design.
std::map<int, double> speedScale(double s) {
    // With s = 0.3 the ratios for speeds 1 to 9 are 1, 1.3, 1.5, 1.6, 1.7, 2.9, 2.9, 3.3 and 3.3.
    return {{1, 1},
            {2, 1 + s},
            {3, 1.3 + (s - 0.2) * 2},
            {4, 1.3 + (s - 0.2) * 3},
            {5, 1.3 + (s - 0.2) * 4},
            {6, 1.3 + (s - 0.1) * 8},
            {7, 1.3 + (s - 0.1) * 8},
            {8, 1.3 + (s - 0.1) * 10},
            {9, 1.3 + (s - 0.1) * 10}};
}

const SkillRow* rowForDisplay(int id, const char* what) {
    if (const SkillRow* row = GetSkill(id))
        return row;
    // The insert succeeds once per id, so a screen drawn many times logs a missing skill only the
    // first time, whichever getter asked.
    if (state().reportedMissing.insert(id).second)
        engine::logWarn("tables", "skill ", id, " has no row in SkillConfig; ", what, " shows nothing");
    return nullptr;
}
} // namespace

const std::map<int, SkillRow>& SkillConfig() {
    return state().rows;
}

const SkillRow* GetSkill(int id) {
    auto it = state().rows.find(id);
    return it == state().rows.end() ? nullptr : &it->second;
}

std::optional<int> SkillConfig_getIcon(int id) {
    const SkillRow* row = rowForDisplay(id, "its icon");
    return row ? std::optional<int>(row->icon) : std::nullopt;
}

std::optional<std::string> getSkillBookName(int id) {
    const SkillRow* row = rowForDisplay(id, "its skill book");
    // No row, no pinZhi and a pinZhi outside 1 to 4 all give nullopt, so a caller has one case to
    // handle.
    if (!row || !row->pinZhi)
        return std::nullopt;
    switch (*row->pinZhi) {
    case 1:
        return "绿色技能书";
    case 2:
        return "蓝色技能书";
    case 3:
        return "紫色技能书";
    case 4:
        return "橙色技能书";
    default:
        return std::nullopt;
    }
}

const std::map<int, double>& g_SpeedScale() {
    return state().speedScale;
}

void SkillConfig_load() {
    tables::loadTable("SkillConfig", state().rows, readRow);
    state().speedScale = speedScale(g_UnitSpeedUpValuse);
}

void SkillConfig_reset() {
    // Also forgets which missing ids were logged, so they are logged afresh afterwards.
    state() = State{};
}

} // namespace app
