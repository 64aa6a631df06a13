/*
 * Chooses how a recharge is paid and starts it. startRecharge looks the product up first, lets
 * rechargeRouteFor decide from login type, platform and channel, and then runs that one road; a
 * channel or store payment that does not start is logged, not replaced by another road.
 */
#include "app/public/RechargeRoute.h"

#include "app/models/Data_Login.h"
#include "app/net/ShopRequests.h"
#include "app/public/saleConfig.h"
#include "app/tools/ManagerSDK.h"
#include "app/tools/Script2J.h"
#include "app/tools/Script2J_googlePlay.h"
#include "engine/base/Log.h"
#include "engine/platform/HostBridge.h"

namespace app {

namespace {
constexpr const char* kTag = "recharge";
}

RechargeRoute rechargeRouteFor(int loginType, bool android, std::string_view channel) {
    // Tested first, so a channel login pays through its channel even in a Google Play build on
    // Android.
    if (isChannelLoginType(loginType))
        return RechargeRoute::ChannelPayment;
    if (android && channel == ManagerSDK::kChannelGooglePlay)
        return RechargeRoute::StoreBilling;
    return RechargeRoute::ServerRequest;
}

void startRecharge(int key) {
    const RechargeRow* row = GetRechargeCfg(key);
    if (!row)
        return engine::logWarn(kTag, "recharge product ", key, " is not in the table; nothing started");
    switch (rechargeRouteFor(Data_Login().login_type, engine::HostBridge::isAndroid(), ManagerSDK::Channel())) {
    case RechargeRoute::ChannelPayment:
        // The channel payment is given the name and price from the row, the other two roads only
        // the key.
        if (!Script2J_Payment(key, {row->name, row->price}))
            engine::logWarn(kTag, "no channel payment for product ", key, " (bridge absent); nothing sent");
        return;
    case RechargeRoute::StoreBilling:
        if (!Script_BuyGoods(key))
            engine::logWarn(kTag, "the store's billing did not start for product ", key);
        return;
    case RechargeRoute::ServerRequest:
        sendBuyYuanbao(key);
        return;
    }
}

} // namespace app
