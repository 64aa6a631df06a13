/*
 * Reads the two skill effect tables, keeps the result in one process-wide slot and turns it into
 * factories for the effect manager. Loading has a fixed order: patterns are registered, parameter
 * rows are parsed by the pattern they name, then effect rows are tied to those parameters. A row
 * that fails is logged and the rest goes on loading. skillEffectTable loads on first use, and
 * installSkillEffects adds a factory for the ids that have a usable parameter. The row helpers
 * report problems through the RowReader, not through their return value.
 */
#include "app/effect/skill_effect/SkillEffectTable.h"

#include <optional>

#include "app/config/ConfigFile.h"
#include "app/public/SharedTableCheck.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "SkillEffectTable";

std::map<std::string, std::shared_ptr<const SkillEffectPattern>>& patterns() {
    static std::map<std::string, std::shared_ptr<const SkillEffectPattern>> p;
    return p;
}

// An empty optional means not loaded yet, which is what skillEffectTable tests and
// resetSkillEffectTable brings back.
std::optional<SkillEffectTableData>& loaded() {
    static std::optional<SkillEffectTableData> t;
    return t;
}

// Every row of a table file as it stands: a bad row is judged on its own, not the whole file.
std::vector<tables::Json> readRows(std::string_view table) {
    std::vector<tables::Json> rows;
    tables::readTableFile(
        configfile::searchName(table),
        [&](const tables::Json& row, std::string&) {
            rows.push_back(row);
            return true;
        },
        [&] { rows.clear(); }, nullptr);
    return rows;
}

void readParams(SkillEffectTableData& t, std::map<std::string, std::string>& refusedParams) {
    int index = 0;
    for (const tables::Json& json : readRows("SkillEffectParams")) {
        ++index;
        tables::RowReader r(json);
        const std::string id = r.text("id");
        const std::string pattern = r.text("pattern");
        if (!r.ok() || id.empty()) {
            engine::logError(kTag, "SkillEffectParams row ", index, " refused: ", r.ok() ? "id: empty" : r.problem());
            continue;
        }
        if (t.params.count(id) || refusedParams.count(id)) {
            engine::logError(kTag, "SkillEffectParams row \"", id, "\" refused: the id repeats");
            // A repeat discredits the id altogether: the earlier row is erased too, and the entry
            // in refusedParams makes a third row with that id fail as well.
            refusedParams[id] = "its parameter row repeats";
            t.params.erase(id);
            continue;
        }
        const SkillEffectPattern* p = findSkillEffectPattern(pattern);
        if (!p) {
            engine::logError(kTag, "SkillEffectParams row \"", id, "\" refused: unknown pattern \"", pattern, "\"");
            refusedParams[id] = "unknown pattern " + pattern;
            continue;
        }
        std::shared_ptr<SkillEffectParam> param = p->read(r);
        if (!param) {
            engine::logError(kTag, "SkillEffectParams row \"", id, "\" refused: ", r.problem());
            refusedParams[id] = r.problem();
            continue;
        }
        param->id = id;
        param->pattern = pattern;
        t.params[id] = std::move(param);
    }
}

void readEffects(SkillEffectTableData& t, const std::map<std::string, std::string>& refusedParams) {
    int index = 0;
    for (const tables::Json& json : readRows("SkillEffectTable")) {
        ++index;
        tables::RowReader r(json);
        SkillEffectRow row;
        row.id = r.integer("id");
        row.className = r.text("class");
        row.param = r.optionalText("param").value_or("");
        // The prefix has to stand at position 0, so "skilleffect_7" passes and "my_skilleffect_7"
        // does not. The r.ok() test keeps an earlier problem from being followed by this one.
        if (r.ok() && row.className.rfind("skilleffect_", 0) != 0)
            r.fail("class: \"" + row.className + "\" is no skill effect class");
        if (!r.ok() || row.className.empty()) {
            engine::logError(kTag, "SkillEffectTable row ", index, " refused: ", r.ok() ? "class: empty" : r.problem());
            // Without a readable, non-zero id there is no key to record the refusal under, so such
            // a row shows up in the log alone.
            if (r.has("id") && row.id)
                t.refused[row.id] = r.ok() ? "class: empty" : r.problem();
            continue;
        }
        // Here the first row stays and the repeat is dropped, unlike repeated parameter rows,
        // where both are lost.
        if (t.rows.count(row.id)) {
            engine::logError(kTag, "SkillEffectTable: effect ", row.id, " repeats; the later row refused");
            continue;
        }
        // The row is stored before its parameter is checked, so an effect refused below still
        // appears in rows. That is why paramOf has to consult refused as well.
        t.rows[row.id] = row;
        if (row.param.empty()) {
            t.later.insert(row.id);
            continue;
        }
        auto bad = refusedParams.find(row.param);
        if (bad != refusedParams.end() || !t.params.count(row.param)) {
            const std::string why = bad != refusedParams.end() ? "parameter row \"" + row.param + "\": " + bad->second
                                                               : "no parameter row \"" + row.param + "\"";
            engine::logError(kTag, "SkillEffectTable: effect ", row.id, " refused (", why, "); it plays as text");
            t.refused[row.id] = why;
        }
    }
}

