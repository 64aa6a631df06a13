// Reply handlers: the campaign family (world boss, campaign notices), the game hints behind the
// red dots, the server-time reply, and the mission family.
#include <cstdint>

#include "app/commonLib/GlobalEvent.h"
#include "app/config/ErrorDescribe.h"
#include "app/models/GameModel.h"
#include "app/models/TimeSync.h"
#include "app/models/model_bossManager.h"
#include "app/models/player/model_user.h"
#include "app/net/ActivitorMsgs.h"
#include "app/net/DecodedHandler.h"
#include "app/net/LoginMsgs.h"
#include "app/net/MessageLogic.h"
#include "app/net/MissionRequests.h"
#include "app/net/SendArgs.h"
#include "app/net/SocialMsgs.h"
#include "app/net/handler_modules.h"
#include "app/public/msg_s2c.h"
#include "app/tools/TIME_HELPER.h"
#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {

namespace {
using engine::logInfo;
using engine::logWarn;

// Device time from the engine's Director. It differs from the server's clock by g_time, so callers
// comparing it with a server timestamp must add that first, as onBossInfo does.
int64_t clientSeconds() {
    return engine::Director::getInstance()->getDeviceTime();
}

// Used for replies whose arrival matters only to the log: the payload is left undecoded and no
// model or screen hears of it.
void logName(SocketTcp&, CRecvMsg& msg) {
    logInfo(kNetLogTag, msgName(msg.GetType()));
}

// The code and its describing text go to the log only; no prompt is shown and no event is fired.
void onCampaignError(SocketTcp&, CRecvMsg& msg) {
    msgwire::ResultReply reply;
    if (!msgwire::decode(msg, reply))
        return;
    logInfo(kNetLogTag, "campaign error ", reply.result, ": ", getErrorDescribe(ResultCode(reply.result)));
}

// Every check comes before the first write to the slot, so a message refused for its id, its slot
// or its times leaves the previous boss state whole.
void onBossInfo(SocketTcp&, CRecvMsg& msg) {
    msgwire::MS2C_CampaignBossInfo info;
    if (!msgwire::decode(msg, info))
        return;
    // The remainder below picks the slot, so base + 3 means slot 3. Without this test a bare 3, or
    // any other id under the base, would pass through the remainder unchanged and could land on a
    // real slot.
    if (info.activityId <= msgwire::kBossActivityBase) {
        logWarn(kNetLogTag, "boss information with the wrong activity id ", info.activityId, "; ignored");
        return;
    }
    BossSlot* slot = bossManager().slot(info.activityId % msgwire::kBossActivityBase);
    if (!slot) {
        logWarn(kNetLogTag, "boss activity ", info.activityId, " names no boss slot; ignored");
        return;
    }
    int64_t serverNow = 0, left = 0;
    // Both times come from outside, and signed overflow is undefined in C++, so the sum and the
    // difference use the checked builtins, which return true on overflow. INT64_MAX is refused as
    // well because the cool-down stored below is left + 1.
    if (__builtin_add_overflow(clientSeconds(), g_time, &serverNow) ||
        __builtin_sub_overflow(info.colddownEnd, serverNow, &left) || left == INT64_MAX) {
        logWarn(kNetLogTag, "boss information with the cool-down end ", info.colddownEnd,
                " beyond the integer range from now; ignored");
        return;
    }
    slot->level = info.level;
    slot->hp = info.hp;
    slot->max = info.max;
    slot->atk = double(info.atk);
    slot->isdrum = info.isdrum;
    slot->damage = info.damage;
    slot->rank = info.rank;
    // An ended cool-down is stored as -1 and a running one as a second more than remains, so 0 is
    // never stored. With an end of 100, a server time of 90 gives 11, and a server time of 100
    // gives -1.
    slot->colddown = left <= 0 ? -1 : left + 1;
    slot->state = info.state;
    slot->closetime = info.closetime;
    slot->atksign = info.atksign;
    slot->fuhuo1 = info.fuhuo1;
    slot->fuhuo2 = info.fuhuo2;
    // Fired once the slot is completely written. The payload carries the full activity id, not the
    // slot index, so a listener has to take the remainder itself to find the slot.
    dispatchGlobaleEvent("netMsg", std::to_string(msg.GetType()), Value::record({{"k", Value(info.activityId)}}));
}

// Only logs the outcome; the boss slot's hp and damage change through onBossInfo.
void onBossBattle(SocketTcp&, CRecvMsg& msg) {
    msgwire::MS2C_CampaignBossBattle reply;
    if (!msgwire::decode(msg, reply))
        return;
    logInfo(kNetLogTag, "boss battle result ", reply.result, ", damage ", reply.damage);
}

// Turns the flags into one table keyed by tip id and hands it over in a single update, building a
// one-line summary for the log along the way.
void onGameHint(SocketTcp&, CRecvMsg& msg) {
    msgwire::MS2C_GameHint hint;
    if (!msgwire::decode(msg, hint))
        return;
    Value tips = Value::table();
    std::string line;
    for (size_t i = 0; i < hint.flags.size(); ++i) {
        // Flags carry no names of their own: the flag at index i belongs to the tip id at index i.
        // The id table must keep the order of the wire flags and be at least as long.
        tips.set(std::string(msgwire::kGameHintTipIds[i]), Value(hint.flags[i]));
        line +=
            std::string(i ? " " : "") + std::string(msgwire::kGameHintTipIds[i]) + "=" + std::to_string(hint.flags[i]);
    }
    logInfo(kNetLogTag, "game hints: ", line);
    GAME_MODEL().getTipManager().updateTipsWithServerMsg(Value::record({{"tipsInfo", tips}}));
}

// When applyLoginTime returns true another time request goes out, whose reply comes back here, so
// the exchange repeats until it returns false.
void onLoginTime(SocketTcp&, CRecvMsg& msg) {
    msgwire::MS2C_LoginTime reply;
    if (!msgwire::decode(msg, reply))
        return;
    // Read once, so that the time judged by applyLoginTime and the time sent in the next request
    // are the same reading.
    const int64_t now = clientSeconds();
    if (applyLoginTime(reply.clientTime, reply.serverTime, now))
        msgwire::sendRequest(MSG_C2MS_LOGIN_GET_TIME, msgwire::IntRequest{now});
}

// The mission list replaces all three lists, each mission filed by its row's kind; an id without
// a row is skipped. Every list opens a mission screen.
void onMissionData(CRecvMsg&, const msgwire::MS2C_MissionData& r) {
    model_missionManager& missions = MAIN_PLAYER().missionManager;
    missions.clearLists();
    for (const msgwire::MissionPair& p : r.missions)
        missions.addByKind({p.id, p.schedule}, "任务ID错误");
    logInfo(kNetLogTag, "mission list: ", missions.missions.size(), " main, ", missions.dailys.size(), " daily, ",
            missions.achieves.size(), " achievements");
    // Fired after every mission is filed, and for an empty list too.
    dispatchGlobaleEvent("model_missionManager", "open_mission");
}

// A claim's reply answers the oldest claim still waiting. A success takes the mission out of its
// list and files its follow-ups, once, then tells the open screens; a wrong id asks for the whole
// list again; any other code is shown.
void onCompleteMission(SocketTcp&, CRecvMsg& m) {
    model_missionManager& missions = MAIN_PLAYER().missionManager;
    // Taken before decoding, so that even an unreadable reply uses up its claim. With claims 11
    // and 12 waiting, leaving 11 in place after a bad first reply would pair the second reply with
    // 11 and remove the wrong mission.
    const int64_t claimed = missions.takeOldestClaim();
    msgwire::MS2C_CompleteMission reply;
    if (!msgwire::decode(m, reply))
        return;
    if (reply.result == msgwire::MS2C_CompleteMission::kSuccess) {
        // 0 stands for no waiting claim, so there is no mission to take out and the follow-ups are
        // dropped too.
        if (claimed == 0) {
            logWarn(kNetLogTag, "mission claim reply with no claim waiting; nothing removed");
            return;
        }
        std::vector<MissionProgress> next;
        // The follow-ups are built twice: as plain structs for the mission manager and as a value
        // table for the event.
        Value nextAdds = Value::table();
        for (const msgwire::MissionPair& p : reply.nextAdds) {
            next.push_back({p.id, p.schedule});
            nextAdds.push(Value::record({{"ID", Value(p.id)}, {"schedule", Value(p.schedule)}}));
        }
        logInfo(kNetLogTag, "mission ", claimed, " claimed (reward kind ", reply.rewardKind, " x", reply.rewardCount,
                "), ", next.size(), " follow-ups");
        // The lists change before the event goes out, so a screen that reads them on hearing it
        // finds the claimed mission gone and its follow-ups filed.
        missions.applyClaim(claimed, next);
        dispatchGlobaleEvent("netMsg", msgIdText(m),
                             Value::record({{"nextAdds", nextAdds}, {"recordID", Value(claimed)}}));
    } else if (reply.result == eMISSION_ErrorID) {
        logInfo(kNetLogTag, "mission claim of ", claimed, " refused as a wrong id; the list is asked again");
        // The answer arrives at onMissionData, which rebuilds all three lists and so discards
        // whatever was out of step with the server.
        sendGetMissionData();
    } else {
        UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(reply.result));
    }
}
} // namespace

