#pragma once
// One buff on one battle actor: an empty node (it draws nothing itself) kept in the actor's buff
// list and on layer 3 of its body. It holds the buff's animation (`logicEffect`, on layer 2 of
// the body) for as long as the buff lasts; `ExitEffect` ends both.
#include <cstdint>
#include <functional>
#include <memory>

#include "app/actors/actor_control.h"
#include "app/effect/bufeffect/bufManager.h"

namespace app {

class bufControl : public BuffNode {
public:
    std::string_view typeName() const override { return "bufControl"; }

    // Keeps the actor, the id and its buff row (GetBuff), then draws.
    void setBufData(BuffVisuals& manager, actor_control& aim, int64_t skillID);
    // As above with the row given (nullptr: a buff without row, no icons and no lines).
    void setBufData(BuffVisuals& manager, actor_control& aim, int64_t skillID, const BuffRow* row);
    // A value buff: its row has at least one icon id.
    bool IsValuseBuff() const;
    // The animation of the id, and the lines of a value buff.
    void CreateBufEffect(BuffVisuals& manager);
    // The actor gained this buff again: nothing changes.
    void BuffOverlayEffect() {}
    // The finish callback, then the animation and the node itself leave the body. A second call
    // does nothing.
    void ExitEffect() override;
    void setFinishCallback(std::function<void()> fn) { FinishCallback = std::move(fn); }

    const BufEffectKey& getLogicType() const { return LogicType; }
    template_armature* getLogicEffect() const { return logicEffect.get(); }

private:
    actor_control* aim = nullptr;
    BuffRow bufConfig;
    bool hasRow_ = false;
    BufEffectKey LogicType = int64_t(0);
    TemplateArmaturePtr logicEffect;
    std::function<void()> FinishCallback;
    bool ended_ = false;
};

} // namespace app
