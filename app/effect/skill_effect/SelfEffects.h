#pragma once
// The effects that strike nobody where they stand:
//
//   ClipEndEffect          (pattern "ClipEndEffect": slot) the caster's clip plays; at its
//                          completion every record applies and the cast ends
//   HolderAnimationEffect  (pattern "HolderAnimationEffect": file, movement, zAdd, mirror) a passive
//                          buff's animation at its holder, no cast: its "hurt_" applies every
//                          record by the buff rule, its completion ends
//   SelfReviveEffect       (pattern "SelfReviveEffect": delay) the dead caster revives; `delay` s
//                          later every record applies by the buff rule, once, and the effect ends
#include <memory>
#include <string>

#include "app/effect/skill_effect/SkillEffectTable.h"
#include "app/effect/skill_effect/SpawningEffect.h"

namespace app {

struct ClipEndParam : SkillEffectParam {
    int slot = 1;
    bool read(tables::RowReader& row);
    SkillEffectNeeds needs() const override;
};

class ClipEndEffect : public SpawningEffect {
public:
    ClipEndEffect(int64_t effectId, std::shared_ptr<const ClipEndParam> param)
        : SpawningEffect(effectId), param_(std::move(param)) {}

protected:
    void start() override;

private:
    std::shared_ptr<const ClipEndParam> param_;
};

struct HolderAnimationParam : SkillEffectParam {
    std::string file, movement;
    int zAdd = 0;
    bool mirror = false;
    bool read(tables::RowReader& row);
    SkillEffectNeeds needs() const override;
};

class HolderAnimationEffect : public SpawningEffect {
public:
    HolderAnimationEffect(int64_t effectId, std::shared_ptr<const HolderAnimationParam> param)
        : SpawningEffect(effectId), param_(std::move(param)) {}

protected:
    void start() override;

private:
    std::shared_ptr<const HolderAnimationParam> param_;
};

struct SelfReviveParam : SkillEffectParam {
    double delay = 0;
    bool read(tables::RowReader& row);
    SkillEffectNeeds needs() const override;
};

class SelfReviveEffect : public SpawningEffect {
public:
    SelfReviveEffect(int64_t effectId, std::shared_ptr<const SelfReviveParam> param)
        : SpawningEffect(effectId), param_(std::move(param)) {}

protected:
    void start() override;
    void onAbort() override;

private:
    void applyAndEnd();

    std::shared_ptr<const SelfReviveParam> param_;
    engine::SchedulerHandle timer_{};
};

} // namespace app
