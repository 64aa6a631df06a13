// Reply handlers of the market family, continued: the encounter and revenge lists, the explore's
// new encounter, and the encounter and revenge operations' replies.
//
// An encounter or revenge reply decodes whole (the fields before the record, the record, the
// rewards after it) before it changes anything. A refusal, a reply without a battle, and one
// whose record or rewards cannot be read are reported like a refused battle start
// (("battlefield", "executebattle_fail")), so that the battle request queue goes on; only while
// the queue awaits an encounter or revenge start, since a paying choice's answer comes while
// another mode's start may be awaited.
#include <optional>
#include <string>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "app/config/ErrorDescribe.h"
#include "app/models/Data_Battle.h"
#include "app/models/Data_Battle_Msg.h"
#include "app/models/player/model_user.h"
#include "app/net/DecodedHandler.h"
#include "app/net/MessageLogic.h"
#include "app/net/ModeBattleMsgs.h"
#include "app/net/ModeBattleReplies.h"
#include "app/net/SocialMsgs.h"
#include "app/net/SocketTcp.h"
#include "app/net/handler_modules.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/views/UI_Manager.h"
#include "app/views/battlefield/control_Battlefield.h"
#include "engine/base/Log.h"

namespace app {

namespace {

// The code's text as a toast.
void toastRefusal(int64_t code) {
    UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(code));
}

// The rewards of an encounter as the items-obtained popup takes them: {ID, type_, num}, in wire
// order and not merged.
Value rewardList(const std::vector<msgwire::WarDrop>& rewards) {
    Value list = Value::table();
    int64_t i = 1;
    for (const msgwire::WarDrop& w : rewards)
        list.set(Value(i++),
                 Value::record({{"ID", Value(w.dropid)}, {"type_", Value(w.droptype)}, {"num", Value(w.count)}}));
    return list;
}

// The rewards as the result popup holds them, or none when the reply carries none.
std::optional<UIManager::RewardList> keptRewards(const std::vector<msgwire::WarDrop>& rewards) {
    if (rewards.empty())
        return std::nullopt;
    UIManager::RewardList list;
    for (const msgwire::WarDrop& w : rewards)
        list.push_back({UIManager::DropKind(static_cast<int>(w.droptype)), static_cast<int>(w.dropid),
                        static_cast<double>(w.count), static_cast<int>(w.dropgrade)});
    return list;
}

// The fields before the record, the record when the flag says one follows, the rewards; false
// (reported) when something does not read.
template <typename Reply> bool readEncounterBattle(CRecvMsg& m, Reply& reply, BattleRecordPtr& record) {
    if (reply.head.hasRecord()) {
        record = modebattle::readRecord(m, model_battle::CONST_BATTLE_TYPE_QIYU, "奇遇战斗");
        if (!record)
            return false;
    }
    return msgwire::decode(m, reply.tail);
}

// An encounter and a revenge battle start as one battle type.
void reportFailedEncounterStart() {
    modebattle::reportFailedStartOf(model_battle::CONST_BATTLE_TYPE_QIYU);
}

// Queues and announces an encounter or revenge battle.
void startEncounterBattle(const BattleRecordPtr& r) {
    BattleResultData result = modebattle::commonResult(*r);
    result.nextprompt = "下场开始倒计时";
    result.countdown = 5;
    r->ResultData = std::move(result);
    if (modebattle::queue(r))
        dispatchGlobaleEventRecord("netMsg", "qiyu_result", BattleRecordEvent{r});
}

// The encounter list replaces the last one; a pending operation refresh redraws the open screen,
// otherwise the list opens one.
void onOpenQiyuList(CRecvMsg& m, const msgwire::MS2C_OpenQiyuList& r) {
    std::vector<QiyuRecord>& list = MAIN_PLAYER().marketManager.qiyu;
    ++MAIN_PLAYER().marketManager.qiyuGeneration;
    list.clear();
    for (const msgwire::QiyuEntry& e : r.encounters)
        list.push_back({e.id, e.type_, e.count, e.level, e.zhanli, e.name});
    engine::logInfo(kNetLogTag, "encounter list: ", list.size(), " encounters");
    control_Battlefield().dropStaleEncounterRequest();
    if (qiyurefresh > 0) {
        --qiyurefresh;
        dispatchGlobaleEvent("qiyu_ctrl", "refreshlist");
    } else {
        dispatchGlobaleEvent("netMsg", msgIdText(m));
    }
    // For whoever reads a fate from the list (a lost encounter start's entry gone or not).
    dispatchGlobaleEvent("qiyu", "list_read");
}

// After every encounter reply the list is asked for again; its reply redraws the open screen.
void askForTheListAgain() {
    ++qiyurefresh;
    gameTcp().SendMessage(MSG_C2MS_OPEN_QIYU_LIST);
}

// The encounter operation's reply. A reply whose fields after the code do not read applies
// nothing but still asks for the list, as every answered operation does.
void applyOperationQiyu(CRecvMsg& m) {
    msgwire::Msg_MS2C_OPERATION_QIYU reply;
    if (!msgwire::decode(m, reply.head))
        return reportFailedEncounterStart();
    if (reply.head.result != eQY_GetSecced) {
        if (reply.head.result != eQY_DeleteQy)
            toastRefusal(reply.head.result);
        return reportFailedEncounterStart();
    }
    BattleRecordPtr r;
    if (!readEncounterBattle(m, reply, r))
        return reportFailedEncounterStart();

    // The whole reply has read: from here on it applies. Rewards without a battle show at once;
    // with a battle they are held for its result popup; a reply without rewards clears the held
    // list.
    if (r)
        startEncounterBattle(r);
    if (reply.tail.rewards.empty() || r)
        UIManager::QiyuSave(keptRewards(reply.tail.rewards));
    else
        dispatchGlobaleEvent("netMsg", std::to_string(MSG_MS2C_GET_NOTICE),
                             Value::record({{"data", rewardList(reply.tail.rewards)}}));
    if (!r)
        reportFailedEncounterStart();
}

void onOperationQiyu(SocketTcp&, CRecvMsg& m) {
    applyOperationQiyu(m);
    askForTheListAgain();
}

// The revenge reply empties the revenge list whatever it says; a refusal asks for the list again.
void onOperationFuchou(SocketTcp&, CRecvMsg& m) {
    MAIN_PLAYER().marketManager.fuchou.clear();
    ++MAIN_PLAYER().marketManager.fuchouGeneration;
    control_Battlefield().dropStaleEncounterRequest();
    msgwire::Msg_MS2C_OPERATION_FUCHOU reply;
    if (!msgwire::decode(m, reply.head))
        return reportFailedEncounterStart();
    if (reply.head.result != eQY_FuChou_Succed) {
        toastRefusal(reply.head.result);
        gameTcp().SendMessage(MSG_C2MS_OPEN_FUCHOU_LIST);
        return reportFailedEncounterStart();
    }
    BattleRecordPtr r;
    if (!readEncounterBattle(m, reply, r))
        return reportFailedEncounterStart();

    // The whole reply has read: from here on it applies. The rewards, with or without a battle,
    // are held for the result popup; none clear the held list.
    if (r)
        startEncounterBattle(r);
    UIManager::QiyuSave(keptRewards(reply.tail.rewards));
    if (!r)
        reportFailedEncounterStart();
}

// An explore appends its encounter; a refusal is a toast and the list stays.
void onAddQiyu(CRecvMsg&, const msgwire::MS2C_AddQiyu& r) {
    if (r.result != eQY_TanSuo_Succed)
        return toastRefusal(r.result);
    const msgwire::QiyuEntry& e = r.encounter;
    MAIN_PLAYER().marketManager.qiyu.push_back({e.id, e.type_, e.count, e.level, e.zhanli, e.name});
    ++MAIN_PLAYER().marketManager.qiyuGeneration;
    dispatchGlobaleEvent("qiyu_ctrl", "refreshlist");
}

// The revenge list replaces the last one; the open encounter screen shows its revenge tab.
void onOpenFuchouList(CRecvMsg& m, const msgwire::MS2C_OpenFuchouList& r) {
    std::vector<FuchouRecord>& list = MAIN_PLAYER().marketManager.fuchou;
    ++MAIN_PLAYER().marketManager.fuchouGeneration;
    list.clear();
    for (const msgwire::FuchouEntry& e : r.targets)
        list.push_back({e.type_, e.price, e.level, e.zhanli, e.name});
    engine::logInfo(kNetLogTag, "revenge list: ", list.size(), " targets");
    control_Battlefield().dropStaleEncounterRequest();
    dispatchGlobaleEvent("netMsg", msgIdText(m));
}
} // namespace

void Msg_MS2C_MARKET_qiyu_load(MessageLogic& logic) {
    logic.registerHandler(MSG_MS2C_OPEN_QIYU_LIST, decodedHandler<msgwire::MS2C_OpenQiyuList>(onOpenQiyuList));
    logic.registerHandler(MSG_MS2C_OPERATION_QIYU, onOperationQiyu);
    logic.registerHandler(MSG_MS2C_OPERATION_FUCHOU, onOperationFuchou);
    logic.registerHandler(MSG_MS2C_ADD_QIYU, decodedHandler<msgwire::MS2C_AddQiyu>(onAddQiyu));
    logic.registerHandler(MSG_MS2C_OPEN_FUCHOU_LIST, decodedHandler<msgwire::MS2C_OpenFuchouList>(onOpenFuchouList));
}

} // namespace app
