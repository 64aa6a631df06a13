/*
 * Fills the change-equipment panel and sends the wear and take-off requests. setCurSelEquip() is
 * the entry: it notes the slot's piece and type, draws the top panel, builds the candidate list
 * and then turns the pager to page 1. The pager calls _onPageUpdate() for a page, which maps its
 * items to list entries and draws them with the same function as the top panel. The list must be
 * complete before the pager turns, because the page callback reads from it.
 */
#include "app/views/gameWorld/team2/team/controler_team2_change_equip_node.h"

#include <algorithm>
#include <cstdio>

#include "app/models/player/model_user.h"
#include "app/views/base/controler_pageView.h"
#include "app/views/gameWorld/team2/Team2Widgets.h"
#include "app/views/gameWorld/team2/team/controler_team2_change_hero_node.h"
#include "app/views/gameWorld/team2/team/controler_team2_equips.h"
#include "app/views/gameWorld/team2/teamSystem2.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

constexpr const char* kOwner = "controler_team2_change_equip_node";
constexpr int kRows = 5;

// Pairs a getter with its label, so one loop can handle all the basic attributes; the table's
// order is the order of the rows.
struct OffAttr {
    int64_t (equipment::*get)() const;
    const char* label;
};
// Five entries match the five rows of kRows, so the drawing loop needs no overflow check. A sixth
// entry would need a sixth row in the layout and a higher kRows.
constexpr OffAttr kOffAttrs[] = {{&equipment::getOffAttr_pAttack, "物攻加成:"},
                                 {&equipment::getOffAttr_mAttack, "法攻加成:"},
                                 {&equipment::getOffAttr_hp, "生命加成:"},
                                 {&equipment::getOffAttr_pDef, "物防加成:"},
                                 {&equipment::getOffAttr_mDef, "法防加成:"}};

engine::Node* part(engine::Node* panel, const std::string& name) {
    return base::needChild(panel, name, kOwner);
}

void setOffAttrItem(engine::Node* panel, int row, const std::string& name, const std::string& value) {
    team2::setText(part(panel, "text_offAttrDec" + std::to_string(row)), name);
    team2::setText(part(panel, "text_offAttrValue" + std::to_string(row)), value);
}
void setOffAttrItemVisible(engine::Node* panel, int row, bool visible) {
    team2::setVisible(part(panel, "text_offAttrDec" + std::to_string(row)), visible);
    team2::setVisible(part(panel, "text_offAttrValue" + std::to_string(row)), visible);
}
void setOtherAttrRowVisible(engine::Node* panel, int row, bool visible) {
    team2::setVisible(part(panel, "text_fj_name" + std::to_string(row)), visible);
    team2::setVisible(part(panel, "text_fj_value" + std::to_string(row)), visible);
}

} // namespace

// The result owns its copies, so it stays readable when the player's equipment changes, but it
// does not follow such changes; it has to be built again.
std::vector<std::unique_ptr<equipment>> team2EquipCandidates(int type) {
    const model_team_battleHeroManager& team = MAIN_PLAYER().getTeamManager().getCurSelTeam().getBattleHeroManager();
    std::vector<std::unique_ptr<equipment>> list = MAIN_PLAYER().getEquipManager().cloneEquipDataToList();
    // Only the selected team is asked, so a piece worn solely in another team remains a candidate.
    std::erase_if(list, [&](const std::unique_ptr<equipment>& e) {
        return e->getType() != type || team.getPosIdxWithEquip(e->getGUID()).has_value();
    });
    // Being stable, the sort keeps pieces of equal score in the manager's order: scores 300, 500,
    // 300 become 500, the first 300, the second 300.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->getZhanDouLi() > b->getZhanDouLi(); });
    return list;
}

