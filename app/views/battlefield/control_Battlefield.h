#pragma once
// The battle request scheduler `control_Battlefield` (class control_battlefield): decides when
// the start request of the next battle goes out. A screen that wants a battle hands in a
// BattleRequest; one waits at most. A send fires the chosen mode's (prefix,
// "execute_request_msg"); the mode controller sends the message. The scheduler closes at each
// send and opens again at the next battle's pre-battle phase, at the one-shot 10 s watchdog's
// expiry, or on a reconnect. A mode start still awaiting its record at the watchdog's expiry
// stays awaited, the scheduler closed, while the heartbeat has not shown the link alive since its
// send: in a stall its record or the heartbeat's judgement ends it, never the next request. It
// also builds the battlefield on entry into the game world and
// resets it at logout.
//
// From the reconnect prompt's ("battlefield", "pause") to its ("battlefield", "recover") the game
// server's connection is down: nothing is sent into the dead connection (the watchdog only
// reopens, a send step is held for the reconnect). At the reconnect a mode battle that has not yet
// asked for its successor plays on to its result and popups, whose end asks for the next battle as
// usual; otherwise the waiting (or idle) request goes out at once. A mode start still awaiting
// its record when the connection dropped is not sent again (the server may have fought and charged
// it; what it granted comes with the reconnect's data). Its fate is read by its kind's judge
// (LostStart.h) from the state asked again against the state at the send, the scheduler closed
// until that state has come or a watchdog's time has passed, and told: its result when the state
// shows one, a refused start only when the state shows it was not fought.
//
// A start that brings no playable record is reported by its reply with
// ("battlefield", "executebattle_fail"); that counts only while the latest send still awaits a
// record: a refused mode start sends the next request (or asks for an idle record) at once, or,
// while an idle battle plays and is not over, only opens the scheduler again, so that the next
// request goes out at that battle's end; a refused idle request is sent again at the watchdog's
// expiry.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/models/player/model_marketManager.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"

namespace app {

class LostStartJudge;

inline constexpr double kBattleWatchdogSeconds = 10.0;
inline constexpr const char* kNextBattlePrefix = "下一场:";
// The toast of a battle start that the lost connection took before its record came.
inline constexpr const char* kBattleStartLostText = "网络中断,战斗未能开始";
// The toasts of a boss start whose record the lost connection took although the server fought it
// (its level passed since the send, or a challenge spent): the result, and where its award waits.
inline constexpr const char* kLostBossStartWonText = "网络中断,战斗已结算:挑战胜利,关卡宝箱可领取";
inline constexpr const char* kLostBossStartLostText = "网络中断,战斗已结算:挑战失败";

struct BattleRequest {
    std::string des;
    int64_t battletype = 0;
    bool isexecute = false;
    int64_t levelkey = 0;          // 31
    int64_t mode = 0;              // 33: 1 encounter, 2 revenge
    int64_t buykey = 0;            // 33
    int64_t operkey = 0;           // 33
    int64_t teamdex = 0;           // 33, 3, 34
    std::vector<int64_t> sendData; // 43: city id, seat, team index
    int64_t rank = 0;              // 3
    std::string guid;              // 34
    // 33: a copy of the entry the request was made for, when the row that made it had one; a
    // waiting request follows this entry when a reply moves it, and is dropped when it goes.
    std::optional<QiyuRecord> encounterEntry; // mode 1
    std::optional<FuchouRecord> revengeEntry; // mode 2
};

// What a withdrawal matches: the type and, for the encounter type, the position (and for the
// bus form the choice too) and, when given, the mode, so that declining an encounter leaves a
// waiting revenge battle of the same position alone, and conversely.
struct BattleRequestFilter {
    int64_t battletype = 0;
    std::optional<int64_t> buykey;
    std::optional<int64_t> operkey;
    std::optional<int64_t> mode;
};

class control_battlefield {
public:
    control_battlefield();
    ~control_battlefield();
    control_battlefield(const control_battlefield&) = delete;
    control_battlefield& operator=(const control_battlefield&) = delete;

