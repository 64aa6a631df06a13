#pragma once
// The replay controller `control_Combat`: turns the current record of the play queue into the
// battle on the battlefield, from unit creation through the entrance, the pre-battle buffs, bout
// after bout and action after action, to one fight-over announcement; and answers which unit
// stands in a slot of a camp. It decides nothing: every number comes from the record and every
// wait from an animation, a prompt, a buff-queue tick or the caller's delay before the entrance.
//
// Events: ("battleshowlayer", "event_createmap", map id), ("battlefieldui", "updata_info",
// {describe}), ("battlefield", "executebattle_request"), ("battlefieldui", "updata_bout",
// {bout}), ("battlefield", "create_result", BattleResultEvent), ("battlefield", "exit").
// Listens to ("controler_mainpage_zhanyi1_layer", "zhanyi_touched") (resume a paused replay)
// and ("battlefield", "create_boss") (nothing).
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/actors/BattleUnit.h"
#include "app/components/ComponentRegistry.h"
#include "app/components/StateMachine.h"
#include "app/models/battleData.h"
#include "engine/core/EventDispatcher.h"

namespace app {

// Payload of ("battlefield", "create_result").
struct BattleResultEvent {
    int64_t BattleType = 0;
    BattleResultData* ResultData = nullptr;
    BattleRecordPtr record; // keeps ResultData alive
};

class control_combat : public ComponentHost {
public:
    static constexpr const char* CONST_STATE_INVI = "CONST_STATE_INVI";
    static constexpr const char* CONST_STATE_ENTRANCE = "CONST_STATE_ENTRANCE";
    static constexpr const char* CONST_STATE_OPEN_STORY = "CONST_STATE_OPEN_STORY";
    static constexpr const char* CONST_STATE_ROUND_TIP = "CONST_STATE_ROUND_TIP";
    static constexpr const char* CONST_STATE_PREWAR_BUF = "CONST_STATE_PREWAR_BUF";
    static constexpr const char* CONST_STATE_ROUND_PREPARE = "CONST_STATE_ROUND_PREPARE";
    static constexpr const char* CONST_STATE_ROUND_ACTOR_EXCHANGE = "CONST_STATE_ROUND_ACTOR_EXCHANGE";
    static constexpr const char* CONST_STATE_ATTACK_PREPARE = "CONST_STATE_ATTACK_PREPARE";
    static constexpr const char* CONST_STATE_ATTACK_RUN = "CONST_STATE_ATTACK_RUN";
    static constexpr const char* CONST_STATE_ATTACK_FINISH = "CONST_STATE_ATTACK_FINISH";
    static constexpr const char* CONST_STATE_ROUND_FINISH = "CONST_STATE_ROUND_FINISH";
    static constexpr const char* CONST_STATE_END = "CONST_STATE_END";
    static constexpr const char* CONST_STATE_OVER_STORY = "CONST_STATE_OVER_STORY";
    static constexpr const char* CONST_STATE_ATTACKRESULT_EFFECT = "CONST_STATE_ATTACKRESULT_EFFECT";
    static constexpr const char* CONST_STATE_ATTACKRESULT_SHOW = "CONST_STATE_ATTACKRESULT_SHOW";

    control_combat();
    ~control_combat() override;

    // event_initialize takes an optional description text. Steps that continue at once (an
    // action that finishes in its own call, a bout without buffs) queue their next event: the
    // outermost call runs the queue, so a long run of them never deepens the stack.
    StateMachine::Result doEvent(const std::string& name, const Value& args = {});
    // The unit in the slot of the camp (1 or -1), living or dead; nothing when none stands there.
    BattleUnit* getActorByPos(int64_t pos, int camp) const;
    void setPauseInfo(int64_t inning, int64_t bout, int64_t act);
    bool checkIsPause(int64_t inning, int64_t bout, int64_t act);
    void setPause(bool flag) { IsPause = flag; }
    void recoverExecute() { doEvent("event_attack_finish"); }
    bool checkBattleOver() const { return getState() == CONST_STATE_END; }
    bool checkIsEntranceState() const { return getState() == CONST_STATE_ENTRANCE; }
    const std::string& getState() const;
    // Inning `inning` / its bout `bout` of the record being played (not the queue's current one),
    // or nothing.
    unitInningsData* playedInning(int64_t inning) const;
    unitBoutData* playedBout(int64_t inning, int64_t bout) const;
    void OnhookLogic_next() { ShowState = 0; }
    void testlogic() const;

    // What the battlefield flow binds: the request scheduler's "request done" (operateListen := 0)
    // and "may a waiting request go out now" (checkIsCanExecute), and the HUD's skip button.
    struct Hooks {
        std::function<void()> resetOperateListen;
        std::function<bool()> checkIsCanExecute;
        std::function<void(int64_t battleType)> CreateBattleUI_Skip;
    };
    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    std::vector<BattleUnitPtr> actorPool; // in creation order
    BattleRecordPtr executeData;
    int64_t CurrentInning = 1, CurrentBout = 1, CurrentBoutAction = 1;
    unitInningsData* CurrentInningData = nullptr;
    unitBoutData* CurrentBoutData = nullptr;
    std::vector<UnitActionData>* CurrentBoutActionData = nullptr;
    UnitActionData* CurrentExecuteActionData = nullptr;
    int64_t BoutActionCount = 0;
    bool IsPause = false;
    int64_t PauseInfo_Inning = -1, PauseInfo_Bout = -1, PauseInfo_Act = -1;
    int ShowState = 0;

private:
    void onInitialize(const Value& args);
    void onEntrance();
    void onPrewarBuf();
    void onRoundPrepare();
    void onAttackPrepare();
    void onAttack();
    void onAttackFinish();
    void onRoundFinish();
    void onFightOver();
    void onExit();
    void createSide(const std::vector<BattleTeamData>& teams, int camp);
    void actionDone();
    // The next event of the replay: queued while an event runs, else run now.
    void advance(const char* event);

    StateMachine* fsm_ = nullptr;
    Hooks hooks_;
    std::vector<engine::ListenerId> listeners_;
    std::shared_ptr<void> runningStep_;                    // the entrance or the step that is waiting
    bool actionCompleted_ = false;                         // the action of ATTACK_RUN has called back
    bool running_ = false;                                 // an event is running: next events wait in pending_
    std::deque<std::pair<uint64_t, const char*>> pending_; // (battle generation, event), in order
};

control_combat& control_Combat();
bool isCombatLoaded();
void loadControlCombat();
void resetControlCombat();

} // namespace app
