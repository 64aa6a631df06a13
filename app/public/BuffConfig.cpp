/*
 * Loads the buff rows and three named id sets into one shared State and serves them by const
 * reference or pointer. BuffConfig_load passes readRow to the table loader, which has it turn each
 * record into a BuffRow, with nested readers for the effect lines and the rule. The sets come from
 * a second table and are copied out by name.
 */
#include "app/public/BuffConfig.h"

#include <array>
#include <string_view>

#include "app/public/TableFile.h"

namespace app {

namespace {
// The accepted spellings of a rule's kind, compared exactly, case and spaces included; a new kind
// must be added here, and the array size raised, before a row may use it.
constexpr std::array<std::string_view, 7> kRuleKinds = {"flag",          "replace", "stack", "store",
                                                        "stacked store", "mark",    "relive"};

struct State {
    std::map<int, BuffRow> rows;
    std::set<int> ctrl, freeze, selfRelive;
};

// Built on the first call, so it does not depend on the initialisation order of other statics.
State& state() {
    static State s;
    return s;
}

// A row without the column gives an empty vector. A line that is not a record fails the row's
// reader and ends the loop, keeping the lines read before it.
std::vector<BuffEffectDes> readEffectDes(tables::RowReader& r) {
    std::vector<BuffEffectDes> lines;
    if (!r.has("EffectDes"))
        return lines;
    const tables::Json* list = r.list("EffectDes");
    for (size_t i = 0; list && i < list->size(); ++i) {
        if (!(*list)[i].is_object()) {
            r.fail("\"EffectDes\" holds a line that is not a record");
            break;
        }
        tables::RowReader line((*list)[i]);
        BuffEffectDes d{line.integer("color"), line.text("des")};
        r.adopt(line, "EffectDes line " + std::to_string(i + 1));
        lines.push_back(std::move(d));
    }
    return lines;
}

BuffRow readRow(tables::RowReader& r, int id) {
    BuffRow row;
    row.id = id;
    row.name = r.text("name");
    row.CastingactionID = r.integer("CastingactionID");
    row.CastingEffectID = r.integer("CastingEffectID");
    row.CastingHurtEffectID = r.integer("CastingHurtEffectID");
    row.CastingType = r.integer("CastingType");
    row.CastingNameShow = r.optionalInteger("CastingNameShow");
    row.CastingTime = r.optionalNumber("CastingTime");
    row.turns = r.integer("turns");
    row.max_overlap = r.integer("max_overlap");
    row.OverlapName = r.optionalText("OverlapName");
    row.EffectDes = readEffectDes(r);
    if (r.has("CastingBufIcon"))
        row.CastingBufIcon = r.integers("CastingBufIcon");
    if (const tables::Json* rule = r.record("rule")) {
        tables::RowReader rr(*rule);
        row.rule = {rr.text("kind"), rr.text("text")};
        // The kind is tested only while both texts have read without failure, so a rule already in
        // error does not get a second message about its kind.
        if (rr.ok() && !isBuffRuleKind(row.rule.kind))
            rr.fail("\"kind\" " + row.rule.kind + " is no rule kind");
        r.adopt(rr, "rule");
    }
    row.hooks = r.texts("hooks");
    return row;
}

// A named id set: {"id": name, "ids": [...]}.
struct IdSet {
    std::vector<int> ids;
};
} // namespace

bool isBuffRuleKind(const std::string& kind) {
    for (std::string_view k : kRuleKinds)
        if (k == kind)
            return true;
    return false;
}

const std::map<int, BuffRow>& BuffConfig() {
    return state().rows;
}

// The pointer refers into the shared map and is good only until BuffConfig_reset.
const BuffRow* GetBuff(int id) {
    auto it = state().rows.find(id);
    return it == state().rows.end() ? nullptr : &it->second;
}

std::optional<engine::Color4B> getBuffEffectColor(int index) {
    switch (index) {
    case 1:
        return engine::Color4B{0, 255, 0, 255};
    case 2:
        return engine::Color4B{255, 0, 0, 255};
    default:
        return std::nullopt;
    }
}

const std::set<int>& CtrlBuffID() {
    return state().ctrl;
}
const std::set<int>& FreezeBuffID() {
    return state().freeze;
}
const std::set<int>& SelfReliveBuffID() {
    return state().selfRelive;
}

void BuffConfig_load() {
    State& s = state();
    tables::loadTable("BuffConfig", s.rows, readRow);
    std::map<std::string, IdSet> sets;
    tables::loadTable("BuffIdSets", sets,
                      [](tables::RowReader& r, const std::string&) { return IdSet{r.integers("ids")}; });
    // Copies one named list into a std::set, which drops duplicates: ids 7, 7, 9 become {7, 9}. A
    // name absent from the table leaves `out` as it was.
    auto take = [&](const char* name, std::set<int>& out) {
        if (auto it = sets.find(name); it != sets.end())
            out = {it->second.ids.begin(), it->second.ids.end()};
    };
    take("CtrlBuffID", s.ctrl);
    take("FreezeBuffID", s.freeze);
    take("SelfReliveBuffID", s.selfRelive);
}

// Replaces rows and id sets together, so none of them outlives the others.
void BuffConfig_reset() {
    state() = State{};
}

} // namespace app
