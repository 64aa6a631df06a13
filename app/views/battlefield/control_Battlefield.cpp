/*
 * Decides when the next battle is asked for. A request waits in NextExecuteData;
 * execute_requestLogic moves it to CurrentExecuteData and dispatches it to its mode's controller,
 * or asks for an idle battle when none waits. A send sets operateListen to 1, which closes the
 * scheduler until, for instance, the watchdog, a refused mode start or a reconnect opens it, while
 * awaitingRecord_ says that a record is still due. When the connection is down or silent,
 * heldSend_ remembers the send for later. The requestQueue with its _1 methods is a separate path
 * beside this one.
 */
#include "app/views/battlefield/control_Battlefield.h"
#include "app/views/battlefield/LostStart.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalUpdate.h"
#include "app/commonLib/ListPosition.h"
#include "app/manager/ManagerBattle.h"
#include "app/models/Data_Battle.h"
#include "app/models/Data_Battle_Onhook.h"
#include "app/models/player/model_user.h"
#include "app/public/CarbonConfig.h"
#include "app/views/UI_Manager.h"
#include "app/views/battlefield/battleshowLayer.h"
#include "app/views/battlefield/control_Combat.h"
#include "app/views/battlefield/control_OnhookSystem.h"
#include "app/views/battlefield/controller_battlefieldCut.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

#include <utility>

