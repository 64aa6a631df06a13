/*
 * Moves the battlefield from one battle to the next record in steps: the create event stores the
 * record, a delay passes, the old battle exits, a control_loadbattleres loads the resources, and
 * CreateBattlefieldByType tells the record's mode to start. The load ends by the loader's
 * callback, a finish event or a time limit. generation_ ties each delayed step to its switch, so
 * steps of a replaced switch do nothing. The record must still be next in the play queue when its
 * mode is told.
 */
#include "app/views/battlefield/controller_battlefieldCut.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/manager/ManagerBattleRes.h"
#include "app/models/Data_Battle.h"
#include "app/views/UI_Manager.h"
#include "app/views/battlefield/BattleSession.h"
#include "app/views/battlefield/control_Battlefield.h"
#include "app/views/battlefield/control_Combat.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "battlefieldCut";
controller_battlefieldCut* g_cut = nullptr;
} // namespace

// ---------------------------------------------------------------- loading wait

control_loadbattleres::control_loadbattleres(std::function<void()> finished) : finished_(std::move(finished)) {
    listeners_.push_back(createGlobalEventListener("loadbattleres", "loadbattleres_finish",
                                                   [this](engine::EventCustom&) { register_loadbattleres_finish(); }));
    listeners_.push_back(createGlobalEventListener("loadbattleres", "wait_close",
                                                   [this](engine::EventCustom&) { register_event_close(); }));
    listeners_.push_back(createGlobalEventListener("loadbattleres", "loadbattleres_start",
                                                   [this](engine::EventCustom&) { register_loadbattleres_start(); }));
}

// Cancels without calling finished_, and the listeners go too, as they capture this.
control_loadbattleres::~control_loadbattleres() {
    register_event_close();
}

void control_loadbattleres::removeAllEvent() {
    for (engine::ListenerId id : listeners_)
        GLOBAL_EVENT_DISPTACHER()->removeEventListener(id);
    listeners_.clear();
}

// The record is stored before the wait opens, because the load that follows reads LoadData.
void control_loadbattleres::setData(BattleRecordPtr record) {
    LoadData = std::move(record);
    register_wait_open();
}

void control_loadbattleres::register_wait_open() {
    open_ = true;
    loadView = UIManager::CreatePrompt_BattleResLoad();
    addBattleShowObject(loadView, 4, 3);
    // Loading begins with the loadbattleres_start event or after Timeout, whichever comes first;
    // the start handler cancels the timer.
    scheduleTimer = GLOBAL_SCHEDULER()->scheduleOnce(
        [this](float) {
            scheduleTimer = 0;
            register_loadbattleres_start();
        },
        this, float(Timeout));
}

void control_loadbattleres::register_loadbattleres_start() {
    // Admits one start per wait: a second event, or one after closing, is ignored.
    if (!open_ || loading_)
        return;
    if (scheduleTimer)
        GLOBAL_SCHEDULER()->unschedule(scheduleTimer);
    scheduleTimer = 0;
    loading_ = true;
    // Armed before the load is requested, so that a load finishing at once already finds the timer
    // in place for closeView to cancel.
    timeoutTimer = GLOBAL_SCHEDULER()->scheduleOnce(
        [this](float) {
            timeoutTimer = 0;
            engine::logWarn(kTag, "battle resources not loaded after ", kLoadTimeoutSeconds,
                            " s: the battle starts with what has loaded");
            ManagerBattleRes().abandonLoad();
            register_loadbattleres_finish();
        },
        this, float(kLoadTimeoutSeconds));
    // The loader may call back after a cancelled wait is gone, so its callback holds only a weak
    // reference. This needs the object to be owned by a shared_ptr, as clearLastTimeBattlefield
    // arranges.
    std::weak_ptr<control_loadbattleres> self = weak_from_this();
    ManagerBattleRes().InitBattleUseRes(LoadData, 1, [self] {
        if (auto wait = self.lock())
            wait->register_loadbattleres_finish();
    });
}

void control_loadbattleres::closeView() {
    // Marked closed first: start and finish calls that still arrive then return at once.
    open_ = false;
    GLOBAL_SCHEDULER()->unscheduleAllForTarget(this);
    scheduleTimer = timeoutTimer = 0;
    if (loadView) {
        loadView->removeFromParent();
        loadView.reset();
    }
    removeAllEvent();
}

void control_loadbattleres::register_loadbattleres_finish() {
    if (!open_)
        return;
    closeView();
    // Moved out so the callback runs at most once and outlives this object. onLoaded gives up
    // wait_, which may destroy the wait, so no member may be touched after finished().
    auto finished = std::move(finished_);
    finished_ = nullptr;
    if (finished)
        finished();
}

// Cancels the wait: a running load is abandoned and finished_ is dropped uncalled, so no battle
// starts from it.
void control_loadbattleres::register_event_close() {
    if (!open_) {
        removeAllEvent();
        return;
    }
    if (loading_)
        ManagerBattleRes().abandonLoad();
    closeView();
    finished_ = nullptr;
}

// ---------------------------------------------------------------- switch

