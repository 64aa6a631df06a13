#pragma once
// The two panels that take the team tab's info area one at a time, each built from its own layout
// every time it opens:
// - the attribute panel (`controler_team2_hero_all_attr_info_node`): the ten attributes of the
//   position's hero with their bonuses, the attack row chosen by the hero's attack type; it
//   redraws on every team power update;
// - the skill panel (`controler_team2_hero_all_skill_info_node`): the release order of the active
//   skills as three icons, and every skill (actives, then passives) with icon, name and
//   description. A skill id the skill table lacks is left out of the list, with a log line.
// Their back buttons ("btn_back") report "btn_backTouchEvent"; the tab swaps the panels.
#include <string>
#include <vector>

#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "app/views/gameWorld/team2/team/controler_team2_hero_operation_node.h"
#include "engine/core/Node.h"

namespace engine::ui {
class ListView;
}

namespace app {

inline constexpr const char* kTeam2AttrLayout = "ui_instance/team2/team/team2_hero_all_attr_info_node";
inline constexpr const char* kTeam2SkillLayout = "ui_instance/team2/team/team2_hero_all_skill_info_node";

class controler_team2_hero_all_attr_info_node {
public:
    explicit controler_team2_hero_all_attr_info_node(engine::NodePtr view);
    engine::Node* getView() const { return view_.get(); }
    void addEventListener(Team2PanelCallback callBack) { callBack_ = std::move(callBack); }
    void setTeamBattlePos(model_team_battleHeroPos* pos);

private:
    void redraw();

    engine::NodePtr view_;
    engine::Node* scrollView_ = nullptr;
    model_team_battleHeroPos* pos_ = nullptr;
    std::string heroGUID_;
    Team2PanelCallback callBack_;
    mainpage::OwnedListeners listeners_;
};

class controler_team2_hero_all_skill_info_node {
public:
    explicit controler_team2_hero_all_skill_info_node(engine::NodePtr view);
    engine::Node* getView() const { return view_.get(); }
    void addEventListener(Team2PanelCallback callBack) { callBack_ = std::move(callBack); }
    void setTeamBattlePos(model_team_battleHeroPos* pos);
    engine::ui::ListView* skillList() const { return skillList_; }

private:
    void redraw();

    engine::NodePtr view_;
    engine::Node* scrollView_ = nullptr;
    engine::ui::ListView* skillList_ = nullptr;
    engine::NodePtr rowModel_;
    model_team_battleHeroPos* pos_ = nullptr;
    Team2PanelCallback callBack_;
};

} // namespace app
