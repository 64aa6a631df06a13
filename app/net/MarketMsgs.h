#pragma once
// The VIP replies and the capacity pushes of the shop and recharge messages.
#include <cstdint>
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

} // namespace app::msgwire
