#pragma once
// The payment road of a recharge product, by the login channel: the channel logins (login types
// 4, 6 and 7) pay through the host's channel bridge, the Google Play channel on Android through
// the store's billing, everything else by MSG_C2MS_BUY_YUANBAO to the game server. A channel
// login whose bridge is absent does nothing (logged) and never falls back to the server request.
#include <string_view>

namespace app {

enum class RechargeRoute { ChannelPayment, StoreBilling, ServerRequest };

RechargeRoute rechargeRouteFor(int loginType, bool android, std::string_view channel);

// Starts the recharge of product `key` on today's road (the login data's login type, the host's
// platform and the build's channel). A key outside saleConfig is logged and starts nothing.
void startRecharge(int key);

} // namespace app
