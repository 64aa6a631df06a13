// Reply handlers of the market family, continued: the limited-purchase list and its purchase's
// answer, the smelting exchange shop (list, refresh, purchase), the daily supply, the gift code,
// and the four replies consumed without use. Each reply decodes whole before it changes
// anything: one cut short or overrunning its count is logged and leaves lists and counters as
// they were.
#include <climits>
#include <string>

#include "app/commonLib/GlobalEvent.h"
#include "app/config/ErrorDescribe.h"
#include "app/models/player/model_user.h"
#include "app/net/DecodedHandler.h"
#include "app/net/LoginMsgs.h"
#include "app/net/SocketTcp.h"
#include "app/net/WelfareMsgs.h"
#include "app/net/WelfareRequests.h"
#include "app/net/handler_modules.h"
#include "app/public/XianGouSaleConfig.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"

namespace app {

namespace {
using msgwire::ResultReply;

std::string codeText(int64_t code) {
    const auto& texts = ErrorDescribe();
    auto it = texts.find(ResultCode(code));
    return it == texts.end() ? "code " + std::to_string(code) : it->second;
}

const XianGouRow* rowOf(int64_t id) {
    return id < INT_MIN || id > INT_MAX ? nullptr : GetXianGouRow(int(id));
}

// The list is rebuilt whole, each goods with its row's display columns; a goods whose key has no
// row has nothing to show and is left out.
void onXianGouList(CRecvMsg&, const msgwire::MS2C_XianGouList& r) {
    std::vector<XianGouRecord>& list = MAIN_PLAYER().marketManager.shijiData;
    list.clear();
    for (const msgwire::XianGouGoodsWire& g : r.goods) {
        const XianGouRow* row = rowOf(g.id);
        if (!row) {
            engine::logWarn(kNetLogTag, "limited-purchase goods ", g.id, " has no row of the table; left out");
            continue;
        }
        list.push_back({g.index, g.buycount, g.id, g.count1, g.count2, g.price1, g.price2, g.dc, row->name,
                        row->subscription, row->package, row->itemTypeForIcon, row->itemIDForIcon});
    }
    engine::logInfo(kNetLogTag, "limited-purchase list: ", list.size(), " goods");
    dispatchGlobaleEvent("model_marketManager", "openXiangou", Value::table());
}

// Shown nowhere: the player sees the outcome in the list asked for again at once.
void onBuyXianGou(CRecvMsg&, const ResultReply& r) {
    if (r.result == eXGS_BuySecced)
        engine::logInfo(kNetLogTag, "limited-purchase goods bought");
    else
        engine::logInfo(kNetLogTag, "limited-purchase purchase refused: ", codeText(r.result));
    sendOpenXianGouList();
}

void takeRonglianState(const msgwire::RonglianShopState& s) {
    model_marketManager& market = MAIN_PLAYER().marketManager;
    market.ronglianShop.clear();
    ++market.ronglianGeneration;
    market.freetimes = s.freetimes;
    market.freetime = s.freetime;
    for (const msgwire::RonglianGoodsWire& g : s.goods)
        market.ronglianShop.push_back({g.type_, g.id, g.lv, g.num, g.pricetype, g.price, g.discount});
}

void onOpenRonglian(CRecvMsg& m, const msgwire::MS2C_OpenRonglianShop& r) {
    takeRonglianState(r);
    dispatchGlobaleEvent("netMsg", msgIdText(m));
}

// A refusal keeps the list and counters; the shop redraws either way.
void onRushRonglian(CRecvMsg& m, const msgwire::MS2C_RushRonglianShop& r) {
    if (r.refreshed())
        takeRonglianState(r.state);
    else
        UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(r.result));
    dispatchGlobaleEvent("netMsg", msgIdText(m));
}

// The code's text whatever it is; the list comes again with its own reply.
void onBuyRonglian(CRecvMsg&, const msgwire::MS2C_BuyRonglianItem& r) {
    model_marketManager& market = MAIN_PLAYER().marketManager;
    market.ronglianShop.clear();
    ++market.ronglianGeneration;
    market.freetimes = r.freetimes;
    market.freetime = r.freetime;
    UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(r.result));
    gameTcp().SendMessage(MSG_C2MS_OPEN_RONGLIAN_SHOP);
}

void onGetBuji(CRecvMsg&, const ResultReply& r) {
    if (r.result == eRI_Meiri_Buji_Succed)
        UIManager_CreatePrompt_Bar("领取成功");
    else
        UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(r.result));
}

void onLibaoDuihuan(CRecvMsg&, const ResultReply& r) {
    if (r.result == eRI_Duihuan_Lingqu_Succed)
        return;
    if (r.result == eRI_Duihuan_Lingqu_False)
        UIManager_CreatePrompt_Bar("兑换失败");
    else
        UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(r.result));
}

void onConsumed(SocketTcp&, CRecvMsg& m) {
    engine::logInfo(kNetLogTag, msgName(m.GetType()), ": consumed, nothing to do");
}
} // namespace

void Msg_MS2C_MARKET_shops_load(MessageLogic& logic) {
    logic.registerHandler(MSG_MS2C_OPEN_XIANGOU_SHOPLIST, decodedHandler<msgwire::MS2C_XianGouList>(onXianGouList));
    logic.registerHandler(MSG_MS2C_BUY_XIANGOU_ITEM, decodedHandler<ResultReply>(onBuyXianGou));
    logic.registerHandler(MSG_MS2C_OPEN_RONGLIAN_SHOP, decodedHandler<msgwire::MS2C_OpenRonglianShop>(onOpenRonglian));
    logic.registerHandler(MSG_MS2C_RUSH_RONGLIAN_SHOP, decodedHandler<msgwire::MS2C_RushRonglianShop>(onRushRonglian));
    logic.registerHandler(MSG_MS2C_BUY_RONGLIANSHOP_ITEM, decodedHandler<msgwire::MS2C_BuyRonglianItem>(onBuyRonglian));
    logic.registerHandler(MSG_MS2C_GETBUJI_EVERYDAY, decodedHandler<ResultReply>(onGetBuji));
    logic.registerHandler(MSG_MS2C_LIBAO_DUIHUAN, decodedHandler<ResultReply>(onLibaoDuihuan));
    for (engine::MsgId id : {MSG_MS2C_GETEXCHANGE_SHOP_LIST, MSG_MS2C_EXCHANGE_GOODS, MSG_MS2C_FREE_REFRESH_GOODSLIST,
                             MSG_MS2C_NEICE_ZHENYINGLIBAO})
        logic.registerHandler(id, onConsumed);
}

} // namespace app
