#pragma once
// The requests of the shop, its recruit, goods and recharge tabs and the VIP gift list, each sent
// through gameTcp() with the layout the game server decodes (MarketMsgs.h). None waits: the
// outcome comes back as the server's pushes and replies.
#include <cstdint>
#include <string>

namespace app {

// MSG_C2MS_DRAW_BEGIN: the ordinary draw.
void sendDrawBegin();
// MSG_C2MS_DRAW_MULTIPLE: the advanced draw.
void sendDrawMultiple();
// MSG_C2MS_DRAW_SELECT: the picked card (1 to 5), then 0.
void sendDrawSelect(int64_t pick);
// MSG_C2MS_SHOPPING: `quantity` of goods row `row` (1 is silver, bought one at a time).
void sendShopping(int64_t row, int64_t quantity);
// MSG_C2MS_BUY_YUANBAO: the recharge product `key`, paid through the server itself.
void sendBuyYuanbao(int64_t key);
// MSG_C2MS_BUY_VIP_PACK: the gift pack of VIP level `level`.
void sendBuyVipPack(int64_t level);
// MSG_C2MS_RECHARGE_GOOGLE: a store purchase for the server to verify.
void sendRechargeGoogle(const std::string& sku, const std::string& token);

} // namespace app
