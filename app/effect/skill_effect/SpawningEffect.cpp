/*
 * Resolves an action's main targets to units and world points, spawns nodes on the battle layers,
 * and feeds their animation events back to the effect. Nodes and the caster's clip share one
 * awaited listener, which fires any awaited frame event still outstanding at completion before it
 * reports the completion itself. Timed flights run as engine actions on a spawned node and can end
 * in a callback. Targets are read from the params the effect was given, so they come out empty
 * until aim data is set.
 */
#include "app/effect/skill_effect/SpawningEffect.h"

#include "app/actors/actor_control.h"
#include "app/effect/effectpiece/effect_shake.h"
#include "app/models/Data_Battle.h"
#include "app/models/Data_Battle_Msg.h"
#include "app/views/battlefield/BattleSession.h"
#include "app/views/battlefield/control_Combat.h"
#include "engine/base/Log.h"
#include "engine/core/Action.h"

namespace app {

namespace {
constexpr const char* kTag = "SkillEffect";
} // namespace

// Each entry is looked up by its cell and converted camp. With no combat loaded every lookup gives
// null, so `withUnits` then yields an empty list, while without it the entries are still returned,
// each with an empty unit. Callers that pass false must therefore check the unit before using it.
std::vector<MainTarget> SpawningEffect::mainTargets(bool withUnits, bool logMissing) {
    std::vector<MainTarget> out;
    if (!params_.aimData)
        return out;
    for (UnitAimData* entry : model_msg::analysisAttackAimProtagonist(*params_.aimData)) {
        BattleUnit* unit =
            isCombatLoaded() ? control_Combat().getActorByPos(entry->aimpos, model_msg::ConvertCampData(entry->aimcamp))
                             : nullptr;
        if (!unit) {
            if (logMissing)
                engine::logWarn(kTag, "施法：", "目標為nil", " (effect ", effectId(), ", position ", entry->aimpos,
                                ")");
            if (withUnits)
                continue;
        }
        out.push_back({recordIndexOf(entry), entry, UnitRef(unit)});
    }
    return out;
}

// Matches by address, not by content, so `entry` has to be the very object that a record points
// to. Two records with equal fields stay distinct.
size_t SpawningEffect::recordIndexOf(const void* entry) const {
    const auto& list = records();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].skill == entry || list[i].buff == entry)
            return i;
    return list.size();
}

std::optional<MapPoint> SpawningEffect::cellPoint(const UnitRef& unit, double dy) {
    // The unit is looked up again on each call, so a unit lost since the target list was built
    // gives no point rather than a stale one.
    BattleUnit* u = unit.unit();
    if (!u)
        return std::nullopt;
    return cellPoint(u->Map_x, u->Map_y, dy);
}

MapPoint SpawningEffect::cellPoint(int mapX, int mapY, double dy) {
    MapPoint p = Data_Battle().mapData.getMapToWorldTransform(mapX, mapY);
    p.second += dy;
    return p;
}

// The node is attached to its layer and noted with the effect before its movement starts. Scale
// and rotation are touched only when the spec asks for them; mirroring flips the x axis alone.
TemplateArmaturePtr SpawningEffect::spawnNode(const NodeSpec& spec, FrameListener fn) {
    TemplateArmaturePtr node =
        EffectManager().CreateArmature({spec.file, float(spec.x), float(spec.y), spec.z, spec.destroy});
    if (spec.mirror)
        node->setScaleX(-1);
    if (spec.rotation != 0)
        node->setRotation(float(spec.rotation));
    addBattleShowObject(node, spec.layer);
    noteSpawned(node);
    if (fn)
        node->setCallback(listener(std::move(fn)));
    node->playAnimationByID(spec.movement, std::nullopt, spec.loop);
    return node;
}

