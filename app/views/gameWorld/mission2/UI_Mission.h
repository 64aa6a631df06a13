#pragma once
// The mission screen (`UI_Mission`): the daily missions on tab 1 and the main missions on tab 2
// (the achievements have no tab), each row a mission's caption, progress and reward; a tap on a
// row claims it. The claim is queued and applied by the mission manager when its reply comes
// (once, however many screens are open); the screen redraws on the reply's event.
//
// A redraw puts the completed records of each list first, each block in its earlier order (a
// stable partition), so that the rows, and the guide's first one, stay where they were from one
// tab tap to the next. Its sheet is entered in ResConfig and loaded when it is made (create()),
// and released when the last mission screen leaves its scene.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/models/player/model_missionManager.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "app/views/gameWorld/mission2/mission_view.h"

namespace app {

inline constexpr const char* kMissionLayout = "ui_instance/mission2/mission_layer";
inline constexpr const char* kMissionRes = "ui_image/mission2/mission";

class UI_Mission : public ViewBase {
public:
    enum Tab { kDaily = 1, kMain = 2, kAchieve = 3 };

    static std::shared_ptr<UI_Mission> create();
    UI_Mission();
    std::string_view typeName() const override { return "UI_Mission"; }

    // The pop-out; at its end, with a row shown, the guide positions and {"任务", "create"}.
    void popOut();
    void close();
    bool isClosing() const { return closing_; }
    // Redraws the tab (none: the current one).
    void redraw(std::optional<int> tab = std::nullopt);
    int currentTab() const { return tab_; }
    // The id of the last "recordID" this screen heard; 0 before any.
    int64_t claimedId() const { return claimedId_; }
    mission_view* list() const { return view_.get(); }
    engine::Node* part(std::string_view name) const;

    // Completed records first, each block in its order.
    static void completedFirst(std::vector<reward>& list);
    // The manager's list a tab shows (3: the achievements, which no tab selects).
    static std::vector<reward>& listOf(int tab);

private:
    void releaseOnExit();
    void fitToVisible();
    void listen();
    void wire();
    void wireTab(const char* name, int tab);
    void selectTab(int tab);
    void claim(int64_t id);
    void publishGuides();

    int tab_ = kDaily;
    int64_t claimedId_ = 0;
    bool closing_ = false;
    std::unique_ptr<mission_view> view_;
    mainpage::OwnedListeners listeners_;
};

// ("newbieguide", "reaction", {"任务", action}).
void missionGuideReaction(const char* action);

} // namespace app
