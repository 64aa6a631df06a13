/*
 * Shows a friend's team: heroes on numbered positions, and for the selected position the hero,
 * equipment, attributes and skills. bind() looks up the layout's nodes once; update() stores the
 * record, draws the positions and selects the first. A tap on a hero icon goes through
 * showPosition(), which reads the stored record and redraws the four detail parts, and then
 * through selectMarker(). Nodes the layout lacks stay null, and the drawing code skips them.
 * Positions and slots count from 1 in names and data but from 0 in the arrays.
 */
#include "app/views/gameWorld/friends2/team/teamUI.h"

#include <cmath>
#include <cstdio>

#include "app/commonLib/GlobalTouchControl.h"
#include "app/commonLib/LayoutFunctions.h"
#include "app/public/EquipmentConfig.h"
#include "app/public/heroConfig.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/friends2/team/skill_info_item_node.h"
#include "app/views/gameWorld/team2/team/controler_team2_hero_operation_node.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace app {

namespace {

constexpr const char* kOwner = "teamUI";
constexpr const char* kIconName = "teamIcon";

// Rounds down, not to the nearest: 12.9 gives "12" and -0.5 gives "-1".
std::string whole(double v) {
    return std::to_string(int64_t(std::floor(v)));
}

// Walks down one name at a time; once a step is missing the rest are skipped and the result is
// null.
engine::Node* childPath(engine::Node* from, std::initializer_list<const char*> names) {
    for (const char* name : names)
        from = from ? base::needChild(from, name, kOwner) : nullptr;
    return from;
}

void onClick(engine::Node* parent, const char* name, std::function<void()> fn) {
    base::bindButton(parent, name, kOwner, [fn = std::move(fn)](engine::ui::Widget*) {
        AudioManager::playButton();
        fn();
    });
}

// Puts the icon's node into `holder`, scaled to the holder's size, in place of the one before.
void place(engine::Node* holder, const std::shared_ptr<IconBase>& icon) {
    if (!holder)
        return;
    // Found by the name given below, so the holder's other children, such as a slot's level text,
    // are left alone. The removal comes before the check for a new node, so a null icon empties
    // the holder.
    if (engine::Node* old = holder->getChildByName(kIconName))
        old->removeFromParent();
    engine::Node* node = icon ? icon->getResourceNode() : nullptr;
    if (!node)
        return;
    const engine::Size box = holder->getContentSize(), size = node->getContentSize();
    // Only the width decides the scale: a 120 wide holder and a 100 wide icon give 1.2. A zero
    // width on either side falls back to 1, which avoids dividing by zero.
    const float scale = size.width > 0 && box.width > 0 ? box.width / size.width : 1.0f;
    node->setScale(scale);
    node->setPosition(0, 0);
    node->setName(kIconName);
    holder->addChild(node->shared_from_this(), 1);
}

// One line of the attribute panel. The member pointers let drawRows() treat the stats in a single
// loop, so a new stat needs only an entry in kRows and a node of that name in the layout.
struct Row {
    const char* node;
    double TeamMemberAttr::*value;
    std::optional<double> TeamMemberAttr::*delta;
    bool percent;
    double base = 0; // added to the value (not to the addition): the crit damage's 100 %
};
constexpr Row kRows[] = {
    {"node_wg", &TeamMemberAttr::atk, &TeamMemberAttr::delta_atk, false},
    {"node_hp", &TeamMemberAttr::hp, &TeamMemberAttr::delta_hp, false},
    {"node_wufang", &TeamMemberAttr::pdef, &TeamMemberAttr::delta_pdef, false},
    {"node_fafang", &TeamMemberAttr::mdef, &TeamMemberAttr::delta_mdef, false},
    {"node_hit", &TeamMemberAttr::hit, &TeamMemberAttr::delta_hit, true},
    {"node_miss", &TeamMemberAttr::miss, &TeamMemberAttr::delta_miss, true},
    {"node_baoji", &TeamMemberAttr::crit, &TeamMemberAttr::delta_crit, true},
    {"node_baoshang", &TeamMemberAttr::crit_dmg, &TeamMemberAttr::delta_crit_dmg, true, 1},
    {"node_baoshang_0", &TeamMemberAttr::tenacty, &TeamMemberAttr::delta_tenacty, true},
};

} // namespace

