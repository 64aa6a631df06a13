#pragma once
// The jump: the caster strikes from its clip, standing over its target (its depth + 1) from the
// cast; at the clip's "jump" it leaps in `jumpTime` s to `kJumpColumns` columns before its target on
// its own side, its "hurt_" applies every record, its blow event spawns the blow at the target,
// and after the clip it walks home at its home depth; the finish comes once it is home. A clip
// without "jump" strikes from home.
//
// Parameter row (pattern "JumpEffect"): slot, jumpTime, blow {event, file, dy}.
#include <memory>
#include <string>

#include "app/effect/skill_effect/SkillEffectTable.h"
#include "app/effect/skill_effect/SpawningEffect.h"

namespace app {

struct JumpParam : SkillEffectParam {
    int slot = 1;
    double jumpTime = 0;
    std::string blowEvent, blowFile;
    double blowDy = 0;

    bool read(tables::RowReader& row);
    SkillEffectNeeds needs() const override;
};

class JumpEffect : public SpawningEffect {
public:
    JumpEffect(int64_t effectId, std::shared_ptr<const JumpParam> param)
        : SpawningEffect(effectId), param_(std::move(param)) {}

protected:
    void start() override;

private:
    void onClip(const std::string& event);
    void jump();
    void goHome();

    std::shared_ptr<const JumpParam> param_;
    bool leaving_ = false;
};

} // namespace app
