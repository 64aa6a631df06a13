#pragma once
// The limited-purchase market, smelting exchange shop, daily supply, gift code and monthly-card
// messages, replies and requests.
#include <cstdint>
#include <string>
#include <vector>

#include "app/net/MsgArchive.h"
#include "app/public/info_code.h"

namespace app::msgwire {

// One goods of the limited-purchase list: its number in the server's list, the role's purchases
// of it, the goods key, the day's stock and what is left, the normal and the sale price, the
// discount in tenths.
struct XianGouGoodsWire {
    int64_t index = 0, buycount = 0, id = 0, count1 = 0, count2 = 0, price1 = 0, price2 = 0, dc = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        for (int64_t* f : {&index, &buycount, &id, &count1, &count2, &price1, &price2, &dc})
            ar.value(*f);
    }
    bool operator==(const XianGouGoodsWire&) const = default;
};

// MSG_MS2C_OPEN_XIANGOU_SHOPLIST: a count, then that many goods.
struct MS2C_XianGouList {
    std::vector<XianGouGoodsWire> goods;
    template <typename Ar> void Serialize(Ar& ar) { ar.list(goods, 8); }
};

// One goods of the smelting exchange shop: kind, id, level, count, the currency's kind, the base
// price and the price in tenths.
struct RonglianGoodsWire {
    int64_t type_ = 0, id = 0, lv = 0, num = 0, pricetype = 0, price = 0, discount = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        for (int64_t* f : {&type_, &id, &lv, &num, &pricetype, &price, &discount})
            ar.value(*f);
    }
    bool operator==(const RonglianGoodsWire&) const = default;
};

// The smelting shop's state: free refreshes, the time stamp of their recovery, the goods.
struct RonglianShopState {
    int64_t freetimes = 0, freetime = 0;
    std::vector<RonglianGoodsWire> goods;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(freetimes);
        ar.value(freetime);
        ar.list(goods, 7);
    }
};

// MSG_MS2C_OPEN_RONGLIAN_SHOP: the state alone.
using MS2C_OpenRonglianShop = RonglianShopState;

// MSG_MS2C_RUSH_RONGLIAN_SHOP: the result code; the state follows only a refresh that was made.
struct MS2C_RushRonglianShop {
    int64_t result = 0;
    RonglianShopState state;
    bool refreshed() const { return result == eXGS_RushRl_Succed; }
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(result);
        if (refreshed())
            state.Serialize(ar);
    }
};

// MSG_MS2C_BUY_RONGLIANSHOP_ITEM: the result code, free refreshes, their recovery's time stamp.
struct MS2C_BuyRonglianItem {
    int64_t result = 0, freetimes = 0, freetime = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(result);
        ar.value(freetimes);
        ar.value(freetime);
    }
};

// MSG_MS2C_OPEN_YUEKA: days left and claims open of the monthly card, then of the premium one.
struct MS2C_OpenYueka {
    int64_t count = 0, ready = 0, count_pro = 0, ready_pro = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        for (int64_t* f : {&count, &ready, &count_pro, &ready_pro})
            ar.value(*f);
    }
};

// MSG_MS2C_BUY_XIANGOU_ITEM, MSG_MS2C_GETBUJI_EVERYDAY, MSG_MS2C_LIBAO_DUIHUAN and
// MSG_MS2C_LINGQU_YUEKA carry the result code alone: ResultReply of LoginMsgs.h.

// ---- requests

// MSG_C2MS_BUY_XIANGOU_ITEM: the goods' number in the list.
struct C2MS_BuyXianGouItem {
    int64_t index = 0;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(index); }
};

// MSG_C2MS_BUY_RONGLIANSHOP_ITEM: the good's position in the smelting shop's list, 1 to 8.
struct C2MS_BuyRonglianItem {
    int64_t position = 0;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(position); }
};

// MSG_C2MS_LINGQU_YUEKA: the card's type, 1 the monthly card, 2 the premium one.
struct C2MS_LingquYueka {
    int64_t type = 0;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(type); }
};

// MSG_C2MS_LIBAO_DUIHUAN: the gift code as typed.
struct C2MS_LibaoDuihuan {
    std::string code;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(code); }
};

// MSG_C2MS_OPEN_XIANGOU_SHOPLIST, MSG_C2MS_OPEN_YUEKA, MSG_C2MS_GETBUJI_EVERYDAY and
// MSG_C2MS_OPEN_RONGLIAN_SHOP carry no field: NoFields of LoginMsgs.h. MSG_C2MS_BUY_VIP_PACK
// carries the level: C2MS_OneKey of MarketMsgs.h.

} // namespace app::msgwire
