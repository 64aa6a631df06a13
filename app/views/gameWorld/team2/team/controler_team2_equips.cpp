/*
 * Draws a row of equipment slots for one battle position and keeps a single slot of it selected.
 * setTeamBattlePos gives a slot the position first and then the piece worn there; the slot keeps
 * the piece's GUID and redraws from the equipment manager, also when a strengthen or upgrade
 * message arrives. A touch runs from the slot's button through the slot callback to
 * _equipEventListener, which moves the selection and then calls the row's own callback. The slot
 * callbacks capture the row's address, so the row must not be copied or moved while its slots are
 * in use.
 */
#include "app/views/gameWorld/team2/team/controler_team2_equips.h"

#include "app/models/player/model_user.h"
#include "app/public/EquipmentConfig.h"
#include "app/public/msg_s2c.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/gameWorld/team2/Team2Widgets.h"
#include "engine/ui/CheckBox.h"

namespace app {

namespace {
constexpr const char* kSlotOwner = "controler_team2_equip_item_node";
constexpr const char* kRowOwner = "controler_team2_equips";
} // namespace

// ---------------------------------------------------------------- one slot

controler_team2_equip_item_node::controler_team2_equip_item_node(engine::Node* view, int idx) : view_(view), idx_(idx) {
    if (engine::Node* iconNode = base::needChild(view_, "icon", kSlotOwner)) {
        IconParams params;
        params.resourceNode = iconNode;
        // The icon is built once, before a piece is known; redraw later gives it the template ID
        // and level, or hides it while the slot is empty. icon_ stays null when the layout has no
        // "icon" node.
        icon_ = UIManager::CreateEquipAvatarPart(0, params);
    }
    base::onTouchEnded(base::needChild(view_, "btn_equip", kSlotOwner), [this](engine::ui::Widget*) {
        AudioManager::playChangeEquipButton();
        if (callBack_)
            callBack_(this, "equipBtnTouchEnded");
    });
    listeners_.removeOnExit(view_);
    // The first two messages can change the level shown, so they redraw the whole slot; a tip
    // change touches the red dot alone.
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("netMsg", std::to_string(MSG_MS2C_EQUIPS_STRENGTHEN), [this](engine::EventCustom&) { redraw(); }),
        mainpage::on("netMsg", std::to_string(MSG_MS2C_EQUIPS_UPGRADE), [this](engine::EventCustom&) { redraw(); }),
        mainpage::on("model_tipManager", "tipStateChange", [this](engine::EventCustom&) { onTipStateChange(); }),
    }));
    setSelected(false);
}

const equipment* controler_team2_equip_item_node::getEquip() const {
    return equipGUID_.empty() ? nullptr : MAIN_PLAYER().getEquipManager().getEquipByGuid(equipGUID_);
}

void controler_team2_equip_item_node::setEquip(const equipment* equip) {
    // The GUID is kept instead of the pointer, and an empty string means no piece. redraw resolves
    // it again through getEquip.
    equipGUID_ = equip ? equip->getGUID() : std::string();
    redraw();
}

void controler_team2_equip_item_node::setSelected(bool flag) {
    selected_ = flag;
    if (auto* box = dynamic_cast<engine::ui::CheckBox*>(base::needChild(view_, "checkBox", kSlotOwner)))
        box->setSelected(flag);
    team2::setVisible(base::needChild(view_, "img_pos_selected", kSlotOwner), false);
}

void controler_team2_equip_item_node::redraw() {
    engine::Node* lv = base::needChild(view_, "als_lvValue", kSlotOwner);
    engine::Node* lvImage = base::needChild(view_, "img_lv", kSlotOwner);
    engine::Node* typeName = base::needChild(view_, "equipTypeName", kSlotOwner);
    engine::Node* iconNode = icon_ ? icon_->getRootNode() : nullptr;
    if (const equipment* equip = getEquip()) {
        team2::setText(lv, std::to_string(equip->getLv()));
        team2::setVisible(lv, true);
        team2::setVisible(lvImage, true);
        team2::setVisible(typeName, false);
        if (icon_) {
            icon_->setAvatarByID(equip->getTeampleateID());
            icon_->setUPLV(equip->getMainLevel());
        }
        team2::setVisible(iconNode, true);
    } else {
        team2::setText(lv, "0");
        team2::setVisible(lv, false);
        team2::setVisible(lvImage, false);
        // Types count from 0 and slots from 1, so empty slot 1 shows the name of type 0.
        team2::setText(typeName, EquipConfig_getEquipmentTypeNameByType(getEquipType()));
        team2::setVisible(typeName, true);
        team2::setVisible(iconNode, false);
    }
    // The dot depends on pos_, and setBattlePos does not redraw. The position therefore has to be
    // set before setEquip, whose redraw ends here.
    onTipStateChange();
}

void controler_team2_equip_item_node::onTipStateChange() {
    const bool wanted = pos_ && pos_->getWaitUpdateEquipTag(getEquipType()) == 1;
    mainpage::showTip(view_, wanted, {50, 50});
}

// ---------------------------------------------------------------- the row

controler_team2_equips::controler_team2_equips(engine::Node* container) {
    for (int i = 1; i <= EquipTypeNum; ++i) {
        engine::Node* node = base::need(container, "equip" + std::to_string(i), kRowOwner);
        // A missing node is skipped, so an index into slots_ need not match the slot number:
        // without "equip2", slots_[1] is slot 3. Look slots up by getIdx, as getCurSelectedEquip
        // does.
        if (!node)
            continue;
        auto slot = std::make_shared<controler_team2_equip_item_node>(node, i);
        slot->addEventListener([this](controler_team2_equip_item_node* s, const std::string& event) {
            if (event == "equipBtnTouchEnded")
                _equipEventListener(s);
        });
        slots_.push_back(slot);
    }
    if (controler_team2_equip_item_node* first = getCurSelectedEquip())
        first->setSelected(true);
}

controler_team2_equip_item_node* controler_team2_equips::getCurSelectedEquip() const {
    for (const auto& s : slots_)
        if (s->getIdx() == selected_)
            return s.get();
    return nullptr;
}

void controler_team2_equips::setTeamBattlePos(const model_team_battleHeroPos* pos) {
    for (const auto& s : slots_) {
        s->setBattlePos(pos);
        // getEquipGUID takes the slot number counted from 1, whereas the tip lookup takes the type
        // counted from 0: slot 3 asks for GUID 3 and tag 2.
        const std::string guid = pos ? pos->getEquipGUID(s->getIdx()) : std::string(NULL_GUID);
        s->setEquip(guid == NULL_GUID ? nullptr : MAIN_PLAYER().getEquipManager().getEquipByGuid(guid));
    }
}

void controler_team2_equips::_equipEventListener(controler_team2_equip_item_node* slot) {
    if (!slot->getSelected()) {
        // The old slot must be found before selected_ changes. With slot 1 selected and slot 3
        // touched, the lookup returns slot 1 and unchecks it; after the assignment it would return
        // slot 3 and leave slot 1 checked.
        if (controler_team2_equip_item_node* old = getCurSelectedEquip())
            old->setSelected(false);
        selected_ = slot->getIdx();
        slot->setSelected(true);
    }
    // Called after the selection has moved, so a listener reading getCurSelectedEquip gets the
    // touched slot. Touching the selected slot again also reports.
    if (callBack_)
        callBack_(this, "equipClick");
}

} // namespace app
