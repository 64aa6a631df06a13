/*
 * Fills two detail panels for the hero on a battle position, one with attributes and one with
 * skills. Each constructor finds its nodes and binds the back button to the panel's callback;
 * setTeamBattlePos then stores the position and redraws. The attribute panel also redraws when a
 * team power message arrives, while the skill panel changes only when it is given a position. Both
 * keep the position as a plain pointer, so it must stay valid until another position or null
 * replaces it.
 */
#include "app/views/gameWorld/team2/team/controler_team2_hero_all_info_node.h"

#include "app/models/player/model_user.h"
#include "app/public/SkillConfig.h"
#include "app/public/msg_s2c.h"
#include "app/views/gameWorld/team2/Team2Widgets.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace app {

namespace {

constexpr const char* kAttrOwner = "controler_team2_hero_all_attr_info_node";
constexpr const char* kSkillOwner = "controler_team2_hero_all_skill_info_node";

std::string whole(double v) {
    return std::to_string(HeroMainAttrToInt(v));
}

// The back button reports to the panel's listener of the moment.
void bindBack(engine::Node* scrollView, const char* owner, void* sender, const Team2PanelCallback& callBack) {
    // The constructors bind the button before addEventListener can run, so callBack is still empty
    // here. It is captured by reference for that reason: a copy would stay empty for good. The
    // reference points into the panel, which must therefore outlive the button's handler and keep
    // its address.
    team2::onButton(base::needChild(scrollView, "btn_back", owner), [sender, &callBack] {
        if (callBack)
            callBack(sender, "btn_backTouchEvent");
    });
}

} // namespace

// ---------------------------------------------------------------- attribute panel

controler_team2_hero_all_attr_info_node::controler_team2_hero_all_attr_info_node(engine::NodePtr view)
    : view_(std::move(view)) {
    scrollView_ = base::needChild(view_.get(), "scrollView", kAttrOwner);
    bindBack(scrollView_, kAttrOwner, this, callBack_);
    listeners_.removeOnExit(view_.get());
    listeners_.set(createGlobalEventListenerWithConfig(
        {mainpage::on("net", std::to_string(MSG_MS2C_UPDATE_TEAM_CP), [this](engine::EventCustom&) { redraw(); })}));
}

void controler_team2_hero_all_attr_info_node::setTeamBattlePos(model_team_battleHeroPos* pos) {
    pos_ = pos;
    // The attack row follows the hero given here; a power update redraws the numbers only.
    heroGUID_ = pos ? pos->getHeroGUID() : std::string(NULL_GUID);
    redraw();
}

void controler_team2_hero_all_attr_info_node::redraw() {
    const hero* h = MAIN_PLAYER().getHeroManager().getHero(heroGUID_);
    // Without a position a default record is drawn, so the rows are still rewritten and do not
    // keep the previous hero's numbers.
    const TeamHeroAttr attr = pos_ ? pos_->getHeroAttr() : TeamHeroAttr{};
    auto row = [&](const char* node, const std::string& value, const std::string& bonus) {
        engine::Node* n = base::needChild(scrollView_, node, kAttrOwner);
        team2::setText(base::needChild(n, "baseValue", kAttrOwner), value);
        team2::setText(base::needChild(n, "addtionValue", kAttrOwner), bonus);
    };
    const std::string atkType = h ? h->getStrAtkType() : std::string();
    // The record holds one attack value but the layout has two attack rows. For a hero of type
    // "物攻", node_wg gets atk and delta_atk and node_fg gets 0 for both; "法攻" does the reverse.
    // With no hero, or another type string, both rows show 0.
    const bool physical = atkType == "物攻", magic = atkType == "法攻";
    row("node_wg", whole(physical ? attr.atk : 0), whole(physical ? attr.delta_atk : 0));
    row("node_fg", whole(magic ? attr.atk : 0), whole(magic ? attr.delta_atk : 0));
    row("node_hp", whole(attr.hp), whole(attr.delta_hp));
    row("node_wufang", whole(attr.pdef), whole(attr.delta_pdef));
    row("node_fafang", whole(attr.mdef), whole(attr.delta_mdef));
    row("node_hit", HeroFuAttrToPerStr(attr.hit), HeroFuAttrToPerStr(attr.delta_hit));
    row("node_miss", HeroFuAttrToPerStr(attr.miss), HeroFuAttrToPerStr(attr.delta_miss));
    row("node_baoji", HeroFuAttrToPerStr(attr.crit), HeroFuAttrToPerStr(attr.delta_crit));
    row("node_baoshang", HeroFuAttrToPerStr2(attr.crit_damage), HeroFuAttrToPerStr(attr.delta_crit_damage));
    row("node_renxing", HeroFuAttrToPerStr(attr.tenacity), HeroFuAttrToPerStr(attr.delta_tenacity));
}

