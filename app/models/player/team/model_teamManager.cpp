#include "app/models/player/team/model_teamManager.h"

#include "engine/base/Log.h"

namespace app {

bool model_teamManager::isInTeam(std::string_view) const {
    if (!toldNotBuilt_) {
        toldNotBuilt_ = true;
        engine::logInfo("player", "teams are not built yet: no hero counts as standing in a team");
    }
    return false;
}

} // namespace app
