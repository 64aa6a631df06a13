/*
 * Carries one skill effect from its start record to its end. setData turns the record into hurt
 * records, a caster, a home cell and two guards, the watchdog and the exit listener, then hands
 * over to the pattern's start. From there the pattern moves on through callbacks wrapped by
 * listener or later, which go silent once finished_ or exited_ is set. The normal end is finish
 * and the forced one is cutShort, and both put the field back through closeUp; exitBattle skips
 * that and just lets go.
 */
#include "app/effect/skill_effect/SkillEffectBase.h"

#include "app/actors/actor_control.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/effect/effectpiece/Effect_CastFocus.h"
#include "app/effect/effectpiece/Effect_shake_1.h"
#include "app/effect/effectpiece/effect_shake.h"
#include "app/models/Data_Battle.h"
#include "app/models/Data_Battle_Msg.h"
#include "app/views/battlefield/BattleSession.h"
#include "app/views/battlefield/control_Combat.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "SkillEffect";
} // namespace

// ---------------------------------------------------------------- UnitRef

UnitRef::UnitRef(BattleUnit* unit) {
    // The pool is searched for the shared pointer that owns the raw unit, since the weak reference
    // is taken from it. A null unit, an unloaded combat or a unit outside the pool leaves the
    // reference empty.
    if (!unit || !isCombatLoaded())
        return;
    for (const BattleUnitPtr& u : control_Combat().actorPool)
        if (u.get() == unit) {
            weak_ = u;
            return;
        }
}

actor_control* UnitRef::actor() const {
    return dynamic_cast<actor_control*>(unit());
}

// ---------------------------------------------------------------- start

SkillEffectBase::~SkillEffectBase() {
    // The watchdog holds the effect, so it is gone by now; the exit listener holds it weakly.
    if (exitListener_)
        GLOBAL_EVENT_DISPTACHER()->removeEventListener(exitListener_);
}

// The effect has to be owned by a shared_ptr before this call, because the watchdog and the
// handed-out callbacks use shared_from_this. start runs last, so the pattern finds the records,
// first target and home cell already filled in.
void SkillEffectBase::setData(const EffectParams& params) {
    params_ = params;
    Release = UnitRef(params.release);
    ReleaseCamp = params.releaseCamp;
    AimCamp = params.aimCamp;
    executeMark = params.executeMark;
    // Skill records win when both lists are given. The entries keep raw addresses into the
    // caller's list, so it has to stay alive and unresized until the last record is applied.
    if (params.hurtData)
        for (UnitAimData& e : *params.hurtData)
            records_.push_back({&e, nullptr, false});
    else if (params.affectAim)
        for (AffectAimData& e : *params.affectAim)
            records_.push_back({nullptr, &e, false});

    // The first main target and the caster's home cell (read before any move rewrites it).
    BattleUnit* first = nullptr;
    if (params.aimData) {
        firstRecord = model_msg::analysisAttackAimProtagonistFirst(*params.aimData, executeMark);
        if (firstRecord && isCombatLoaded())
            first =
                control_Combat().getActorByPos(firstRecord->aimpos, model_msg::ConvertCampData(firstRecord->aimcamp));
    }
    FirstAim = UnitRef(first);
    if (BattleUnit* caster = Release.unit()) {
        ReleasePos_x = caster->Map_x;
        ReleasePos_y = caster->Map_y;
    }

    std::weak_ptr<SkillEffectBase> weak = weak_from_this();
    exitListener_ = createGlobalEventListener("battlefield", "exit", [weak](engine::EventCustom&) {
        if (auto self = weak.lock())
            self->exitBattle();
    });
    watchdog_ = battleAfter(WATCHDOG_SECONDS, [self = shared_from_this()] { self->cutShort(); });

    starting_ = true;
    start();
    starting_ = false;
}

// ---------------------------------------------------------------- handed-out callbacks

