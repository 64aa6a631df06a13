#pragma once
// The replies and pushes of the game server (names MSG_MS2C_...), numbered family by family
// from msg_s2c.def. Each name is 0 until msg_s2c_load() has run and keeps its value for the
// life of the process afterwards.
#include <span>

#include "app/public/msg_def.h"

namespace app {

#define MSG_HEAD(tile, name) inline MsgId name = 0;
#define MSG_NEXT(name) inline MsgId name = 0;
#define MSG_AGAIN(name)
#include "app/public/msg_s2c.def"
#undef MSG_HEAD
#undef MSG_NEXT
#undef MSG_AGAIN

// Numbers the replies (the tiles must be defined: msg_def_load()); runs once per process.
// Throws CatalogueError when the numbering meets a value already handed out.
void msg_s2c_load();

// Every reply definition in order (248: one name is defined twice), with its family and offset.
std::span<const MsgNamed> replyCatalogue();

} // namespace app
