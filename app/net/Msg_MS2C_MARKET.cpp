// Reply handlers: shop, recharge, VIP and draws. The VIP state and its pushes, the draw update,
// the recharge and goods purchases' answers, the capacity purchase's answer and the two capacity
// pushes that write the player's base attributes, and the generic error notice. The page-open
// replies and three role pushes are consumed and logged. The family's shop replies are in
// Msg_MS2C_MARKET_shops.cpp, its encounter and revenge replies in Msg_MS2C_MARKET_qiyu.cpp.
#include <string>

#include "app/commonLib/GlobalEvent.h"
#include "app/config/ErrorDescribe.h"
#include "app/models/Data_Login.h"
#include "app/models/player/model_user.h"
#include "app/net/DecodedHandler.h"
#include "app/net/ItemMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/net/MarketMsgs.h"
#include "app/net/MessageLogic.h"
#include "app/net/RoleMsgs.h"
#include "app/net/SocketTcp.h"
#include "app/net/handler_modules.h"
#include "app/public/VipConfig.h"
#include "app/public/info_code.h"
#include "app/public/msg_s2c.h"
#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {

namespace {
using msgwire::RoleValue;

// The grade goes to the base attributes as it is, without their own VIP event: screens follow
// the change push's event.
void onVipInfo(CRecvMsg&, const msgwire::MS2C_VipInfo& r) {
    model_player& player = MAIN_PLAYER();
    model_VIPManager& vip = player.VIPManager;
    vip.VipGrade = r.level;
    vip.chongzhijine = r.exp;
    // Every level of the table reads as not bought until the list names it.
    vip.giftpackage.clear();
    for (const auto& [level, row] : VipConfig())
        if (level >= 1)
            vip.giftpackage[level] = 0;
    for (int64_t level : r.boughtPacks)
        vip.giftpackage[level] = 1;
    vip.purchased_friends = r.purchasedFriends;
    vip.purchased_herolist = r.purchasedHeroList;
    vip.purchased_wearhouselist = r.purchasedWarehouse;
    vip.purchased_equipment = r.purchasedEquipment;
    vip.purchased_jjc = r.purchasedArena;
    vip.purchased_tili = r.purchasedStamina;
    vip.purchased_jingli = r.purchasedVigour;
    vip.rushed = r.rushed;
    vip.jianged = r.jianged;
    vip.gongzi = r.gongzi;
    for (int64_t key : r.doubleBonusUsed)
        player.marketManager.shuangbei[key] = 1; // earlier flags of this login stay
    player.getBaseAttr()._vipLv = r.level;
}

void onVipChange(CRecvMsg& m, const msgwire::MS2C_VipChange& r) {
    model_player& player = MAIN_PLAYER();
    player.VIPManager.VipGrade = r.level;
    player.VIPManager.chongzhijine = r.exp;
    player.getBaseAttr()._vipLv = r.level;
    dispatchGlobaleEvent("netMsg", msgIdText(m));
}

void onFirstRecharged(CRecvMsg&, const msgwire::MS2C_OneKey& r) {
    MAIN_PLAYER().marketManager.shuangbei[r.key] = 1;
}

void onBuyVipPack(CRecvMsg& m, const msgwire::MS2C_OneKey& r) {
    MAIN_PLAYER().VIPManager.giftpackage[r.key] = 1;
    dispatchGlobaleEvent("netMsg", msgIdText(m));
}

// The whole update has read before this runs: one overrunning its count leaves `data` as it was.
void onDrawUpdate(CRecvMsg& m, const msgwire::MS2C_DrawUpdate& r) {
    drawcardManager& draws = MAIN_PLAYER().drawcardManager;
    draws.data.clear();
    draws.drwaedCardTime = r.drawnToday;
    draws.purpleCardTimes = r.purpleCount;
    draws.drwaedCardNum = int64_t(r.results.size());
    for (const msgwire::DrawResultWire& w : r.results)
        draws.data.push_back({w.type_, w.id, w.level, w.num});
    dispatchGlobaleEvent("netMsg", msgIdText(m));
}

// Silent on success; the shop redraws its tab either way.
void onShoppingRe(CRecvMsg& m, const msgwire::ResultReply& reply) {
    if (reply.result != eBGS_Success)
        UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(reply.result));
    dispatchGlobaleEvent("netMsg", msgIdText(m));
}