void team2DrawEquipPanel(engine::Node* panel, const equipment* piece) {
    if (!panel)
        return;
    auto* bottom = dynamic_cast<engine::ui::ImageView*>(part(panel, "equip_icon_bottom"));
    auto* icon = dynamic_cast<engine::ui::ImageView*>(part(panel, "equip_icon"));
    engine::Node* effect = part(panel, "equip_effect");
    engine::Node* upCount = part(panel, "equip_lvUpCount");
    // Page items are used again for other pieces, so the empty form has to reset or hide what an
    // earlier piece may have left on the panel.
    if (!piece) {
        team2::setText(part(panel, "als_lvValue"), "0");
        team2::setVisible(bottom, true);
        team2::setVisible(icon, false);
        team2::setVisible(upCount, false);
        team2::setVisible(effect, false);
        // The white also removes the quality colour of a piece drawn here before.
        team2::setText(part(panel, "text_equipName"), "--", engine::Color3B::white());
        team2::setText(part(panel, "text_equipType"), "--");
        team2::setText(part(panel, "text_pinFenBaseValue"), "0");
        team2::setText(part(panel, "text_mainAttrName"), "--:");
        team2::setText(part(panel, "text_mainAttrValue"), "0");
        for (int r = 1; r <= kRows; ++r) {
            setOffAttrItemVisible(panel, r, false);
            setOtherAttrRowVisible(panel, r, false);
        }
        return;
    }
    team2::setText(part(panel, "als_lvValue"), std::to_string(piece->getLv()));
    EQUIP_ICON_HELPER::updateMainAttrLv(dynamic_cast<engine::ui::Text*>(upCount), piece->getMainLevel());
    EQUIP_ICON_HELPER::updateIcon(bottom, icon, dynamic_cast<engine::ui::ImageView*>(part(panel, "equip_guide")),
                                  piece->getTeampleateID(), effect);
    // Brings back the parts that the empty form hides.
    team2::setVisible(bottom, true);
    team2::setVisible(icon, true);
    team2::setVisible(effect, true);
    team2::setText(part(panel, "text_equipName"), piece->getName(), piece->getQualityColor());
    team2::setText(part(panel, "text_equipType"), piece->getTypeName());
    team2::setText(part(panel, "text_pinFenBaseValue"), std::to_string(piece->getZhanDouLi()));
    team2::setText(part(panel, "text_mainAttrName"), piece->getMainTypeName() + ":");
    team2::setText(part(panel, "text_mainAttrValue"), std::to_string(piece->getMainAttr()));
    // Counts the rows in use, separately from the table index, because attributes of value 0 take
    // no row.
    int row = 0;
    for (const OffAttr& off : kOffAttrs) {
        const int64_t value = (piece->*off.get)();
        // The filled rows close up. With magic attack 12, physical defence 7 and the rest 0, row 1
        // shows 12, row 2 shows 7 and rows 3 to 5 are hidden below.
        if (value == 0)
            continue;
        ++row;
        setOffAttrItem(panel, row, off.label, std::to_string(value));
        setOffAttrItemVisible(panel, row, true);
    }
    for (int r = row + 1; r <= kRows; ++r)
        setOffAttrItemVisible(panel, r, false);
    row = 0;
    for (const auto& [name, value] : piece->otherAttrToTypeStrKey()) {
        // Goes on instead of breaking out, so that each attribute without a row gets its own log
        // line.
        if (row == kRows) {
            // The panel has five rows: the rest goes to the log rather than over a row.
            engine::logInfo(team2::kTag, "equipment ", piece->getGUID(), ": other attribute ", name,
                            " has no row left on the panel");
            continue;
        }
        ++row;
        char text[48];
        // The value is a fraction: 0.125 is shown as "12.50%". The doubled percent sign prints a
        // single one.
        std::snprintf(text, sizeof text, "%0.2f%%", value * 100);
        team2::setText(part(panel, "text_fj_name" + std::to_string(row)), name + ":");
        team2::setText(part(panel, "text_fj_value" + std::to_string(row)), text);
        setOtherAttrRowVisible(panel, row, true);
    }
    // Hides the rows a previous piece with more attributes may have filled; with row at 5 the loop
    // does nothing.
    for (int r = row + 1; r <= kRows; ++r)
        setOtherAttrRowVisible(panel, r, false);
}

// Should the pager call back while it is being built, pager_ is still null and the list is empty;
// the page number then reads 1/1 and the items are hidden.
controler_team2_change_equip_node::controler_team2_change_equip_node(engine::NodePtr view) : view_(std::move(view)) {
    pager_ = team2ListPager(
        view_.get(), kOwner, [this](int dataPage, engine::Node* page) { _onPageUpdate(dataPage, page); },
        [this] {
            if (callBack_)
                callBack_(this, "btn_closeTouchEvent");
        });
    engine::Node* top = base::needChild(view_.get(), "curSelEquipInfo", kOwner);
    team2::onButton(base::needChild(top, "btn_unload", kOwner), [this] {
        // Looked up by GUID at the moment of the tap, since a pointer kept from setCurSelEquip()
        // could be out of date by then. An empty slot passes null on.
        const equipment* piece =
            slotGUID_.empty() ? nullptr : MAIN_PLAYER().getEquipManager().getEquipByGuid(slotGUID_);
        if (teamSystem2* system = teamSystem2Instance())
            system->sendNetMsg_curSelMemberUnloadEquip(piece);
    });
}

// Defined here because the unique_ptr members need the full types of the pager and the equipment,
// which the header only declares.
controler_team2_change_equip_node::~controler_team2_change_equip_node() = default;

// A null slot is accepted: the top panel takes its empty form and the type becomes 0.
void controler_team2_change_equip_node::setCurSelEquip(controler_team2_equip_item_node* slot) {
    const equipment* piece = slot ? slot->getEquip() : nullptr;
    slotGUID_ = piece ? piece->getGUID() : std::string();
    slotType_ = slot ? slot->getEquipType() : 0;
    team2DrawEquipPanel(base::needChild(view_.get(), "curSelEquipInfo", kOwner), piece);
    _equipList = team2EquipCandidates(slotType_);
    if (pager_) {
        // The page count comes before the turn, so the pager knows the new range. At three to a
        // page, seven pieces give three pages.
        pager_->setMaxDataPageNum(team2PageCount(_equipList.size()));
        pager_->turnToPage(1);
    }
    // Also covers a panel without a pager, where no page callback would write the number.
    _updateView_pageNum();
}

void controler_team2_change_equip_node::_updateView_pageNum() {
    team2ShowPageNum(view_.get(), pager_.get(), kOwner);
}

void controler_team2_change_equip_node::_onPageUpdate(int dataPage, engine::Node* page) {
    _updateView_pageNum();
    for (int i = 1; i <= PER_PAGE_ITEM_NUM; ++i) {
        engine::Node* item = team2PageItem(page, "equipInfo", i, kOwner);
        if (!item)
            continue;
        // With three to a page and four pieces, page 2 starts at index 3: its first item shows the
        // last piece, and the other two are past the end and hidden.
        const size_t at = team2ListIndex(dataPage, i);
        const equipment* piece = at < _equipList.size() ? _equipList[at].get() : nullptr;
        if (piece) {
            // The button gets its own copy of the GUID, because the next setCurSelEquip() replaces
            // the list and frees the piece.
            const std::string guid = piece->getGUID();
            team2::onButton(base::needChild(item, "btn_changeEquip", kOwner), [guid] {
                if (teamSystem2* system = teamSystem2Instance())
                    system->sendNetMsg_curSelMemberTakeEquip(guid);
            });
        }
        item->setVisible(piece != nullptr);
        team2DrawEquipPanel(item, piece);
    }
}

} // namespace app
