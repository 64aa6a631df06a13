/*
 * Replays the recorded buffs and HP of a fight onto the units on the battlefield. The step at an
 * inning's start finishes within one setData call; the step before a bout goes unit by unit, and
 * the finish callback of one unit's buff queue starts the next unit. Both keep raw pointers into
 * the record held behind control_Combat, so that record must outlive the step. Missing data makes
 * setData return false without running the caller's callback.
 */
#include "app/manager/ManagerBattle.h"

#include "app/actors/BattleUnit.h"
#include "app/effect/BattleSeams.h"
#include "app/models/Data_Battle.h"
#include "app/skill/SkillManager.h"
#include "app/views/battlefield/BattleSession.h"
#include "app/views/battlefield/control_Combat.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "ManagerBattle";
}

bool controller_PrewarBufExecute::setData(int64_t inning, std::function<void()> callback) {
    FinishCallback = std::move(callback);
    CurrentInningData = control_Combat().playedInning(inning);
    if (!CurrentInningData) {
        engine::logError(kTag, "controller_PrewarBufExecute: 战斗局数据为nil");
        return false;
    }
    auto bars = [](const std::vector<InningActorData>& list, int camp) {
        for (const InningActorData& a : list) {
            BattleUnit* u = control_Combat().getActorByPos(a.pos, camp);
            if (!u) {
                engine::logWarn(kTag, "no unit in slot ", a.pos, " of camp ", camp, ": HP bar skipped");
                continue;
            }
            u->setHpShow(true);
            u->setSumHp(a.maxHP);
            u->updata_hp(a.actorHP);
        }
    };
    bars(CurrentInningData->AttackActor, 1);
    bars(CurrentInningData->DefendActor, -1);
    for (const PassivityBufData& b : CurrentInningData->PassivityBuf) {
        if (b.bufID <= 0)
            continue;
        // The record's camp value is converted first, because getActorByPos is asked with 1 or -1
        // here, as for the HP bars above.
        const int camp = model_msg::ConvertCampData(b.aimcamp);
        BattleUnit* u = control_Combat().getActorByPos(b.aimpos, camp);
        engine::logInfo(kTag, "passive buff ", b.bufID, " camp ", camp, " slot ", b.aimpos, u ? "" : " (no unit)");
        if (u)
            bufManager().CreateBuf(*u, b.bufID);
    }
    if (FinishCallback)
        FinishCallback();
    return true;
}

bool controller_BoutBufExecute::setData(int64_t inning, int64_t bout, std::function<void()> callback) {
    FinishCallback = std::move(callback);
    boutData = control_Combat().playedBout(inning, bout);
    engine::logInfo(kTag, "before-bout buffs of inning ", inning, " bout ", bout);
    if (!boutData) {
        engine::logError(kTag, "controller_BoutBufExecute: 回合数据为nil");
        return false;
    }
    executeBufData = &boutData->BeforeBoutData;
    executeCount = executeBufData->size();
    executeIndex = 0;
    // With no units to handle, the callback runs inside setData, so before
    // CreateBoutBufExecuteLogic has returned the step to its caller.
    if (executeCount == 0) {
        if (FinishCallback)
            FinishCallback();
        return true;
    }
    ExecuteBufData();
    return true;
}

// The index is raised first and counts from 1. With two units the calls see 1, 2 and 3: the first
// two handle entries 0 and 1, the third finds 3 > 2 and finishes.
void controller_BoutBufExecute::ExecuteBufData() {
    ++executeIndex;
    if (executeIndex > executeBufData->size()) {
        if (FinishCallback)
            FinishCallback();
        return;
    }
    BeforeBoutUnitData& entry = (*executeBufData)[executeIndex - 1];
    auto queue = SkillManager().CreateSkillBufExecuteQueue();
    for (BuffActionData& b : entry.buffData) {
        engine::logInfo(kTag, "before-bout buff ", b.bufID, " on ", b.affectAim.size(), " unit(s)");
        queue->addExecuteBuffData(b);
    }
    // The captured self keeps the step alive while the queue runs, which needs the step to be
    // owned by a shared_ptr. The entry is captured by reference, so the recorded list must not be
    // resized meanwhile.
    queue->setFinishCallBack(inBattle([self = shared_from_this(), &entry] {
        if (BattleUnit* u = control_Combat().getActorByPos(entry.pos, model_msg::ConvertCampData(entry.camp))) {
            u->updata_hp(entry.Hp);
            u->DeadCheck();
        }
        self->ExecuteBufData();
    }));
    queue->ExecuteBuff();
}

std::shared_ptr<controller_PrewarBufExecute>
ManagerBattleTable::CreatePrewarExecuteLogic(int64_t inning, std::function<void()> callback) const {
    auto step = std::make_shared<controller_PrewarBufExecute>();
    step->setData(inning, std::move(callback));
    return step;
}

std::shared_ptr<controller_BoutBufExecute>
ManagerBattleTable::CreateBoutBufExecuteLogic(int64_t inning, int64_t bout, std::function<void()> callback) const {
    // make_shared is required here: ExecuteBufData calls shared_from_this.
    auto step = std::make_shared<controller_BoutBufExecute>();
    step->setData(inning, bout, std::move(callback));
    return step;
}

ManagerBattleTable& ManagerBattle() {
    static ManagerBattleTable table;
    return table;
}

} // namespace app