// Replies the client takes off the line without acting on them.
void onConsumed(SocketTcp&, CRecvMsg& m) {
    engine::logInfo(kNetLogTag, msgName(m.GetType()), ": consumed, nothing to do");
}

void onBuyYuanBao(SocketTcp&, CRecvMsg& m) {
    Data_Login().record_playTime = engine::Director::getInstance()->getDeviceTime();
    dispatchGlobaleEvent("netMsg", msgIdText(m));
}

void onEquipLimit(CRecvMsg& m, const RoleValue& p) {
    MAIN_PLAYER().getBaseAttr().equCaps = p.value;
    dispatchGlobaleEvent("netMsg", msgIdText(m));
}

void onFriendLimit(CRecvMsg& m, const RoleValue& p) {
    MAIN_PLAYER().getBaseAttr().FriendsCaps = p.value;
    dispatchGlobaleEvent("netMsg", msgIdText(m));
}

// The capacity purchase answers with its code's text, the success included; the new capacity
// comes with its own push.
void onBuyGoods(CRecvMsg&, const msgwire::ResultReply& reply) {
    UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(reply.result));
}

// A refusal the server may send for any request: its code's text, nothing else.
void onErrorInfo(CRecvMsg&, const msgwire::ResultReply& reply) {
    UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(reply.result));
}
} // namespace

void Msg_MS2C_MARKET_load(MessageLogic& logic) {
    logic.registerHandler(MSG_MS2C_VIP_INFO, decodedHandler(onVipInfo));
    logic.registerHandler(MSG_MS2C_VIP_BASE_INFO_CHANGE, decodedHandler(onVipChange));
    logic.registerHandler(MSG_MS2C_BUY_YUANBAO, onBuyYuanBao);
    logic.registerHandler(MSG_MS2C_ROLE_UPDATA_EQUIP_LIMIT, decodedHandler(onEquipLimit));
    logic.registerHandler(MSG_MS2C_ROLE_UPDATA_FRIENDLIMIT, decodedHandler(onFriendLimit));
    logic.registerHandler(MSG_MS2C_BUY_GOODS, decodedHandler<msgwire::ResultReply>(onBuyGoods));
    logic.registerHandler(MSG_MS2C_ERROR_INFO, decodedHandler<msgwire::ResultReply>(onErrorInfo));
    logic.registerHandler(MSG_MS2C_VIP_ADD_FIRST_RECHARGED, decodedHandler<msgwire::MS2C_OneKey>(onFirstRecharged));
    logic.registerHandler(MSG_MS2C_BUY_VIP_PACK, decodedHandler<msgwire::MS2C_OneKey>(onBuyVipPack));
    logic.registerHandler(MSG_MS2C_DRAW_UPDATE, decodedHandler<msgwire::MS2C_DrawUpdate>(onDrawUpdate));
    logic.registerHandler(MSG_MS2C_SHOPPING_RE, decodedHandler<msgwire::ResultReply>(onShoppingRe));
    for (engine::MsgId id :
         {MSG_MS2C_SHOP_OPEN, MSG_MS2C_RECHARGE_OPEN, MSG_MS2C_GIFT_OPEN, MSG_MS2C_ROLE_UPDATA_PACKLIMIT,
          MSG_MS2C_ROLE_UPDATA_BUY_STAMINA, MSG_MS2C_ROLE_UPDATA_BUY_VIGOUR})
        logic.registerHandler(id, onConsumed);
    Msg_MS2C_MARKET_qiyu_load(logic);
    Msg_MS2C_MARKET_shops_load(logic);
}

} // namespace app
