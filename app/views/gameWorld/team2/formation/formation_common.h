#pragma once
// What the formation tab's controllers share: the log tag, named look-ups that log a missing
// layout node, and the requests they hand to the team screen system.
#include <string_view>

#include "engine/core/Node.h"

namespace app::team2formation {

inline constexpr const char* kTag = "team2_formation";

// The named descendant of `parent`, or null with a log line naming the controller.
engine::Node* need(engine::Node* parent, std::string_view name, std::string_view owner);
template <typename T> T* needAs(engine::Node* parent, std::string_view name, std::string_view owner) {
    return dynamic_cast<T*>(need(parent, name, owner));
}

// The team screen system's requests, the only ones the tab makes; they never wait for the reply.
// MSG_C2MS_TEAM_SET_BPOS with the formation and the selected team's places unchanged.
void requestChangeFormation(int formationID);
// MSG_C2MS_TEAM_SET_BPOS with the two battle places exchanged; false when nothing went out (a
// place that no position holds).
bool requestSwapWarPos(int fromPlace, int toPlace);
// Closes the whole team screen at once.
void requestCloseTeamView();

} // namespace app::team2formation