    void addRequestData(BattleRequest request);
    void RemoveRequestData(const std::optional<BattleRequestFilter>& filter);
    // After a reply changed the encounter or revenge list: a waiting request whose entry moved up
    // (an earlier one went) follows it to its new position; one whose list no longer holds its
    // entry (fields compared) is dropped, with the next-battle line, since it would fight, and
    // pay, for another entry. True when one was dropped.
    bool dropStaleEncounterRequest();
    bool checkIsCanExecute() const;
    bool checkIsCanAdd() const;
    void execute_requestLogic();
    void registerScheduleListen();
    void InitializeBattlefield();
    void ResetBattlefield();

    // The two-slot variant (no screen uses it).
    void addRequestData_1(BattleRequest request);
    void execute_requestLogic_1();

    // The replay's pre-battle phase: open again.
    void resetOperateListen() { operateListen = 0; }
    // A record was handed to the switch: the latest send is answered.
    void recordArrived() {
        awaitingRecord_ = false;
        if (!offline_)
            heldSend_ = false; // the record's battle asks for the next at its end
    }
    bool awaitingRecord() const { return awaitingRecord_; }
    bool watchdogScheduled() const { return watchdog_ != 0; }
    // Game time of the latest request's send, where its watchdog started.
    double lastSendTime() const { return lastSendTime_; }

    std::optional<BattleRequest> NextExecuteData;
    std::optional<BattleRequest> CurrentExecuteData;
    int operateListen = 0;
    static constexpr int requestLen = 2;
    std::array<std::optional<BattleRequest>, requestLen> requestQueue;
    int executeIndex = 1;

private:
    void register_event_recover();
    void register_event_executebattle_fail();
    // At a reconnect: a mode start that the lost connection took asks its judge's state again and
    // awaits it; true when there was one.
    bool endStartLostWithTheLink();
    // A global event came: the state a lost start awaits, when it is that one.
    void lostStartStateRead(const std::string& module, const std::string& event);
    // The lost start's fate, once its state has come (`heard`) or its time-out: told, then the
    // scheduler goes on.
    void tellLostStart(bool heard);
    void endLostStartWait();
    void refuseLostStart();
    // Whether the send of `request` is answered by a record (or by a refusal).
    static bool awaitsRecord(const std::optional<BattleRequest>& request);
    void dispatchRequest(const std::optional<BattleRequest>& request);
    void cancelWatchdog();
    bool battlePlaying() const;
    // The latest send is a mode start that still awaits its record.
    bool awaitsModeStart() const;
    // ... and the heartbeat, watching the link, has not heard from the server since its send.
    bool startAwaitedInAStall() const;
    // A battle other than the idle one is current and its end has not yet asked for the next.
    bool modeBattleAwaitsItsEnd() const;
    std::vector<engine::ListenerId> listeners_;
    engine::SchedulerHandle watchdog_ = 0;
    bool awaitingRecord_ = false;
    double lastSendTime_ = 0;
    uint64_t heartbeatMarkAtSend_ = 0; // the heartbeats sent before the latest send
    // The judge of the latest mode start, holding the state at its send; the state it awaits.
    std::unique_ptr<LostStartJudge> lostJudge_;
    std::pair<std::string, std::string> lostStartEvent_;
    bool lostStartAwaitsState_ = false;
    engine::SchedulerHandle lostStartTimeout_ = 0;
    bool offline_ = false;  // between the reconnect prompt's pause and its recover
    bool heldSend_ = false; // a send step came while offline
};

control_battlefield& control_Battlefield();
inline control_battlefield& control_battlefieldInstance() {
    return control_Battlefield();
}
bool isBattlefieldLoaded();
void loadControlBattlefield();
void resetControlBattlefield();

} // namespace app
