#pragma once
// The skill-effect table: which effect every effect id plays, as data.
//
//   config/SkillEffectTable.json   one row per effect id: {"id", "class", "param"}; "param" names a
//                                  row of the parameter table, or is absent while the id's pattern
//                                  is not built yet
//   config/SkillEffectParams.json  one row per distinct behaviour: {"id" (a name), "pattern", and
//                                  the pattern's own fields}; ids that behave alike share a row
//
// A pattern is a class deriving from SkillEffectBase together with its parameter struct. It
// registers under its name in registerSkillEffectPatterns() (SkillEffectPatterns.cpp):
//
//   registerSkillEffectPattern("MeleeEffect", std::make_shared<SkillEffectPatternOf<MeleeEffect, MeleeParam>>());
//
// where MeleeParam derives from SkillEffectParam with `bool read(tables::RowReader&)` (every field
// checked; a problem named through the reader) and `needs()`, and MeleeEffect has the constructor
// (int64_t effectId, std::shared_ptr<const MeleeParam>). A parameter row names its pattern in
// "pattern".
//
// Loading checks every row on its own: an unknown pattern, a bad field or a parameter row that is
// missing refuses the rows concerned (logged, one line each); those ids, the ids without a
// parameter row yet and every id outside the table get no registry entry, so the replay plays them
// as text (on the buff path by its buff rule).
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/manager/EffectManager.h"
#include "app/public/TableFile.h"

namespace app {

// What a parameter row plays, for the pack's validator: the caster's clip with the frame events
// awaited on it, and the files spawned with the movement played and the events awaited on each.
struct SkillEffectNeeds {
    struct File {
        std::string file;
        std::string movement;
        std::vector<std::string> events;
    };
    int slot = 0; // 1 or 2: "skill_1" / "skill_2"; 0: no cast
    std::vector<std::string> casterEvents;
    std::vector<File> spawned;
};

// The base of a pattern's parameter struct.
struct SkillEffectParam {
    virtual ~SkillEffectParam() = default;
    std::string id;
    std::string pattern;
    virtual SkillEffectNeeds needs() const = 0;
};

// One frame action of a frame rule: {"do": kind, and the kind's fields}.
struct EffectAction {
    std::string kind;
    double seconds = 0; // shakes
    std::string file;   // hit animations
    std::string movement = "Animation1";
    double dy = 0;                 // height above the target's cell point
    bool zCombat = false;          // z from CONST_COMBAT_ORDER instead of the target's depth
    int zAdd = 0;                  // added to that z
    bool mirror = false;           // mirrored for a caster not of the player's camp
    std::string applyAt = "hurt_"; // one node per record: the node's "hurt_" or its "complete"
};
// At the frame event named exactly `event`, the actions in order.
struct FrameRule {
    std::string event;
    std::vector<EffectAction> actions;
};

// Reads a list of actions / of frame rules in the field `field` of the row; the kinds allowed
// are `kinds`. A problem is named through the reader.
std::vector<EffectAction> readEffectActions(tables::RowReader& row, const char* field,
                                            const std::set<std::string>& kinds);
std::vector<FrameRule> readFrameRules(tables::RowReader& row, const char* field, const std::set<std::string>& kinds);
// The row's cast slot ("slot"): 1 or 2, anything else a problem named through the reader.
int readSlot(tables::RowReader& row);

// The text of `field` (absent: `fallback`, where one is given) as one of `choices`, into `out`;
// another text leaves `out` as it is and is a problem named through the reader.
template <typename E>
void readChoice(tables::RowReader& row, const char* field, E& out,
                std::initializer_list<std::pair<const char*, E>> choices, const char* fallback = nullptr) {
    const std::string text = fallback ? row.optionalText(field).value_or(fallback) : row.text(field);
    std::string expected;
    for (size_t i = 0; i < choices.size(); ++i) {
        const auto& [name, value] = choices.begin()[i];
        if (text == name) {
            out = value;
            return;
        }
        expected += i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ";
        expected += std::string("\"") + name + "\"";
    }
    if (row.ok())
        row.fail(std::string(field) + ": expected " + expected);
}

class SkillEffectPattern {
public:
    virtual ~SkillEffectPattern() = default;
    // The pattern's fields of a parameter row; nullptr when the reader found a problem.
    virtual std::shared_ptr<SkillEffectParam> read(tables::RowReader& row) const = 0;
    // A new effect of this pattern, started with the record.
    virtual SkillEffectPtr create(int64_t effectId, const std::shared_ptr<const SkillEffectParam>& param,
                                  const EffectParams& params) const = 0;
};

template <class Effect, class Param> class SkillEffectPatternOf : public SkillEffectPattern {
public:
    std::shared_ptr<SkillEffectParam> read(tables::RowReader& row) const override {
        auto p = std::make_shared<Param>();
        if (!p->read(row) || !row.ok())
            return nullptr;
        return p;
    }
    SkillEffectPtr create(int64_t effectId, const std::shared_ptr<const SkillEffectParam>& param,
                          const EffectParams& params) const override {
        auto effect = std::make_shared<Effect>(effectId, std::static_pointer_cast<const Param>(param));
        effect->setData(params);
        return effect;
    }
};

void registerSkillEffectPattern(const std::string& name, std::shared_ptr<const SkillEffectPattern> pattern);
const SkillEffectPattern* findSkillEffectPattern(const std::string& name);
// Registers every pattern built (once).
void registerSkillEffectPatterns();

struct SkillEffectRow {
    int64_t id = 0;
    std::string className;
    std::string param; // empty: the pattern comes later
};

struct SkillEffectTableData {
    std::map<int64_t, SkillEffectRow> rows;                                // every row read
    std::map<std::string, std::shared_ptr<const SkillEffectParam>> params; // accepted parameter rows
    std::map<int64_t, std::string> refused;                                // id -> why
    std::set<int64_t> later;                                               // no parameter row yet
    // The accepted parameter row of an id, or nothing (refused, later, or no row).
    const SkillEffectParam* paramOf(int64_t id) const;
};

// The table as loaded (loaded on first use).
const SkillEffectTableData& skillEffectTable();
void loadSkillEffectTable();
void resetSkillEffectTable();
// Fills the registry with a builder for every id whose row was accepted; logs the ids left to the
// text, and any difference between the table's ids and the effect-id list of the shared tables.
void installSkillEffects(EffectManagerTable& manager);

} // namespace app
