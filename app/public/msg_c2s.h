#pragma once
// The requests the client sends to the game server (names MSG_C2MS_...), numbered family by
// family from msg_c2s.def. Each name is 0 until msg_c2s_load() has run and keeps its value for
// the life of the process afterwards.
#include <span>

#include "app/public/msg_def.h"

namespace app {

#define MSG_HEAD(tile, name) inline MsgId name = 0;
#define MSG_NEXT(name) inline MsgId name = 0;
#include "app/public/msg_c2s.def"
#undef MSG_HEAD
#undef MSG_NEXT

// Numbers the requests (the tiles must be defined: msg_def_load()); runs once per process.
// Throws CatalogueError when the numbering meets a value already handed out.
void msg_c2s_load();

// Every request in definition order, with its family and offset (empty before loading).
std::span<const MsgNamed> requestCatalogue();

} // namespace app
