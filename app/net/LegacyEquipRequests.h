#pragma once
// The requests of the older equipment screen, each sent through gameTcp() with the layout of
// LegacyEquipMsgs.h. None takes a touch lock or waits: no reply exists for them.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// MSG_C2MS_EQUIPS_SHENGJI: `count` strengthen steps of the piece.
void sendEquipShengji(const std::string& guid, int64_t count);
// MSG_C2MS_EQUIPS_ACTIVE: `count` washes of the piece, `single` 1 for the single wash, 0 for the
// tenfold.
void sendEquipActive(const std::string& guid, int64_t single, int64_t count);
// MSG_C2MS_EQUIPS_FENJIE: decomposes the pieces, in this order (an empty list goes out as 0).
void sendEquipFenjie(const std::vector<std::string>& guids);

} // namespace app
