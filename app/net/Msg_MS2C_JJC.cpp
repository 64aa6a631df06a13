// Reply handlers: the arena. Each decodes its whole message (ArenaMsgs.h; a fight result's record
// through the record parser) before it changes anything, so a short or malformed reply changes no
// model (one log line says which).
//
// A fight result that is refused, or whose record or rewards cannot be read, is reported like a
// refused battle start (("battlefield", "executebattle_fail")), so that the battle request queue
// goes on; a record the play queue refuses is not announced (the record already waiting brings
// its own switch).
//
// A row reply replaces its list with exactly the rows it carries. A row whose player information
// does not read as a record is dropped with a log line: the arena screens read its fields as they
// stand.
#include <algorithm>
#include <string>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/serialize.h"
#include "app/config/ErrorDescribe.h"
#include "app/models/Data_Battle.h"
#include "app/models/player/model_user.h"
#include "app/net/ArenaMsgs.h"
#include "app/net/DecodedHandler.h"
#include "app/net/LoginMsgs.h"
#include "app/net/SendArgs.h"
#include "app/net/SocketTcp.h"
#include "app/net/handler_modules.h"
#include "app/public/catalogues.h"
#include "app/public/info_code.h"
#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"

namespace app {
namespace {

using engine::logError;
using engine::logInfo;
using engine::logWarn;

model_JJCManager& arena() {
    return MAIN_PLAYER().JJCManager;
}

void askTargets() {
    msgwire::sendRequest(MSG_C2MS_PVP_GET_TARGET, msgwire::NoFields{});
}

void announceNet(const CRecvMsg& m) {
    dispatchGlobaleEvent("netMsg", msgIdText(m));
}

// The rows whose information reads as a record, largest rank number first.
std::vector<ArenaRow> rowsOf(const CRecvMsg& m, const msgwire::MS2C_PvpRows& reply) {
    std::vector<ArenaRow> rows;
    rows.reserve(reply.rows.size());
    for (const msgwire::PvpRow& r : reply.rows) {
        Value data = unserialize(r.info);
        if (!data.isTable()) {
            logWarn(kNetLogTag, msgName(m.GetType()), ": the player information of rank ", r.rank,
                    " does not read; the row is dropped");
            continue;
        }
        rows.push_back({r.rank, std::move(data)});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const ArenaRow& a, const ArenaRow& b) { return a.rank > b.rank; });
    return rows;
}

void onInfo(CRecvMsg&, const msgwire::MS2C_PvpInfo& reply) {
    arena().rank = reply.rank;
    askTargets();
}

void onRankInfo(CRecvMsg& m, const msgwire::MS2C_PvpRows& reply) {
    arena().rankplayer = rowsOf(m, reply);
    announceNet(m);
}

void onTargets(CRecvMsg& m, const msgwire::MS2C_PvpRows& reply) {
    arena().targetplayer = rowsOf(m, reply);
    announceNet(m);
}

void onPlayNum(CRecvMsg& m, const msgwire::MS2C_PvpPlayNum& reply) {
    arena().atttime = reply.atttime;
    arena().getatk = reply.getatk;
    announceNet(m);
}

void onBuyGoods(CRecvMsg& m, const msgwire::ResultReply& reply) {
    if (reply.result != ePVP_Succed)
        UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(reply.result));
    announceNet(m);
}

void onBuyPlayNum(CRecvMsg&, const msgwire::ResultReply& reply) {
    if (reply.result == ePVP_Succed)
        UIManager_CreatePrompt_Bar("购买成功");
    else
        UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(reply.result));
}

void onPlayError(CRecvMsg& m, const msgwire::ResultReply& reply) {
    logInfo(kNetLogTag, msgName(m.GetType()), " ", reply.result, ": ", getErrorDescribe(ResultCode(reply.result)));
}

