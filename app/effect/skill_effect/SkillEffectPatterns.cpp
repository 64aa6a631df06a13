// The patterns of skill effect that the table's parameter rows can name. A new pattern adds its
// line here (see SkillEffectTable.h).
#include "app/effect/skill_effect/MeleeEffect.h"
#include "app/effect/skill_effect/SkillEffectTable.h"

namespace app {

void registerSkillEffectPatterns() {
    registerSkillEffectPattern("MeleeEffect", std::make_shared<SkillEffectPatternOf<MeleeEffect, MeleeParam>>());
}

} // namespace app
