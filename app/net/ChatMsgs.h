#pragma once
// The world chat on the wire: the room entry and a typed line going up, the broadcast of a line
// coming down. The development server encodes the same structs.
#include <cstdint>
#include <string>

#include "app/net/MsgArchive.h"

namespace app::msgwire {

// MSG_C2MS_INSAID_CHAT_ROOM: one integer, 0 (the room).
struct C2MS_InsaidChatRoom {
    int64_t room = 0;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(room); }
};

// MSG_C2MS_SEND_WORLD_CHAT: the typed line.
struct C2MS_SendWorldChat {
    std::string text;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(text); }
};

// MSG_MS2C_SEND_WORLD_CHAT: chat type, sender name, sender VIP level, the line.
struct MS2C_SendWorldChat {
    int64_t chatType = 0;
    std::string senderName;
    int64_t senderVIPLv = 0;
    std::string text;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(chatType);
        ar.value(senderName);
        ar.value(senderVIPLv);
        ar.value(text);
    }
};

} // namespace app::msgwire
