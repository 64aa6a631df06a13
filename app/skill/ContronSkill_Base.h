#pragma once
// The older action replay: its skill base `ContronSkill_Base` (loaded with the skill package) and
// `commonAttack` (module skill_common, which nothing loads), written against the older battle
// manager and the effect, sound, unit and view operations that the live factory lacks. Those are
// the interfaces below; nothing in the client implements them. commonAttack's own steps
// (release action, hurt) join the base's table as rows of their own.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/components/ComponentRegistry.h"
#include "app/components/EventProtocol.h"
#include "app/components/StateMachine.h"
#include "app/models/battleData.h"

namespace app {

struct SkillRow;

class OlderUnitView {
public:
    virtual ~OlderUnitView() = default;
    virtual void RemoveBuff(int64_t buffId) = 0;
    virtual void setLocalZOrder(int z) = 0;
    virtual void SkillPromptEffect(const SkillRow& row) = 0;
};

class OlderUnit {
public:
    virtual ~OlderUnit() = default;
    virtual bool isDead() const = 0;
    virtual bool DeadCheck() = 0;
    virtual void setCurrentHp(int64_t hp) = 0;
    virtual int getCamp() const = 0;
    virtual int getShowOrder() const = 0;
};

class OlderBattleManager {
public:
    virtual ~OlderBattleManager() = default;
    virtual OlderUnit* getActorByPos(int64_t pos, int camp) = 0;
    virtual OlderUnitView* getActorView(OlderUnit* unit) = 0;
    int BattleState = 0;
    int CONST_STATE_ATTACK = 1;
    int CONST_COMBAT_ORDER = 200;
    int CONST_CAMP_PLAYER = 1;
    int CONST_CAMP_ENEMY = -1;
};

struct OlderEffectParams {
    std::string name;
    OlderUnitView* release = nullptr;
    int releaseCamp = 0;
    int speed = 0;
    OlderUnitView* aim = nullptr;                    // point-to
    std::vector<UnitAimData*>* aimList = nullptr;    // scope, special 1 and 2
    std::vector<UnitAimData>* aimHurtData = nullptr; // special 2
    const SkillRow* skillConfig = nullptr;           // special 1
    std::optional<int> aimCamp;
};

class OlderEffects {
public:
    virtual ~OlderEffects() = default;
    virtual void CreateBattleSkillPrompt(OlderUnitView* target, int camp, const SkillRow& row) = 0;
    virtual void CreateSkillReleaseAction(int actionType, OlderUnitView* target, OlderUnitView* attackAim, int camp,
                                          std::function<void()> callback) = 0;
    // False when the registry has no effect of that id; else it calls `finish` once when done.
    virtual bool CreateEffect(int64_t id, const OlderEffectParams& params, std::function<void()> finish) = 0;
    virtual void CreateSkillHurtEffect(int hurtType, OlderUnit* aim, int64_t valuse) = 0;
    virtual void CreateBuffEffect(OlderUnitView* aim, int64_t buffId) = 0;
    virtual void CreateAllHPHurtPrompt(int64_t valuse, double offsettime) = 0;
    virtual void playSkillEffectSound(int64_t id) = 0;
};

// The older manager and effects (none by default: commonAttack then logs and finishes).
void setOlderBattle(OlderBattleManager* manager, OlderEffects* effects);

class ContronSkill_Base : public ComponentHost, public std::enable_shared_from_this<ContronSkill_Base> {
public:
    struct Step {
        std::string event;
        std::vector<std::string> from;
        std::string to;
        std::string notice;
    };
    // The base's table, then `extra` rows of a derived kind.
    explicit ContronSkill_Base(std::vector<Step> extra = {});
    ~ContronSkill_Base() override;
    StateMachine::Result doEvent(const std::string& name) { return fsm_.doEvent(name); }
    const std::string& getState() const { return fsm_.getState(); }
    ContronSkill_Base* getId() { return this; }

    std::function<void()> FinishCallBack;

protected:
    void addEventListener(const std::string& notice, std::function<void()> fn);
    void removeAllEventListeners() { events_.removeAllEventListeners(); }

private:
    StateMachine fsm_;
    EventProtocol events_;
};

class commonAttack : public ContronSkill_Base {
public:
    static constexpr int CONST_LOGICTYPE_POINTTO = 1;
    static constexpr int CONST_LOGICTYPE_SCOPE = 2;
    static constexpr int CONST_LOGICTYPE_Special_1 = 3;
    static constexpr int CONST_LOGICTYPE_Special_2 = 4;

    commonAttack();
    void setData(UnitActionData& config, std::function<void()> callback);
    void SkillLogic() {}
    void SetSkillFinishCallBak() {}

    UnitActionData* AttackConfig = nullptr;
    int64_t skillID = 0;
    const SkillRow* SkillCongfig = nullptr;
    int releaseCamp = 0;
    OlderUnit* releaseData = nullptr;
    int EffectCount = 0;
    int64_t HurtCount = 0;
    int executeFinishType = 0;
    int bufEffectCount = 0;
    std::vector<int64_t> hurtBufCount;

private:
    bool guard();
    int campOf(int64_t recordCamp) const;
    OlderUnitView* viewOf(OlderUnit* unit) const;
    void BuffLogicExecute();
    void NoActionLogic();
    void CreateSkillPrompt();
    void CreateSkillReaseAction();
    OlderUnitView* getAttackAim() const;
    void CreateSkillEffect();
    void CastingLogic_PointTo(OlderEffectParams base);
    void CastingLogic_Scope(OlderEffectParams base);
    void CastingLogic_Special_1(OlderEffectParams base);
    void CreateSkillHurt();
    void CreateAttackFinish();
    std::function<void()> stepLater(const char* event);
};

} // namespace app
