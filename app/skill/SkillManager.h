#pragma once
// The live replay kinds and their factory `SkillManager`: the replay of one action
// (`skillLogic_common`), of one buff firing (`SkillLogic_buf`), and the buff queue that plays
// buff firings one after another on a 0.1 s tick (`BuffExecuteQueueManager`).
#include <memory>
#include <vector>

#include "app/models/battleData.h"
#include "app/skill/Skill_Base.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"

namespace app {

struct SkillRow;
struct BuffRow;

// One action: vanishing buffs, name prompt, effect (or the text fallback), on-hit buff queues
// and death checks, new buffs, completion.
class skillLogic_common : public Skill_Base {
public:
    skillLogic_common();
    void setData(UnitActionData& config, Callback callback);

    UnitActionData* AttackConfig = nullptr;
    const SkillRow* SkillCongfig = nullptr;
    int executeFinishType = 0;
    int bufEffectCount = 0;

private:
    void ExecuteStartBuf();
    void Create_OpenStory();
    void CreateSkillPrompt();
    void CreateSkillEffect();
    void CreateSkillHurt();
    void removeVanishingBuffs();
    bool casterFallen_ = false; // the action's caster is dead: text in place of prompt and effect
};

// One buff firing: CastingType -1 shows its hurt at once; 1 goes through name prompt and effect.
class SkillLogic_buf : public Skill_Base {
public:
    SkillLogic_buf();
    void setData(BuffActionData& config, Callback callback);

    BuffActionData* AttackConfig = nullptr;
    const BuffRow* SkillCongfig = nullptr;

private:
    void ExecuteStartBuf();
    void CreateSkillPrompt();
    void CreateSkillEffect();
    void CreateSkillHurt();
    // A CastingType 1 row whose effect did not play applies the buff hurt rule itself.
    bool applyHurtHere_ = false;
};

class BuffExecuteQueueManager : public std::enable_shared_from_this<BuffExecuteQueueManager> {
public:
    void addExecuteBuffData(BuffActionData& record) { buffEffectData.push_back(&record); }
    void setFinishCallBack(Skill_Base::Callback fn) { FinishCallBack = std::move(fn); }
    // Starts the 0.1 s tick; the queue holds itself until it has finished (or its battle is left).
    void ExecuteBuff();

    std::vector<BuffActionData*> buffEffectData;
    size_t CurrentPos = 1;
    bool ExecuteMark = false;
    engine::NodePtr logicNode; // its place under the battle view's logic node

private:
    void tick();
    Skill_Base::Callback FinishCallBack;
    engine::SchedulerHandle timer_ = 0; // its callback holds the queue
};

class SkillManagerTable {
public:
    std::shared_ptr<skillLogic_common> CreateSkill(UnitActionData& config, Skill_Base::Callback callback) const;
    std::shared_ptr<SkillLogic_buf> CreateSkillBuf(BuffActionData& config, Skill_Base::Callback callback) const;
    std::shared_ptr<BuffExecuteQueueManager> CreateSkillBufExecuteQueue() const;
};

SkillManagerTable& SkillManager();
// The skill package: the older base and the skill manager with its kinds.
void skill_init();

} // namespace app
