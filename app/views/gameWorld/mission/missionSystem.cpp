/*
 * Sets up the older mission screen with tab 1 showing from the start, and the system that listens
 * for the event opening it.
 */
#include "app/views/gameWorld/mission/missionSystem.h"

namespace app::legacy {

UI_Mission::UI_Mission()
    : LegacyListFrame("UI_Mission", kMissionLayout, {{kMissionRes, sheetRecord("ui_image/mission/", "mission")}}) {
    passHeaderTouches();
    showTab(1);
}

missionSystem::missionSystem()
    : LegacySystem("legacy::missionSystem", {{"model_missionManager", "open_mission"}}, "the older mission screen") {
    hearOpeners();
}

} // namespace app::legacy
