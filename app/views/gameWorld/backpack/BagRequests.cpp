/*
 * Packs the equipment actions (unite, strengthen, swap, upgrade, wash) into their message structs
 * and passes them to sendRequest with the matching MSG_C2MS id. These functions keep no state and
 * return nothing, so a caller learns of no result here. Ids, GUIDs and modes go out as given, with
 * no check against the player's equipment.
 */
#include "app/views/gameWorld/backpack/BagRequests.h"

#include "app/net/EquipMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/msg_c2s.h"
#include "engine/base/Log.h"

namespace app::bagrequests {

namespace mw = msgwire;

bool hasUse(const ItemRow&) {
    engine::logInfo("backpack", "the item table's use mark is not read yet");
    return false;
}

void sendItemsSell(int64_t id, int64_t quantity) {
    engine::logInfo("backpack", "item sale ", id, " x", quantity, ": its message is not built yet");
}

void sendItemsUse(int64_t id, int64_t quantity) {
    engine::logInfo("backpack", "item use ", id, " x", quantity, ": its message is not built yet");
}

void sendEquipsUnite(int64_t templateId) {
    mw::sendRequest(MSG_C2MS_EQUIPS_UNITE, mw::C2MS_EquipUnite{templateId});
}

void sendBuyEquipCapacity() {
    engine::logInfo("backpack", "capacity purchase: its message is not built yet");
}

void sendEquipsStrengthen(const std::string& guid) {
    mw::sendRequest(MSG_C2MS_EQUIPS_STRENGTHEN, mw::C2MS_EquipGuid{guid});
}

void sendEquipsSwap(const std::string& guid) {
    mw::sendRequest(MSG_C2MS_EQUIPS_SWAP, mw::C2MS_EquipGuid{guid});
}

void sendEquipsUpgrade(const std::string& guid) {
    mw::sendRequest(MSG_C2MS_EQUIPS_UPGRADE, mw::C2MS_EquipGuid{guid});
}

// The struct holds its own copy of the rows, so the caller's list is left as it was. An empty list
// sends a wash with no row locked.
void sendEquipsWash(const std::string& guid, int64_t mode, const std::vector<int64_t>& lockedRows) {
    mw::C2MS_EquipWash w;
    w.guid = guid;
    w.mode = mode;
    w.locks = lockedRows;
    mw::sendRequest(MSG_C2MS_EQUIPS_WASH, w);
}

} // namespace app::bagrequests
