#pragma once
// One row of the team view's skill list: a copy of the row layout's `skillInfoTempleate`, bound
// with a skill id, showing the skill's icon, name and description from the skill table.
#include <string>

#include "engine/core/Node.h"

namespace app {

inline constexpr const char* kTeamViewSkillRowLayout = "ui_instance/friends2/team/team2_hero_all_skill_info_item_node";

class skill_info_item_node {
public:
    explicit skill_info_item_node(engine::NodePtr view);
    engine::Node* getView() const { return view_.get(); }
    // Draws the skill; an id the skill table lacks leaves the row blank, with a log line.
    void update(int skillId);
    int skillId() const { return skillId_; }

private:
    engine::NodePtr view_;
    int skillId_ = 0;
};

} // namespace app
