/*
 * Fills one skill row from the skill table by id, or blanks it when the table has no such id. The
 * view is handed in by the caller, and update() finds its icon, name and dec nodes by name.
 */
#include "app/views/gameWorld/friends2/team/skill_info_item_node.h"

#include "app/public/SkillConfig.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/team2/team/controler_team2_hero_operation_node.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"

namespace app {

namespace {
constexpr const char* kOwner = "skill_info_item_node";
}

skill_info_item_node::skill_info_item_node(engine::NodePtr view) : view_(std::move(view)) {}

void skill_info_item_node::update(int skillId) {
    // Kept even when there is no view or no table row, so skillId() reports the last id asked for.
    skillId_ = skillId;
    if (!view_)
        return;
    auto* icon = base::needAs<engine::ui::ImageView>(view_.get(), "icon", kOwner);
    const SkillRow* skill = GetSkill(skillId);
    if (!skill) {
        engine::logWarn(kOwner, "skill ", skillId, " has no row in the skill table: its row stays blank");
        // Icon and both texts are cleared together, so nothing of an earlier skill stays in the
        // row.
        base::setVisible(icon, false);
        base::setText(base::need(view_.get(), "name", kOwner), "");
        base::setText(base::need(view_.get(), "dec", kOwner), "");
        return;
    }
    team2ShowSkillIcon(icon, skillId);
    base::setText(base::need(view_.get(), "name", kOwner), skill->name);
    base::setText(base::need(view_.get(), "dec", kOwner), skill->description);
}

} // namespace app