// Handlers registered by bare name receive the raw message and decode it themselves or not at all;
// those wrapped in decodedHandler receive a decoded one.
void Msg_MS2C_ACTIVITOR_load(MessageLogic& logic) {
    logic.registerHandler(MSG_MS2C_CAMPAIGN_INFO, logName);
    logic.registerHandler(MSG_MS2C_CAMPAIGN_SUB_INFO, logName);
    logic.registerHandler(MSG_MS2C_CAMPAIGN_ERROR, onCampaignError);
    logic.registerHandler(MSG_MS2C_CAMPAIGN_BOSS_INFO, onBossInfo);
    logic.registerHandler(MSG_MS2C_CAMPAIGN_BOSS_RANK, logName);
    logic.registerHandler(MSG_MS2C_CAMPAIGN_BOSS_BATTLE_RE, onBossBattle);
    logic.registerHandler(MSG_MS2C_CAMPAIGN_BOSS_BUY_RE, logName);
    logic.registerHandler(MSG_MS2C_GAME_HINT, onGameHint);
    logic.registerHandler(MSG_MS2C_LOGIN_TIME, onLoginTime);
    logic.registerHandler(MSG_MS2C_MISSION_DATA, decodedHandler<msgwire::MS2C_MissionData>(onMissionData));
    // Registered raw because the waiting claim has to be taken even when the decode fails.
    logic.registerHandler(MSG_MS2C_COMPLETE_MISSION, onCompleteMission);
    // Achievements reach the client only as entries of the mission list.
    logic.registerHandler(MSG_MS2C_ACHIEVE_DATA, [](SocketTcp&, CRecvMsg&) {});
    // The empty handler accepts the reply silently; a type with no handler would be logged and
    // dropped by the dispatcher.
    logic.registerHandler(MSG_MS2C_COMPLETE_ACHIEVE, [](SocketTcp&, CRecvMsg&) {});
}

} // namespace app
