/*
 * Each function fills one msgwire struct and sends it under its message id, leaving the arguments
 * unchecked.
 */
#include "app/net/LegacyEquipRequests.h"

#include "app/net/LegacyEquipMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/msg_legacy.h"

namespace app {

void sendEquipShengji(const std::string& guid, int64_t count) {
    msgwire::sendRequest(MSG_C2MS_EQUIPS_SHENGJI, msgwire::C2MS_EquipShengji{guid, count});
}

void sendEquipActive(const std::string& guid, int64_t single, int64_t count) {
    // Fields fill by position, so swapped numbers would still compile: a single wash sends 1 then
    // 1, a tenfold 0 then 10.
    msgwire::sendRequest(MSG_C2MS_EQUIPS_ACTIVE, msgwire::C2MS_EquipActive{guid, single, count});
}

void sendEquipFenjie(const std::vector<std::string>& guids) {
    msgwire::sendRequest(MSG_C2MS_EQUIPS_FENJIE, msgwire::C2MS_EquipFenjie{guids});
}

} // namespace app
