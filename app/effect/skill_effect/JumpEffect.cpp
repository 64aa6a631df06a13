/*
 * Plays a leaping strike timed by the caster's own clip: start raises the caster and casts, onClip
 * routes each frame event, and goHome ends the cast and sends the caster back. leaving_ splits the
 * run in two: once it is set, a further goHome does nothing and no jump moves the caster. Units
 * are looked up at each event because they can disappear while the clip plays.
 */
#include "app/effect/skill_effect/JumpEffect.h"

#include "app/actors/actor_control.h"
#include "app/effect/skill_effect/flight_geometry.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "JumpEffect";
} // namespace

bool JumpParam::read(tables::RowReader& r) {
    slot = readSlot(r);
    jumpTime = r.number("jumpTime");
    if (r.ok() && !(jumpTime > 0))
        r.fail("jumpTime: expected a time above 0");
    if (const tables::Json* b = r.record("blow")) {
        tables::RowReader br(*b);
        blowEvent = br.text("event");
        blowFile = br.text("file");
        blowDy = br.optionalNumber("dy").value_or(0);
        // rfind with position 0 is a prefix test: "blow_1" gives 0 and passes, "my_blow_" gives
        // npos and fails.
        if (br.ok() && (blowEvent.rfind("blow_", 0) != 0 || blowFile.empty()))
            br.fail("event, file: expected a \"blow_…\" event and a file");
        r.adopt(br, "blow");
    }
    return r.ok();
}

SkillEffectNeeds JumpParam::needs() const {
    SkillEffectNeeds n;
    n.slot = slot;
    n.casterEvents = {"jump", "hurt_", blowEvent};
    n.spawned.push_back({blowFile, "Animation1", {}});
    return n;
}

void JumpEffect::start() {
    if (!FirstAim || !Release.actor()) {
        engine::logError(kTag, "effect ", effectId(), ": no caster or no main target; it ends at the next frame");
        finishNextFrame();
        return;
    }
    raiseDepth(Release, depthOf(FirstAim) + 1);
    if (!castClip(
            param_->slot, {}, [this](const std::string& event) { onClip(event); }, [this] { goHome(); })) {
        engine::logError(kTag, "effect ", effectId(), ": no cast; it ends at the next frame");
        finishNextFrame();
    }
}

void JumpEffect::onClip(const std::string& event) {
    if (event == "jump") {
        jump();
    } else if (event == "hurt_") {
        applyAllRecords();
    } else if (event == param_->blowEvent) {
        const std::optional<MapPoint> p = cellPoint(FirstAim, param_->blowDy);
        // Without a point for the target only the blow's node is dropped; the clip and its records
        // go on.
        if (!p)
            return;
        NodeSpec spec;
        spec.file = param_->blowFile;
        spec.x = p->first;
        spec.y = p->second;
        spec.z = depthOf(FirstAim);
        spawnNode(spec, nullptr);
    }
}

void JumpEffect::jump() {
    BattleUnit* target = FirstAim.unit();
    actor_control* caster = Release.actor();
    // A "jump" arriving after goHome must not pull the caster back to the target.
    if (!target || !caster || leaving_)
        return;
    auto [x, y] = jumpCell(target->Map_x, target->Map_y, ReleaseCamp);
    const MapPoint p = cellPoint(x, y);
    caster->ActorMoveEffect(p.first, p.second, param_->jumpTime, [] {});
}

void JumpEffect::goHome() {
    if (leaving_)
        return;
    // Set before the calls below, so that a goHome reached from within them returns at once.
    leaving_ = true;
    castOver();
    if (!walkHome([this] { finish(); }))
        finishNextFrame();
}

} // namespace app
