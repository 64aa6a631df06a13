#pragma once
// The requests of the older equipment screen: strengthen and wash of one piece, and the
// decompose of many. No reply exists for any of them; the decompose's outcome comes back as the
// equipment-removal push.
#include <cstdint>
#include <string>
#include <vector>

#include "app/net/MsgArchive.h"

namespace app::msgwire {

// MSG_C2MS_EQUIPS_SHENGJI: the piece's GUID, then the count of strengthen steps (1 or 10).
struct C2MS_EquipShengji {
    std::string guid;
    int64_t count = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(guid);
        ar.value(count);
    }
};

// MSG_C2MS_EQUIPS_ACTIVE: the piece's GUID, the single-wash flag (1 single, 0 tenfold), then the
// count of washes (1 or 10).
struct C2MS_EquipActive {
    std::string guid;
    int64_t single = 0;
    int64_t count = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(guid);
        ar.value(single);
        ar.value(count);
    }
};

// MSG_C2MS_EQUIPS_FENJIE: the number of pieces, then their GUIDs in the list's order.
struct C2MS_EquipFenjie {
    std::vector<std::string> guids;
    template <typename Ar> void Serialize(Ar& ar) { ar.list(guids); }
};

} // namespace app::msgwire
