#pragma once
// The in-place strike pattern: the caster casts where it stands; at its trigger (a frame event
// of exactly that name, or the clip's completion) one strike spawns on every main target that has
// a unit; each strike applies its own target's record at its "hurt_" and the effect ends when the
// last strike completes.
//
// Parameter row (pattern "PerTargetStrikeEffect"):
//   slot 1|2
//   trigger "blow_…"|"complete"
//   staging none|targets|backdrop   targets: the main targets at 200 from the start and again at
//                          the strikes; backdrop: the caster too, over the black backdrop
//   hit {file, movement, movementOther?, dy, z target|combat, zAdd, mirror}
//                          movementOther: played on a target of the other camp than the caster's
//   blowShake t            the shake pair when the strikes spawn
//   hurtShake t            the shake pair at each "hurt_" of a strike
//   bodyShake {event, offset, t}   at that frame event of a strike: its target's body shakes; no
//                          record is applied there
//   revive 1               at "hurt_" a dead target is revived before its record is applied
//
// skilleffect_zb2_1, which no effect id reaches, would play the row of 20039 ("strike_zb_1") and
// has none of its own.
#include <memory>
#include <string>

#include "app/effect/skill_effect/SkillEffectTable.h"
#include "app/effect/skill_effect/SpawningEffect.h"

namespace app {

struct PerTargetStrikeParam : SkillEffectParam {
    enum class Staging { None, Targets, Backdrop };
    int slot = 1;
    std::string trigger; // empty: the clip's completion
    Staging staging = Staging::None;
    std::string file, movement = "Animation1", movementOther;
    double dy = 0;
    bool zCombat = false;
    int zAdd = 0;
    bool mirror = false;
    double blowShake = 0, hurtShake = 0;
    std::string bodyShakeEvent;
    int bodyShakeOffset = 0;
    double bodyShakeTime = 0;
    bool revive = false;

    bool read(tables::RowReader& row);
    SkillEffectNeeds needs() const override;
};

class PerTargetStrikeEffect : public SpawningEffect {
public:
    PerTargetStrikeEffect(int64_t effectId, std::shared_ptr<const PerTargetStrikeParam> param)
        : SpawningEffect(effectId), param_(std::move(param)) {}

protected:
    void start() override;
    void onAbort() override;

private:
    void stage();
    void strikes();
    void onStrikeEvent(const MainTarget& target, const std::string& event);
    void struck();
    void end();
    void removeBackdrop();

    std::shared_ptr<const PerTargetStrikeParam> param_;
    std::weak_ptr<engine::Node> backdrop_;
    int outstanding_ = 0; // strikes spawned and not completed
};

} // namespace app
