// Reply handlers: the guild city war. The map reply and the seat update, the attack result and the
// purchase of attacks.
//
// The map reply and the seat update decode whole before anything applies (a seat record cut short,
// or a count beyond the message, refuses the reply with a log line); then, in this order: the
// player's seat in the guild record, the city-war model, the ("net", id, {msgData}) event. The own
// seat is recognised by the player's name. A seat update that names a seat the model has no place
// for changes neither the guild record nor the model and fires nothing.
//
// The attack result decodes whole (the fields before the record, the record, the fields after it)
// before it changes anything. A refused attack, one without a battle, and one whose record or
// trailing fields cannot be read are reported like a refused battle start
// (("battlefield", "executebattle_fail")) only while the battle request queue awaits a guild-war
// record: the reply to a direct attack on a free seat leaves another request's wait alone. So is a
// fought record that the play queue refuses (full).
#include <string>

#include "app/commonLib/GlobalEvent.h"
#include "app/models/Data_Battle.h"
#include "app/models/Data_Battle_Msg.h"
#include "app/models/player/model_user.h"
#include "app/net/CityWarMsgs.h"
#include "app/net/DecodedHandler.h"
#include "app/net/LoginMsgs.h"
#include "app/net/ModeBattleMsgs.h"
#include "app/net/ModeBattleReplies.h"
#include "app/net/SocketTcp.h"
#include "app/net/handler_modules.h"
#include "app/public/info_code.h"
#include "app/public/msg_s2c.h"
#include "app/views/UI_Manager.h"
#include "app/views/gameWorld/guild/guild_battle/guildBattleSystemModel.h"
#include "engine/base/Log.h"

namespace app {

namespace {

using msgwire::Msg_MS2C_MAPWAR_ATTACK_RE;

Value posValue(const msgwire::CityPos& p) {
    Value v = Value::record({{"guildName", Value(p.guildName)}});
    if (p.occupied()) {
        v.set("playerName", Value(p.playerName));
        v.set("playerLv", Value(p.playerLv));
        v.set("playerVIPLv", Value(p.playerVIPLv));
        v.set("playerPower", Value(p.playerPower));
        v.set("leaderTempleateID", Value(p.leaderTempleateID));
    }
    return v;
}

void onMapInfo(CRecvMsg& m, const msgwire::Msg_MS2C_MAPWAR_MAP_INFO& reply) {
    model_guild& guild = MAIN_PLAYER().getGuild();
    guild.setInBattleCityID(reply.playerInCityID);
    guild.setInBattleCityPosIdx(reply.playerInCityPosIdx);
    guildBattleSystemModelInstance().onNetEvent_MSG_MS2C_MAPWAR_MAP_INFO(reply);
    Value cities = Value::table();
    int64_t i = 1;
    for (const msgwire::CityInfo& c : reply.cityList) {
        Value seats = Value::table();
        int64_t s = 1;
        for (const msgwire::CityPos& p : c.posList)
            seats.set(Value(s++), posValue(p));
        cities.set(Value(i++), Value::record({{"id", Value(c.id)},
                                              {"posNum", Value(int64_t(c.posList.size()))},
                                              {"posList", std::move(seats)}}));
    }
    Value data = Value::record({{"playerInCityID", Value(reply.playerInCityID)},
                                {"playerInCityPosIdx", Value(reply.playerInCityPosIdx)},
                                {"cityNum", Value(int64_t(reply.cityList.size()))},
                                {"cityList", std::move(cities)}});
    dispatchGlobaleEvent("net", msgIdText(m), Value::record({{"msgData", std::move(data)}}));
}

// The own seat by name: a seat the player now holds becomes the record's; the record's seat, freed
// or taken by another, is cleared; anything else leaves it.
void updateOwnSeat(const msgwire::Msg_MS2C_MAPWAR_UPDATE_POS& u) {
    model_guild& guild = MAIN_PLAYER().getGuild();
    if (u.pos.occupied() && u.pos.playerName == MAIN_PLAYER().getBaseAttr().getName()) {
        guild.setInBattleCityID(u.cityID);
        guild.setInBattleCityPosIdx(u.cityPosIdx);
    } else if (guild.getInBattleCityID() == u.cityID && guild.getInBattleCityPosIdx() == u.cityPosIdx) {
        guild.clearInBattleCityPosInfo();
    }
}

void onUpdatePos(CRecvMsg& m, const msgwire::Msg_MS2C_MAPWAR_UPDATE_POS& u) {
    guildBattleSystemModel& model = guildBattleSystemModelInstance();
    if (!model.hasSeat(u.cityID, u.cityPosIdx)) {
        engine::logInfo("net", "city-war seat update for city ", u.cityID, " seat ", u.cityPosIdx,
                        ", which the city war has no place for: ignored");
        return;
    }
    updateOwnSeat(u);
    model.onNetEvent_MSG_MS2C_MAPWAR_UPDATE_POS(u);
    Value data = posValue(u.pos);
    data.set("cityID", Value(u.cityID));
    data.set("cityPosIdx", Value(u.cityPosIdx));
    dispatchGlobaleEvent("net", msgIdText(m), Value::record({{"msgData", std::move(data)}}));
}

void reportFailedGuildWarStart() {
    modebattle::reportFailedStartOf(model_battle::CONST_BATTLE_TYPE_JTZ);
}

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
        return reportFailedGuildWarStart();
    if (head.operateResult != eMW_Secced) {
        UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(head.operateResult));
        announceAttack(m, head, nullptr);
        return reportFailedGuildWarStart();
    }
    BattleRecordPtr r;
    if (head.hasRecord()) {
        r = modebattle::readRecord(m, model_battle::CONST_BATTLE_TYPE_JTZ, "军团战");
        if (!r)
            return reportFailedGuildWarStart();
    }
    if (!msgwire::decode(m, tail))
        return reportFailedGuildWarStart();

    // The whole reply has read: from here on it applies.
    if (r) {
        BattleResultData result = modebattle::commonResult(*r);
        result.des = "军团战结果";
        for (const msgwire::WarDrop& d : tail.dropList)
            result.dropout.push_back({d.droptype, d.dropid, d.dropgrade, d.count});
        r->ResultData = std::move(result);
        // A record the play queue refused (full) starts no battle logic: announcing it would
        // build the guild-war battle for a record that is not there. The awaited start has
        // failed then, and the request queue hears it at once rather than at its watchdog.
        if (modebattle::queue(r)) {
            dispatchGlobaleEvent("controler_mainpage_zhanyi1_layer", "zhanyi_touched");
            dispatchGlobaleEventRecord("net", "createBattlefieldLogic_jtz", BattleRecordEvent{r});
        } else {
            reportFailedGuildWarStart();
        }
    }
    announceAttack(m, head, &tail);
    if (!r)
        reportFailedGuildWarStart();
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
    logic.registerHandler(MSG_MS2C_MAPWAR_MAP_INFO, decodedHandler(onMapInfo));
    logic.registerHandler(MSG_MS2C_MAPWAR_UPDATE_POS, decodedHandler(onUpdatePos));
    logic.registerHandler(MSG_MS2C_MAPWAR_ATTACK_RE, onAttack);
    logic.registerHandler(MSG_MS2C_MAPWAR_BUY_RE, decodedHandler(onBuyAttacks));
}

} // namespace app