ArmatureListener SkillEffectBase::listener(FrameListener fn) {
    // Frame events can still arrive after the end, so ended() is tested when the event comes, not
    // when the listener is built. The second argument is dropped and the other four are passed on.
    return [self = shared_from_this(), fn = std::move(fn)](const std::string& type, const std::string&,
                                                           const std::string& what, template_armature* node,
                                                           const std::string& movement) {
        if (!self->ended() && fn)
            fn(type, what, node, movement);
    };
}

std::function<void()> SkillEffectBase::later(std::function<void()> fn) {
    return [self = shared_from_this(), fn = std::move(fn)] {
        if (!self->ended() && fn)
            fn();
    };
}

// ---------------------------------------------------------------- caster

bool SkillEffectBase::cast(int slot, ArmatureListener clipListener) {
    actor_control* caster = Release.actor();
    if (!caster) {
        engine::logError(kTag, "effect ", effectId_, ": the caster is gone or no battle actor; no cast");
        return false;
    }
    if (!caster->doCastEvent("event_cast_" + std::to_string(slot), std::move(clipListener))) {
        engine::logWarn(kTag, "effect ", effectId_, ": the caster refused event_cast_", slot);
        return false;
    }
    castSlot_ = slot;
    return true;
}

void SkillEffectBase::castOver() {
    if (castSlot_ == 0)
        return;
    const int slot = castSlot_;
    // Cleared before the event goes out, so a castOver reached again from within doEvent returns
    // at the top instead of closing the slot twice.
    castSlot_ = 0;
    if (BattleUnit* caster = Release.unit())
        caster->doEvent("event_castover_" + std::to_string(slot));
}

bool SkillEffectBase::walkTo(double x, double y, std::function<void()> arrived) {
    actor_control* caster = Release.actor();
    // Wrapping the arrival in later makes it do nothing if the effect ended during the walk. A
    // refusal returns false without ending the effect.
    if (!caster || !caster->doMoveEvent(x, y, later(std::move(arrived)))) {
        engine::logWarn(kTag, "effect ", effectId_, ": the caster cannot walk; the watchdog will end the effect");
        return false;
    }
    return true;
}

void SkillEffectBase::dashTo(double x, double y, double time) {
    if (actor_control* caster = Release.actor())
        caster->ActorMoveEffect(x, y, time, [] {});
}

std::pair<double, double> SkillEffectBase::homePoint() const {
    return Data_Battle().mapData.getMapToWorldTransform(ReleasePos_x, ReleasePos_y);
}

bool SkillEffectBase::walkHome(std::function<void()> arrived) {
    if (actor_control* caster = Release.actor())
        caster->setActorLocalZOrder(homeDepth());
    auto [x, y] = homePoint();
    return walkTo(x, y, std::move(arrived));
}

// ---------------------------------------------------------------- depths

int SkillEffectBase::depthOf(const UnitRef& unit) {
    // Depth is the sum of the cell's coordinates: a unit on cell (3, 4) gets 7, the same as one on
    // (5, 2). A unit that is gone gives 0.
    BattleUnit* u = unit.unit();
    return u ? u->Map_x + u->Map_y : 0;
}

void SkillEffectBase::raiseDepth(const UnitRef& unit, int z) {
    actor_control* actor = unit.actor();
    if (!actor)
        return;
    // A repeated raise changes the depth again but adds no second entry: raising one actor to 20
    // and then to 30 leaves it at 30 with one entry to restore.
    actor->setActorLocalZOrder(z);
    for (const UnitRef& r : raised_)
        if (r.unit() == actor)
            return;
    raised_.push_back(unit);
}

void SkillEffectBase::restoreDepth(const UnitRef& unit) {
    actor_control* actor = unit.actor();
    if (!actor)
        return;
    for (auto it = raised_.begin(); it != raised_.end(); ++it)
        if (it->unit() == actor) {
            raised_.erase(it);
            break;
        }
    // The caster stands at its home cell's depth (it may still be on its way there).
    if (actor == Release.actor())
        actor->setActorLocalZOrder(homeDepth());
    else
        actor->resetActorLocalZOrder();
}