// Picks the ids for the three skill icons, with 0 for an empty one. The first passive follows the
// active skills if there is room: actives {11, 12} with passive 90 give {11, 12, 90}, and {11}
// gives {11, 90, 0}. With no active skill the passive still takes the second icon. Three actives
// leave no place for it.
std::array<int, 3> teamViewSkillIcons(const HeroSkillSet& set) {
    const int passive = set.passive.empty() ? 0 : set.passive.front();
    const size_t n = set.active.size();
    return {n >= 1 ? set.active[0] : 0, n >= 2 ? set.active[1] : passive,
            n >= 3 ? set.active[2] : (n == 2 ? passive : 0)};
}

// Unlike the icons, the list has no limit of three: three actives and a passive make four rows.
// Only the first passive is taken.
std::vector<int> teamViewSkillList(const HeroSkillSet& set) {
    std::vector<int> ids = set.active;
    if (!set.passive.empty())
        ids.push_back(set.passive.front());
    return ids;
}

// Takes a fraction and pads the number to six characters: 0.125 gives " 12.50%" and 1.5 gives
// "150.00%".
std::string teamViewPercent(double rate) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%6.2f", rate * 100);
    return std::string(buf) + "%";
}

teamUI::teamUI() : GameDialog("teamUI", kTeamViewLayout) {
    bind();
}

// Defined here, where skill_info_item_node is a complete type, as destroying the rows in
// skillRows_ requires.
teamUI::~teamUI() = default;

void teamUI::bind() {
    main_ = base::needChild(getResourceNode(), "main_layout", kOwner);
    // Without main_layout nothing further is bound, the close button included.
    if (!main_)
        return;
    onClick(main_, "btn_close", [this] { close(); });
    engine::Node* container = childPath(main_, {"possetting", "BaseContainer", "posContainer"});
    for (size_t i = 0; i < positions_.size(); ++i) {
        positions_[i] = container ? base::needChild(container, "pos" + std::to_string(i + 1), kOwner) : nullptr;
        // The markers start hidden; selectMarker() later shows the chosen one.
        base::setVisible(positions_[i] ? positions_[i]->getChildByName("img_pos_selected") : nullptr, false);
    }
    heroPanel_ = childPath(main_, {"heroOperation", "scrollView"});
    for (size_t s = 0; s < slots_.size(); ++s)
        slots_[s] = heroPanel_ ? base::needChild(heroPanel_, "equip" + std::to_string(s + 1), kOwner) : nullptr;
    attrPanel_ = childPath(main_, {"ProjectNode_1", "scrollView"});
    skillPanel_ = childPath(main_, {"ProjectNode_2", "scrollView"});
    // The two back buttons lead to each other's panel: this one opens the skills, the one in the
    // skill panel returns to the attributes.
    if (attrPanel_)
        onClick(attrPanel_, "btn_back", [this] { showSkillPanel(true); });
    if (skillPanel_) {
        onClick(skillPanel_, "btn_back", [this] { showSkillPanel(false); });
        skillList_ = base::needAs<engine::ui::ListView>(skillPanel_, "skillList", kOwner);
    }
    if (engine::NodePtr rows = createViewWithLayout(kTeamViewSkillRowLayout)) {
        // Cloned so that the model remains usable after the loaded layout goes out of scope at the
        // end of this block.
        if (engine::Node* templ = base::need(rows.get(), "skillInfoTempleate", kOwner))
            rowModel_ = templ->clone();
    } else {
        engine::logError(kOwner, "the skill row layout ", kTeamViewSkillRowLayout, " is missing: no skill list");
    }
}

// Takes the position number from 1 to 12. Null means either a number out of range or a position
// without an icon.
IconBase* teamUI::positionIcon(int64_t p) const {
    return p >= 1 && p <= 12 ? positionIcons_[size_t(p - 1)].get() : nullptr;
}

IconBase* teamUI::slotIcon(int64_t s) const {
    return s >= 1 && s <= 4 ? slotIcons_[size_t(s - 1)].get() : nullptr;
}

void teamUI::update(const friends& record) {
    // Copied first, since the drawing below and the later taps read record_ and not the argument.
    record_ = record;
    base::setText(main_ ? base::needChild(main_, "Text_1", kOwner) : nullptr, record_.Name);
    base::setText(main_ ? base::needChild(main_, "text_powerValue", kOwner) : nullptr,
                  std::to_string(record_.strength));
    drawPositions();
    showSkillPanel(false);
    // Position 1 is selected even when no hero stands there; its panels are then empty.
    showPosition(1);
    selectMarker(1);
}

