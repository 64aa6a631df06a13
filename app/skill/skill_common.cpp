// The older action replay: ContronSkill_Base and commonAttack.
#include "app/models/Data_Battle_Msg.h"
#include "app/public/SkillConfig.h"
#include "app/skill/ContronSkill_Base.h"
#include "app/skill/SkillManager.h"
#include "app/views/battlefield/BattleSession.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "commonAttack";
// Plain pointers that are not owned here. Both must stay set while an action replays: setData()
// tests them once and the later steps use them directly.
OlderBattleManager* g_manager = nullptr;
OlderEffects* g_effects = nullptr;
} // namespace

void setOlderBattle(OlderBattleManager* manager, OlderEffects* effects) {
    g_manager = manager;
    g_effects = effects;
}

ContronSkill_Base::ContronSkill_Base(std::vector<Step> extra) {
    fsm_.bind(*this);
    events_.bind(*this);
    std::vector<Step> steps = {
        {"initialize", {"none"}, "normal", "INIT_EVENT"},
        {"event_openstory", {"normal"}, "openstory", "EVENT_OPEN_STORY"},
        {"event_skillprompt", {"normal", "openstory"}, "skillprompt", "EVENT_SKILL_PROMPT"},
        {"event_casting", {"skillprompt"}, "casting", "EVENT_CASTING_EFFECT"},
        {"event_overstory", {"casting"}, "overstory", "EVENT_OVER_STORY"},
        {"event_attackfinish", {"*"}, "attackover", "EVENT_ATTACK_FINISH"},
    };
    // The extra steps add to the base ones and may share their states. An event name used twice
    // would replace the earlier callback, because callbacks are stored by name.
    steps.insert(steps.end(), extra.begin(), extra.end());
    StateMachine::Setup setup;
    for (const Step& s : steps) {
        setup.events.push_back({s.event, s.from, s.to});
        // The notice is captured by itself because `steps` ends with this constructor, while the
        // callbacks live on in the state machine.
        setup.callbacks["on" + s.event] = [this, notice = s.notice](const StateMachine::Transition& t) {
            events_.dispatchEvent(notice, t.args);
            return true;
        };
    }
    fsm_.setupState(std::move(setup));
    fsm_.doEvent("initialize");
}

ContronSkill_Base::~ContronSkill_Base() {
    events_.unbind();
    fsm_.unbind();
}

void ContronSkill_Base::addEventListener(const std::string& notice, std::function<void()> fn) {
    events_.addEventListener(notice, [fn = std::move(fn)](const std::string&, const Value&) { fn(); });
}

// Its own steps, each from the one before it (the prompt also straight from "normal").
commonAttack::commonAttack()
    : ContronSkill_Base({
          {"skillpromptevent", {"normal"}, "skillprompt", "SKILL_PROMPT_EVENT"},
          {"castingaction", {"skillprompt"}, "castingaction", "CASTING_ACTION_EVENT"},
          {"castingeffect", {"castingaction"}, "casting", "CASTING_EFFECT_EVENT"},
          {"hurttarget", {"casting"}, "hurttarget", "HURT_TARGET_EVENT"},
          {"attackfinish", {"*"}, "attackover", "attackover"},
      }) {
    // Only the five steps passed in above get listeners, so the replay runs on these events and
    // not on the similar "event_..." steps of the base.
    addEventListener("SKILL_PROMPT_EVENT", [this] { CreateSkillPrompt(); });
    addEventListener("CASTING_ACTION_EVENT", [this] { CreateSkillReaseAction(); });
    addEventListener("CASTING_EFFECT_EVENT", [this] { CreateSkillEffect(); });
    addEventListener("HURT_TARGET_EVENT", [this] { CreateSkillHurt(); });
    addEventListener("attackover", [this] { CreateAttackFinish(); });
}

// Turns the camp of a battle record into the manager's constant; any value other than
// kRecordAttackCamp counts as the enemy.
int commonAttack::campOf(int64_t recordCamp) const {
    return recordCamp == kRecordAttackCamp ? g_manager->CONST_CAMP_PLAYER : g_manager->CONST_CAMP_ENEMY;
}

