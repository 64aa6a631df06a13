#pragma once
// The game timer: a one-second tick over per-type countdowns while the client is logged in to a
// game server. The only type is the heartbeat, which sends MSG_C2MS_HEARTBEAT every 20 ticks
// and, after two heartbeats without a reply, hands the connection to the disconnect handling.
#include <cstdint>
#include <map>

#include "engine/core/Scheduler.h"

namespace app {

inline constexpr int CONST_UPDATA_TYPE_HEARTBEAT = 1;
inline constexpr int CONST_TIME_HEARTBEAT = 20;       // ticks
inline constexpr float GAME_UPDATA_INTERVAL_TIME = 1; // seconds per tick

// Heartbeats sent since the last heartbeat reply (which sets it back to 0).
extern int HeartBeatLogic;

class GlobalUpdate {
public:
    struct Countdown {
        int dataType = 0;
        int time = 0; // whole ticks left
    };

    static GlobalUpdate& getInstance();
    ~GlobalUpdate();

    // Clears the timer, then ticks every GAME_UPDATA_INTERVAL_TIME seconds; countdowns are
    // added after it.
    void startCheck();
    // Adds the countdown of `type` and returns 1; 0 (and nothing changes) when it exists. The
    // heartbeat's starts at CONST_TIME_HEARTBEAT ticks with HeartBeatLogic at 0.
    int SetGameUpData(int type);
    // Drops the countdown of `type`; the tick goes on.
    void CloseGameTimer(int type);
    // Stops the tick and drops every countdown.
    void ClearGameTimer();

    bool isTicking() const { return handle_ != 0; }
    // Whether the heartbeat watches the link (its countdown runs).
    bool watchesLink() const { return countdowns_.count(CONST_UPDATA_TYPE_HEARTBEAT) != 0; }
    // Heartbeats sent and replies heard, counted over the process: a reply heard after a mark
    // taken at a send shows the link alive after it (the server answers in order).
    uint64_t heartbeatsSent() const { return heartbeatsSent_; }
    void heartbeatAnswered() { ++heartbeatReplies_; }
    bool answeredSince(uint64_t sentMark) const { return heartbeatReplies_ > sentMark; }
    const std::map<int, Countdown>& countdowns() const { return countdowns_; }

private:
    void tick();
    engine::SchedulerHandle handle_ = 0;
    std::map<int, Countdown> countdowns_;
    uint64_t heartbeatsSent_ = 0;
    uint64_t heartbeatReplies_ = 0;
};

// The process's game timer.
GlobalUpdate& GlobalDataUpdate();
// Stops it and forgets it with HeartBeatLogic (tests, before the Director goes).
void resetGlobalDataUpdate();

} // namespace app
