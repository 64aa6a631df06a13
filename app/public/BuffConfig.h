#pragma once
// The buff table: every timed status a battle unit can carry, keyed by buff id. The replay reads
// the display columns (name, cast type, effect, the short texts shown when a buff is put on); the
// combat rule of each row is carried for the server, as its kind with the rule's own words and
// numbers, and never run here.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace app {

// One short text shown over a unit when the buff is put on it: colour 1 a gain, 2 a loss.
struct BuffEffectDes {
    int color = 0;
    std::string des;
};

// The server's rule: flag, replace, stack, store, stacked store, mark or relive, with its text.
struct BuffRule {
    std::string kind;
    std::string text;
};

struct BuffRow {
    int id = 0;
    std::string name;
    int CastingactionID = 0;
    int CastingEffectID = 0; // effect played when the buff fires with a cast; 0 none
    int CastingHurtEffectID = 0;
    int CastingType = 0;                // -1: result shown at once; 1: fires with a cast
    std::optional<int> CastingNameShow; // absent counts as 0
    std::optional<double> CastingTime;
    int turns = 0;
    int max_overlap = 0;
    std::optional<std::string> OverlapName;
    std::vector<BuffEffectDes> EffectDes;
    std::vector<int> CastingBufIcon;
    BuffRule rule;
    std::vector<std::string> hooks; // the server's hooks this row has

    bool showsName() const { return CastingNameShow.value_or(0) == 1; }
    // The EffectDes lines show only on rows that also have icons.
    bool showsEffectTexts() const { return !EffectDes.empty() && !CastingBufIcon.empty(); }
};

const std::map<int, BuffRow>& BuffConfig();

// The row, or nothing for an id without one (row 0, the fallback, is the server's answer only).
const BuffRow* GetBuff(int id);

// The colour of an EffectDes line: 1 green, 2 red, anything else nothing.
std::optional<engine::Color4B> getBuffEffectColor(int index);

// The buffs counted as control, as stun, and the self-revive buff.
const std::set<int>& CtrlBuffID();
const std::set<int>& FreezeBuffID();
const std::set<int>& SelfReliveBuffID();

// The rule kinds a row may have.
bool isBuffRuleKind(const std::string& kind);

// For the shared-table loader.
void BuffConfig_load();
void BuffConfig_reset();

} // namespace app
