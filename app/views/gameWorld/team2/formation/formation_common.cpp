#include "app/views/gameWorld/team2/formation/formation_common.h"

#include "engine/base/Log.h"

namespace app::team2formation {

engine::Node* need(engine::Node* parent, std::string_view name, std::string_view owner) {
    engine::Node* n = parent ? parent->findByName(name) : nullptr;
    if (!n)
        engine::logError(kTag, owner, ": layout node ", name, " is missing");
    return n;
}

void requestChangeFormation(int formationID) {
    engine::logWarn(kTag, "the team screen system is not built yet: formation ", formationID, " not asked for");
}

bool requestSwapWarPos(int fromPlace, int toPlace) {
    engine::logWarn(kTag, "the team screen system is not built yet: places ", fromPlace, " and ", toPlace,
                    " not exchanged");
    return false;
}

void requestCloseTeamView() {
    engine::logWarn(kTag, "the team screen system is not built yet: the screen is not closed");
}

} // namespace app::team2formation
