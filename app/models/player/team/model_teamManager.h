#pragma once
// The team manager: the five teams and the selected team.
// Made with the player root, before any login; its teams are not built yet.
#include <string_view>

namespace app {

class model_teamManager {
public:
    // Whether the hero stands on a battle position of any team. No team is held yet, so no hero
    // stands anywhere: false, and the first call logs that teams are not built.
    bool isInTeam(std::string_view heroGuid) const;

private:
    mutable bool toldNotBuilt_ = false;
};

} // namespace app