void teamUI::drawPositions() {
    // Stands in for a record without team data, so the loop still runs and clears the icons of the
    // former team. It must outlive the reference bound to it.
    const std::map<int64_t, int64_t> none;
    const auto& members = record_.teamData ? record_.teamData->members : none;
    for (size_t i = 0; i < positions_.size(); ++i) {
        const int64_t p = int64_t(i + 1);
        auto it = members.find(p);
        std::shared_ptr<IconBase> icon;
        if (it != members.end()) {
            const int id = int(it->second);
            icon = UIManager::CreateDropOutFrame("卡片", id);
            // The icon's level comes from the thousands digits of the template id: for 1203005,
            // 1203005 / 1000 is 1203, and 1203 % 100 gives 3.
            if (icon)
                icon->setUPLV((id / 1000) % 100);
        }
        // Called for empty positions as well, which is what removes an earlier hero.
        place(positions_[i], icon);
        positionIcons_[i] = icon;
        auto* touch = icon ? dynamic_cast<engine::ui::Widget*>(icon->getResourceNode()) : nullptr;
        // A position without a hero icon gets no listener, so it can't be selected by a tap.
        if (!touch)
            continue;
        touch->setTouchEnabled(true);
        // p is captured by value, so the handler keeps its own position number after the loop has
        // moved on. It looks the hero up in record_ when tapped.
        touch->addTouchEventListener([this, p](engine::ui::Widget* w, engine::ui::Widget::TouchEventType t) {
            if (!globalTouchEvent(*w, int(t)))
                return;
            AudioManager::playButton();
            showPosition(p);
            selectMarker(p);
        });
    }
}

// Goes through the whole array and not just the new position, which switches the former marker
// off. A p that matches no position leaves none shown.
void teamUI::selectMarker(int64_t p) {
    for (size_t i = 0; i < positions_.size(); ++i)
        if (positions_[i])
            base::setVisible(base::needChild(positions_[i], "img_pos_selected", kOwner), int64_t(i + 1) == p);
}

void teamUI::showPosition(int64_t p) {
    selected_ = p;
    int heroId = 0;
    // Points into record_, so it holds only while record_ is unchanged; the draw calls below use
    // it at once and are not meant to keep it.
    const TeamMemberAttr* attr = nullptr;
    if (record_.teamData) {
        if (auto it = record_.teamData->members.find(p); it != record_.teamData->members.end())
            heroId = int(it->second);
        if (auto it = record_.teamData->attr.find(p); it != record_.teamData->attr.end() && heroId)
            attr = &it->second;
    }
    // A hero without values shows empty panels, as a position without a hero does.
    if (!attr)
        heroId = 0;
    // These run for an empty position too, with id 0 and a null attr, because that is how they
    // wipe what the former position showed.
    drawHero(heroId, attr);
    drawSlots(attr);
    drawRows(heroId, attr);
    drawSkills(heroId);
}

void teamUI::drawHero(int heroId, const TeamMemberAttr* attr) {
    if (!heroPanel_)
        return;
    const HeroRow* hero = GetHeroTemplate(heroId);
    // Id 0 means an empty position and is not logged; only a real id without a table row is.
    if (heroId && !hero)
        engine::logWarn(kOwner, "hero template ", heroId, " is not in the hero table: no name, picture or skills");
    base::setText(base::needChild(heroPanel_, "text_heroName", kOwner), hero ? hero->name : std::string());
    base::setText(base::needChild(heroPanel_, "text_powerValue", kOwner),
                  attr ? std::to_string(attr->fighting_capactiy) : std::string());
    auto* picture = base::needAs<engine::ui::ImageView>(heroPanel_, "Image_174", kOwner);
    if (picture && hero)
        HERO_ICON_LARGE_HELPER::updateIcon(picture, heroId);
    // The picture is hidden when there is no hero row, as its image was not replaced and may be
    // that of the former hero.
    base::setVisible(picture, hero != nullptr);
}