void SkillEffectBase::restoreDepths() {
    // The list is moved into a local because restoreDepth erases from raised_, which would
    // invalidate the iterators of a loop running over it.
    const std::vector<UnitRef> raised = std::move(raised_);
    raised_.clear();
    for (const UnitRef& r : raised)
        restoreDepth(r);
}

// ---------------------------------------------------------------- focus

void SkillEffectBase::startFocus(double layerX, double layerY, std::function<void()> zoomed) {
    auto [sx, sy] = Data_Battle().mapData.getNodeLayerToWordSpace(layerX, layerY);
    CastFocusParams p;
    p.dataType = 1;
    p.camp = ReleaseCamp;
    p.cast_x = sx;
    p.cast_y = sy;
    p.rect_w = 20;
    p.rect_h = 20;
    p.isshowTemplate = 1;
    auto focus = EffectManager().CreateCastFocusEffect(p, later(std::move(zoomed)));
    if (focus)
        focus->isShowTemplate(true);
    FocusEffect = focus;
}

void SkillEffectBase::startCasterFocus(std::function<void()> zoomed) {
    CastFocusParams p;
    p.target = Release.actor();
    p.camp = ReleaseCamp;
    p.isshowTemplate = 1;
    auto focus = EffectManager().CreateCastFocusEffect(p, later(std::move(zoomed)));
    if (focus)
        focus->isShowTemplate(true);
    FocusEffect = focus;
}

void SkillEffectBase::restoreFocus() {
    auto focus = FocusEffect.lock();
    FocusEffect.reset();
    if (focus)
        focus->restoreAction();
}

// ---------------------------------------------------------------- hurt

BattleUnit* SkillEffectBase::recordUnit(const EffectRecord& record) {
    if (!isCombatLoaded())
        return nullptr;
    return control_Combat().getActorByPos(record.aimpos(), model_msg::ConvertCampData(record.aimcamp()));
}

void SkillEffectBase::applyRecord(size_t index) {
    if (index >= records_.size() || records_[index].applied)
        return;
    EffectRecord& r = records_[index];
    // Marked before the hurt logic runs, so a finish triggered from inside that logic cannot apply
    // the same record again. A record whose unit is not found counts as applied too and is not
    // retried.
    r.applied = true;
    BattleUnit* caster = Release.unit();
    if (r.skill && buffRuleForSkillRecords) {
        if (BattleUnit* unit = recordUnit(r)) {
            AffectAimData e;
            e.aimcamp = r.skill->aimcamp;
            e.aimpos = r.skill->aimpos;
            e.hurtvaluse = r.skill->hurtvaluse;
            e.Hp = r.skill->Hp;
            model_msg::applyBufHurt(e, caster, *unit);
        }
    } else if (r.skill) {
        std::vector<UnitAimData*> one{r.skill};
        model_msg::analysisSkillHurtDataExecuteLogic(one, std::nullopt, caster);
    } else if (r.buff) {
        if (BattleUnit* unit = recordUnit(r))
            model_msg::applyBufHurt(*r.buff, caster, *unit);
    }
}

void SkillEffectBase::applyAllRecords() {
    for (size_t i = 0; i < records_.size(); ++i)
        applyRecord(i);
}

// ---------------------------------------------------------------- shakes and nodes

void SkillEffectBase::viewShake(double seconds) {
    dispatchGlobaleEvent("battlefield", "shake", Value::list({Value(seconds)}));
}

void SkillEffectBase::shakePair(double seconds) {
    viewShake(seconds);
    CreatePiece_Shake_1(seconds);
}

void SkillEffectBase::bodyShake(const UnitRef& unit, double seconds) {
    actor_control* actor = unit.actor();
    if (!actor || !actor->showObject)
        return;
    ShakeParams p;
    p.view = actor->showObject.get();
    p.offset = 6;
    p.runtime = seconds;
    EffectManager().CreateShakeEffect(std::move(p));
}

