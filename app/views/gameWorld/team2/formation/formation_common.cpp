#include "app/views/gameWorld/team2/formation/formation_common.h"

#include "app/views/gameWorld/team2/teamSystem2.h"
#include "engine/base/Log.h"

namespace app::team2formation {

namespace {
// The system exists from the game world's first load on; the tab is only made inside it.
teamSystem2* teamScreenSystem(const char* request) {
    teamSystem2* system = teamSystem2Instance();
    if (!system)
        engine::logError(kTag, "no team screen system for ", request, "; nothing sent");
    return system;
}
} // namespace

void requestChangeFormation(int formationID) {
    if (teamSystem2* system = teamScreenSystem("a formation change"))
        system->sendNetMsg_changeFormation(formationID);
}

bool requestSwapWarPos(int fromPlace, int toPlace) {
    teamSystem2* system = teamScreenSystem("a battle-place swap");
    return system && system->sendNetMsg_swapWarPos(fromPlace, toPlace);
}

void requestCloseTeamView() {
    if (teamSystem2* system = teamScreenSystem("closing"))
        system->closeTeamView();
}

} // namespace app::team2formation
