// The patterns of skill effect that the table's parameter rows can name. A new pattern adds its
// line here (see SkillEffectTable.h).
#include "app/effect/skill_effect/AreaEffect.h"
#include "app/effect/skill_effect/JumpEffect.h"
#include "app/effect/skill_effect/MeleeEffect.h"
#include "app/effect/skill_effect/PerTargetStrikeEffect.h"
#include "app/effect/skill_effect/ProjectileEffect.h"
#include "app/effect/skill_effect/SelfEffects.h"
#include "app/effect/skill_effect/SkillEffectTable.h"

namespace app {

// loadSkillEffectTable calls this before it reads a parameter row, because readParams refuses a
// row whose pattern is not registered. The string is the key that the row's pattern column has to
// match exactly, so renaming one here makes rows with the old name fail as unknown.
void registerSkillEffectPatterns() {
    registerSkillEffectPattern("MeleeEffect", std::make_shared<SkillEffectPatternOf<MeleeEffect, MeleeParam>>());
    registerSkillEffectPattern("PerTargetStrikeEffect",
                               std::make_shared<SkillEffectPatternOf<PerTargetStrikeEffect, PerTargetStrikeParam>>());
    registerSkillEffectPattern("ProjectileEffect",
                               std::make_shared<SkillEffectPatternOf<ProjectileEffect, ProjectileParam>>());
    registerSkillEffectPattern("JumpEffect", std::make_shared<SkillEffectPatternOf<JumpEffect, JumpParam>>());
    registerSkillEffectPattern("AreaEffect", std::make_shared<SkillEffectPatternOf<AreaEffect, AreaParam>>());
    // The second type argument has to be the parameter struct that the effect's constructor takes:
    // ClipEndEffect is built from a shared_ptr to const ClipEndParam.
    registerSkillEffectPattern("ClipEndEffect", std::make_shared<SkillEffectPatternOf<ClipEndEffect, ClipEndParam>>());
    registerSkillEffectPattern("HolderAnimationEffect",
                               std::make_shared<SkillEffectPatternOf<HolderAnimationEffect, HolderAnimationParam>>());
    registerSkillEffectPattern("SelfReviveEffect",
                               std::make_shared<SkillEffectPatternOf<SelfReviveEffect, SelfReviveParam>>());
}

} // namespace app
