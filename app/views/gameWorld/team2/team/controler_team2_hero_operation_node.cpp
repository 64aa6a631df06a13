/*
 * Runs two panels for the hero on a battle position: one with portrait, power, equipment row and
 * action buttons, the other with main attributes and skill icons. setTeamBattlePos stores the
 * position and redraws, and the hero is looked up anew from the position's GUID at each use. Some
 * buttons only report an event name to the panel's callback, while strengthen and auto-equip act
 * directly through a global event or the team system. The operation panel also registers the
 * screen areas of two buttons for the newbie guide.
 */
#include "app/views/gameWorld/team2/team/controler_team2_hero_operation_node.h"

#include "app/commonLib/widgetHelper.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/models/player/model_user.h"
#include "app/tools/AudioManager.h"
#include "app/views/gameWorld/team2/Team2Widgets.h"
#include "app/views/gameWorld/team2/team/controler_team2_equips.h"
#include "app/views/gameWorld/team2/teamSystem2.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"

namespace app {

namespace {

constexpr const char* kOperationOwner = "controler_team2_hero_operation_node";
constexpr const char* kInfoOwner = "controler_team2_heroinfo_node";

// Null when there is no position or the manager finds no hero for its GUID, so callers must check
// the result.
hero* heroAt(const model_team_battleHeroPos* pos) {
    return pos ? MAIN_PLAYER().getHeroManager().getHero(pos->getHeroGUID()) : nullptr;
}

void guideRect(engine::Node* button, const char* key, double w, double h) {
    if (!button)
        return;
    // The guide takes the centre of the area followed by its size. A corner at (200, 100) with w
    // 112 and h 46 gives {256, 123, 112, 46}. The size comes from the caller, not from the button,
    // so a resized button needs new numbers in updateGuidePos.
    const engine::Vec2 corner = button->convertToWorldSpace({0, 0});
    NewbieGuideManager().SetNewbieGuideConfigByPos(key, {corner.x + w / 2, corner.y + h / 2, w, h});
}

} // namespace

void team2ShowSkillIcon(engine::ui::ImageView* image, int skillId) {
    if (!image)
        return;
    const std::optional<std::string> frame = SKILL_ICON_HELPER::getIconImageName(skillId);
    if (!frame) {
        engine::logError(team2::kTag, "skill ", skillId, " has no icon row: its icon is hidden");
        image->setVisible(false);
        return;
    }
    widgetHelper().loadTextureWithPlist(*image, *frame);
    // Needed on success too, because the same image may have been hidden by an earlier redraw for
    // an empty slot or a skill without an icon.
    image->setVisible(true);
}

// ---------------------------------------------------------------- operation panel

controler_team2_hero_operation_node::controler_team2_hero_operation_node(engine::Node* view) : view_(view) {
    scrollView_ = base::needChild(view_, "scrollView", kOperationOwner);
    // The row searches for its slots under scrollView_, so that node has to be found first.
    equips_ = std::make_shared<controler_team2_equips>(scrollView_);
    // Row clicks are passed on with this panel as the sender; a listener gets the touched slot
    // from getCurSelEquipItem, which the row has already updated by then.
    equips_->addEventListener([this](controler_team2_equips*, const std::string& event) {
        if (event == "equipClick")
            report("equipClick");
    });
    base::onTouchEnded(
        base::needChild(scrollView_, "btn_genghuan_wuJiang", kOperationOwner), [this](engine::ui::Widget*) {
            dispatchGlobaleEvent("newbieguide", "reaction", Value::list({"队伍", "duiwu_button_change"}));
            AudioManager::playButton();
            report("btn_genghuan_wuJiangTouchEvent");
        });
    team2::onButton(base::needChild(scrollView_, "btn_qianghua", kOperationOwner), [this] {
        // The hero-upgrade screen needs a hero: on an empty position the button only sounds.
        const hero* h = getHero();
        if (!h) {
            engine::logInfo(team2::kTag, "strengthen on an empty position: no hero to upgrade");
            return;
        }
        dispatchGlobaleEvent(
            "wujiangup_ctrl", "open",
            Value::record({{"data", Value::record({{"guid", h->getGUID()}, {"id", int64_t(h->getTempleateID())}})}}));
    });
    base::onTouchEnded(base::needChild(scrollView_, "btn_autoEquip", kOperationOwner), [](engine::ui::Widget*) {
        AudioManager::playChangeEquipButton();
        // No position is passed, so the member to equip is the team system's own selection, not
        // pos_. Without a team system nothing is sent, yet the guide reaction below still goes
        // out.
        if (teamSystem2* system = teamSystem2Instance())
            system->sendNetMsg_curSelMemberAutoEquip();
        dispatchGlobaleEvent("newbieguide", "reaction", Value::list({"队伍", "duiwu_button_yjhz"}));
    });
    updateGuidePos();
}

controler_team2_hero_operation_node::~controler_team2_hero_operation_node() = default;

hero* controler_team2_hero_operation_node::getHero() const {
    return heroAt(pos_);
}

// The areas are world coordinates taken at the moment of the call, so this has to run again after
// the panel or its scroll content has moved.
void controler_team2_hero_operation_node::updateGuidePos() {
    guideRect(base::needChild(scrollView_, "btn_autoEquip", kOperationOwner), "duiwu_yjzb", 112, 46);
    guideRect(base::needChild(scrollView_, "btn_genghuan_wuJiang", kOperationOwner), "duiwu_button_change", 111, 44);
}

void controler_team2_hero_operation_node::setTeamBattlePos(model_team_battleHeroPos* pos) {
    pos_ = pos;
    // redraw covers portrait, name and power but not the equipment row, so the row must be given
    // the position here.
    equips_->setTeamBattlePos(pos);
    redraw();
}

controler_team2_equip_item_node* controler_team2_hero_operation_node::getCurSelEquipItem() const {
    return equips_->getCurSelectedEquip();
}

void controler_team2_hero_operation_node::redraw() {
    const hero* h = getHero();
    engine::Node* avatar = base::needChild(scrollView_, "node_heroAvatar", kOperationOwner);
    engine::Node* layout = base::needChild(avatar, "main_layout", kOperationOwner);
    HERO_ICON_LARGE_HELPER::updateIcon(
        dynamic_cast<engine::ui::ImageView*>(base::needChild(layout, "icon", kOperationOwner)),
        h ? h->getTempleateID() : -1);
    engine::Node* name = base::needChild(scrollView_, "text_heroName", kOperationOwner);
    if (h)
        team2::setText(name, h->getName(), h->getStarColor());
    else
        team2::setText(name, "--", engine::Color3B::white());
    // The power is optional and counts only together with a hero: a record with power 5200 on a
    // position without a hero shows 0, and so does a hero whose record has no power yet.
    const std::optional<int64_t> power = pos_ ? pos_->getHeroAttr().power : std::nullopt;
    team2::setText(base::needChild(scrollView_, "text_powerValue", kOperationOwner),
                   std::to_string(h && power ? *power : 0));
}

void controler_team2_hero_operation_node::report(const char* event) {
    if (callBack_)
        callBack_(this, event);
}

// ---------------------------------------------------------------- info panel

controler_team2_heroinfo_node::controler_team2_heroinfo_node(engine::Node* view) : view_(view) {
    scrollView_ = base::needChild(view_, "scrollView", kInfoOwner);
    base::onTouchEnded(base::needChild(scrollView_, "btn_lookMoreAttr", kInfoOwner),
                       [this](engine::ui::Widget*) { report("btn_lookMoreAttrTouchEvent"); });
    base::onTouchEnded(base::needChild(scrollView_, "btn_lookSkill", kInfoOwner),
                       [this](engine::ui::Widget*) { report("btn_lookSkillTouchEvent"); });
}

void controler_team2_heroinfo_node::setTeamBattlePos(model_team_battleHeroPos* pos) {
    pos_ = pos;
    redraw();
}

void controler_team2_heroinfo_node::redraw() {
    const hero* h = heroAt(pos_);
    // The numbers come from the position's record and not from the hero, so they are drawn even
    // when h is null; without a position a default record is used.
    const TeamHeroAttr attr = pos_ ? pos_->getHeroAttr() : TeamHeroAttr{};
    auto row = [&](const char* node, double value, double bonus) {
        engine::Node* n = base::needChild(scrollView_, node, kInfoOwner);
        team2::setText(base::needChild(n, "baseValue", kInfoOwner), std::to_string(HeroMainAttrToInt(value)));
        team2::setText(base::needChild(n, "addtionValue", kInfoOwner), std::to_string(HeroMainAttrToInt(bonus)));
        return n;
    };
    // One row serves both attack types here, unlike the two rows of the full attribute panel. row
    // returns its node so that the label can be set to the hero's type, for example "物攻:".
    engine::Node* attack = row("node_gongji", attr.atk, attr.delta_atk);
    if (h)
        team2::setText(base::needChild(attack, "text", kInfoOwner), h->getStrAtkType() + ":");
    row("node_hp", attr.hp, attr.delta_hp);
    row("node_wufang", attr.pdef, attr.delta_pdef);
    row("node_fafang", attr.mdef, attr.delta_mdef);
    std::vector<int> skills;
    if (h) {
        // Actives come first and passives fill the remaining icons: active {11, 12} and passive
        // {21, 22} show 11, 12 and 21. This is the stored order, not the release order that the
        // skill panel's icons follow. The vector is a copy, so appending leaves the hero's own set
        // unchanged.
        skills = h->getSkillSet().active;
        skills.insert(skills.end(), h->getSkillSet().passive.begin(), h->getSkillSet().passive.end());
    }
    for (size_t i = 0; i < 3; ++i) {
        engine::Node* slot = base::needChild(scrollView_, "icon_skill" + std::to_string(i + 1), kInfoOwner);
        auto* image = dynamic_cast<engine::ui::ImageView*>(base::needChild(slot, "icon", kInfoOwner));
        if (i < skills.size())
            team2ShowSkillIcon(image, skills[i]);
        else
            team2::setVisible(image, false);
    }
}

// The sender travels as void*, so a listener must cast it back to exactly this class; the
// operation panel uses the same callback type, and the event name tells the two apart. With no
// listener set, the event is dropped.
void controler_team2_heroinfo_node::report(const char* event) {
    if (callBack_)
        callBack_(this, event);
}

} // namespace app