ArmatureListener SpawningEffect::awaitedListener(std::vector<std::string> awaited,
                                                 std::function<void(const std::string& event)> onEvent,
                                                 std::function<void()> onComplete) {
    // Held through a shared pointer because the listener gets copied, for instance by
    // template_armature before each delivery. All copies must see the same set, or an event
    // already sent would fire again at completion.
    auto seen = std::make_shared<std::set<std::string>>();
    return listener([this, seen, awaited = std::move(awaited), onEvent = std::move(onEvent),
                     onComplete = std::move(onComplete)](const std::string& type, const std::string& what,
                                                         template_armature*, const std::string&) {
        if (type == ARMATURE_EVENT_FRAME) {
            // Every frame event is noted and passed on, awaited or not; `awaited` matters only at
            // completion.
            seen->insert(what);
            if (onEvent)
                onEvent(what);
            return;
        }
        if (type != ARMATURE_EVENT_ANIMATION || what != ARMATURE_MOVEMENT_COMPLETE)
            return;
        // With "a_" and "b_" awaited and only "a_" sent, completion calls onEvent("b_") and then
        // onComplete. Marking the event as seen before the call keeps a name listed twice, or a
        // second completion, from firing it again. ended() is asked anew each round because the
        // previous onEvent may have ended the effect.
        for (const std::string& event : awaited)
            if (!seen->count(event) && !ended()) {
                engine::logWarn(kTag, "effect ", effectId(), ": completed without \"", event, "\"; it counts now");
                seen->insert(event);
                if (onEvent)
                    onEvent(event);
            }
        if (onComplete && !ended())
            onComplete();
    });
}

TemplateArmaturePtr SpawningEffect::spawnAwaited(const NodeSpec& spec, std::vector<std::string> awaited,
                                                 std::function<void(const std::string& event)> onEvent,
                                                 std::function<void()> onComplete) {
    TemplateArmaturePtr node = spawnNode(spec, nullptr);
    node->setCallback(awaitedListener(std::move(awaited), std::move(onEvent), std::move(onComplete)));
    return node;
}

void SpawningEffect::flyTo(const TemplateArmaturePtr& node, MapPoint to, double seconds,
                           std::function<void()> arrived) {
    moveThen(node, engine::MoveTo::create(seconds, engine::Vec2{float(to.first), float(to.second)}),
             std::move(arrived));
}

void SpawningEffect::flyBy(const TemplateArmaturePtr& node, MapPoint delta, double seconds,
                           std::function<void()> arrived) {
    moveThen(node, engine::MoveBy::create(seconds, engine::Vec2{float(delta.first), float(delta.second)}),
             std::move(arrived));
}

void SpawningEffect::moveThen(const TemplateArmaturePtr& node, engine::FiniteActionPtr move,
                              std::function<void()> arrived) {
    // Without a callback the bare move is enough; otherwise a sequence runs the callback once the
    // move has finished.
    if (!arrived) {
        node->runAction(move);
        return;
    }
    node->runAction(engine::Sequence::create({move, engine::CallFunc::create(later(std::move(arrived)))}));
}

bool SpawningEffect::castClip(int slot, std::vector<std::string> awaited,
                              std::function<void(const std::string& event)> onEvent, std::function<void()> onComplete) {
    return cast(slot, awaitedListener(std::move(awaited), std::move(onEvent), std::move(onComplete)));
}

void SpawningEffect::shakeFor(double seconds) {
    if (seconds > 0)
        shakePair(seconds);
}

void SpawningEffect::bodyShakeBy(const UnitRef& unit, int offset, double seconds) {
    actor_control* actor = unit.actor();
    // A shake needs a view to move, so a unit without an actor or without a shown object is
    // skipped silently.
    if (!actor || !actor->showObject)
        return;
    ShakeParams p;
    p.view = actor->showObject.get();
    p.offset = offset;
    p.runtime = seconds;
    EffectManager().CreateShakeEffect(std::move(p));
}

bool SpawningEffect::casterIsPlayer() const {
    return ReleaseCamp == Data_Battle().CONST_CAMP_PLAYER;
}

} // namespace app