void teamUI::drawSlots(const TeamMemberAttr* attr) {
    for (size_t s = 0; s < slots_.size(); ++s) {
        // Without values a blank slot is used, so the code below clears the icon and level in the
        // same way as for an empty slot.
        const TeamEquipSlot slot = attr ? attr->equip[s] : TeamEquipSlot{};
        std::shared_ptr<IconBase> icon;
        if (slot.id != 0) {
            icon = UIManager::CreateDropOutFrame("装备", int(slot.id));
            // The icon carries the slot's upgrade_lv, or 0 when absent, while the level text
            // further down shows lv from the equipment table. The two numbers are independent.
            if (icon)
                icon->setUPLV(int(slot.upgrade_lv.value_or(0)));
        }
        place(slots_[s], icon);
        // Recorded before the check on the slot's node, so slotIcon() answers even when the layout
        // lacks that slot.
        slotIcons_[s] = icon;
        if (!slots_[s])
            continue;
        engine::Node* lv = base::needChild(slots_[s], "als_lvValue", kOwner);
        const EquipRow* equip = slot.id ? GetEquipTemplate(int(slot.id)) : nullptr;
        if (slot.id && !equip)
            engine::logWarn(kOwner, "equipment template ", slot.id, " is not in the equipment table: no level shown");
        base::setText(lv, equip ? std::to_string(equip->lv) : std::string());
        base::setVisible(lv, equip != nullptr);
        base::setVisible(base::needChild(slots_[s], "img_lv", kOwner), equip != nullptr);
    }
}

void teamUI::drawRows(int heroId, const TeamMemberAttr* attr) {
    if (!attrPanel_)
        return;
    for (const Row& r : kRows) {
        engine::Node* row = base::needChild(attrPanel_, r.node, kOwner);
        if (!row)
            continue;
        // What counts is whether an addition is present, not its size: a delta of 0 is still
        // shown, with its plus sign.
        const bool added = attr && (attr->*r.delta).has_value();
        const double delta = attr ? (attr->*r.delta).value_or(0) : 0;
        auto shown = [&](double v) { return r.percent ? teamViewPercent(v) : whole(v); };
        // r.base goes into the value alone. A crit_dmg of 0.5 with base 1 shows "150.00%", while a
        // delta of 0.2 shows " 20.00%".
        base::setText(base::needChild(row, "baseValue", kOwner), attr ? shown(attr->*r.value + r.base) : "");
        engine::Node* addition = base::needChild(row, "addtionValue", kOwner);
        base::setText(addition, added ? shown(delta) : "");
        base::setVisible(addition, added);
        base::setVisible(base::needChild(row, "plus", kOwner), added);
    }
    const HeroRow* hero = GetHeroTemplate(heroId);
    // The caption of the attack row depends on the hero's profession, so it is set anew for each
    // position and emptied without a hero.
    engine::Node* attack = base::needChild(attrPanel_, "node_wg", kOwner);
    base::setText(attack ? base::needChild(attack, "text", kOwner) : nullptr,
                  hero ? heroConfig_toStrAtkType(hero->profession) + ":" : std::string());
}

void teamUI::drawSkills(int heroId) {
    const HeroRow* hero = GetHeroTemplate(heroId);
    // An empty set for a missing hero: the icons come out as 0 and the list is emptied. Like the
    // one in drawPositions(), it must live as long as the reference to it.
    const HeroSkillSet none;
    const HeroSkillSet& set = hero ? hero->skill_set : none;
    const std::array<int, 3> icons = teamViewSkillIcons(set);
    for (size_t i = 0; i < icons.size(); ++i) {
        engine::Node* slot =
            skillPanel_ ? base::needChild(skillPanel_, "icon_skill" + std::to_string(i + 1), kOwner) : nullptr;
        auto* image = slot ? base::needAs<engine::ui::ImageView>(slot, "icon", kOwner) : nullptr;
        if (icons[i])
            team2ShowSkillIcon(image, icons[i]);
        // Id 0 hides the whole slot, so an icon left from the former hero is not seen.
        base::setVisible(slot, icons[i] != 0);
    }
    // The row objects go first and the list's items just after, so that both again describe the
    // same skills once the loop has refilled them.
    skillRows_.clear();
    if (!skillList_ || !rowModel_)
        return;
    skillList_->removeAllItems();
    for (int id : teamViewSkillList(set)) {
        engine::NodePtr node = rowModel_->clone();
        // Makes the row show whatever visibility the model it was cloned from has.
        node->setVisible(true);
        auto row = std::make_unique<skill_info_item_node>(node);
        row->update(id);
        skillList_->pushBackCustomItem(node);
        // The row object and the list share one node; keeping the object lets the row's skill id
        // be read later.
        skillRows_.push_back(std::move(row));
    }
}

// Switches the outer nodes of the two panels, not the scroll views inside them, and always sets
// both, so one shows while the other is hidden.
void teamUI::showSkillPanel(bool skills) {
    base::setVisible(main_ ? base::needChild(main_, "ProjectNode_1", kOwner) : nullptr, !skills);
    base::setVisible(main_ ? base::needChild(main_, "ProjectNode_2", kOwner) : nullptr, skills);
}

} // namespace app