controller_battlefieldCut::controller_battlefieldCut() {
    listeners_.push_back(createGlobalEventListener("battlefieldcut", "create", [this](engine::EventCustom& e) {
        const auto* p = e.get<BattlefieldCutEvent>();
        if (!p || !p->battledata) {
            engine::logError(kTag, "a switch without a record: nothing done");
            return;
        }
        LogicState = 1;
        battlefieldCutLogic(p->battledata);
    }));
}

controller_battlefieldCut::~controller_battlefieldCut() {
    endSwitch();
    for (engine::ListenerId id : listeners_)
        GLOBAL_EVENT_DISPTACHER()->removeEventListener(id);
}

// Raising generation_ makes what the earlier switch left behind stale: a callback that captured 5
// finds 6 and returns.
void controller_battlefieldCut::battlefieldCutLogic(BattleRecordPtr record) {
    // A newer record replaces one still being switched to.
    ++generation_;
    GLOBAL_SCHEDULER()->unscheduleAllForTarget(&target_);
    if (wait_) {
        engine::logWarn(kTag, "a new record arrived during a switch: the newer one is switched to");
        wait_->register_event_close();
        wait_.reset();
    }
    cutBattleData = std::move(record);
    CurrentBattleType = Data_Battle().BattleType;
    // Only an idle battle giving way to another mode is cut; the event reaches
    // control_OnhookSystem::handOver. One idle record following another needs no hand-over.
    if (CurrentBattleType == model_battle::CONST_BATTLE_TYPE_ONHOOK &&
        cutBattleData->fightType != model_battle::CONST_BATTLE_TYPE_ONHOOK)
        dispatchGlobaleEvent("battlefield", "cut", Value::list({Value("")}));
    const uint64_t generation = generation_;
    GLOBAL_SCHEDULER()->scheduleOnce(
        [this, generation](float) {
            if (generation == generation_)
                clearLastTimeBattlefield();
        },
        &target_, float(kBattleSwitchDelaySeconds));
}

void controller_battlefieldCut::clearLastTimeBattlefield() {
    // The old battle exits before the wait for the new one's resources opens.
    if (isCombatLoaded())
        control_Combat().doEvent("event_exit_battle");
    const uint64_t generation = generation_;
    wait_ = std::make_shared<control_loadbattleres>([this, generation] { onLoaded(generation); });
    wait_->setData(cutBattleData);
}

void controller_battlefieldCut::onLoaded(uint64_t generation) {
    if (generation != generation_)
        return;
    // The wait calls here from its own finish; it is dropped once the call has returned.
    auto keep = std::move(wait_);
    CreateBattlefieldByType();
    LogicState = 0;
}

void controller_battlefieldCut::CreateBattlefieldByType() {
    if (!cutBattleData)
        return;
    const int64_t type = cutBattleData->fightType;
    const char* prefix = nullptr;
    using B = model_battle;
    switch (type) {
    case B::CONST_BATTLE_TYPE_ONHOOK:
        prefix = "onhook";
        break;
    case B::CONST_BATTLE_TYPE_BOSS:
        prefix = "challengeboss";
        break;
    case B::CONST_BATTLE_TYPE_test:
        prefix = "testbattlefield";
        break;
    case B::CONST_BATTLE_TYPE_QIYU:
        prefix = "qiyu";
        break;
    case B::CONST_BATTLE_TYPE_JTZ:
        prefix = "juntuan";
        break;
    case B::CONST_BATTLE_TYPE_JJC:
        prefix = "jjc";
        break;
    case B::CONST_BATTLE_TYPE_FRIEND:
        prefix = "friendsfight";
        break;
    default:
        engine::logWarn(kTag, "battle type ", type, " has no battle mode: nothing created");
        return;
    }
    const model_msg& queue = Data_Battle_Msg();
    auto waiting = queue.dataList.find(queue.currentEcecuteIndex + 1);
    // The mode is told only to start, not with what: the idle create takes the next record from
    // the queue itself. If another record waited there, the wrong battle would start, so the next
    // battle is requested instead.
    if (waiting == queue.dataList.end() || waiting->second != cutBattleData) {
        engine::logError(kTag, "the record switched to is not the one waiting in the play queue: no battle "
                               "started; the next battle is asked for");
        LogicState = 0;
        if (isBattlefieldLoaded())
            control_Battlefield().execute_requestLogic();
        return;
    }
    // The idle battle's bar stays; its record starts at "create". The other modes start theirs
    // at "initialize".
    dispatchGlobaleEvent(prefix, type == B::CONST_BATTLE_TYPE_ONHOOK ? "create" : "initialize");
}

// Abandons a switch at whatever step it has reached, be it the delay, the open wait or the running
// load. The destructor relies on it, since the pending callbacks capture this.
void controller_battlefieldCut::endSwitch() {
    ++generation_;
    GLOBAL_SCHEDULER()->unscheduleAllForTarget(&target_);
    if (wait_) {
        wait_->register_event_close();
        wait_.reset();
    }
    LogicState = 0;
}

controller_battlefieldCut& Control_BattlefieldCut() {
    if (!g_cut)
        g_cut = new controller_battlefieldCut();
    return *g_cut;
}

bool isBattlefieldCutLoaded() {
    return g_cut != nullptr;
}

void loadBattlefieldCut() {
    (void)Control_BattlefieldCut();
}

void resetBattlefieldCut() {
    delete g_cut;
    g_cut = nullptr;
}

} // namespace app
