/*
 * Wraps each shop action in a request struct and hands it to sendRequest, which serializes the
 * fields in order into SendMessage's argument list.
 */
#include "app/net/ShopRequests.h"

#include "app/net/LoginMsgs.h"
#include "app/net/MarketMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/msg_c2s.h"

namespace app {

void sendDrawBegin() {
    msgwire::sendRequest(MSG_C2MS_DRAW_BEGIN, msgwire::NoFields{});
}

void sendDrawMultiple() {
    msgwire::sendRequest(MSG_C2MS_DRAW_MULTIPLE, msgwire::NoFields{});
}

void sendDrawSelect(int64_t pick) {
    msgwire::sendRequest(MSG_C2MS_DRAW_SELECT, msgwire::C2MS_DrawSelect{pick, 0});
}

void sendShopping(int64_t row, int64_t quantity) {
    msgwire::sendRequest(MSG_C2MS_SHOPPING, msgwire::C2MS_Shopping{row, quantity});
}

// Uses the same one-key struct as sendBuyVipPack, so only the message id tells a product key from
// a VIP level.
void sendBuyYuanbao(int64_t key) {
    msgwire::sendRequest(MSG_C2MS_BUY_YUANBAO, msgwire::C2MS_OneKey{key});
}

void sendBuyVipPack(int64_t level) {
    msgwire::sendRequest(MSG_C2MS_BUY_VIP_PACK, msgwire::C2MS_OneKey{level});
}

// SendMessage logs the id and the field count, never the values, so the token stays out of the
// log.
void sendRechargeGoogle(const std::string& sku, const std::string& token) {
    msgwire::sendRequest(MSG_C2MS_RECHARGE_GOOGLE, msgwire::C2MS_RechargeGoogle{sku, token});
}

} // namespace app
