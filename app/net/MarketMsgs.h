#pragma once
// The VIP, draw, shop and recharge messages, replies and requests.
#include <cstdint>
#include <string>
#include <vector>

#include "app/net/MsgArchive.h"

namespace app::msgwire {

// MSG_MS2C_VIP_INFO: the whole VIP state, the answer to the initial data's VIP request.
struct MS2C_VipInfo {
    int64_t level = 0, exp = 0, rechargeTotal = 0;
    std::vector<int64_t> boughtPacks; // VIP levels
    int64_t purchasedFriends = 0, purchasedHeroList = 0, purchasedWarehouse = 0, purchasedEquipment = 0,
            purchasedArena = 0, purchasedStamina = 0, purchasedVigour = 0, rushed = 0, jianged = 0, gongzi = 0;
    std::vector<int64_t> doubleBonusUsed; // recharge product keys

    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(level);
        ar.value(exp);
        ar.value(rechargeTotal);
        ar.list(boughtPacks);
        for (int64_t* f : {&purchasedFriends, &purchasedHeroList, &purchasedWarehouse, &purchasedEquipment,
                           &purchasedArena, &purchasedStamina, &purchasedVigour, &rushed, &jianged, &gongzi})
            ar.value(*f);
        ar.list(doubleBonusUsed);
    }
};

// MSG_MS2C_VIP_BASE_INFO_CHANGE: the VIP grade and experience after a change.
struct MS2C_VipChange {
    int64_t level = 0, exp = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(level);
        ar.value(exp);
    }
};

// MSG_MS2C_VIP_ADD_FIRST_RECHARGED: the recharge product key whose double bonus is now used.
// MSG_MS2C_BUY_VIP_PACK: the VIP level whose gift pack was bought.
struct MS2C_OneKey {
    int64_t key = 0;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(key); }
};

// One result of a draw: object kind (eDT_...), template id, level, count.
struct DrawResultWire {
    int64_t type_ = 0, id = 0, level = 0, num = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(type_);
        ar.value(id);
        ar.value(level);
        ar.value(num);
    }
    bool operator==(const DrawResultWire&) const = default;
};

// MSG_MS2C_DRAW_UPDATE: free draws used today, the count toward the guaranteed purple card, then
// a count and that many results not yet settled.
struct MS2C_DrawUpdate {
    int64_t drawnToday = 0, purpleCount = 0;
    std::vector<DrawResultWire> results;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(drawnToday);
        ar.value(purpleCount);
        ar.list(results, 4);
    }
};

// MSG_MS2C_SHOPPING_RE carries the result code alone: ResultReply of LoginMsgs.h.

// ---- requests

// MSG_C2MS_DRAW_SELECT: the picked card's number (1 to 5), then 0.
struct C2MS_DrawSelect {
    int64_t pick = 0, zero = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(pick);
        ar.value(zero);
    }
};

// MSG_C2MS_SHOPPING: the goods row (1 for silver), then the quantity.
struct C2MS_Shopping {
    int64_t row = 0, quantity = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(row);
        ar.value(quantity);
    }
};

// MSG_C2MS_BUY_YUANBAO: the recharge product key. MSG_C2MS_BUY_VIP_PACK: the VIP level.
struct C2MS_OneKey {
    int64_t key = 0;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(key); }
};

// MSG_C2MS_RECHARGE_GOOGLE: the store's product code and purchase token, for the server to verify.
struct C2MS_RechargeGoogle {
    std::string sku, token;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(sku);
        ar.value(token);
    }
};

// MSG_C2MS_DRAW_BEGIN and MSG_C2MS_DRAW_MULTIPLE carry no field: NoFields of LoginMsgs.h.

} // namespace app::msgwire
