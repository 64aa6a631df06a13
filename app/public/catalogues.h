#pragma once
// The message and result-code catalogues that the client shares with the game server, loaded in
// their fixed order: the id scheme with its tiles, the requests, the replies, the result codes.
//
// A CatalogueError stops loading; the caller treats it as fatal (ids that disagree with the
// server's numbering would misroute everything after them).
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_def.h"
#include "app/public/msg_s2c.h"

namespace app {

// Loads all four once; later calls do nothing.
void loadCatalogues();

} // namespace app
