#pragma once
// The older mission screen (`UI_Mission` in namespace legacy, beside the live mission2 screen):
// main missions, daily missions and achievements under three tabs, completed ones first, each
// entry with its caption, its reward's icon and its progress or completed mark; a tap claims the
// mission. Nothing in the game loads its system; a system made by its user (a test, the
// self-playing tour) hears ("model_missionManager", "open_mission") and opens the screen
// (legacy/LegacySystem.h).
#include "app/views/gameWorld/legacy/LegacyListFrame.h"
#include "app/views/gameWorld/legacy/LegacySystem.h"
#include "app/views/gameWorld/mission/mission_scrollview.h"

namespace app::legacy {

inline constexpr const char* kMissionLayout = "ui_instance/mission/mission_layer";
inline constexpr const char* kMissionRes = "ui_image/mission/mission";

class UI_Mission : public LegacyListFrame<Family::mission, mission_scrollview> {
public:
    UI_Mission();
    std::string_view typeName() const override { return "UI_Mission"; }
};

class missionSystem : public LegacySystem<UI_Mission> {
public:
    missionSystem();
};

} // namespace app::legacy
