/*
 * Plays back recorded battle actions as chains of events. skillLogic_common runs a unit's action
 * and SkillLogic_buf one buff's action; in both, a step either fires the next event itself or
 * leaves that to the callback of a prompt or effect. In the hurt step a skill opens a
 * BuffExecuteQueueManager for each target with buff records, which plays them one after another
 * through SkillLogic_buf, and the skill finishes once the last queue has ended. The records are
 * held by pointer or reference throughout, so they must outlive the playback.
 */
#include "app/skill/SkillManager.h"

#include "app/actors/BattleUnit.h"
#include "app/components/ModuleLoader.h"
#include "app/effect/BattleSeams.h"
#include "app/manager/EffectManager.h"
#include "app/models/Data_Battle_Msg.h"
#include "app/public/BuffConfig.h"
#include "app/public/SkillConfig.h"
#include "app/skill/ContronSkill_Base.h"
#include "app/views/battlefield/BattleSession.h"
#include "app/views/battlefield/control_Combat.h"
#include "engine/base/Log.h"
#include "engine/core/Node.h"

namespace app {

namespace {
constexpr const char* kTag = "SkillManager";

// Takes the camp as the record writes it and converts it. An already converted camp such as
// releaseCamp must go to getActorByPos directly, or it would be converted twice.
BattleUnit* unitAt(int64_t pos, int64_t recordCamp) {
    return control_Combat().getActorByPos(pos, model_msg::ConvertCampData(recordCamp));
}

template <class T> std::shared_ptr<T> as(Skill_Base& s) {
    return std::static_pointer_cast<T>(s.shared_from_this());
}
} // namespace

// ---------------------------------------------------------------- skillLogic_common

skillLogic_common::skillLogic_common() {
    addEventListener(EVENT_STARTBUF, [this] { ExecuteStartBuf(); });
    addEventListener(EVENT_OPEN_STORY, [this] { Create_OpenStory(); });
    addEventListener(EVENT_SKILL_PROMPT, [this] { CreateSkillPrompt(); });
    addEventListener(EVENT_CASTING_EFFECT, [this] { CreateSkillEffect(); });
    addEventListener(EVENT_HURT, [this] { CreateSkillHurt(); });
    addEventListener(EVENT_ATTACK_FINISH, [this] { finish(); });
}

// Stores everything the steps read before the first event, because doEvent can run several steps
// before it returns. A missing skill row is let through here and handled in ExecuteStartBuf.
void skillLogic_common::setData(UnitActionData& config, Callback callback) {
    AttackConfig = &config;
    SkillCongfig = GetSkill(int(config.skillID));
    releaseCamp = model_msg::ConvertCampData(config.attackcamp);
    releaseData = control_Combat().getActorByPos(config.pos, releaseCamp);
    FinishCallBack = std::move(callback);
    if (!releaseData) {
        // A record naming a caster the field lacks: its vanishing buffs still go, the action ends.
        engine::logError(kTag, "技能施法：施法者为nil 值 ", config.pos, " ", releaseCamp, ": action skipped");
        // This path skips event_buf, whose step normally removes the buffs, so they are removed
        // here instead and on either path just once.
        removeVanishingBuffs();
        doEvent("event_attackfinish");
        return;
    }
    doEvent("event_buf");
}

void skillLogic_common::removeVanishingBuffs() {
    if (AttackConfig->buffCount <= 0)
        return;
    for (const VanishBuffData& b : AttackConfig->buffList) {
        if (BattleUnit* u = unitAt(b.pos, b.camp))
            u->RemoveBuff(b.buffId);
        else
            engine::logWarn(kTag, "vanishing buff ", b.buffId, ": no unit in slot ", b.pos, "; skipped");
    }
}

void skillLogic_common::ExecuteStartBuf() {
    removeVanishingBuffs();
    // A skill id of 0 without a row ends the action quietly after its buffs are removed; any other
    // id without a row is logged first. Later steps can therefore use SkillCongfig without a null
    // check.
    if (!SkillCongfig && AttackConfig->skillID != 0)
        engine::logWarn(kTag, "skill ", AttackConfig->skillID, " has no row: the action does nothing");
    doEvent(SkillCongfig ? "event_openstory" : "event_attackfinish");
}

// Passes straight on to the name prompt.
void skillLogic_common::Create_OpenStory() {
    doEvent("event_skillprompt");
}

void skillLogic_common::CreateSkillPrompt() {
    // The record places no substitute: a substitute's action comes from its fallen starter's
    // slot. A dead caster can neither walk nor cast and stays hidden, so its action shows as text.
    casterFallen_ = releaseData->isDead();
    if (casterFallen_)
        engine::logInfo(kTag, "skill ", AttackConfig->skillID, " from slot ", AttackConfig->pos, " of camp ",
                        releaseCamp, ": the unit there has fallen; no name prompt, and its effect plays as text");
    if (casterFallen_ || !SkillCongfig->showsName()) {
        doEvent("event_casting");
        return;
    }
    EffectManager().CreateBattleSkillPrompt(*releaseData, SkillCongfig->name,
                                            later([](Skill_Base& s) { s.doEvent("event_casting"); }));
}

// Chooses between the registered effect and a text description. Effect id 0 shows neither and goes
// straight to the hurt step. The text stands in when the caster has fallen, the first aim has no
// unit, the effect is not registered, or its creation returns null.
void skillLogic_common::CreateSkillEffect() {
    const int64_t effectId = SkillCongfig->CastingEffectID;
    if (effectId == 0) {
        doEvent("event_hurt");
        return;
    }
    EffectParams params;
    params.name = SkillCongfig->name;
    params.release = releaseData;
    params.releaseCamp = releaseCamp;
    params.aimData = &AttackConfig->AimData;
    params.hurtData = &AttackConfig->HurtData;
    BattleUnit* firstAim = nullptr;
    if (!AttackConfig->AimData.empty()) {
        const UnitAimData* first = AttackConfig->AimData.front();
        firstAim = unitAt(first->aimpos, first->aimcamp);
    }
    // Handed to either the effect or the text, never both, so event_hurt follows from one of them.
    Callback onEnd = later([](Skill_Base& s) { s.doEvent("event_hurt"); });
    if (firstAim && !casterFallen_ && EffectManager().hasEffect(effectId)) {
        params.aimCamp = firstAim->getCamp();
        if (SkillEffectPtr effect = EffectManager().createEffect(effectId, params)) {
            effect->setFinishCallback(onEnd);
            return;
        }
    }
    if (AttackConfig->AimData.empty())
        engine::logWarn(kTag, "skillLogic_common: data 为nil (skill ", AttackConfig->skillID, "): text instead");
    else if (!firstAim)
        engine::logWarn(kTag, "skillLogic_common: aimdata 为nil (skill ", AttackConfig->skillID, "): text instead");
    EffectManager().CreateSkillDescribe(params)->setFinishCallback(onEnd);
}

// Settles each living target that was hurt. Targets without buff records get their death check at
// once, while the others get it when their queue ends. executeFinishType stays 0 if no queue was
// started, and the action then finishes right here.
void skillLogic_common::CreateSkillHurt() {
    executeFinishType = 0;
    bufEffectCount = 0;
    for (UnitAimData& target : AttackConfig->HurtData) {
        BattleUnit* unit = unitAt(target.aimpos, target.aimcamp);
        if (!unit || unit->isDead() || target.IsHurt <= 0)
            continue;
        if (target.bufcount > 0 && !target.buffData.empty()) {
            executeFinishType = 1;
            // Counts the queues still running. With two such targets it reaches 2; the first queue
            // to end leaves 1, and the second leaves 0 and fires event_attackfinish.
            ++bufEffectCount;
            auto queue = SkillManager().CreateSkillBufExecuteQueue();
            for (BuffActionData& b : target.buffData)
                queue->addExecuteBuffData(b);
            // The callback runs after the buffs have played, so it keeps the slot and looks the
            // unit up again instead of holding the pointer found now.
            const int64_t pos = target.aimpos, camp = target.aimcamp;
            queue->setFinishCallBack(later([pos, camp](Skill_Base& s) {
                auto& self = static_cast<skillLogic_common&>(s);
                if (BattleUnit* u = unitAt(pos, camp))
                    u->DeadCheck();
                if (--self.bufEffectCount < 1)
                    self.doEvent("event_attackfinish");
            }));
            queue->ExecuteBuff();
        } else {
            unit->DeadCheck();
        }
        if (target.bufID > 0)
            bufManager().CreateBuf(*unit, target.bufID);
    }
    if (executeFinishType == 0)
        doEvent("event_attackfinish");
}

// ---------------------------------------------------------------- SkillLogic_buf

SkillLogic_buf::SkillLogic_buf() {
    addEventListener(EVENT_STARTBUF, [this] { ExecuteStartBuf(); });
    addEventListener(EVENT_SKILL_PROMPT, [this] { CreateSkillPrompt(); });
    addEventListener(EVENT_CASTING_EFFECT, [this] { CreateSkillEffect(); });
    addEventListener(EVENT_HURT, [this] { CreateSkillHurt(); });
    addEventListener(EVENT_ATTACK_FINISH, [this] { finish(); });
}

// Same order as the skill's setData: all fields first, then the first event. A CastingType of -1
// jumps to the hurt step, passing over both the prompt and the effect.
void SkillLogic_buf::setData(BuffActionData& config, Callback callback) {
    AttackConfig = &config;
    Type = config.bufID;
    SkillCongfig = GetBuff(int(config.bufID));
    releaseCamp = model_msg::ConvertCampData(config.releasecamp);
    releaseData = control_Combat().getActorByPos(config.releasepos, releaseCamp);
    FinishCallBack = std::move(callback);
    if (!releaseData) {
        engine::logError(kTag, "技能施法：施法者为nil 值 ", config.releasepos, " ", releaseCamp, ": buff ",
                         config.bufID, " skipped");
        doEvent("event_attackfinish");
        return;
    }
    if (SkillCongfig && SkillCongfig->CastingType == -1)
        doEvent("event_hurt");
    else
        doEvent("event_buf");
}

void SkillLogic_buf::ExecuteStartBuf() {
    if (!SkillCongfig) {
        engine::logError(kTag, "skill is  nil (buff ", AttackConfig->bufID, ")");
        doEvent("event_attackfinish");
        return;
    }
    doEvent("event_skillprompt");
}

void SkillLogic_buf::CreateSkillPrompt() {
    if (!SkillCongfig->showsName()) {
        doEvent("event_casting");
        return;
    }
    EffectManager().CreateBattleSkillPrompt(*releaseData, SkillCongfig->name,
                                            later([](Skill_Base& s) { s.doEvent("event_casting"); }));
}

// Creating an effect leaves applyHurtHere_ untouched and puts off event_hurt until the effect
// ends. With effect id 0, an unregistered id or a null result, the hurt step follows immediately.
void SkillLogic_buf::CreateSkillEffect() {
    const int64_t effectId = SkillCongfig->CastingEffectID;
    if (effectId != 0 && EffectManager().hasEffect(effectId)) {
        EffectParams params;
        params.name = SkillCongfig->name;
        params.release = releaseData;
        params.releaseCamp = releaseCamp;
        params.affectAim = &AttackConfig->affectAim;
        params.executeMark = AttackConfig->executeMark;
        if (SkillEffectPtr effect = EffectManager().createEffect(effectId, params)) {
            effect->setFinishCallback(later([](Skill_Base& s) { s.doEvent("event_hurt"); }));
            return;
        }
    }
    if (effectId != 0)
        engine::logWarn(kTag, "buff ", AttackConfig->bufID, ": effect ", effectId,
                        " is not registered; its hurt applies without it");
    // No effect played: the hurt step shows the numbers and sets the HP itself.
    applyHurtHere_ = true;
    doEvent("event_hurt");
}

void SkillLogic_buf::CreateSkillHurt() {
    // True when no effect was played, which is when this step has to apply the hurt. After a
    // played effect only the death check below remains.
    const bool atOnce = !SkillCongfig || SkillCongfig->CastingType == -1 || applyHurtHere_;
    for (AffectAimData& e : AttackConfig->affectAim) {
        BattleUnit* unit = unitAt(e.aimpos, e.aimcamp);
        if (!unit || unit->isDead() || e.hurtvaluse == 0)
            continue;
        if (atOnce)
            model_msg::applyBufHurt(e, releaseData, *unit);
        // The death check is limited to records executed on hit and passes over the caster itself.
        if (AttackConfig->executeMark == kExecuteOnHit && unit != releaseData)
            unit->DeadCheck();
    }
    doEvent("event_attackfinish");
}

// ---------------------------------------------------------------- BuffExecuteQueueManager

void BuffExecuteQueueManager::ExecuteBuff() {
    ExecuteMark = true;
    timer_ = battleEvery(0.1, [self = shared_from_this()] { self->tick(); });
}

// ExecuteMark is true while the queue is free to start a record and false while one plays, so
// ticks in between do nothing. CurrentPos counts from 1: with two records, it reaches 3 after the
// second, and the next free tick closes the queue.
void BuffExecuteQueueManager::tick() {
    if (!ExecuteMark)
        return;
    if (CurrentPos > buffEffectData.size()) {
        ExecuteMark = false;
        // Cancelling the timer may release the last other reference to this queue, and members are
        // still used below.
        auto keep = shared_from_this();
        battleCancel(timer_);
        timer_ = 0;
        // Taken out of the member before the call, so the queue no longer holds what the callback
        // captured.
        auto cb = std::move(FinishCallBack);
        FinishCallBack = nullptr;
        if (logicNode)
            logicNode->removeFromParent();
        if (cb)
            cb();
        engine::logInfo(kTag, "BuffExecuteQueueManager 执行结束");
        return;
    }
    // Must be cleared before the buff is created. A buff without a caster can finish inside
    // CreateSkillBuf, and clearing the mark afterwards would overwrite the callback's true and
    // stall the queue.
    ExecuteMark = false;
    BuffActionData& record = *buffEffectData[CurrentPos - 1];
    SkillManager().CreateSkillBuf(record, inBattle([self = shared_from_this(), id = record.bufID] {
                                      engine::logInfo(kTag, "buff ", id, " done");
                                      ++self->CurrentPos;
                                      self->ExecuteMark = true;
                                  }));
}

// ---------------------------------------------------------------- SkillManager

std::shared_ptr<skillLogic_common> SkillManagerTable::CreateSkill(UnitActionData& config,
                                                                  Skill_Base::Callback callback) const {
    if (const SkillRow* row = GetSkill(int(config.skillID)))
        engine::logInfo(kTag, "skill ", row->id, " ", row->name);
    auto skill = std::make_shared<skillLogic_common>();
    skill->setData(config, std::move(callback));
    return skill;
}

std::shared_ptr<SkillLogic_buf> SkillManagerTable::CreateSkillBuf(BuffActionData& config,
                                                                  Skill_Base::Callback callback) const {
    auto skill = std::make_shared<SkillLogic_buf>();
    skill->setData(config, std::move(callback));
    return skill;
}

// Returns an idle queue, owned only by the caller until ExecuteBuff starts its timer. The node is
// taken off its parent when the queue ends.
std::shared_ptr<BuffExecuteQueueManager> SkillManagerTable::CreateSkillBufExecuteQueue() const {
    auto queue = std::make_shared<BuffExecuteQueueManager>();
    // The queue's presence under the battle view's logic node; its tick runs on the battle's clock.
    auto node = engine::Node::create();
    node->setName("BuffExecuteQueueManager");
    addBattleLogicObject(node);
    queue->logicNode = node;
    return queue;
}

SkillManagerTable& SkillManager() {
    static SkillManagerTable table;
    return table;
}

void skill_init() {
    requireModule("app/skill/ContronSkill_Base", [] {});
    requireModule("app/skill/SkillManager", [] { (void)SkillManager(); });
}

} // namespace app
