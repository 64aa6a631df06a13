/*
 * Runs one cast as a chain of callbacks: the end of the caster focus calls castNow, the clip's
 * "blow_" calls blow, and the spawned animation's events lead to applyAllRecords and end. Each
 * link starts the next, so a step that cannot start has to bring the effect to its end itself.
 * blown_ keeps the chain from forking when the clip sends its frame event twice.
 */
#include "app/effect/skill_effect/AreaEffect.h"

#include "app/actors/actor_control.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "AreaEffect";
} // namespace

bool AreaParam::read(tables::RowReader& r) {
    slot = readSlot(r);
    file = r.text("file");
    movement = r.optionalText("movement").value_or("Animation1");
    shake = r.optionalNumber("shake").value_or(0);
    resetDepth = r.optionalInteger("resetDepth").value_or(0) == 1;
    if (r.ok() && file.empty())
        r.fail("file: empty");
    return r.ok();
}

SkillEffectNeeds AreaParam::needs() const {
    SkillEffectNeeds n;
    n.slot = slot;
    n.casterEvents = {"blow_"};
    n.spawned.push_back({file, movement, {"hurt_"}});
    return n;
}

void AreaEffect::start() {
    if (!Release.actor()) {
        engine::logError(kTag, "effect ", effectId(), ": the caster is no battle actor; it ends at the next frame");
        finishNextFrame();
        return;
    }
    startCasterFocus([this] { castNow(); });
}

void AreaEffect::castNow() {
    if (!castClip(
            param_->slot, {"blow_"},
            [this](const std::string& event) {
                if (event == "blow_")
                    blow();
            },
            nullptr)) {
        engine::logError(kTag, "effect ", effectId(), ": no cast; it ends at the next frame");
        // The focus has already begun on this path and has to be undone; the failure in start
        // comes before any focus.
        restoreFocus();
        finishNextFrame();
    }
}

void AreaEffect::blow() {
    if (blown_)
        return; // one area animation: a second "blow_" has nothing left to restore or spawn
    blown_ = true;
    restoreFocus();
    shakeFor(param_->shake);
    const CastPoint p = EffectManager().getEffectCasetPos("campscope", AimCamp);
    NodeSpec spec;
    spec.file = param_->file;
    spec.movement = param_->movement;
    spec.x = p.x;
    spec.y = p.y;
    spec.z = 0;
    spec.layer = 2;
    spec.loop = 0;
    spawnAwaited(
        spec, {"hurt_"},
        [this](const std::string& event) {
            if (event == "hurt_")
                applyAllRecords();
        },
        [this] { end(); });
}

void AreaEffect::end() {
    // The caster is looked up again because it may be gone when the animation completes; the
    // effect finishes either way.
    if (actor_control* caster = Release.actor(); caster && param_->resetDepth)
        caster->resetActorLocalZOrder();
    finish();
}

} // namespace app
