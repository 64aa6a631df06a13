/*
 * Replays one recorded battle as a chain of state-machine events. A handler sets up its step and
 * gives the effect, buff or skill code a callback, which asks for the next event through advance,
 * so the chain carries itself from the entrance to the fight-over announcement. advance queues
 * while an event is running and the outermost doEvent empties the queue, which keeps the events in
 * order. The record in executeData must outlive the Current pointers, since they point into it. A
 * battle has to leave through event_exit_battle before event_initialize is accepted again.
 */
#include "app/views/battlefield/control_Combat.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/effect/BattleSeams.h"
#include "app/manager/EffectManager.h"
#include "app/manager/ManagerBattle.h"
#include "app/models/Data_Battle.h"
#include "app/public/formationConfig.h"
#include "app/skill/SkillManager.h"
#include "app/views/battlefield/BattleSession.h"
#include "engine/base/Log.h"

#include <string_view>

namespace app {

namespace {
constexpr const char* kTag = "control_Combat";
control_combat* g_combat = nullptr;

using C = control_combat;

// Whether an event a step of the replay asks for still applies: once the fight is over (it ended,
// or a record that came for another battle handed it over mid-bout) a step of its bouts that was
// under way calls back into nothing, and a second fight over would show the result again.
bool stepStillDue(const std::string& state, std::string_view event) {
    const bool over = state == C::CONST_STATE_END || state == C::CONST_STATE_OVER_STORY ||
                      state == C::CONST_STATE_ATTACKRESULT_EFFECT || state == C::CONST_STATE_ATTACKRESULT_SHOW;
    if (!over)
        return true;
    // The list is needed because the event table would not stop all of these: event_attack_finish
    // and event_fight_over are accepted from any state. Events that follow the fight, such as
    // event_over_story, event_result_effect and event_exit_battle, are not listed and pass. A new
    // bout event belongs here as well as in the table.
    for (std::string_view bout : {"event_open_story", "event_round_tip", "event_prewar_buf", "event_round_prepare",
                                  "event_round_actor_exchange", "event_attack_prepare", "event_attack",
                                  "event_attack_finish", "event_round_finish", "event_fight_over"})
        if (event == bout) {
            engine::logInfo(kTag, event, " of a step still under way when the fight ended: dropped");
            return false;
        }
    return true;
}
} // namespace

control_combat::control_combat() {
    fsm_ = new StateMachine();
    fsm_->bind(*this);
    StateMachine::Setup setup;
    const std::vector<std::string> any = {"*"};
    // Each row is the event, the states it may start from and the state it leads to. The
    // open_story, round_tip, over_story, result_effect and result_info events get no callback
    // below, so they only change the state and whoever fires them must also fire what follows.
    setup.events = {
        {"event_initialize", {"none"}, C::CONST_STATE_INVI},
        {"event_entrance", any, C::CONST_STATE_ENTRANCE},
        {"event_open_story", {C::CONST_STATE_ENTRANCE}, C::CONST_STATE_OPEN_STORY},
        {"event_round_tip", {C::CONST_STATE_ENTRANCE, C::CONST_STATE_OPEN_STORY}, C::CONST_STATE_ROUND_TIP},
        {"event_prewar_buf", {C::CONST_STATE_ENTRANCE, C::CONST_STATE_OPEN_STORY}, C::CONST_STATE_PREWAR_BUF},
        {"event_round_prepare",
         {C::CONST_STATE_ROUND_TIP, C::CONST_STATE_ROUND_FINISH, C::CONST_STATE_PREWAR_BUF},
         C::CONST_STATE_ROUND_PREPARE},
        {"event_round_actor_exchange", {C::CONST_STATE_ROUND_PREPARE}, C::CONST_STATE_ROUND_ACTOR_EXCHANGE},
        {"event_attack_prepare", {C::CONST_STATE_ROUND_ACTOR_EXCHANGE}, C::CONST_STATE_ATTACK_PREPARE},
        {"event_attack", {C::CONST_STATE_ATTACK_PREPARE, C::CONST_STATE_ATTACK_FINISH}, C::CONST_STATE_ATTACK_RUN},
        {"event_attack_finish", any, C::CONST_STATE_ATTACK_FINISH},
        {"event_round_finish", {C::CONST_STATE_ATTACK_FINISH}, C::CONST_STATE_ROUND_FINISH},
        {"event_fight_over", any, C::CONST_STATE_END},
        {"event_over_story", {C::CONST_STATE_END}, C::CONST_STATE_OVER_STORY},
        {"event_result_effect", {C::CONST_STATE_END, C::CONST_STATE_OVER_STORY}, C::CONST_STATE_ATTACKRESULT_EFFECT},
        {"event_result_info", {C::CONST_STATE_ATTACKRESULT_EFFECT}, C::CONST_STATE_ATTACKRESULT_SHOW},
        {"event_exit_battle", any, "none"},
    };
    // Adapts a handler without arguments to the callback form of the state machine.
    // event_initialize is bound by hand instead because its handler needs the event's arguments.
    auto step = [this](void (control_combat::*fn)()) {
        return [this, fn](const StateMachine::Transition&) {
            (this->*fn)();
            return true;
        };
    };
    setup.callbacks["onevent_initialize"] = [this](const StateMachine::Transition& t) {
        onInitialize(t.args);
        return true;
    };
    setup.callbacks["onevent_entrance"] = step(&control_combat::onEntrance);
    setup.callbacks["onevent_prewar_buf"] = step(&control_combat::onPrewarBuf);
    setup.callbacks["onevent_round_prepare"] = step(&control_combat::onRoundPrepare);
    // This state has no work of its own and goes straight on to the attack preparation.
    setup.callbacks["onevent_round_actor_exchange"] = [this](const StateMachine::Transition&) {
        advance("event_attack_prepare");
        return true;
    };
    setup.callbacks["onevent_attack_prepare"] = step(&control_combat::onAttackPrepare);
    setup.callbacks["onevent_attack"] = step(&control_combat::onAttack);
    setup.callbacks["onevent_attack_finish"] = step(&control_combat::onAttackFinish);
    setup.callbacks["onevent_round_finish"] = step(&control_combat::onRoundFinish);
    setup.callbacks["onevent_fight_over"] = step(&control_combat::onFightOver);
    setup.callbacks["onevent_exit_battle"] = step(&control_combat::onExit);
    fsm_->setupState(std::move(setup));

    engine::logInfo(kTag, "注册事件 ", createGlobaleEventName("controler_mainpage_zhanyi1_layer", "zhanyi_touched"));
    listeners_.push_back(
        createGlobalEventListener("controler_mainpage_zhanyi1_layer", "zhanyi_touched", [this](engine::EventCustom&) {
            // Only a replay standing after a completed action of a battle still playing resumes:
            // not one paused by a skip or a switch, nor one whose action is still playing.
            if (!IsPause || !actionCompleted_ || getState() != CONST_STATE_ATTACK_RUN)
                return;
            // Cleared before the event, since actionDone would otherwise find the flag still set
            // and stop again after the very next action.
            IsPause = false;
            doEvent("event_attack_finish");
        }));
    engine::logInfo(kTag, "注册事件 ", createGlobaleEventName("battlefield", "create_boss"));
    listeners_.push_back(createGlobalEventListener("battlefield", "create_boss", [](engine::EventCustom&) {}));
    Data_Battle().setBattleOverCheck([this] { return checkBattleOver(); });
}

// The listeners capture this, so they are removed before the object goes.
control_combat::~control_combat() {
    for (engine::ListenerId id : listeners_)
        GLOBAL_EVENT_DISPTACHER()->removeEventListener(id);
    fsm_->unbind();
    delete fsm_;
}

// The result is that of the event asked for, never of the queued ones run after it. A call made
// from inside a handler goes to the state machine at once, past both the queue and the
// stepStillDue check; handlers that want to continue after returning use advance.
StateMachine::Result control_combat::doEvent(const std::string& name, const Value& args) {
    if (running_)
        return fsm_->doEvent(name, args);
    running_ = true;
    const StateMachine::Result result = fsm_->doEvent(name, args);
    // One event at a time, each from this frame of the stack; an event of a battle that was left
    // meanwhile is dropped.
    while (!pending_.empty()) {
        // Copied out and popped before it runs, because the handler may append to the queue or, in
        // onExit, clear it.
        const auto [gen, event] = pending_.front();
        pending_.pop_front();
        if (gen == battleGeneration() && stepStillDue(getState(), event))
            fsm_->doEvent(event);
    }
    running_ = false;
    return result;
}

// The generation is noted when the event is queued, so doEvent can tell whether the battle changed
// before the event's turn came.
void control_combat::advance(const char* event) {
    if (running_)
        pending_.emplace_back(battleGeneration(), event);
    else if (stepStillDue(getState(), event))
        doEvent(event);
}

const std::string& control_combat::getState() const {
    return fsm_->getState();
}

unitInningsData* control_combat::playedInning(int64_t inning) const {
    return executeData ? executeData->inning(inning) : nullptr;
}

// Bouts count from 1 while the vector counts from 0: bout 1 reads index 0, and with 3 bouts a
// request for bout 4 gives null, which onRoundFinish uses to detect the end.
unitBoutData* control_combat::playedBout(int64_t inning, int64_t bout) const {
    unitInningsData* in = playedInning(inning);
    if (!in || bout < 1 || bout > int64_t(in->boutData.size()))
        return nullptr;
    return &in->boutData[size_t(bout - 1)];
}

// The pointer is only borrowed from actorPool, which onExit empties, so it should not be kept
// beyond the battle.
BattleUnit* control_combat::getActorByPos(int64_t pos, int camp) const {
    for (const BattleUnitPtr& u : actorPool)
        if (u->attribute_camp == camp && u->attribute_frompos == pos)
            return u.get();
    return nullptr;
}

void control_combat::setPauseInfo(int64_t inning, int64_t bout, int64_t act) {
    PauseInfo_Inning = inning;
    PauseInfo_Bout = bout;
    PauseInfo_Act = act;
}

// Not a pure query: a match also sets IsPause. The default mark of -1, -1, -1 matches nothing, as
// the counters start at 1. A match leaves the mark in place, but after a resume CurrentBoutAction
// has already moved past it.
bool control_combat::checkIsPause(int64_t inning, int64_t bout, int64_t act) {
    if (inning == PauseInfo_Inning && bout == PauseInfo_Bout && act == PauseInfo_Act) {
        IsPause = true;
        return true;
    }
    return false;
}

void control_combat::testlogic() const {
    for (const BattleUnitPtr& u : actorPool)
        engine::logInfo(kTag, "unit ", u->getId(), " ", u->getState());
}

// Only the first team of the camp is placed. A unit whose slot has no cell is left out of
// actorPool, so getActorByPos returns null for that slot.
void control_combat::createSide(const std::vector<BattleTeamData>& teams, int camp) {
    if (teams.empty()) {
        engine::logWarn(kTag, "camp ", camp, " has no team: no unit placed");
        return;
    }
    const BattleTeamData& team = teams.front();
    // An unknown formation is only logged; the tiles come from the slot table below, so the units
    // are still placed.
    if (!get_formationData(int(team.formation)))
        engine::logWarn(kTag, "创建角色出错:阵型信息为nil,阵型ID：", team.formation);
    const auto& cells = BattlefieldFormationPosInfo();
    for (const BattleActorData& a : team.FirstList) {
        auto cell = cells.find(int(a.pos));
        if (cell == cells.end()) {
            engine::logWarn(kTag, "camp ", camp, ": no cell for slot ", a.pos, "; unit skipped");
            continue;
        }
        const BattlefieldTile& tile = camp == 1 ? cell->second.attckCamp : cell->second.defendCamp;
        ActorParams p;
        p.map_x = tile.column;
        p.map_y = tile.row;
        p.camp = camp;
        p.formationid = team.formation;
        p.frompos = int(a.pos);
        // Keeps the marks of the two camps apart: slot 3 gives 203 for camp 1 and 103 for camp -1.
        p.mark = (camp == 1 ? 200 : 100) + int(a.pos);
        p.templateid = a.actorID;
        p.isshowname = a.isShowName;
        p.bossmark = a.BossMark;
        BattleUnitPtr unit = ManagerActor().CreateActor(p);
        unit->doEvent("event_initialize");
        actorPool.push_back(std::move(unit));
    }
}

void control_combat::onInitialize(const Value& args) {
    dispatchGlobaleEvent("battleshowlayer", "event_createmap", Value(Data_Battle().mapData.ShowMapID));
    CurrentInning = CurrentBout = CurrentBoutAction = 1;
    IsPause = false;
    // These point into the previous record, so they are dropped before executeData lets go of it.
    CurrentInningData = nullptr;
    CurrentBoutData = nullptr;
    CurrentBoutActionData = nullptr;
    CurrentExecuteActionData = nullptr;
    executeData = Data_Battle_Msg().getCurrentFightData();
    // With no record no unit is created here; onEntrance then ends the fight instead of waiting
    // for anyone to walk in.
    if (!executeData) {
        engine::logError(kTag, "no current record: nothing to replay");
        return;
    }
    // A text argument overwrites the description in the record itself, not just in the message
    // sent to the UI.
    if (args.isText())
        executeData->describe = args.asText();
    Value info = Value::table();
    info.set(1, Value(executeData->describe));
    dispatchGlobaleEvent("battlefieldui", "updata_info", info);
    // Defenders come first, so they also stand first in actorPool, which keeps creation order.
    createSide(executeData->defendcamp, -1);
    createSide(executeData->attackcamp, 1);
}

void control_combat::onEntrance() {
    if (!executeData || actorPool.empty()) {
        // Nothing will walk in: the fight is over at once.
        engine::logWarn(kTag, "entrance without units: fight over");
        advance("event_fight_over");
        return;
    }
    runningStep_ = EffectManager().CreateHeroEntranceEffect(inBattle([this] {
        runningStep_.reset();
        advance("event_prewar_buf");
    }));
}

// The request scheduler is released before it is asked whether a waiting request may go out, so
// the next battle can be requested while this one is still being shown. Each hook may be unset;
// the replay then goes on without it.
void control_combat::onPrewarBuf() {
    if (hooks_.resetOperateListen)
        hooks_.resetOperateListen();
    else
        engine::logInfo(kTag, "no request scheduler hooked to the replay: no request released");
    if (hooks_.checkIsCanExecute && hooks_.checkIsCanExecute())
        dispatchGlobaleEvent("battlefield", "executebattle_request");
    if (hooks_.CreateBattleUI_Skip)
        hooks_.CreateBattleUI_Skip(Data_Battle().getBattlefieldType());
    else
        engine::logInfo(kTag, "no battle HUD hooked to the replay: no skip button");
    CurrentInningData = executeData ? executeData->inning(CurrentInning) : nullptr;
    auto step =
        ManagerBattle().CreatePrewarExecuteLogic(CurrentInning, inBattle([this] { advance("event_round_prepare"); }));
    // The record has no such inning, so there are no bouts to play and the fight ends here.
    if (!step->CurrentInningData)
        advance("event_fight_over");
}

void control_combat::onRoundPrepare() {
    Value bout = Value::table();
    bout.set(1, Value(double(CurrentBout)));
    dispatchGlobaleEvent("battlefieldui", "updata_bout", bout);
    CurrentBoutData = playedBout(CurrentInning, CurrentBout);
    auto step = ManagerBattle().CreateBoutBufExecuteLogic(CurrentInning, CurrentBout, inBattle([this] {
                                                              runningStep_.reset();
                                                              advance("event_round_actor_exchange");
                                                          }));
    // No data for this bout: the fight ends rather than waiting for buffs.
    if (!step->boutData) {
        advance("event_fight_over");
        return;
    }
    // A bout without buffs may call back inside the create call. Its next event is then already in
    // pending_, and storing the step now would keep a finished one after its callback had reset
    // runningStep_.
    if (getState() == CONST_STATE_ROUND_PREPARE && pending_.empty())
        runningStep_ = step;
}

// Starts the action loop of the bout at action 1. BoutActionCount is copied from the record, but
// the loop itself ends by the size of the action list.
void control_combat::onAttackPrepare() {
    CurrentBoutAction = 1;
    CurrentBoutActionData = CurrentBoutData ? &CurrentBoutData->actionData : nullptr;
    BoutActionCount = CurrentBoutData ? CurrentBoutData->actionCount : 0;
    CurrentExecuteActionData =
        CurrentBoutActionData && !CurrentBoutActionData->empty() ? &CurrentBoutActionData->front() : nullptr;
    advance("event_attack");
}

void control_combat::onAttack() {
    // Cleared before the skill is created, because a skill may finish within that call and set the
    // flag to true.
    actionCompleted_ = false;
    if (!CurrentExecuteActionData) {
        advance("event_attack_finish");
        return;
    }
    SkillManager().CreateSkill(*CurrentExecuteActionData, inBattle([this] { actionDone(); }));
}

// A pause takes effect only here, between actions. Returning without an event leaves the state at
// ATTACK_RUN with actionCompleted_ set, which is exactly what the zhanyi_touched listener requires
// before it resumes. The order of the test matters little to the outcome, but checkIsPause also
// records a matched mark in IsPause.
void control_combat::actionDone() {
    actionCompleted_ = true;
    if (checkIsPause(CurrentInning, CurrentBout, CurrentBoutAction) || IsPause) {
        engine::logInfo(kTag, "paused at ", PauseInfo_Inning, ",", PauseInfo_Bout, ",", PauseInfo_Act, " IsPause ",
                        IsPause);
        return;
    }
    advance("event_attack_finish");
}

// Every call moves on by one action, so a second finish for the same action would skip one. With
// two actions, the first finish makes CurrentBoutAction 2 and reads index 1; the next makes it 3,
// index 2 is past the end, and the round finishes.
void control_combat::onAttackFinish() {
    ++CurrentBoutAction;
    const auto idx = size_t(CurrentBoutAction - 1);
    CurrentExecuteActionData = CurrentBoutActionData && CurrentBoutAction >= 1 && idx < CurrentBoutActionData->size()
                                   ? &(*CurrentBoutActionData)[idx]
                                   : nullptr;
    advance(CurrentExecuteActionData ? "event_attack" : "event_round_finish");
}

// CurrentInning is not advanced, so running out of bouts in this inning ends the fight.
void control_combat::onRoundFinish() {
    ++CurrentBout;
    CurrentBoutData = playedBout(CurrentInning, CurrentBout);
    advance(CurrentBoutData ? "event_round_prepare" : "event_fight_over");
}

// ResultData is null when there was no record, so listeners have to expect that.
void control_combat::onFightOver() {
    dispatchGlobaleEventRecord("battlefield", "create_result",
                               BattleResultEvent{Data_Battle().getBattlefieldType(),
                                                 executeData ? &executeData->ResultData : nullptr, executeData});
}

// Queued events and the waiting step are dropped before the units are, so nothing left over acts
// on an emptied pool. The exit event goes out last, when its listeners find the battle already
// cleared.
void control_combat::onExit() {
    runningStep_.reset();
    pending_.clear();
    leaveBattle();
    HurtPromptManager().clearPrompt();
    actorPool.clear();
    dispatchGlobaleEvent("battlefield", "exit");
}

// Created on first use; isCombatLoaded tells whether it exists without creating it.
control_combat& control_Combat() {
    if (!g_combat)
        g_combat = new control_combat();
    return *g_combat;
}

bool isCombatLoaded() {
    return g_combat != nullptr;
}

void loadControlCombat() {
    (void)control_Combat();
}

// References obtained earlier end here. The next control_Combat call builds a controller with
// empty hooks, so setHooks has to be called again.
void resetControlCombat() {
    delete g_combat;
    g_combat = nullptr;
    resetBattleSession();
}

} // namespace app
