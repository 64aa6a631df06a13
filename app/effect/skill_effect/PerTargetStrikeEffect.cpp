/*
 * Strikes the main targets with one spawned node each: stage sets depths and backdrop, the row's
 * trigger calls strikes, and the nodes report back through onStrikeEvent and struck. outstanding_
 * counts the nodes still playing, and the one that brings it to 0 calls end. The targets are
 * gathered again at the strikes, so the nodes go to those found at that moment and not to those
 * staged. backdrop_ is only a weak hold on the black node, which both end and onAbort take down.
 */
#include "app/effect/skill_effect/PerTargetStrikeEffect.h"
#include "app/views/battlefield/BattleSession.h"

#include "app/actors/actor_control.h"
#include "app/effect/effectpiece/Effect_CastFocus.h"
#include "app/manager/ManagerBattle.h"
#include "app/models/Data_Battle_Msg.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "PerTargetStrikeEffect";
constexpr int kCombatOrder = ManagerBattleTable::CONST_COMBAT_ORDER;
} // namespace

// ---------------------------------------------------------------- parameter row

bool PerTargetStrikeParam::read(tables::RowReader& r) {
    slot = readSlot(r);
    const std::string t = r.text("trigger");
    // The prefix test accepts "blow_2" but not "my_blow_2"; "complete" is the one other value
    // allowed.
    if (r.ok() && t != "complete" && t.rfind("blow_", 0) != 0)
        r.fail("trigger: expected \"complete\" or a \"blow_…\" frame event");
    trigger = t == "complete" ? "" : t;
    readChoice(r, "staging", staging,
               {{"none", Staging::None}, {"targets", Staging::Targets}, {"backdrop", Staging::Backdrop}}, "none");
    if (const tables::Json* hit = r.record("hit")) {
        tables::RowReader h(*hit);
        file = h.text("file");
        movement = h.optionalText("movement").value_or("Animation1");
        movementOther = h.optionalText("movementOther").value_or("");
        dy = h.optionalNumber("dy").value_or(0);
        const std::string z = h.text("z");
        if (h.ok() && z != "target" && z != "combat")
            h.fail("z: expected \"target\" or \"combat\"");
        zCombat = z == "combat";
        zAdd = h.optionalInteger("zAdd").value_or(0);
        mirror = h.optionalInteger("mirror").value_or(0) == 1;
        if (h.ok() && file.empty())
            h.fail("file: empty");
        r.adopt(h, "hit");
    }
    blowShake = r.optionalNumber("blowShake").value_or(0);
    hurtShake = r.optionalNumber("hurtShake").value_or(0);
    if (r.has("bodyShake"))
        if (const tables::Json* body = r.record("bodyShake")) {
            tables::RowReader b(*body);
            bodyShakeEvent = b.text("event");
            bodyShakeOffset = b.integer("offset");
            bodyShakeTime = b.number("t");
            // "hurt_" is refused because onStrikeEvent tests for it first, so a body shake tied to
            // it would never run.
            if (b.ok() && (bodyShakeEvent.empty() || bodyShakeEvent == "hurt_"))
                b.fail("event: expected a frame event other than \"hurt_\"");
            r.adopt(b, "bodyShake");
        }
    revive = r.optionalInteger("revive").value_or(0) == 1;
    if (r.ok() && (blowShake < 0 || hurtShake < 0))
        r.fail("blowShake, hurtShake: expected times of 0 or more");
    return r.ok();
}

SkillEffectNeeds PerTargetStrikeParam::needs() const {
    SkillEffectNeeds n;
    n.slot = slot;
    // A strike triggered by the clip's completion waits for no frame, so it asks the caster's clip
    // for none.
    if (!trigger.empty())
        n.casterEvents.push_back(trigger);
    // Both movements are held to the same events, since one listener serves whichever of them a
    // target gets.
    std::vector<std::string> events{"hurt_"};
    if (!bodyShakeEvent.empty())
        events.push_back(bodyShakeEvent);
    n.spawned.push_back({file, movement, events});
    if (!movementOther.empty())
        n.spawned.push_back({file, movementOther, events});
    return n;
}

// ---------------------------------------------------------------- the strikes

void PerTargetStrikeEffect::start() {
    stage();
    std::vector<std::string> awaited;
    if (!param_->trigger.empty())
        awaited.push_back(param_->trigger);
    // For a given row only one of the two callbacks leads to strikes: with the trigger "blow_1"
    // that frame does and the completion does nothing, with "complete" it is the other way round.
    const bool cast = castClip(
        param_->slot, awaited,
        [this](const std::string& event) {
            if (!param_->trigger.empty() && event == param_->trigger)
                strikes();
        },
        [this] {
            if (param_->trigger.empty())
                strikes();
        });
    if (!cast) {
        engine::logError(kTag, "effect ", effectId(), ": no cast; it ends at the next frame");
        finishNextFrame();
    }
}