OlderUnitView* commonAttack::viewOf(OlderUnit* unit) const {
    return unit ? g_manager->getActorView(unit) : nullptr;
}

// The callback holds the action alive until it is released. `event` is kept as a bare pointer, so
// pass a string literal.
std::function<void()> commonAttack::stepLater(const char* event) {
    return inBattle(
        [self = std::static_pointer_cast<commonAttack>(shared_from_this()), event] { self->doEvent(event); });
}

// Keeps a pointer to `config`, not a copy, so the record must outlive the replay. The early exits
// call the completion callback before this method returns.
void commonAttack::setData(UnitActionData& config, std::function<void()> callback) {
    AttackConfig = &config;
    skillID = config.skillID;
    SkillCongfig = GetSkill(int(skillID));
    FinishCallBack = std::move(callback);
    if (!g_manager || !g_effects) {
        engine::logWarn(kTag, "the older battle manager is not built; action finished");
        NoActionLogic();
        return;
    }
    releaseCamp = campOf(config.attackcamp);
    releaseData = g_manager->getActorByPos(config.pos, releaseCamp);
    // Comes before the two checks below, so that vanishing buffs are removed even when the skill
    // row or the caster is missing.
    BuffLogicExecute();
    if (!SkillCongfig) {
        NoActionLogic();
        return;
    }
    if (!releaseData) {
        engine::logError(kTag, "no caster at ", config.pos, " of camp ", releaseCamp, ": action finished");
        NoActionLogic();
        return;
    }
    doEvent("skillpromptevent");
}

// buffCount decides whether the list is read at all. An entry whose position has no unit or no
// view is passed over.
void commonAttack::BuffLogicExecute() {
    if (AttackConfig->buffCount <= 0)
        return;
    for (const VanishBuffData& b : AttackConfig->buffList)
        if (OlderUnitView* v = viewOf(g_manager->getActorByPos(b.pos, campOf(b.camp))))
            v->RemoveBuff(b.buffId);
}

// Ends the action without entering "attackover", so CreateAttackFinish() and its total damage
// prompt do not run. `keep` guards against the callback dropping the last reference.
void commonAttack::NoActionLogic() {
    auto keep = shared_from_this();
    auto cb = std::move(FinishCallBack);
    FinishCallBack = nullptr;
    if (cb)
        cb();
    removeAllEventListeners();
}

// Asked at the start of the prompt, action, effect and hurt steps. Once the battle state is below
// attack, the listeners are dropped and the replay stops there, without calling FinishCallBack.
bool commonAttack::guard() {
    if (g_manager->BattleState < g_manager->CONST_STATE_ATTACK) {
        removeAllEventListeners();
        return false;
    }
    return true;
}

void commonAttack::CreateSkillPrompt() {
    if (!guard())
        return;
    if (SkillCongfig->showsName())
        g_effects->CreateBattleSkillPrompt(viewOf(releaseData), releaseCamp, *SkillCongfig);
    // Does not wait for the name prompt, which is still on screen while the casting action begins.
    doEvent("castingaction");
}

// Looks at the first target only, and gives null when there is no target or no unit at its
// position.
OlderUnitView* commonAttack::getAttackAim() const {
    if (AttackConfig->AimData.empty())
        return nullptr;
    const UnitAimData* first = AttackConfig->AimData.front();
    return viewOf(g_manager->getActorByPos(first->aimpos, campOf(first->aimcamp)));
}