// The rewards in wire order as the items-obtained popup takes them, or none when there are none.
std::optional<UIManager::RewardList> keptRewards(const std::vector<msgwire::PvpReward>& rewards) {
    if (rewards.empty())
        return std::nullopt;
    UIManager::RewardList list;
    list.reserve(rewards.size());
    for (const msgwire::PvpReward& w : rewards)
        list.push_back({UIManager::DropKind(static_cast<int>(w.type_)), static_cast<int>(w.ID),
                        static_cast<double>(w.num), static_cast<int>(w.lv)});
    return list;
}

void reportFailedBattle() {
    dispatchGlobaleEvent("battlefield", "executebattle_fail");
}

void onPlayResult(SocketTcp&, CRecvMsg& m) {
    msgwire::MS2C_PvpResultHead head;
    head.succeed = ePVP_Succed;
    if (!msgwire::decode(m, head))
        return reportFailedBattle();
    if (head.result == ePVP_TargetErr)
        return reportFailedBattle();
    if (head.result != ePVP_Succed) {
        // Every refused start lets the battle request queue go on, not only the target error.
        logInfo(kNetLogTag, msgName(m.GetType()), " ", head.result, ": ", getErrorDescribe(ResultCode(head.result)));
        return reportFailedBattle();
    }
    const std::string des = MAIN_PLAYER().getBaseAttr().getName() + " VS " + PVPQC;
    RecordError error;
    BattleRecordPtr r = model_msg::parseBattleRecord(m, model_battle::CONST_BATTLE_TYPE_JJC, des, &error);
    if (!r) {
        logError(kNetLogTag, "battle record of ", msgName(m.GetType()), " (", m.GetType(), ") refused at ", error.field,
                 ": ", error.why);
        return reportFailedBattle();
    }
    msgwire::MS2C_PvpResultTail tail;
    if (!msgwire::decode(m, tail))
        return reportFailedBattle();

    // The whole reply has read: from here on it applies.
    model_JJCManager& jjc = arena();
    jjc.AddLog(head.fightResult);
    BattleResultData result;
    result.result = r->battleResult;
    result.score = 0;
    result.AttackSumHurt = r->AttackSumHurt;
    result.sumBout = model_battle::CONST_SUM_BOUT;
    result.boutCount = r->MaxBoutCount;
    result.nextprompt = "竞技场战斗结束";
    result.countdown = 5;
    r->ResultData = std::move(result);
    if (Data_Battle_Msg().addExecuteFightData(r))
        dispatchGlobaleEventRecord("netMsg", "jjc_result", BattleRecordEvent{r});
    // Shown by the items-obtained popup when the fight ends; none for a fight without rewards,
    // so that no earlier fight's rewards show.
    UIManager::JJCSave(keptRewards(tail.rewards));
    askTargets();
}

} // namespace

void Msg_MS2C_JJC_load(MessageLogic& logic) {
    logic.registerHandler(MSG_MS2C_PVP_INFO_RE, decodedHandler<msgwire::MS2C_PvpInfo>(onInfo));
    logic.registerHandler(MSG_MS2C_PVP_RANK_INFO_RE, decodedHandler<msgwire::MS2C_PvpRows>(onRankInfo));
    logic.registerHandler(MSG_MS2C_PVP_TARGET_RE, decodedHandler<msgwire::MS2C_PvpRows>(onTargets));
    logic.registerHandler(MSG_MS2C_PVP_PLAY_NUM_UDDATE, decodedHandler<msgwire::MS2C_PvpPlayNum>(onPlayNum));
    logic.registerHandler(MSG_MS2C_PVP_PLAY_RESULT, onPlayResult);
    logic.registerHandler(MSG_MS2C_PVP_BUY_GOODS, decodedHandler<msgwire::ResultReply>(onBuyGoods));
    logic.registerHandler(MSG_MS2C_PVP_BUY_PLAY_NUM_RE, decodedHandler<msgwire::ResultReply>(onBuyPlayNum));
    logic.registerHandler(MSG_MS2C_PVP_PLAY_ERROR, decodedHandler<msgwire::ResultReply>(onPlayError));
}

} // namespace app
