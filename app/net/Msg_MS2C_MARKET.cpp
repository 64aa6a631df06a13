// Reply handlers: shop, recharge and VIP. For now the VIP state, the recharge result and the two
// capacity pushes that write the player's base attributes; the shop and recharge screens' own
// replies come with those screens and are logged as having no handler until then.
#include <string>

#include "app/commonLib/GlobalEvent.h"
#include "app/models/Data_Login.h"
#include "app/models/player/model_user.h"
#include "app/net/DecodedHandler.h"
#include "app/net/MarketMsgs.h"
#include "app/net/MessageLogic.h"
#include "app/net/RoleMsgs.h"
#include "app/net/SocketTcp.h"
#include "app/net/handler_modules.h"
#include "app/public/msg_s2c.h"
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
    // A level missing from the map reads as not bought.
    vip.giftpackage.clear();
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
        vip.shuangbei[key] = 1; // earlier flags stay
    player.getBaseAttr()._vipLv = r.level;
}

void onVipChange(CRecvMsg& m, const msgwire::MS2C_VipChange& r) {
    model_player& player = MAIN_PLAYER();
    player.VIPManager.VipGrade = r.level;
    player.VIPManager.chongzhijine = r.exp;
    player.getBaseAttr()._vipLv = r.level;
    dispatchGlobaleEvent("netMsg", msgIdText(m));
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
} // namespace

void Msg_MS2C_MARKET_load(MessageLogic& logic) {
    logic.registerHandler(MSG_MS2C_VIP_INFO, decodedHandler(onVipInfo));
    logic.registerHandler(MSG_MS2C_VIP_BASE_INFO_CHANGE, decodedHandler(onVipChange));
    logic.registerHandler(MSG_MS2C_BUY_YUANBAO, onBuyYuanBao);
    logic.registerHandler(MSG_MS2C_ROLE_UPDATA_EQUIP_LIMIT, decodedHandler(onEquipLimit));
    logic.registerHandler(MSG_MS2C_ROLE_UPDATA_FRIENDLIMIT, decodedHandler(onFriendLimit));
}

} // namespace app
