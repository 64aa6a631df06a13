#pragma once
// The team tab ("队伍") over the main layout's node "team": the position selector, the hero
// operation panel and the hidden hero info panel, and on demand the attribute or skill panel, the
// change-hero panel, the change-equipment panel and the equipment dialog. It shows the team's
// power, redraws on the leader, member and equipment replies, and closes the screen.
//
// The tab holds the equipment dialog weakly: a dialog closed by its own exit button is gone, and
// a later answer finds none. A member reply also points an open attribute or skill panel at the
// selected position, so that both follow a new hero there at once.
#include <functional>
#include <memory>
#include <string>

#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/core/Node.h"

namespace app {

class model_team;
class model_team_battleHeroPos;
class backpack_equip_dialog;
class controler_team2_possetting_node;
class controler_team2_hero_operation_node;
class controler_team2_heroinfo_node;
class controler_team2_hero_all_attr_info_node;
class controler_team2_hero_all_skill_info_node;
class controler_team2_change_hero_node;
class controler_team2_change_equip_node;

class controler_team2_team_node {
public:
    explicit controler_team2_team_node(engine::Node* view);
    ~controler_team2_team_node();
    engine::Node* getView() const { return view_; }
    // The selected position's index, 1 to 12.
    int getCurSelPos() const;

    controler_team2_possetting_node* possetting() const { return possetting_.get(); }
    controler_team2_hero_operation_node* heroOperation() const { return operation_.get(); }
    controler_team2_heroinfo_node* heroInfo() const { return info_.get(); }
    controler_team2_hero_all_attr_info_node* attrPanel() const { return attr_.get(); }
    controler_team2_hero_all_skill_info_node* skillPanel() const { return skill_.get(); }
    controler_team2_change_hero_node* changeHeroPanel() const { return changeHero_.get(); }
    controler_team2_change_equip_node* changeEquipPanel() const { return changeEquip_.get(); }
    std::shared_ptr<backpack_equip_dialog> equipDialog() const { return dialog_.lock(); }

private:
    model_team& curTeam() const;
    model_team_battleHeroPos* curSelPos() const;
    void onSelectorEvent(const std::string& event);
    void onPanelEvent(const void* sender, const std::string& event);
    void onDialogEvent(const std::string& event);
    void openAttrPanel();
    void openSkillPanel();
    // The attribute or skill panel into its holder, at the selected position, the info panel hidden.
    template <typename Panel>
    void openInfoPanel(std::shared_ptr<Panel>& panel, const char* layout, const char* holderName);
    // The panels' reports, to onPanelEvent.
    std::function<void(void* sender, const std::string& event)> panelCallback();
    // Points the operation and info panels, which the tab always has, at `pos`.
    void pointFixedPanels(model_team_battleHeroPos* pos);
    void openChangeHeroPanel(bool fromButton);
    void openChangeEquipPanel();
    void onEquipClick();
    void onSelectionChange();
    void onTeamChange();
    void onMemberReply();
    void onEquipReply(const Value& payload);
    void onPowerValueChange(const Value& payload);
    void writePower(int64_t power);
    engine::Node* holder(const char* name) const;

    engine::Node* view_;
    std::shared_ptr<controler_team2_possetting_node> possetting_;
    std::shared_ptr<controler_team2_hero_operation_node> operation_;
    std::shared_ptr<controler_team2_heroinfo_node> info_;
    std::shared_ptr<controler_team2_hero_all_attr_info_node> attr_;
    std::shared_ptr<controler_team2_hero_all_skill_info_node> skill_;
    std::shared_ptr<controler_team2_change_hero_node> changeHero_;
    std::shared_ptr<controler_team2_change_equip_node> changeEquip_;
    std::weak_ptr<backpack_equip_dialog> dialog_;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
