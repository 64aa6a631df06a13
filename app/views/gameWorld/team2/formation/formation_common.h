#pragma once
// What the formation tab's controllers share beyond the node binding (app/views/base/NodeBinding.h):
// the log tag and the requests they hand to the team screen system.
#include <string_view>

#include "app/views/base/NodeBinding.h"
#include "engine/core/Node.h"

namespace app::team2formation {

inline constexpr const char* kTag = "team2_formation";

// The team screen system's requests, the only ones the tab makes; they never wait for the reply.
// MSG_C2MS_TEAM_SET_BPOS with the formation and the selected team's places unchanged.
void requestChangeFormation(int formationID);
// MSG_C2MS_TEAM_SET_BPOS with the two battle places exchanged; false when nothing went out (a
// place that no position holds).
bool requestSwapWarPos(int fromPlace, int toPlace);
// Closes the whole team screen at once.
void requestCloseTeamView();

} // namespace app::team2formation
