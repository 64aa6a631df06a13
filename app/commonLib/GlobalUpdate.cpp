/*
 * Runs a scheduler tick that lowers each countdown by one and acts on those that reach 0. For the
 * heartbeat that means sending and rearming, or, once two sends in a row went unanswered, calling
 * the registered disconnect handler. startCheck must come before SetGameUpData, because it empties
 * the countdowns.
 */
#include "app/commonLib/GlobalUpdate.h"

#include <memory>
#include <vector>

#include "app/net/MessageLogic.h"
#include "app/net/SocketTcp.h"
#include "app/public/msg_def.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {

int HeartBeatLogic = 0;

namespace {
// Held by pointer so that resetGlobalDataUpdate can destroy the timer and the next
// GlobalDataUpdate call builds a new one.
std::unique_ptr<GlobalUpdate>& instance() {
    static std::unique_ptr<GlobalUpdate> timer;
    return timer;
}
} // namespace

GlobalUpdate& GlobalUpdate::getInstance() {
    return GlobalDataUpdate();
}

GlobalUpdate::~GlobalUpdate() {
    if (engine::Director::peek())
        ClearGameTimer();
}

void GlobalUpdate::startCheck() {
    ClearGameTimer();
    handle_ = engine::Director::getInstance()->getScheduler()->schedule([this](float) { tick(); }, this,
                                                                        GAME_UPDATA_INTERVAL_TIME);
}

int GlobalUpdate::SetGameUpData(int type) {
    if (countdowns_.count(type))
        return 0;
    countdowns_[type] = Countdown{type, type == CONST_UPDATA_TYPE_HEARTBEAT ? CONST_TIME_HEARTBEAT : 0};
    if (type == CONST_UPDATA_TYPE_HEARTBEAT) {
        // With 5 sent and 3 answered, the reply count jumps to 5; the answer to the sixth
        // heartbeat then makes it 6, level with the sends.
        HeartBeatLogic = 0;
        // A new link: what went unanswered on an earlier one is never answered.
        heartbeatReplies_ = heartbeatsSent_;
    }
    return 1;
}

void GlobalUpdate::CloseGameTimer(int type) {
    countdowns_.erase(type);
}

void GlobalUpdate::ClearGameTimer() {
    if (handle_)
        engine::Director::getInstance()->getScheduler()->unschedule(handle_);
    handle_ = 0;
    countdowns_.clear();
}

void GlobalUpdate::tick() {
    // The disconnect handling may open the reconnect prompt, which changes the countdowns: visit
    // the types present at the start and look each one up again.
    std::vector<int> types;
    for (auto& [type, c] : countdowns_)
        types.push_back(type);
    for (int type : types) {
        auto it = countdowns_.find(type);
        if (it == countdowns_.end())
            continue;
        // A countdown of 20 comes due on the 20th tick. With no replies, heartbeats leave at ticks
        // 20 and 40, and the link is given up at tick 60.
        if (--it->second.time > 0)
            continue;
        if (type != CONST_UPDATA_TYPE_HEARTBEAT) {
            countdowns_.erase(it);
            continue;
        }
        if (HeartBeatLogic < 2) {
            engine::logInfo(kNetLogTag, "心跳 ", HeartBeatLogic + 1);
            it->second.time = CONST_TIME_HEARTBEAT;
            ++HeartBeatLogic;
            ++heartbeatsSent_;
            gameTcp().SendMessage(MSG_C2MS_HEARTBEAT);
        } else {
            engine::logWarn(kNetLogTag, "心跳断开: two heartbeats without a reply");
            // Erased before the handler runs: SetGameUpData refuses a type that still exists, so a
            // countdown the handler starts would otherwise be ignored. The handler is free to
            // change the map, as the iterator is not used again.
            countdowns_.erase(it);
            if (MsgHandler fn = Msg_Logic().eDisconnect_logic) {
                // No notice came: the handling reads nothing of it.
                engine::CRecvMsg none = engine::CRecvMsg::fromSend(engine::CSendMsg(engine::eNetMsg_Discon));
                fn(gameTcp(), none);
            }
        }
    }
}

GlobalUpdate& GlobalDataUpdate() {
    if (!instance())
        instance() = std::make_unique<GlobalUpdate>();
    return *instance();
}

// The sent and reply counts go with the object and start again from 0, so marks taken earlier no
// longer fit.
void resetGlobalDataUpdate() {
    instance().reset();
    HeartBeatLogic = 0;
}

} // namespace app