void commonAttack::CreateSkillReaseAction() {
    if (!guard())
        return;
    OlderUnitView* view = viewOf(releaseData);
    // Raises the caster for the duration of the cast; CreateSkillHurt() puts the normal show order
    // back.
    if (view)
        view->setLocalZOrder(g_manager->CONST_COMBAT_ORDER);
    // An ID of 0 means no release action, so the replay moves on at once instead of waiting for a
    // callback.
    if (SkillCongfig->CastingactionID == 0) {
        doEvent("castingeffect");
        if (view)
            view->SkillPromptEffect(*SkillCongfig);
        return;
    }
    auto next = stepLater("castingeffect");
    const SkillRow* row = SkillCongfig;
    // The next step waits for the end of the release action. `next` holds the action alive
    // meanwhile, and the caster's prompt effect is shown just before the step is taken.
    g_effects->CreateSkillReleaseAction(SkillCongfig->CastingactionID, view, getAttackAim(), releaseCamp,
                                        [view, row, next] {
                                            if (view)
                                                view->SkillPromptEffect(*row);
                                            next();
                                        });
    g_effects->playSkillEffectSound(SkillCongfig->CastingactionID);
}

// Whatever the casting type, "hurttarget" has to be fired or the action never completes. It comes
// from the effect's callback, or from here when CreateEffect() returns false or there is nothing
// to play.
void commonAttack::CreateSkillEffect() {
    if (!guard())
        return;
    if (SkillCongfig->CastingEffectID == 0) {
        doEvent("hurttarget");
        return;
    }
    OlderEffectParams base;
    base.name = SkillCongfig->name;
    base.release = viewOf(releaseData);
    base.releaseCamp = releaseCamp;
    base.speed = 1400;
    switch (SkillCongfig->CastingType) {
    case CONST_LOGICTYPE_POINTTO:
        CastingLogic_PointTo(base);
        break;
    case CONST_LOGICTYPE_SCOPE:
        CastingLogic_Scope(base);
        break;
    case CONST_LOGICTYPE_Special_1:
        CastingLogic_Special_1(base);
        break;
    case CONST_LOGICTYPE_Special_2: {
        // These point into the action record, so the effect may use them only as long as the
        // record exists.
        base.aimList = &AttackConfig->AimData;
        base.aimHurtData = &AttackConfig->HurtData;
        if (!g_effects->CreateEffect(SkillCongfig->CastingEffectID, base, stepLater("hurttarget")))
            doEvent("hurttarget");
        break;
    }
    default:
        engine::logWarn(kTag, "skill ", skillID, ": casting type ", SkillCongfig->CastingType,
                        " is none of 1-4; no effect");
        doEvent("hurttarget");
        return;
    }
    g_effects->playSkillEffectSound(SkillCongfig->CastingEffectID);
}

void commonAttack::CastingLogic_PointTo(OlderEffectParams base) {
    // Counts only the effects it made, so a missing target cannot hold the action.
    std::vector<std::pair<OlderUnitView*, int>> aims;
    for (UnitAimData* e : AttackConfig->AimData) {
        OlderUnit* u = g_manager->getActorByPos(e->aimpos, campOf(e->aimcamp));
        if (!u) {
            engine::logWarn(kTag, "no target at ", e->aimpos, ": no effect for it");
            continue;
        }
        aims.push_back({viewOf(u), u->getCamp()});
    }
    // Set to the full number before the first effect is made. With 3 targets it runs 3, 2, 1, 0
    // and only the last callback fires "hurttarget"; counting up while making them would let an
    // effect that ends early fire it too soon.
    EffectCount = int(aims.size());
    if (EffectCount == 0) {
        doEvent("hurttarget");
        return;
    }
    auto self = std::static_pointer_cast<commonAttack>(shared_from_this());
    auto one = inBattle([self] {
        if (--self->EffectCount <= 0)
            self->doEvent("hurttarget");
    });
    for (auto [view, camp] : aims) {
        OlderEffectParams p = base;
        p.aim = view;
        p.aimCamp = camp;
        // An effect that was not made will not report its end, so it is counted off here.
        if (!g_effects->CreateEffect(SkillCongfig->CastingEffectID, p, one))
            one();
    }
}

