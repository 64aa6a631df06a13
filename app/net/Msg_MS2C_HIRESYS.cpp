// Reply handlers: hiring. Each reply fires ("net", id) with every field it read, logged in the
// serialised-value form after a line naming the message; the hire screens work from these
// events. The player state keeps only the hired player's id and the hire button's red dot.
//
// The hero-family handlers are registered once, by the hero list module.
#include <cstdio>
#include <string>

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/serialize.h"
#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/net/DecodedHandler.h"
#include "app/net/HireMsgs.h"
#include "app/net/MessageLogic.h"
#include "app/net/SocketTcp.h"
#include "app/net/handler_modules.h"
#include "app/public/msg_s2c.h"
#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"

namespace app {

namespace {
using msgwire::HirelingRecord;
using msgwire::kLogTag;

// Writes into a table that the caller supplies, so the fields can stand beside others: onHireInfo
// adds them next to gyStrID, while onHirelingPage starts a new table per entry.
void putRecord(Value& out, const HirelingRecord& r) {
    out.set("playerID", r.playerID);
    out.set("playerName", r.playerName);
    out.set("playerLv", r.playerLv);
    out.set("vipLv", r.vipLv);
    out.set("power", r.power);
    out.set("heroTempleateID", r.heroTempleateID);
    out.set("gyTime", r.gyTime);
    out.set("perSecGetExp", r.perSecGetExp);
    out.set("perSecGetGold", r.perSecGetGold);
    out.set("price", r.price);
    out.set("coolTime", r.coolTime);
    out.set("reducePriceTime", r.reducePriceTime);
}

void fireLogged(const char* name, CRecvMsg& m, Value payload) {
    engine::logInfo(kLogTag, name);
    // Has to run before the move below, which gives the payload away. A payload that can't be
    // serialised is logged as "(unwritable)" and still fired.
    engine::logInfo(kLogTag, serialize(payload).value_or("(unwritable)"));
    dispatchGlobaleEvent("net", msgIdText(m), std::move(payload));
}

void onHireInfo(CRecvMsg& m, const msgwire::MS2C_HireInfo& r) {
    // Stored even when empty, which replaces the id of an earlier hire. Only with an id present
    // are the record's fields added, so listeners must check gyStrID before reading playerName and
    // the rest.
    MAIN_PLAYER().getBaseAttr().setGuYongID(r.gyStrID);
    Value payload = Value::record({{"gyStrID", r.gyStrID}});
    if (!r.gyStrID.empty())
        putRecord(payload, r.hired);
    fireLogged("MSG_MS2C_HIRESYS_INFO", m, std::move(payload));
}

void onHirelingPage(CRecvMsg& m, const msgwire::MS2C_HirelingPage& r) {
    Value list = Value::table();
    for (const HirelingRecord& rec : r.listInfo) {
        Value entry = Value::table();
        putRecord(entry, rec);
        // infoNum below counts the entries pushed here, that is, this page only; infoTotalNum is
        // passed on as the server sent it.
        list.push(std::move(entry));
    }
    fireLogged("MSG_MS2C_HIRESYS_HIRELING_INFO", m,
               Value::record({{"pageIdx", r.pageIdx},
                              {"infoTotalNum", r.infoTotalNum},
                              {"infoNum", int64_t(r.listInfo.size())},
                              {"listInfo", list}}));
}

void onHireResult(CRecvMsg& m, const msgwire::MS2C_HireResult& r) {
    Value payload = Value::record({{"result", r.result}});
    // Only a successful hire changes the stored id, raises the gy_wyb tip and adds id to the
    // payload. Any other code yields an event with result alone.
    if (r.result == eHS_BuySecced) {
        MAIN_PLAYER().getBaseAttr().setGuYongID(r.id);
        GAME_MODEL().getTipManager().setTipState("gy_wyb", 1);
        payload.set("id", r.id);
    }
    fireLogged("MSG_MS2C_HIRESYS_HIRE_RESULT", m, std::move(payload));
    // Shown for every code, success included, and after the event, so listeners have already run
    // when the text appears.
    UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(r.result));
}

void onYield(CRecvMsg& m, const msgwire::MS2C_HireYield& r) {
    fireLogged("MSG_MS2C_HIRESYS_YIELD_INFO", m, Value::record({{"exp", r.exp}, {"gold", r.gold}}));
    char text[96];
    // The buffer is large enough: in UTF-8 the fixed text takes 30 bytes and each 64-bit number at
    // most 20 characters, so 71 bytes with the terminator fit into 96. Longer wording needs this
    // sum done again, as snprintf would cut the text, possibly inside a character.
    std::snprintf(text, sizeof text, "获得经验: %lld  获得银两: %lld", (long long)r.exp, (long long)r.gold);
    UIManager_CreatePrompt_Bar(text);
}
} // namespace

void Msg_MS2C_HIRESYS_load(MessageLogic& logic) {
    logic.registerHandler(MSG_MS2C_HIRESYS_INFO, decodedHandler(onHireInfo));
    logic.registerHandler(MSG_MS2C_HIRESYS_HIRELING_INFO, decodedHandler(onHirelingPage));
    logic.registerHandler(MSG_MS2C_HIRESYS_HIRE_RESULT, decodedHandler(onHireResult));
    logic.registerHandler(MSG_MS2C_HIRESYS_YIELD_INFO, decodedHandler(onYield));
}

} // namespace app
