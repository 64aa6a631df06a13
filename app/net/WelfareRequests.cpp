/*
 * Turns each welfare action into one msgwire::sendRequest call that pairs a message id with its
 * wire struct. Requests without fields pass NoFields, the others fill their struct straight from
 * the argument.
 */
#include "app/net/WelfareRequests.h"

#include "app/net/LoginMsgs.h"
#include "app/net/SendArgs.h"
#include "app/net/WelfareMsgs.h"
#include "app/public/msg_c2s.h"

namespace app {

void sendOpenXianGouList() {
    msgwire::sendRequest(MSG_C2MS_OPEN_XIANGOU_SHOPLIST, msgwire::NoFields{});
}

// `index` goes out unchanged, with no range check here; it is XianGouGoodsWire::index, the number
// the server put in its list.
void sendBuyXianGouItem(int64_t index) {
    msgwire::sendRequest(MSG_C2MS_BUY_XIANGOU_ITEM, msgwire::C2MS_BuyXianGouItem{index});
}

void sendOpenYueka() {
    msgwire::sendRequest(MSG_C2MS_OPEN_YUEKA, msgwire::NoFields{});
}

void sendLingquYueka(int64_t type) {
    msgwire::sendRequest(MSG_C2MS_LINGQU_YUEKA, msgwire::C2MS_LingquYueka{type});
}

void sendGetBujiEveryday() {
    msgwire::sendRequest(MSG_C2MS_GETBUJI_EVERYDAY, msgwire::NoFields{});
}

void sendLibaoDuihuan(const std::string& code) {
    msgwire::sendRequest(MSG_C2MS_LIBAO_DUIHUAN, msgwire::C2MS_LibaoDuihuan{code});
}

} // namespace app
