#pragma once
// The team screen's frame: the main layer (`controler_team2_main_layer`) over the root of
// "ui_instance/team2/team2_main_layer", which makes the team tab over "team", the formation tab
// over "formation" and the tab list over "tabList", and shows the panel of the selected tab; and
// the tab list (`controler_team2_tablist`), which keeps one of its two check boxes ("tab1" "队伍",
// "tab2" "阵型", told apart by their tags 1 and 2) selected, reports each switch, wears the team
// tab's red dot and publishes the formation tab's guide rectangle "duiwu_button_form".
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/commonLib/Value.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/core/Node.h"

namespace engine::ui {
class CheckBox;
}

namespace app {

class controler_team2_team_node;
class controler_team2_formation_main_node;

inline constexpr const char* kTeamTabName = "队伍";
inline constexpr const char* kFormationTabName = "阵型";

class controler_team2_tablist {
public:
    using EventCallback = std::function<void(controler_team2_tablist*, const std::string& event, const Value& data)>;
    explicit controler_team2_tablist(engine::Node* view);
    engine::Node* getView() const { return view_; }

    void addEventListener(EventCallback callBack) { callBack_ = std::move(callBack); }
    // Selects a tab without a touch: no sound, no guide reaction; "selectedTabChange" only when the
    // tab changes.
    void setSelectedTab(const std::string& tabName);
    void updateGuidePos();
    // The current tab's name, none before the first selection.
    std::optional<std::string> getCurTabName() const;

private:
    engine::ui::CheckBox* tabOf(const std::string& tabName) const;
    void onTabEvent(engine::ui::CheckBox* tab, bool selected);
    void report(const std::string& tabName);
    void updateTip();

    engine::Node* view_ = nullptr;
    engine::ui::CheckBox* curTab_ = nullptr;
    EventCallback callBack_;
    mainpage::OwnedListeners listeners_;
};

class controler_team2_main_layer {
public:
    explicit controler_team2_main_layer(engine::NodePtr root);
    ~controler_team2_main_layer();
    engine::Node* getView() const { return root_.get(); }
    // The selected position of the team tab, 1 to 12.
    int getCurSelPos() const;

    controler_team2_team_node* teamNode() const { return team_.get(); }
    controler_team2_formation_main_node* formationNode() const { return formation_.get(); }
    controler_team2_tablist* tabList() const { return tabList_.get(); }
    // The view of the panel shown now (null before the first tab selection).
    engine::Node* shownPanel() const { return shown_; }

private:
    void onSelectedTabChange(const std::string& tabName);

    engine::NodePtr root_;
    std::shared_ptr<controler_team2_team_node> team_;
    std::shared_ptr<controler_team2_formation_main_node> formation_;
    std::shared_ptr<controler_team2_tablist> tabList_;
    engine::Node* shown_ = nullptr;
};

} // namespace app
