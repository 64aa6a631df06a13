/*
 * Runs three effects that play out on the caster itself, with no flights. Each reads its row into
 * a param, declares its needs and ends by its own signal: the clip's completion, the spawned
 * animation's completion or a timer. When the clip cannot be cast or the holder is gone, that
 * signal would never come, so the effect ends at the next frame instead.
 */
#include "app/effect/skill_effect/SelfEffects.h"
#include "app/actors/actor_control.h"

#include "app/views/battlefield/BattleSession.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "SkillEffect";
} // namespace

// ---------------------------------------------------------------- the clip's end

bool ClipEndParam::read(tables::RowReader& r) {
    slot = readSlot(r);
    return r.ok();
}

SkillEffectNeeds ClipEndParam::needs() const {
    SkillEffectNeeds n;
    n.slot = slot;
    return n;
}

void ClipEndEffect::start() {
    // Listens to no frame event and applies no record here; the clip's completion alone ends the
    // effect.
    if (!castClip(param_->slot, {}, nullptr, [this] { finish(); })) {
        engine::logError(kTag, "effect ", effectId(), ": no cast; it ends at the next frame");
        finishNextFrame();
    }
}

// ---------------------------------------------------------------- the holder's animation

bool HolderAnimationParam::read(tables::RowReader& r) {
    file = r.text("file");
    movement = r.text("movement");
    zAdd = r.optionalInteger("zAdd").value_or(0);
    mirror = r.optionalInteger("mirror").value_or(0) == 1;
    if (r.ok() && (file.empty() || movement.empty()))
        r.fail("file, movement: empty");
    return r.ok();
}

SkillEffectNeeds HolderAnimationParam::needs() const {
    SkillEffectNeeds n;
    // "hurt_" is declared because the records are applied at that event and nowhere else in this
    // effect.
    n.spawned.push_back({file, movement, {"hurt_"}});
    return n;
}

void HolderAnimationEffect::start() {
    const std::optional<MapPoint> p = cellPoint(Release);
    if (!p) {
        engine::logError(kTag, "effect ", effectId(), ": the holder is gone; it ends at the next frame");
        finishNextFrame();
        return;
    }
    NodeSpec spec;
    spec.file = param_->file;
    spec.movement = param_->movement;
    spec.x = p->first;
    spec.y = p->second;
    spec.z = depthOf(Release) + param_->zAdd;
    // The row's mirror takes effect only for a caster that is not the player's.
    spec.mirror = param_->mirror && !casterIsPlayer();
    spawnAwaited(
        spec, {"hurt_"},
        [this](const std::string& event) {
            if (event == "hurt_")
                applyAllRecords();
        },
        [this] { finish(); });
}

// ---------------------------------------------------------------- the revive

bool SelfReviveParam::read(tables::RowReader& r) {
    delay = r.number("delay");
    // The negated comparison refuses a NaN as well as zero and negative delays.
    if (r.ok() && !(delay > 0))
        r.fail("delay: expected a time above 0");
    return r.ok();
}

SkillEffectNeeds SelfReviveParam::needs() const {
    return {};
}

void SelfReviveEffect::start() {
    // Set before the timer starts, so it already holds when applyAndEnd() applies the records.
    buffRuleForSkillRecords = true;
    if (BattleUnit* caster = Release.unit())
        caster->doEvent("event_relive"); // refused (and logged) for a living caster; its records apply all the same
    timer_ = battleAfter(param_->delay, later([this] { applyAndEnd(); }));
}

void SelfReviveEffect::applyAndEnd() {
    // The timer has fired, so its id is cleared before the records run and onAbort() cannot cancel
    // a spent one.
    timer_ = 0;
    applyAllRecords();
    finish();
}

void SelfReviveEffect::onAbort() {
    // Stops the pending applyAndEnd(), so an aborted revive does not apply its records later.
    battleCancel(timer_);
    timer_ = 0;
}

} // namespace app