void PerTargetStrikeEffect::stage() {
    if (param_->staging == PerTargetStrikeParam::Staging::None)
        return;
    for (const MainTarget& t : mainTargets(true, false)) // logged at the strikes
        raiseDepth(t.unit, kCombatOrder);
    // Backdrop builds on Targets: the main targets are raised by now, and the caster and the black
    // node are added to them.
    if (param_->staging != PerTargetStrikeParam::Staging::Backdrop)
        return;
    raiseDepth(Release, kCombatOrder);
    backdrop_ = EffectManager().CreateCastFouseEffect_Black();
}

void PerTargetStrikeEffect::strikes() {
    shakeFor(param_->blowShake);
    int spawned = 0;
    for (const MainTarget& t : mainTargets(true)) {
        BattleUnit* unit = t.unit.unit();
        // Raised again because the targets are looked up anew, and one found now may not have been
        // among those stage raised.
        if (param_->staging != PerTargetStrikeParam::Staging::None)
            raiseDepth(t.unit, kCombatOrder);
        NodeSpec spec;
        spec.file = param_->file;
        // The record's camp is converted before it is compared with ReleaseCamp, which is used as
        // it stands.
        const bool otherCamp = model_msg::ConvertCampData(t.entry->aimcamp) != ReleaseCamp;
        // The second movement needs both conditions: a row that names one, and a target outside
        // the caster's camp. Otherwise the first plays.
        spec.movement = !param_->movementOther.empty() && otherCamp ? param_->movementOther : param_->movement;
        const MapPoint p = cellPoint(unit->Map_x, unit->Map_y, param_->dy);
        spec.x = p.first;
        spec.y = p.second;
        // A unit at cell 4, 2 with zAdd 1 gets its node at 4 + 2 + 1 = 7; with zCombat it is the
        // combat order + 1, wherever the unit stands.
        spec.z = (param_->zCombat ? kCombatOrder : unit->Map_x + unit->Map_y) + param_->zAdd;
        spec.mirror = param_->mirror && !casterIsPlayer();
        // t is captured by copy because the callbacks run long after the loop's own variable is
        // gone.
        TemplateArmaturePtr node = spawnAwaited(
            spec, {"hurt_"}, [this, t](const std::string& event) { onStrikeEvent(t, event); }, [this] { struck(); });
        node->mark = int(t.entry->aimpos);
        ++spawned;
        ++outstanding_;
    }
    // Without a node no struck will ever come, so the end has to be queued here. If nodes of an
    // earlier trigger still play, the count is above 0 and they bring the end.
    if (spawned == 0 && outstanding_ < 1) {
        engine::logWarn(kTag, "effect ", effectId(), ": no main target to strike; it ends at the next frame");
        battleAfter(0, later([this] { end(); }));
    }
}

void PerTargetStrikeEffect::onStrikeEvent(const MainTarget& t, const std::string& event) {
    if (event == "hurt_") {
        shakeFor(param_->hurtShake);
        // The record's own unit: it must live again before its record can apply.
        if (BattleUnit* unit = t.unit.unit(); param_->revive && unit && unit->isDead())
            unit->doEvent("event_relive");
        // Each node applies just the record of its own target, so the hits come at each node's own
        // "hurt_" and not all at the first.
        applyRecord(t.record);
    } else if (!param_->bodyShakeEvent.empty() && event == param_->bodyShakeEvent) {
        bodyShakeBy(t.unit, param_->bodyShakeOffset, param_->bodyShakeTime);
    }
}

void PerTargetStrikeEffect::struck() {
    // With two nodes the first completion leaves 1 and does nothing, the second leaves 0 and ends
    // the effect.
    if (--outstanding_ < 1)
        end();
}

void PerTargetStrikeEffect::end() {
    removeBackdrop();
    finish();
}

// Takes down the backdrop but does not call finish, which belongs to end.
void PerTargetStrikeEffect::onAbort() {
    removeBackdrop();
}

void PerTargetStrikeEffect::removeBackdrop() {
    // The node may already have gone with its layer, and then lock gives null. The reset makes a
    // second call do nothing.
    if (auto node = backdrop_.lock())
        node->removeFromParent();
    backdrop_.reset();
}

} // namespace app
