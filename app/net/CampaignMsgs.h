#pragma once
// The older campaign map's challenge and its result (ids of our own, app/public/msg_legacy.h).
#include <cstdint>
#include <optional>
#include <string>

#include "app/net/MsgArchive.h"

namespace app::msgwire {

// MSG_C2MS_INSTANCING_BEGIN: the instance kind (always 2), the campaign's key, the level's key,
// the team (always 1), the assist kind (0: none) and, with an assist player, its GUID; five
// fields without one.
struct C2MS_InstancingBegin {
    int64_t kind = 2;
    int64_t group = 0;
    int64_t level = 0;
    int64_t team = 1;
    int64_t assist = 0;
    std::optional<std::string> assistGuid;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(kind);
        ar.value(group);
        ar.value(level);
        ar.value(team);
        ar.value(assist);
        // The GUID goes out when there is one; a reader takes it apart (the field may be absent).
        if constexpr (!Ar::kReading) {
            if (assistGuid)
                ar.value(*assistGuid);
        }
    }
};

// MSG_MS2C_INSTANCING_RESULT: the stars won, 0 for a lost fight.
struct MS2C_InstancingResult {
    int64_t stars = 0;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(stars); }
};

} // namespace app::msgwire
