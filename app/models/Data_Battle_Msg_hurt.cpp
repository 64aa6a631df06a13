// The hurt application of the record model: what an effect's hit shows and sets.
#include "app/actors/BattleUnit.h"
#include "app/effect/BattleSeams.h"
#include "app/models/Data_Battle_Msg.h"
#include "app/views/battlefield/control_Combat.h"
#include "engine/base/Log.h"

namespace app {

namespace {

// Outside a loaded combat no unit is found, so a hit changes nothing; the record's camp 1 becomes
// 1 and camp 2 becomes -1 for the look-up.
BattleUnit* unitAt(int64_t pos, int64_t camp) {
    return isCombatLoaded() ? control_Combat().getActorByPos(pos, model_msg::ConvertCampData(camp)) : nullptr;
}

// A miss with zero hurt still shows prompt 3 and still sets an absolute HP. A plain hit of -400
// with Hp 800 shows prompt 1 and sets 800.
void applySkillEntry(const UnitAimData& e, BattleUnit* caster) {
    BattleUnit* unit = unitAt(e.aimpos, e.aimcamp);
    if (!unit || unit->isDead() || (e.hurtvaluse == 0 && e.miss <= 0))
        return;
    HurtPromptManager().AddPromptObject({model_msg::analysisHurtType(e), caster, unit, e.hurtvaluse});
    if (e.Hp == kHpRelative)
        unit->UpDataCurrentHp(e.hurtvaluse, false);
    else
        unit->updata_hp(e.Hp);
}

// Serves lists of entries and of pointers, as aimEntry() turns either into a reference. Position
// alone selects, not camp: of two entries at position 2 in opposite camps the earlier is taken.
template <class List> void applySkillList(List& list, std::optional<int64_t> pos, BattleUnit* caster) {
    for (auto& x : list) {
        const UnitAimData& e = detail::aimEntry(x);
        if (pos && e.aimpos != *pos)
            continue;
        applySkillEntry(e, caster);
        if (pos)
            return;
    }
}

} // namespace

void model_msg::analysisSkillHurtDataExecuteLogic(std::vector<UnitAimData>& list, std::optional<int64_t> pos,
                                                  BattleUnit* caster) {
    applySkillList(list, pos, caster);
}

void model_msg::analysisSkillHurtDataExecuteLogic(std::vector<UnitAimData*>& list, std::optional<int64_t> pos,
                                                  BattleUnit* caster) {
    applySkillList(list, pos, caster);
}

bool model_msg::applyBufHurt(const AffectAimData& e, BattleUnit* caster, BattleUnit& unit) {
    if (unit.isDead() || e.hurtvaluse == 0)
        return false;
    HurtPromptManager().AddPromptObject({1, caster, &unit, e.hurtvaluse});
    // For a before-bout buff the parser leaves Hp relative and sets isDead when the unit's
    // reported HP is 0 or less.
    if (e.Hp == kHpRelative)
        unit.UpDataCurrentHp(e.hurtvaluse, e.isDead);
    else
        unit.updata_hp(e.Hp);
    return true;
}

void model_msg::analysisBufHurtDataExecuteLogic(std::vector<AffectAimData>& list, std::optional<int64_t> pos,
                                                BattleUnit* caster) {
    engine::logInfo("model_msg", "model_msg:analysisBufHurtDataExecuteLogic");
    for (AffectAimData& e : list) {
        if (pos && e.aimpos != *pos)
            continue;
        if (BattleUnit* unit = unitAt(e.aimpos, e.aimcamp))
            applyBufHurt(e, caster, *unit);
        // The first entry at that position ends the search even if no unit was found there.
        if (pos)
            return;
    }
}

} // namespace app
