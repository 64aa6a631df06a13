#pragma once
// The older mission screen (`UI_Mission` in namespace legacy, beside the live mission2 screen):
// main missions, daily missions and achievements under three tabs, completed ones first, each
// entry with its caption, its reward's icon and its progress or completed mark; a tap claims the
// mission. Nothing in the game loads its system; a system made by its user (a test, the
// self-playing tour) hears ("model_missionManager", "open_mission") and opens the screen on the
// popup layer of the main page's scene; its OpenScreen forgets the screen when it leaves.
#include <memory>

#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/legacy/LegacyFrame.h"
#include "app/views/gameWorld/legacy/navigation_node.h"
#include "app/views/gameWorld/mission/mission_scrollview.h"

namespace app::legacy {

inline constexpr const char* kMissionLayout = "ui_instance/mission/mission_layer";
inline constexpr const char* kMissionRes = "ui_image/mission/mission";

class UI_Mission : public LegacyFrame {
public:
    UI_Mission();
    ~UI_Mission() override;
    std::string_view typeName() const override { return "UI_Mission"; }
    void subtitleClicked(const Value& payload);
    mission_navigation_node* navigation() const { return bar_.get(); }
    mission_scrollview* list() const { return list_.get(); }

private:
    std::unique_ptr<mission_navigation_node> bar_;
    std::unique_ptr<mission_scrollview> list_;
};

class missionSystem {
public:
    missionSystem();
    ~missionSystem();
    missionSystem(const missionSystem&) = delete;
    missionSystem& operator=(const missionSystem&) = delete;
    void open();
    UI_Mission* openScreen() const;

private:
    base::OpenScreen open_;
    GlobalEventListenerMap listeners_;
};

} // namespace app::legacy