// ---------------------------------------------------------------- skill panel

controler_team2_hero_all_skill_info_node::controler_team2_hero_all_skill_info_node(engine::NodePtr view)
    : view_(std::move(view)) {
    scrollView_ = base::needChild(view_.get(), "scrollView", kSkillOwner);
    bindBack(scrollView_, kSkillOwner, this, callBack_);
    skillList_ = dynamic_cast<engine::ui::ListView*>(base::needChild(scrollView_, "skillList", kSkillOwner));
    // The row template is cloned once from the view and kept as the model for later rows. If the
    // template or the list is missing, redraw still handles the three icons but skips the list.
    if (engine::Node* templ = base::needChild(view_.get(), "skillInfoTempleate", kSkillOwner))
        rowModel_ = templ->clone();
    if (skillList_ && rowModel_)
        skillList_->setItemModel(rowModel_);
}

void controler_team2_hero_all_skill_info_node::setTeamBattlePos(model_team_battleHeroPos* pos) {
    pos_ = pos;
    redraw();
}

void controler_team2_hero_all_skill_info_node::redraw() {
    const hero* h = pos_ ? MAIN_PLAYER().getHeroManager().getHero(pos_->getHeroGUID()) : nullptr;
    // A default set stands in for a missing hero, so the code below needs no null checks.
    const HeroSkillSet none;
    const HeroSkillSet& set = h ? h->getSkillSet() : none;
    for (size_t i = 0; i < 3; ++i) {
        engine::Node* slot = base::needChild(scrollView_, "icon_skill" + std::to_string(i + 1), kSkillOwner);
        auto* image = dynamic_cast<engine::ui::ImageView*>(base::needChild(slot, "icon", kSkillOwner));
        // order holds positions in active counted from 1, not skill IDs. With active {501, 502,
        // 503} and order {2, 3, 1}, the first icon shows active[1], which is 502. A missing entry
        // becomes 0, and 0 or a position past the end, such as 4 here, hides the icon.
        const int at = i < set.order.size() ? set.order[i] : 0;
        if (at >= 1 && size_t(at) <= set.active.size())
            team2ShowSkillIcon(image, set.active[size_t(at - 1)]);
        else
            team2::setVisible(image, false);
    }
    if (!skillList_ || !rowModel_)
        return;
    // redraw can run many times on one panel, so the old rows go first; otherwise the new skills
    // would be appended below them.
    skillList_->removeAllItems();
    std::vector<int> ids = set.active;
    ids.insert(ids.end(), set.passive.begin(), set.passive.end());
    for (int id : ids) {
        const SkillRow* skill = GetSkill(id);
        if (!skill) {
            engine::logError(team2::kTag, "hero skill ", id, " has no row in the skill table: left out of the list");
            continue;
        }
        engine::NodePtr row = rowModel_->clone();
        // The clone takes over the template's visibility, so it is shown explicitly in case the
        // template is hidden in the layout.
        row->setVisible(true);
        team2::setText(base::needChild(row.get(), "name", kSkillOwner), skill->name);
        team2ShowSkillIcon(dynamic_cast<engine::ui::ImageView*>(base::needChild(row.get(), "icon", kSkillOwner)), id);
        team2::setText(base::needChild(row.get(), "dec", kSkillOwner), skill->description);
        skillList_->pushBackCustomItem(row);
    }
}

} // namespace app