// Every record of the list `field`, each read by `readOne` (given the records read before it): the
// first that is no record or that `readOne` fails ends the list, its problem the row's.
template <typename Item, typename ReadOne>
std::vector<Item> readRecords(tables::RowReader& row, const char* field, ReadOne readOne) {
    std::vector<Item> out;
    const tables::Json* list = row.list(field);
    if (!list)
        return out;
    int index = 0;
    for (const tables::Json& json : *list) {
        // index++ counts from 0, so a problem in the second entry of "actions" is reported under
        // actions[1].
        const std::string where = std::string(field) + "[" + std::to_string(index++) + "]";
        if (!json.is_object()) {
            row.fail(where + ": expected a record");
            return out;
        }
        tables::RowReader r(json);
        Item item = readOne(r, out);
        if (!r.ok()) {
            // The records read so far are returned even on failure, so the caller has to check row
            // and not the size of the list.
            row.adopt(r, where);
            return out;
        }
        out.push_back(std::move(item));
    }
    return out;
}
} // namespace

// ---------------------------------------------------------------- frame rules

std::vector<EffectAction> readEffectActions(tables::RowReader& row, const char* field,
                                            const std::set<std::string>& kinds) {
    if (!row.has(field))
        return {};
    return readRecords<EffectAction>(row, field, [&](tables::RowReader& a, const std::vector<EffectAction>&) {
        EffectAction action;
        action.kind = a.text("do");
        if (a.ok() && !kinds.count(action.kind))
            a.fail("do: unknown action \"" + action.kind + "\"");
        action.seconds = a.optionalNumber("t").value_or(0);
        action.file = a.optionalText("file").value_or("");
        action.movement = a.optionalText("movement").value_or("Animation1");
        action.dy = a.optionalNumber("dy").value_or(0);
        // zCombat is true for "combat" alone; a missing z counts as "target", and the test below
        // rejects other text.
        action.zCombat = a.optionalText("z").value_or("target") == "combat";
        if (a.has("z") && a.optionalText("z").value_or("") != "combat" && a.optionalText("z").value_or("") != "target")
            a.fail("z: expected \"target\" or \"combat\"");
        action.zAdd = a.optionalInteger("zAdd").value_or(0);
        action.mirror = a.has("mirror") && a.integer("mirror") == 1;
        action.applyAt = a.optionalText("applyAt").value_or("hurt_");
        if (action.applyAt != "hurt_" && action.applyAt != "complete")
            a.fail("applyAt: expected \"hurt_\" or \"complete\"");
        // Leaving off the first letter matches both "shake" and "Shake". A missing t has become 0
        // and fails the time test, and the negated comparison also turns away a NaN.
        const bool shake = action.kind.find("hake") != std::string::npos;
        if (a.ok() && shake && !(action.seconds > 0))
            a.fail("t: a shake needs a time above 0");
        // Kinds that start with "hit", apart from hitReaction, count as spawning an animation. The
        // file has no default and must be given, while movement falls back to Animation1 and fails
        // only when it is given as empty.
        const bool spawns = action.kind.rfind("hit", 0) == 0 && action.kind != "hitReaction";
        if (a.ok() && spawns && (action.file.empty() || action.movement.empty()))
            a.fail("file: a hit animation needs its file and movement");
        return action;
    });
}

