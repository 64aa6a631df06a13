#pragma once
// The change-equipment panel (`controler_team2_change_equip_node`, layout
// "ui_instance/team2/team/team2_change_equip_node"): the piece of the selected slot at the top with
// an unload button, and three to a page the pieces of the slot's type that no position of the
// selected team wears, best score first, each with a change button. No level rule applies to the
// list; the server decides. It calls teamSystem2Instance()'s wear and take-off requests.
#include <memory>
#include <string>
#include <vector>

#include "app/views/gameWorld/team2/team/controler_team2_hero_operation_node.h"
#include "engine/core/Node.h"

namespace app {

class equipment;
class controler_pageView;
class controler_team2_equip_item_node;

inline constexpr const char* kTeam2ChangeEquipLayout = "ui_instance/team2/team/team2_change_equip_node";

// The pieces of `type` worn at no position of the selected team, from a copy of the player's
// equipment, by score, highest first.
std::vector<std::unique_ptr<equipment>> team2EquipCandidates(int type);

// Draws one piece panel (the top panel or a list item); null draws the empty form.
void team2DrawEquipPanel(engine::Node* panel, const equipment* piece);

class controler_team2_change_equip_node {
public:
    explicit controler_team2_change_equip_node(engine::NodePtr view);
    ~controler_team2_change_equip_node();
    engine::Node* getView() const { return view_.get(); }
    void addEventListener(Team2PanelCallback callBack) { callBack_ = std::move(callBack); }
    void setCurSelEquip(controler_team2_equip_item_node* slot);

    const std::vector<std::unique_ptr<equipment>>& equipList() const { return _equipList; }
    controler_pageView* pager() const { return pager_.get(); }

private:
    void _onPageUpdate(int dataPage, engine::Node* page);
    void _updateView_pageNum();

    engine::NodePtr view_;
    std::string slotGUID_; // the slot's piece when the panel was opened, empty for none
    int slotType_ = 0;
    std::vector<std::unique_ptr<equipment>> _equipList;
    std::unique_ptr<controler_pageView> pager_;
    Team2PanelCallback callBack_;
};

} // namespace app