TemplateArmaturePtr SkillEffectBase::spawn(const std::string& file, const std::string& movement, double x, double y,
                                           int z, bool mirror, FrameListener fn) {
    TemplateArmaturePtr node = EffectManager().CreateArmature({file, float(x), float(y), z, true});
    if (mirror)
        node->setScaleX(-1);
    addBattleShowObject(node, 1);
    noteSpawned(node);
    // The callback is attached before the animation starts, so an event on its first frame is not
    // missed.
    if (fn)
        node->setCallback(listener(std::move(fn)));
    node->playAnimationByID(movement, std::nullopt, -1);
    return node;
}

// ---------------------------------------------------------------- the end

void SkillEffectBase::finish() {
    if (ended())
        return;
    if (starting_) {
        finishNextFrame();
        return;
    }
    // Set before closeUp, so hurt or cast-over handling that leads back to finish returns at once.
    // The finish callback comes last, when the records are applied and the depths and focus have
    // been put back.
    finished_ = true;
    closeUp();
    dropWaits();
    auto fn = std::move(FinishCallback);
    FinishCallback = nullptr;
    if (fn)
        fn();
}

// A second run finds nothing left to do, which cutShort relies on when it calls finish afterwards:
// by then the applied flags are set, castSlot_ is 0, raised_ is empty and FocusEffect is reset.
void SkillEffectBase::closeUp() {
    applyAllRecords();
    castOver();
    restoreDepths();
    restoreFocus();
}

void SkillEffectBase::finishNextFrame() {
    battleAfter(0, later([this] { finish(); }));
}

void SkillEffectBase::cutShort() {
    watchdog_ = 0;
    if (ended())
        return;
    engine::logWarn(kTag, "effect ", effectId_, " had not finished after ", WATCHDOG_SECONDS,
                    " s; ended by the watchdog");
    // onAbort comes first so that the pattern can let go of its own waits before the field is put
    // back. finished_ is still false here; the finish call at the bottom sets it, after the caster
    // and the spawned nodes have been dealt with.
    onAbort();
    closeUp();
    if (actor_control* caster = Release.actor()) {
        // Stops a walk or dash that is still running; its arrival is not called.
        auto [x, y] = homePoint();
        caster->ActorMoveEffect(x, y, 0.0, nullptr);
        if (caster->showObject)
            caster->showObject->setPosition(engine::Vec2{float(x), float(y)});
        caster->setActorLocalZOrder(homeDepth());
    }
    // What it spawned and is still playing would stay on the field until the battle's end.
    size_t left = 0;
    // A node without a parent has already left the field, even if something else still holds it,
    // so it is neither removed nor counted.
    for (const std::weak_ptr<engine::Node>& weak : spawned_)
        if (engine::NodePtr node = weak.lock(); node && node->getParent()) {
            node->removeFromParent();
            ++left;
        }
    spawned_.clear();
    if (left)
        engine::logWarn(kTag, "effect ", effectId_, ": ", left, " spawned nodes still playing removed");
    finish();
}

void SkillEffectBase::exitBattle() {
    if (ended())
        return;
    // Raised before onAbort so that the handed-out callbacks are already quiet. Unlike finish,
    // this path applies no records, sends no cast-over, restores neither depths nor focus, and
    // drops the finish callback uncalled.
    exited_ = true;
    FinishCallback = nullptr;
    onAbort();
    dropWaits();
}

void SkillEffectBase::dropWaits() {
    battleCancel(watchdog_);
    watchdog_ = 0;
    // The id is zeroed after the removal, so the destructor does not remove the same listener a
    // second time.
    if (exitListener_) {
        GLOBAL_EVENT_DISPTACHER()->removeEventListener(exitListener_);
        exitListener_ = 0;
    }
}

} // namespace app
