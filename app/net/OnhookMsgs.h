#pragma once
// The idle battle's requests from its bar and cards, and the refusal of any stage request. The
// stage replies themselves (progress, idle figures, results) are in WarMsgs.h.
#include <cstdint>

#include "app/net/MsgArchive.h"

namespace app::msgwire {

// MSG_C2MS_WAR_HOOK_BEGIN: the level to idle on, the selected team's index.
struct Msg_C2MS_WAR_HOOK_BEGIN {
    int64_t levelKey = 0, team = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(levelKey);
        ar.value(team);
    }
};

// MSG_C2MS_WAR_BOSS_RUSH: the level whose boss is swept.
struct Msg_C2MS_WAR_BOSS_RUSH {
    int64_t levelKey = 0;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(levelKey); }
};

// MSG_C2MS_WAR_GET_REWARD: the level whose pass reward is claimed.
struct Msg_C2MS_WAR_GET_REWARD {
    int64_t levelKey = 0;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(levelKey); }
};

// MSG_C2MS_WAR_QUICK_COMBAT: how it is paid, 0 one of the day's purchases (in yuanbao), 1 a
// quick-combat token.
struct Msg_C2MS_WAR_QUICK_COMBAT {
    int64_t payment = 0;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(payment); }
};

// MSG_MS2C_WAR_ERROR: the refusal of a stage request, its result code.
struct Msg_MS2C_WAR_ERROR {
    int64_t result = 0;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(result); }
};

} // namespace app::msgwire
