#pragma once
// The reconnect logic: when the game server's connection drops in the game world or in battle,
// it stops the heartbeat at once, covers the screen with a prompt on the reconnect layer, pauses
// the battlefield, and dials the game server again with the saved login. The role data of the new login
// ends it: prompt closed, heartbeat back, touch lock released, battlefield resumed. An attempt
// that fails (a failed connect, or 10 s without the role data) shows the error; after it any
// touch on the screen starts the next attempt, as often as the player likes.
//
// Driven by the bus, module "resumeconnect": create (the connection's disconnect handling),
// start, fail (a failed connect while reconnecting), succes (the role data while reconnecting),
// click, close, refused (the game server turned the login of an attempt down), and rolecreation
// (the role data of an attempt sent the client to role creation).
//
// A refused login would fail on every retry for ever (a stale token, a wrong version): on it the
// prompt goes, the reconnect flag is cleared, the counted touch lock released, the result code's
// text shown and the client returns to the login scene.
//
// Role data without a role ends the reconnect as a success does (prompt closed, flag cleared,
// locks released, battlefield resumed); the heartbeat waits for the end of the initial data that
// the role-creation road asks for, as at a first login.
//
// Each attempt has a number: the timers of an attempt (its time-out, the steps after its failure)
// do nothing once a later attempt has begun.
//
// The dial of an attempt takes one hold of the counted touch lock; the attempt's failure gives it
// back at once (the prompt above the lock takes the taps that retry), a success every hold.
#include <functional>
#include <memory>

#include "app/public/info_code.h"
#include "app/views/prompt/PromptEventLogic.h"
#include "engine/core/Action.h"

namespace app {

class UI_Prompt_Wait_0;

inline constexpr const char* kResumeConnectFailText = "连接失败,请检查网络状况";

class promptevent_logic_ResumeConnect : public PromptEventLogicBase {
public:
    static constexpr float FAIL_TIMEOUT = 10;
    // After a failure: touches start the next attempt after this long, and the prompt hides this
    // much later still.
    static constexpr float RETRY_DELAY = 1;
    static constexpr float HIDE_DELAY = 3;
    // What success takes off the counted touch lock: every hold the attempts added.
    static constexpr int RELEASE_HOLDS = 100;

    // RunState: 1 an attempt may be running, 0 the last attempt failed and a touch starts the
    // next, 2 reconnected.
    int RunState = 1;

    // Made on first use; its listeners are registered at once and stay for the process.
    static promptevent_logic_ResumeConnect& getInstance();
    // Removes its listeners and its prompt (a clean process state for tests).
    static void destroyInstance();
    ~promptevent_logic_ResumeConnect() override;

    UI_Prompt_Wait_0* prompt() const { return prompt_.get(); }

    // The steps, as the events run them.
    void onCreate();
    void onStart();
    void onFail();
    void onClick();
    void onSuccess();
    void onClose();
    void onRefused(ResultCode result);
    void onRoleCreation();

    // The number of the latest attempt (0 before the first).
    int attempt() const { return attempt_; }

private:
    promptevent_logic_ResumeConnect();
    // Runs `step` after `seconds` on the prompt, unless another attempt has begun by then.
    engine::ActionPtr forThisAttempt(float seconds, std::function<void()> step);
    // The common end of a success and of the road to role creation.
    void finish();

    // Gives back the hold the running attempt's dial took, once.
    void releaseAttemptHold();

    std::shared_ptr<UI_Prompt_Wait_0> prompt_;
    int attempt_ = 0;
    bool attemptHolds_ = false; // the running attempt's dial holds the counted touch lock
};

// The process's reconnect logic.
promptevent_logic_ResumeConnect& ResumeConnectLogic();

} // namespace app
