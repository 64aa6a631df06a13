#pragma once
// The requests of the limited-purchase market, the monthly cards, the daily supply and the gift
// code, each sent through gameTcp() with the layout the game server decodes (WelfareMsgs.h). None
// waits: the outcome comes back as the server's replies. The VIP gift pack's request is
// sendBuyVipPack of ShopRequests.h.
#include <cstdint>
#include <string>

namespace app {

// MSG_C2MS_OPEN_XIANGOU_SHOPLIST: the limited-purchase list.
void sendOpenXianGouList();
// MSG_C2MS_BUY_XIANGOU_ITEM: a purchase of the goods numbered `index` in the list.
void sendBuyXianGouItem(int64_t index);
// MSG_C2MS_OPEN_YUEKA: the monthly cards' state.
void sendOpenYueka();
// MSG_C2MS_LINGQU_YUEKA: the day's claim of card `type` (1 the monthly card, 2 the premium one).
void sendLingquYueka(int64_t type);
// MSG_C2MS_GETBUJI_EVERYDAY: the daily supply.
void sendGetBujiEveryday();
// MSG_C2MS_LIBAO_DUIHUAN: the gift code as typed.
void sendLibaoDuihuan(const std::string& code);

} // namespace app
