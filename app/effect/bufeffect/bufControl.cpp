/*
 * Ties one buff to its actor from gain to end. setBufData stores the row and at once asks the
 * manager for the animation and any lines; ExitEffect later takes down the animation and the node,
 * while the lines end by themselves.
 */
#include "app/effect/bufeffect/bufControl.h"

#include "app/effect/bufeffect/numericalBufEffect_add.h"

namespace app {

void bufControl::setBufData(BuffVisuals& manager, actor_control& actor, int64_t skillID) {
    setBufData(manager, actor, skillID, GetBuff(int(skillID)));
}

void bufControl::setBufData(BuffVisuals& manager, actor_control& actor, int64_t skillID, const BuffRow* row) {
    aim = &actor;
    BuffType = skillID;
    hasRow_ = row != nullptr;
    // The row is copied, so the node does not depend on the caller's row staying alive.
    bufConfig = row ? *row : BuffRow{};
    CreateBufEffect(manager);
}

bool bufControl::IsValuseBuff() const {
    return hasRow_ && !bufConfig.CastingBufIcon.empty();
}

void bufControl::CreateBufEffect(BuffVisuals& manager) {
    if (!aim)
        return;
    LogicType = manager.analysisBufShowData(BuffType);
    if (!isNoBufEffect(LogicType))
        logicEffect = manager.CreateBufEffect(*aim, LogicType);
    if (IsValuseBuff() && !bufConfig.EffectDes.empty())
        (void)manager.CreateNumericeBufAddEffect(*aim, bufConfig.EffectDes);
}

void bufControl::ExitEffect() {
    if (ended_)
        return;
    // Set before the callback runs, so a callback that calls ExitEffect again returns at once.
    ended_ = true;
    // Kept alive through the callback and the removal: the parent may hold the last reference.
    auto keep = shared_from_this();
    if (FinishCallback)
        FinishCallback();
    if (!isNoBufEffect(LogicType) && logicEffect) {
        logicEffect->removeFromParent();
        logicEffect.reset();
    }
    if (getParent())
        removeFromParent();
}

} // namespace app
