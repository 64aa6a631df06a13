#pragma once
// The development server's recharge and goods shop: a recharge standing in for a store payment
// (yuanbao, the first purchase's double, monthly cards, VIP experience and grade), the shop's
// goods and the day's silver purchases, the hero draws (server/ShopDraws.h), and the VIP state
// sent with the initial data.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/net/MarketMsgs.h"
#include "engine/wire/Message.h"
#include "server/Accounts.h"
#include "server/DevServer.h"
#include "server/ShopTables.h"

namespace devserver {

inline constexpr int64_t kMonthCardDays = 30;

// What a shop request sends, in order; `refusal` a result code, 0 when it stands.
struct ShopOutcome {
    int64_t refusal = 0;
    std::vector<engine::CSendMsg> pushes;
};

// The role's VIP state as MSG_MS2C_VIP_INFO carries it.
app::msgwire::MS2C_VipInfo vipInfoOf(const Role& r);
// A recharge of product `key`: its yuanbao (gem twice on the key's first purchase, plus ewai), or
// 30 more days of a monthly card; VIP experience + 10 x price and the grade it reaches. Sends the
// first-recharge mark (first purchase), the yuanbao, the VIP change and MSG_MS2C_BUY_YUANBAO last.
// A key outside the table is refused (eBGS_None) and sends nothing.
// A monthly card's days end 30 days after `today`, or after the end of days still left.
ShopOutcome recharge(Role& r, int64_t key, const ShopTables& t, int64_t today = 0);
// A purchase of `quantity` of goods `row`: silver one at a time within the day's buy_gold at the
// day's GoldPrice; other goods at their price. The grants and notice, the day's silver count,
// then MSG_MS2C_SHOPPING_RE with the code.
ShopOutcome shopping(Role& r, int64_t row, int64_t quantity, const ShopTables& t, std::mt19937_64& random);

struct ShopRouteContext {
    Accounts& accounts;
    std::function<int64_t()> serverClock;              // whole seconds
    std::function<std::string(const Session&)> userOf; // the user validated on the session, or ""
    uint64_t seed = 0;
};

void routeShop(DevServer& server, ShopRouteContext context);

} // namespace devserver
