// Reply handlers: the guild city war. For now the attack result and the purchase of attacks; the
// map and seat replies come with the city-war screens and are logged as having no handler until
// then.
//
// The attack result decodes whole (the fields before the record, the record, the fields after it)
// before it changes anything. A refused attack, one without a battle, and one whose record or
// trailing fields cannot be read are reported like a refused battle start
// (("battlefield", "executebattle_fail")), so that the battle request queue goes on; the request
// queue itself tells a guild-war start from an attack on a free seat.
#include <string>

#include "app/commonLib/GlobalEvent.h"
#include "app/models/Data_Battle.h"
#include "app/models/Data_Battle_Msg.h"
#include "app/net/DecodedHandler.h"
#include "app/net/LoginMsgs.h"
#include "app/net/ModeBattleMsgs.h"
#include "app/net/ModeBattleReplies.h"
#include "app/net/SocketTcp.h"
#include "app/net/handler_modules.h"
#include "app/public/info_code.h"
#include "app/public/msg_s2c.h"
#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"

namespace app {

namespace {

using msgwire::Msg_MS2C_MAPWAR_ATTACK_RE;

// ("net", the id, {msgData}): the decoded fields, only the result code on a refusal.
void announceAttack(const CRecvMsg& m, const Msg_MS2C_MAPWAR_ATTACK_RE::Head& head,
                    const Msg_MS2C_MAPWAR_ATTACK_RE::Tail* tail) {
    Value data = Value::record({{"operateResult", Value(head.operateResult)}});
    if (tail) {
        Value drops = Value::table();
        int64_t i = 1;
        for (const msgwire::WarDrop& d : tail->dropList)
            drops.set(Value(i++), Value::record({{"droptype", Value(d.droptype)},
                                                 {"dropid", Value(d.dropid)},
                                                 {"dropgrade", Value(d.dropgrade)},
                                                 {"count", Value(d.count)}}));
        data.set("battleResult", Value(head.battleResult));
        data.set("attackResult", Value(tail->attackResult));
        data.set("dropList", std::move(drops));
        data.set("cityID", Value(tail->cityID));
        data.set("cityPos", Value(tail->cityPos));
    }
    dispatchGlobaleEvent("net", msgIdText(m), Value::record({{"msgData", std::move(data)}}));
}

void onAttack(SocketTcp&, CRecvMsg& m) {
    Msg_MS2C_MAPWAR_ATTACK_RE reply;
    const Msg_MS2C_MAPWAR_ATTACK_RE::Head& head = reply.head;
    Msg_MS2C_MAPWAR_ATTACK_RE::Tail& tail = reply.tail;
    if (!msgwire::decode(m, reply.head))
        return modebattle::reportFailedStart();
    if (head.operateResult != eMW_Secced) {
        UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(head.operateResult));
        announceAttack(m, head, nullptr);
        return modebattle::reportFailedStart();
    }
    BattleRecordPtr r;
    if (head.hasRecord()) {
        r = modebattle::readRecord(m, model_battle::CONST_BATTLE_TYPE_JTZ, "军团战");
        if (!r)
            return modebattle::reportFailedStart();
    }
    if (!msgwire::decode(m, tail))
        return modebattle::reportFailedStart();

    // The whole reply has read: from here on it applies.
    if (r) {
        BattleResultData result = modebattle::commonResult(*r);
        result.des = "军团战结果";
        for (const msgwire::WarDrop& d : tail.dropList)
            result.dropout.push_back({d.droptype, d.dropid, d.dropgrade, d.count});
        r->ResultData = std::move(result);
        if (modebattle::queue(r)) {
            dispatchGlobaleEvent("controler_mainpage_zhanyi1_layer", "zhanyi_touched");
            dispatchGlobaleEventRecord("net", "createBattlefieldLogic_jtz", BattleRecordEvent{r});
        }
    }
    announceAttack(m, head, &tail);
    if (!r)
        modebattle::reportFailedStart();
}

// The purchase of attacks: its result's text as a toast whatever it is, then the event with
// {result}; the new counts come with the role's attack-count push.
void onBuyAttacks(CRecvMsg& m, const msgwire::ResultReply& r) {
    UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(r.result));
    dispatchGlobaleEvent("net", std::to_string(m.GetType()),
                         Value::record({{"msgData", Value::record({{"result", double(r.result)}})}}));
}

} // namespace

void MSG_MS2C_MAPWAR_load(MessageLogic& logic) {
    logic.registerHandler(MSG_MS2C_MAPWAR_ATTACK_RE, onAttack);
    logic.registerHandler(MSG_MS2C_MAPWAR_BUY_RE, decodedHandler(onBuyAttacks));
}

} // namespace app