void commonAttack::CastingLogic_Scope(OlderEffectParams base) {
    OlderUnit* u = nullptr;
    // Takes the first non-null entry and stops, even if no unit stands there; later targets are
    // not tried. The unit found only supplies the camp, as the effect gets the whole list.
    for (UnitAimData* e : AttackConfig->AimData)
        if (e) {
            u = g_manager->getActorByPos(e->aimpos, campOf(e->aimcamp));
            break;
        }
    if (!u) {
        engine::logWarn(kTag, "skill ", skillID, ": no first target for the area effect");
        doEvent("hurttarget");
        return;
    }
    base.aimList = &AttackConfig->AimData;
    base.aimCamp = u->getCamp();
    if (!g_effects->CreateEffect(SkillCongfig->CastingEffectID, base, stepLater("hurttarget")))
        doEvent("hurttarget");
}

void commonAttack::CastingLogic_Special_1(OlderEffectParams base) {
    base.aimList = &AttackConfig->AimData;
    base.skillConfig = SkillCongfig;
    if (!g_effects->CreateEffect(SkillCongfig->CastingEffectID, base, stepLater("hurttarget")))
        doEvent("hurttarget");
}

void commonAttack::CreateSkillHurt() {
    if (!guard())
        return;
    if (OlderUnitView* v = viewOf(releaseData))
        v->setLocalZOrder(releaseData->getShowOrder());
    HurtCount = AttackConfig->HurtCount;
    executeFinishType = 0;
    bufEffectCount = 0;
    hurtBufCount.assign(AttackConfig->HurtData.size(), 0);
    auto self = std::static_pointer_cast<commonAttack>(shared_from_this());
    for (size_t i = 0; i < AttackConfig->HurtData.size(); ++i) {
        UnitAimData& e = AttackConfig->HurtData[i];
        OlderUnit* u = g_manager->getActorByPos(e.aimpos, campOf(e.aimcamp));
        // A missing or dead target is skipped entirely, including its buff queue and new buff.
        if (!u || u->isDead())
            continue;
        if (e.IsHurt > 0) {
            // A hurt of 0 is shown only for a miss; with hurtvaluse 0 and miss 0 the HP stays
            // untouched. HP is set to the recorded value, not reduced by the hurt.
            if (e.hurtvaluse != 0 || e.miss > 0) {
                g_effects->CreateSkillHurtEffect(model_msg::analysisHurtType(e), u, e.hurtvaluse);
                u->setCurrentHp(e.Hp);
            }
            if (e.bufcount > 0) {
                // Leaves completion to the queues. bufEffectCount is the number still running:
                // with two hurt targets that have buffs it goes 2, 1, 0, and the second queue to
                // end fires "attackfinish".
                executeFinishType = 1;
                hurtBufCount[i] = e.bufcount;
                ++bufEffectCount;
                auto queue = SkillManager().CreateSkillBufExecuteQueue();
                // Must loop by reference: the queue stores the address of each entry, and a copy
                // would be gone after its turn.
                for (BuffActionData& b : e.buffData)
                    queue->addExecuteBuffData(b);
                queue->setFinishCallBack(inBattle([self, u] {
                    // The death check waits until the buff firings have played; a target without
                    // firings is checked at once below.
                    u->DeadCheck();
                    if (--self->bufEffectCount < 1)
                        self->doEvent("attackfinish");
                }));
                queue->ExecuteBuff();
            } else {
                u->DeadCheck();
            }
        }
        // Stands outside the IsHurt block, so a target that takes no hurt can still receive a
        // buff.
        if (e.bufID > 0)
            g_effects->CreateBuffEffect(viewOf(u), e.bufID);
    }
    // No queue was started, so nothing else would fire the finish.
    if (executeFinishType == 0)
        doEvent("attackfinish");
}

void commonAttack::CreateAttackFinish() {
    auto keep = shared_from_this();
    auto cb = std::move(FinishCallBack);
    FinishCallBack = nullptr;
    // The total damage prompt below reads AttackConfig after this call, so the callback must not
    // free the record.
    if (cb)
        cb();
    // A row without a CastingTotalDamage value counts as 0 and shows no total.
    if (SkillCongfig && SkillCongfig->CastingTotalDamage.value_or(0) == 1)
        g_effects->CreateAllHPHurtPrompt(AttackConfig->SumHurtHP, 0);
    removeAllEventListeners();
}

} // namespace app
