#pragma once
// The two requests of the older hero screen in a form of their own: the split of one hero by its
// GUID alone, and the turning of one fragment kind into hero soul by its id alone (all the
// fragments of that kind). The server reads both beside the live screens' forms (HeroMsgs.h).
#include <cstdint>
#include <string>

#include "app/net/MsgArchive.h"

namespace app::msgwire {

// MSG_C2MS_PIECE_HERO_SPLIT from the older split panel: the hero's GUID, no count.
struct C2MS_PieceSplitOne {
    std::string guid;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(guid); }
};

// MSG_C2MS_PIECE_TO_SOUL from the older fragment list: the fragment id, no count.
struct C2MS_PieceToSoulAll {
    int64_t id = 0;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(id); }
};

} // namespace app::msgwire