std::vector<FrameRule> readFrameRules(tables::RowReader& row, const char* field, const std::set<std::string>& kinds) {
    return readRecords<FrameRule>(row, field, [&](tables::RowReader& r, const std::vector<FrameRule>& before) {
        FrameRule rule;
        rule.event = r.text("event");
        if (r.ok() && rule.event.empty())
            r.fail("event: empty");
        for (const FrameRule& other : before)
            if (r.ok() && other.event == rule.event)
                r.fail("event: \"" + rule.event + "\" has a rule already");
        rule.actions = readEffectActions(r, "actions", kinds);
        return rule;
    });
}

int readSlot(tables::RowReader& row) {
    // An out-of-range slot such as 3 is still returned as 3; the failure is noted on row, which
    // the caller has to check.
    const int slot = row.integer("slot");
    if (row.ok() && slot != 1 && slot != 2)
        row.fail("slot: expected 1 or 2");
    return slot;
}

// ---------------------------------------------------------------- patterns

void registerSkillEffectPattern(const std::string& name, std::shared_ptr<const SkillEffectPattern> pattern) {
    patterns()[name] = std::move(pattern);
}

const SkillEffectPattern* findSkillEffectPattern(const std::string& name) {
    auto it = patterns().find(name);
    return it != patterns().end() ? it->second.get() : nullptr;
}

// ---------------------------------------------------------------- the table

const SkillEffectParam* SkillEffectTableData::paramOf(int64_t id) const {
    // Null covers several cases: an unknown id, a refused row, a row with no parameter name, and a
    // name that has no entry in params.
    auto row = rows.find(id);
    if (row == rows.end() || refused.count(id) || row->second.param.empty())
        return nullptr;
    auto p = params.find(row->second.param);
    return p != params.end() ? p->second.get() : nullptr;
}

void loadSkillEffectTable() {
    // Patterns come first because readParams looks them up, and parameters come before the effects
    // that refer to them. The table is built in a local and stored at the end, so a half-read
    // table is not visible through loaded().
    registerSkillEffectPatterns();
    SkillEffectTableData t;
    std::map<std::string, std::string> refusedParams;
    readParams(t, refusedParams);
    readEffects(t, refusedParams);
    loaded() = std::move(t);
}

const SkillEffectTableData& skillEffectTable() {
    // The returned reference points into the stored table and stops being valid once that is
    // reset.
    if (!loaded())
        loadSkillEffectTable();
    return *loaded();
}

void resetSkillEffectTable() {
    loaded().reset();
}

void installSkillEffects(EffectManagerTable& manager) {
    const SkillEffectTableData& t = skillEffectTable();
    int installed = 0;
    for (const auto& [id, row] : t.rows) {
        const SkillEffectParam* param = t.paramOf(id);
        if (!param)
            continue;
        // at cannot throw here, since paramOf has just found the same key. The factory below
        // captures this shared pointer, so the parameter stays alive after the table itself is
        // reset.
        std::shared_ptr<const SkillEffectParam> shared = t.params.at(row.param);
        const SkillEffectPattern* pattern = findSkillEffectPattern(param->pattern);
        if (!pattern)
            continue;
        manager.CreateEffect[id] = [pattern, shared, effectId = id](const EffectParams& params) {
            return pattern->create(effectId, shared, params);
        };
        ++installed;
    }
    if (!t.later.empty())
        engine::logInfo(kTag, t.later.size(), " effect ids have no pattern built yet (first ", *t.later.begin(),
                        "); they play as text");
    engine::logInfo(kTag, installed, " skill effects installed, ", t.refused.size(), " refused");

    // The two id lists are compared in both directions and differences are logged; this changes
    // nothing in what was installed above.
    const std::set<int> shared = loadSkillEffectRegistry();
    for (int id : shared)
        if (!t.rows.count(id))
            engine::logError(kTag, "effect ", id, " of SkillEffectRegistry has no row in SkillEffectTable");
    for (const auto& [id, row] : t.rows)
        if (!shared.count(int(id)))
            engine::logError(kTag, "effect ", id, " of SkillEffectTable is not in SkillEffectRegistry");
}

} // namespace app
