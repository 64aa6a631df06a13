/*
 * Each function packs its arguments unchecked into a msgwire struct and hands it, with the message
 * id, to msgwire::sendRequest.
 */
#include "app/net/ItemRequests.h"

#include "app/net/EquipMsgs.h"
#include "app/net/ItemMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/msg_c2s.h"

namespace app {

void sendItemsUse(int64_t id, int64_t count) {
    msgwire::sendRequest(MSG_C2MS_ITEMS_USE, msgwire::C2MS_ItemsUse{id, count});
}

void sendItemsSell(int64_t id, int64_t count) {
    // The innermost braces make one IdCount, the next the one-element vector: id 7 with count 3
    // goes out as 1, 7, 3.
    msgwire::sendRequest(MSG_C2MS_ITEMS_SELL, msgwire::C2MS_ItemsSell{{{id, count}}});
}

void sendEquipsUnite(int64_t id) {
    msgwire::sendRequest(MSG_C2MS_EQUIPS_UNITE, msgwire::C2MS_EquipUnite{id});
}

void sendBuyGoods(int64_t kind) {
    msgwire::sendRequest(MSG_C2MS_BUY_GOODS, msgwire::C2MS_BuyGoods{kind});
}

void sendEquipStrengthen(const std::string& guid) {
    msgwire::sendRequest(MSG_C2MS_EQUIPS_STRENGTHEN, msgwire::C2MS_EquipGuid{guid});
}

void sendEquipWash(const std::string& guid, bool advanced, const std::vector<int64_t>& locks) {
    // The flag travels as 1 or 0, and the lock numbers are passed on as given, without a shift to
    // counting from 0.
    msgwire::sendRequest(MSG_C2MS_EQUIPS_WASH, msgwire::C2MS_EquipWash{guid, advanced ? 1 : 0, locks});
}

void sendEquipSwap(const std::string& guid) {
    msgwire::sendRequest(MSG_C2MS_EQUIPS_SWAP, msgwire::C2MS_EquipGuid{guid});
}

void sendEquipUpgrade(const std::string& guid) {
    msgwire::sendRequest(MSG_C2MS_EQUIPS_UPGRADE, msgwire::C2MS_EquipGuid{guid});
}

} // namespace app