namespace app {

namespace {
constexpr const char* kTag = "control_Battlefield";
control_battlefield* g_battlefield = nullptr;

void nextInfo(const std::string& text) {
    dispatchGlobaleEvent("battlefieldui", "updata_next_info", Value::list({Value(text)}));
}
} // namespace

control_battlefield::control_battlefield() {
    auto on = [this](const char* module, const char* event, GlobalEventCallback fn) {
        listeners_.push_back(createGlobalEventListener(module, event, std::move(fn)));
    };
    on("battlefield", "initialize", [this](engine::EventCustom&) { InitializeBattlefield(); });
    // Only a flag: the watchdog keeps running, and execute_requestLogic holds back what it would
    // send until recover.
    on("battlefield", "pause", [this](engine::EventCustom&) { offline_ = true; });
    on("battlefield", "recover", [this](engine::EventCustom&) { register_event_recover(); });
    on("battlefield", "executebattle_request", [this](engine::EventCustom&) {
        if (operateListen == 0)
            execute_requestLogic();
    });
    on("battlefield", "executebattle_fail", [this](engine::EventCustom&) { register_event_executebattle_fail(); });
    on("battlefield", "executebattle_destroy", [this](engine::EventCustom& e) {
        // Withdraws the waiting request, not one already sent. An arena request goes by type
        // alone; an encounter must match both keys, so a filter with buykey 2 and operkey 1 leaves
        // a waiting 2 and 3 alone. Other types stay, and a missing key reads as -1.
        const Value filter = usedata(e).get(1);
        if (!filter.isTable() || !NextExecuteData)
            return;
        const int64_t type = filter.get("battletype").asInt(0);
        if (type != NextExecuteData->battletype)
            return;
        if (type == model_battle::CONST_BATTLE_TYPE_QIYU) {
            if (filter.get("buykey").asInt(-1) != NextExecuteData->buykey ||
                filter.get("operkey").asInt(-1) != NextExecuteData->operkey)
                return;
        } else if (type != model_battle::CONST_BATTLE_TYPE_JJC) {
            return;
        }
        NextExecuteData.reset();
        nextInfo("");
    });
    on("battlefieldcut", "create", [this](engine::EventCustom&) { recordArrived(); });
    for (const auto& state : lostStartStateEvents())
        on(state.first.c_str(), state.second.c_str(),
           [this, module = state.first, event = state.second](engine::EventCustom&) {
               lostStartStateRead(module, event);
           });
    on("gameCtrl", "logout", [this](engine::EventCustom&) {
        ResetBattlefield();
        clearCarbonProgress(); // the older campaign map's progress is the role's
    });
}

control_battlefield::~control_battlefield() {
    cancelWatchdog();
    endLostStartWait();
    for (engine::ListenerId id : listeners_)
        GLOBAL_EVENT_DISPTACHER()->removeEventListener(id);
}

// True with no battle at all, or in an idle battle that is neither being switched nor in its
// entrance. A mode battle, for example the arena's type 3, gives false, so a new request has to
// wait.
bool control_battlefield::checkIsCanAdd() const {
    const int64_t type = Data_Battle().BattleType;
    if (type == 0)
        return true;
    if (type != model_battle::CONST_BATTLE_TYPE_ONHOOK)
        return false;
    if (isBattlefieldCutLoaded() && Control_BattlefieldCut().LogicState != 0)
        return false;
    return !(isCombatLoaded() && control_Combat().checkIsEntranceState());
}

bool control_battlefield::checkIsCanExecute() const {
    if (!NextExecuteData || operateListen == 1)
        return false;
    return checkIsCanAdd();
}

// There is one waiting place: a newer request replaces an older one without notice. With isexecute
// off it is only stored, and a later send picks it up; otherwise it goes out now or is shown as
// the next battle.
void control_battlefield::addRequestData(BattleRequest request) {
    const bool execute = request.isexecute;
    const std::string des = request.des;
    NextExecuteData = std::move(request);
    if (!execute)
        return;
    if (checkIsCanExecute()) {
        execute_requestLogic();
        return;
    }
    nextInfo(kNextBattlePrefix + des);
}

// Matches an encounter by buykey and, if the filter names one, by mode; operkey is not compared,
// unlike in the executebattle_destroy event.
void control_battlefield::RemoveRequestData(const std::optional<BattleRequestFilter>& filter) {
    if (!NextExecuteData || !filter || filter->battletype != NextExecuteData->battletype)
        return;
    if (filter->battletype == model_battle::CONST_BATTLE_TYPE_QIYU) {
        if (filter->buykey != NextExecuteData->buykey || (filter->mode && *filter->mode != NextExecuteData->mode))
            return;
    } else if (filter->battletype != model_battle::CONST_BATTLE_TYPE_JJC) {
        return;
    }
    NextExecuteData.reset();
    nextInfo("");
}

// Keeps the waiting encounter tied to its list entry rather than to a position. If it waits at 3
// and entry 1 is gone, positionAfterChange gives 2 and buykey becomes 2; if its own entry is gone,
// the request is dropped. Only a drop returns true.
bool control_battlefield::dropStaleEncounterRequest() {
    if (!NextExecuteData || NextExecuteData->battletype != model_battle::CONST_BATTLE_TYPE_QIYU)
        return false;
    BattleRequest& r = *NextExecuteData;
    const model_marketManager& market = MAIN_PLAYER().marketManager;
    // Without a remembered entry the position cannot be checked, so it counts as unchanged and the
    // request stays.
    std::optional<int64_t> now = r.buykey;
    if (r.mode == 1 && r.encounterEntry)
        now = positionAfterChange(market.qiyu, *r.encounterEntry, r.buykey);
    else if (r.mode == 2 && r.revengeEntry)
        now = positionAfterChange(market.fuchou, *r.revengeEntry, r.buykey);
    if (now && *now == r.buykey)
        return false;
    if (now) {
        // An earlier entry went (declined or resolved): the challenge follows its entry up.
        engine::logInfo(kTag, "the waiting ", r.mode == 1 ? "encounter" : "revenge", " battle's entry moved from ",
                        r.buykey, " to ", *now);
        r.buykey = *now;
        return false;
    }
    engine::logInfo(kTag, "the waiting ", r.mode == 1 ? "encounter" : "revenge", " battle at position ", r.buykey,
                    " is dropped: its list no longer holds that entry");
    NextExecuteData.reset();
    nextInfo("");
    return true;
}

void control_battlefield::cancelWatchdog() {
    if (watchdog_)
        GLOBAL_SCHEDULER()->unschedule(watchdog_);
    watchdog_ = 0;
}

// Called with nothing waiting, this asks for an idle battle, so callers need not check first. The
// two early returns leave NextExecuteData and operateListen untouched; only a real send closes the
// scheduler.
void control_battlefield::execute_requestLogic() {
    if (offline_) {
        // Not into the dead connection: the reconnect's success sends it.
        if (!std::exchange(heldSend_, true))
            engine::logInfo(kTag, "the connection is down: the next battle is asked for after the reconnect");
        return;
    }
    if (startAwaitedInAStall()) {
        // A send now would take the awaited start's place, and the reconnect would find nothing
        // to tell: the start's record, or the link's judgement, comes first.
        if (!std::exchange(heldSend_, true))
            engine::logInfo(kTag, "a battle start awaits its record on a link not heard from since: the next "
                                  "request waits for it");
        return;
    }
    heldSend_ = false;
    operateListen = 1;
    // One watchdog at most: without the cancel an older timer could reopen the scheduler too early
    // for this send.
    cancelWatchdog();
    watchdog_ = GLOBAL_SCHEDULER()->scheduleOnce([this](float) { registerScheduleListen(); }, this,
                                                 float(kBattleWatchdogSeconds));
    lastSendTime_ = engine::Director::getInstance()->getTime();
    heartbeatMarkAtSend_ = GlobalDataUpdate().heartbeatsSent();
    // Has to be built before the next line moves the request away.
    lostJudge_ = NextExecuteData ? lostStartJudgeFor(*NextExecuteData) : nullptr;
    CurrentExecuteData = std::move(NextExecuteData);
    // A moved-from optional still holds a value, so without the reset an emptied request would
    // count as waiting and be sent again.
    NextExecuteData.reset();
    // Marked before the dispatch: a mode controller may refuse the start within it (a level
    // without a row), and that refusal must find the send awaited. A refusal that sends the next
    // request at once marks that one itself, so nothing is written after the dispatch.
    awaitingRecord_ = awaitsRecord(CurrentExecuteData);
    dispatchRequest(CurrentExecuteData);
}

// No request means an idle one and so awaits a record too. For the types under default the
// watchdog later finds nothing due and only reopens the scheduler.
bool control_battlefield::awaitsRecord(const std::optional<BattleRequest>& request) {
    using B = model_battle;
    if (!request)
        return true;
    switch (request->battletype) {
    case B::CONST_BATTLE_TYPE_ONHOOK:
    case B::CONST_BATTLE_TYPE_BOSS:
    case B::CONST_BATTLE_TYPE_QIYU:
    case B::CONST_BATTLE_TYPE_JTZ:
    case B::CONST_BATTLE_TYPE_JJC:
    case B::CONST_BATTLE_TYPE_FRIEND:
        return true;
    default: // the test battle's record is queued at once; other types send nothing
        return false;
    }
}

// The list positions are a contract with the mode controllers, which read them from 1: an
// encounter's mode is entry 1, buykey 2, operkey 3, teamdex 4. Changing the order here needs the
// same change in their onRequest.
void control_battlefield::dispatchRequest(const std::optional<BattleRequest>& request) {
    using B = model_battle;
    if (!request || request->battletype == B::CONST_BATTLE_TYPE_ONHOOK) {
        dispatchGlobaleEvent("onhook", "execute_request_msg");
        return;
    }
    const BattleRequest& r = *request;
    switch (r.battletype) {
    case B::CONST_BATTLE_TYPE_BOSS:
        dispatchGlobaleEvent("challengeboss", "execute_request_msg", Value::list({Value(double(r.levelkey))}));
        return;
    case B::CONST_BATTLE_TYPE_test:
        dispatchGlobaleEvent("testbattlefield", "execute_request_msg");
        return;
    case B::CONST_BATTLE_TYPE_QIYU:
        dispatchGlobaleEvent("qiyu", "execute_request_msg",
                             Value::list({Value(double(r.mode)), Value(double(r.buykey)), Value(double(r.operkey)),
                                          Value(double(r.teamdex))}));
        return;
    case B::CONST_BATTLE_TYPE_JTZ: {
        Value list = Value::table();
        // Index 0 goes to key 1, since the guild war controller reads from 1 to size(). Numbers
        // travel as double, which is exact for integers up to 2 to the power of 53.
        for (size_t i = 0; i < r.sendData.size(); ++i)
            list.set(Value(double(i + 1)), Value(double(r.sendData[i])));
        dispatchGlobaleEvent("juntuan", "execute_request_msg", Value::record({{"sendData", list}}));
        return;
    }
    case B::CONST_BATTLE_TYPE_JJC:
        dispatchGlobaleEvent("jjc", "execute_request_msg",
                             Value::list({Value(double(r.rank)), Value(double(r.teamdex))}));
        return;
    case B::CONST_BATTLE_TYPE_FRIEND:
        dispatchGlobaleEvent("friendsfight", "execute_request_msg",
                             Value::list({Value(r.guid), Value(double(r.teamdex))}));
        return;
    default:
        engine::logInfo(kTag, "battle type ", r.battletype, " has no start: nothing sent");
        return;
    }
}

// A battle whose result is being shown no longer counts, even if Data_Battle still has its type;
// those late states are excluded one by one.
bool control_battlefield::battlePlaying() const {
    if (Data_Battle().BattleType == 0 || !isCombatLoaded())
        return false;
    const std::string& state = control_Combat().getState();
    return state != "none" && !control_Combat().checkBattleOver() && state != control_combat::CONST_STATE_OVER_STORY &&
           state != control_combat::CONST_STATE_ATTACKRESULT_EFFECT &&
           state != control_combat::CONST_STATE_ATTACKRESULT_SHOW;
}

bool control_battlefield::awaitsModeStart() const {
    return awaitingRecord_ && CurrentExecuteData &&
           CurrentExecuteData->battletype != model_battle::CONST_BATTLE_TYPE_ONHOOK;
}

bool control_battlefield::startAwaitedInAStall() const {
    return awaitsModeStart() && GlobalDataUpdate().watchesLink() &&
           !GlobalDataUpdate().answeredSince(heartbeatMarkAtSend_);
}

// Runs kBattleWatchdogSeconds after a send. Unless the link is stalled it opens the scheduler
// again, and it sends only if a record is due and neither a running battle nor a switch is there
// to lead to the next request.
void control_battlefield::registerScheduleListen() {
    watchdog_ = 0;
    if (!offline_ && startAwaitedInAStall()) {
        // The link may be stalled: no heartbeat sent after the start has been answered yet. The
        // start stays awaited, the scheduler closed, until its record comes, the heartbeat shows
        // the link alive (the next expiry goes on as usual) or judges it lost (the reconnect tells
        // what the server made of the start).
        engine::logInfo(kTag, "the start of a battle of type ", CurrentExecuteData->battletype,
                        " awaits its record and the link has not answered since: it stays awaited");
        watchdog_ = GLOBAL_SCHEDULER()->scheduleOnce([this](float) { registerScheduleListen(); }, this,
                                                     float(kBattleWatchdogSeconds));
        return;
    }
    operateListen = 0;
    if (offline_)
        return; // the reconnect's success sends what is still awaited
    const bool switching = isBattlefieldCutLoaded() && Control_BattlefieldCut().LogicState != 0;
    if (awaitingRecord_ && !battlePlaying() && !switching) {
        engine::logInfo(kTag, "no record for the latest battle request after ", kBattleWatchdogSeconds,
                        " s and no battle playing: the next request goes out");
        // Sends what waits now, or an idle request; the one that got no record is overwritten in
        // CurrentExecuteData and not repeated.
        execute_requestLogic();
    }
}

// Tells a reconnect in the middle of a mode battle not to send, because the battle's own end does.
bool control_battlefield::modeBattleAwaitsItsEnd() const {
    const int64_t type = Data_Battle().BattleType;
    if (type == 0 || type == model_battle::CONST_BATTLE_TYPE_ONHOOK)
        return false;
    // A send still awaited after the mode battle (its end's request, lost with the connection)
    // must go again now: nothing else would ask.
    return !awaitingRecord_ && isCombatLoaded() && control_Combat().getState() != "none";
}

// offline_ is cleared first, or execute_requestLogic would hold the send again. After that come,
// in order, a running switch, a start lost with the link, a mode battle still playing, and finally
// a send.
void control_battlefield::register_event_recover() {
    offline_ = false;
    operateListen = 0;
    if (isBattlefieldCutLoaded() && Control_BattlefieldCut().LogicState != 0)
        return; // the switch brings its battle; its pre-battle phase sends
    if (endStartLostWithTheLink())
        return;
    // A held send goes out even during a mode battle: when the flag was set, the short circuit
    // skips the question whether one is playing, and the flag is cleared either way.
    if (!std::exchange(heldSend_, false) && modeBattleAwaitsItsEnd()) {
        engine::logInfo(kTag, "reconnected during a battle of type ", Data_Battle().BattleType,
                        ": it plays on, and its end asks for the next");
        return;
    }
    execute_requestLogic();
}

void control_battlefield::register_event_executebattle_fail() {
    if (!awaitingRecord_) {
        engine::logInfo(kTag, "a failed battle start that no send of the scheduler awaits: nothing changes");
        return;
    }
    if (isBattlefieldCutLoaded() && Control_BattlefieldCut().LogicState != 0) {
        awaitingRecord_ = false;
        operateListen = 0;
        return;
    }
    // operateListen stays 1 here as well. Asking again at once could go round between refusal and
    // request without a pause.
    if (!CurrentExecuteData || CurrentExecuteData->battletype == model_battle::CONST_BATTLE_TYPE_ONHOOK) {
        // Still awaited: the watchdog's expiry asks again.
        engine::logInfo(kTag, "idle record refused: asked again when the watchdog expires");
        return;
    }
    awaitingRecord_ = false;
    if (Data_Battle().BattleType == model_battle::CONST_BATTLE_TYPE_ONHOOK && battlePlaying()) {
        // A send now would bring an idle record whose switch cuts the running idle battle short,
        // without its result; its result popup's end sends instead.
        operateListen = 0;
        engine::logInfo(kTag, "battle start of type ", CurrentExecuteData->battletype,
                        " refused while the idle battle plays: open again, the next request at its end");
        return;
    }
    // The refused start is not retried; this takes the request that waits behind it, or an idle
    // battle.
    execute_requestLogic();
}

void control_battlefield::InitializeBattlefield() {
    NextExecuteData.reset();
    CurrentExecuteData.reset();
    operateListen = 0;
    awaitingRecord_ = false;
    offline_ = heldSend_ = false;
    for (auto& slot : requestQueue)
        slot.reset();
    executeIndex = 1;
    // From here an idle record is announced when it arrives: the loading scene holds only the
    // first one.
    Data_Battle_Msg().LoadInviHold = false;
    Data_Battle_Onhook().InviOnhookData();
    dispatchGlobaleEvent("battlefield", "event_create", Value::list({Value(false)}));
    ManagerBattle().CreateOffLineBattleResult();
    dispatchGlobaleEvent("onhook", "initialize");
    dispatchGlobaleEvent("onhook", "create");
}

void control_battlefield::ResetBattlefield() {
    // Timers and waits stop first, so that the watchdog cannot send while the battle is taken
    // down. Data_Battle is reset last, so the exits before it run with its data not yet reset.
    cancelWatchdog();
    endLostStartWait();
    lostJudge_.reset();
    awaitingRecord_ = false;
    offline_ = heldSend_ = false;
    if (isCombatLoaded())
        control_Combat().doEvent("event_exit_battle");
    if (isBattlefieldCutLoaded())
        Control_BattlefieldCut().endSwitch();
    if (isOnhookLoaded())
        Control_Onhook().ResetGame();
    if (isBattleShowManagerLoaded())
        battleShowManager().ResetGame();
    Data_Battle().ResetGame();
}

// Refuses instead of waiting: during a mode battle, a switch or an entrance the player gets a
// prompt and the request is dropped, as it also is, with only a log line, when no slot is free.
void control_battlefield::addRequestData_1(BattleRequest request) {
    if (!checkIsCanAdd()) {
        UIManager::CreatePrompt_Bar("当前正在其他战斗");
        return;
    }
    const bool execute = request.isexecute;
    bool placed = false;
    for (auto& slot : requestQueue)
        if (!slot) {
            slot = std::move(request);
            placed = true;
            break;
        }
    if (!placed) {
        engine::logInfo(kTag, "request queue full");
        return;
    }
    if (execute)
        execute_requestLogic_1();
}

void control_battlefield::execute_requestLogic_1() {
    requestQueue[size_t(executeIndex - 1)].reset();
    // Counts from 1 to requestLen and round again: with requestLen above 1, index 1 goes to 2 and
    // requestLen itself goes to 1. Slots are numbered from 0, hence the - 1 on access.
    executeIndex = executeIndex % requestLen + 1;
    std::optional<BattleRequest>& slot = requestQueue[size_t(executeIndex - 1)];
    if (!slot || slot->battletype == model_battle::CONST_BATTLE_TYPE_FIRST_LOAD)
        return;
    dispatchRequest(slot);
}

control_battlefield& control_Battlefield() {
    if (!g_battlefield)
        g_battlefield = new control_battlefield();
    return *g_battlefield;
}

bool isBattlefieldLoaded() {
    return g_battlefield != nullptr;
}

void loadControlBattlefield() {
    (void)control_Battlefield();
}

void resetControlBattlefield() {
    // The destructor stops the watchdog and removes the listeners; the null then lets the next
    // control_Battlefield() build a fresh object.
    delete g_battlefield;
    g_battlefield = nullptr;
}

} // namespace app
