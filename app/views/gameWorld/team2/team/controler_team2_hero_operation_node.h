#pragma once
// The team tab's two fixed hero panels, both pointed at the selected position:
// - the hero operation panel (`controler_team2_hero_operation_node`, node "heroOperation"): the
//   large portrait, name in the star's colour ("--" when empty), power, the equipment row and the
//   buttons change hero, strengthen and auto-equip;
// - the hero info panel (`controler_team2_heroinfo_node`, node "heroInfo"): HP, attack and the
//   two defences with their bonuses, the first three skill icons and the buttons asking for the
//   attribute and skill panels. The tab keeps it hidden but points it at every position.
// Every number is the server's, from the position's attribute record.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Node.h"

namespace engine::ui {
class ImageView;
}

namespace app {

class hero;
class model_team_battleHeroPos;
class controler_team2_equips;
class controler_team2_equip_item_node;

using Team2PanelCallback = std::function<void(void* sender, const std::string& event)>;

// Loads a skill's icon into the image and shows it; a skill without an icon row hides it.
void team2ShowSkillIcon(engine::ui::ImageView* image, int skillId);

class controler_team2_hero_operation_node {
public:
    explicit controler_team2_hero_operation_node(engine::Node* view);
    ~controler_team2_hero_operation_node();
    engine::Node* getView() const { return view_; }
    void addEventListener(Team2PanelCallback callBack) { callBack_ = std::move(callBack); }
    void setTeamBattlePos(model_team_battleHeroPos* pos);
    controler_team2_equip_item_node* getCurSelEquipItem() const;
    void updateGuidePos();
    controler_team2_equips* equips() const { return equips_.get(); }
    // The hero on the position, or null.
    hero* getHero() const;

private:
    void redraw();
    void report(const char* event);

    engine::Node* view_;
    engine::Node* scrollView_ = nullptr;
    model_team_battleHeroPos* pos_ = nullptr;
    std::shared_ptr<controler_team2_equips> equips_;
    Team2PanelCallback callBack_;
};

class controler_team2_heroinfo_node {
public:
    explicit controler_team2_heroinfo_node(engine::Node* view);
    engine::Node* getView() const { return view_; }
    void addEventListener(Team2PanelCallback callBack) { callBack_ = std::move(callBack); }
    void setTeamBattlePos(model_team_battleHeroPos* pos);

private:
    void redraw();
    void report(const char* event);

    engine::Node* view_;
    engine::Node* scrollView_ = nullptr;
    model_team_battleHeroPos* pos_ = nullptr;
    Team2PanelCallback callBack_;
};

} // namespace app
