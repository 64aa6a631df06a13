/*
 * Keeps a set of panels pointed at one thing: the selected position of the player's current team.
 * The panels do not call each other here; they report event names to the tab, which opens, swaps
 * or drops panels and points the others again. Server replies and team changes come in through
 * global listeners and end in the same redraw methods. The selector is built first, since panels
 * opened later ask it for the position. A null panel pointer means that the panel is closed, and
 * the open methods rely on that to avoid building it twice.
 */
#include "app/views/gameWorld/team2/team/controler_team2_team_node.h"

#include "app/commonLib/LayoutFunctions.h"
#include "app/models/player/model_user.h"
#include "app/public/info_code.h"
#include "app/public/msg_s2c.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/dialogs/EquipDialog.h"
#include "app/views/gameWorld/team2/Team2Widgets.h"
#include "app/views/gameWorld/team2/team/controler_team2_change_equip_node.h"
#include "app/views/gameWorld/team2/team/controler_team2_change_hero_node.h"
#include "app/views/gameWorld/team2/team/controler_team2_equips.h"
#include "app/views/gameWorld/team2/team/controler_team2_hero_all_info_node.h"
#include "app/views/gameWorld/team2/team/controler_team2_hero_operation_node.h"
#include "app/views/gameWorld/team2/team/controler_team2_possetting_node.h"
#include "app/views/gameWorld/team2/teamSystem2.h"
#include "engine/base/Log.h"

namespace app {

namespace {

constexpr const char* kOwner = "controler_team2_team_node";

// A panel leaves its holder; its view goes from the tree.
template <typename T> void dropPanel(std::shared_ptr<T>& panel) {
    // The view is detached while the panel can still name it; resetting first would leave the view
    // in the tree with no way to reach it from here. The reference clears the caller's own member,
    // so the panel counts as closed and can be opened again.
    if (panel && panel->getView())
        panel->getView()->removeFromParent();
    panel.reset();
}

} // namespace

controler_team2_team_node::controler_team2_team_node(engine::Node* view) : view_(view) {
    // 1, 2. The default position is the leader's.
    model_team& team = curTeam();
    model_team_battleHeroPos* leader = &team.getBattleHeroManager().getLeaderPos();
    // 3. The callback after setTeam: a selection setTeam makes is not reported.
    if (engine::Node* n = base::needChild(view_, "possetting", kOwner)) {
        possetting_ = std::make_shared<controler_team2_possetting_node>(n);
        possetting_->setTeam(&team);
        possetting_->addEventListener(
            [this](controler_team2_possetting_node*, const std::string& event) { onSelectorEvent(event); });
    }
    // 4.
    if (engine::Node* n = base::needChild(view_, "heroOperation", kOwner)) {
        operation_ = std::make_shared<controler_team2_hero_operation_node>(n);
        operation_->setTeamBattlePos(leader);
        operation_->addEventListener(panelCallback());
    }
    if (engine::Node* n = base::needChild(view_, "heroInfo", kOwner)) {
        info_ = std::make_shared<controler_team2_heroinfo_node>(n);
        info_->setTeamBattlePos(leader);
        info_->addEventListener(panelCallback());
    }
    // 5, 6.
    writePower(team.getPowerValue());
    team2::onButton(base::needChild(view_, "btn_close", kOwner), [] {
        if (teamSystem2* system = teamSystem2Instance())
            system->closeTeamView();
    });
    // 7, 8.
    listeners_.removeOnExit(view_);
    // Listener names are strings, so the numeric message ids are turned into their decimal text.
    auto net = [](MsgId id) { return std::to_string(id); };
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("model_teamManager", "curSelTeamChange", [this](engine::EventCustom&) { onTeamChange(); }),
        mainpage::on("model_team", "powerValueChange",
                     [this](engine::EventCustom& e) { onPowerValueChange(usedata(e)); }),
        mainpage::on("net", net(MSG_MS2C_TEAM_UPDATE_LEADER), [this](engine::EventCustom&) { onMemberReply(); }),
        mainpage::on("net", net(MSG_MS2C_TEAM_UPDATE_MEMBER), [this](engine::EventCustom&) { onMemberReply(); }),
        mainpage::on("net", net(MSG_MS2C_EQUIPS_SETPOSITION),
                     [this](engine::EventCustom& e) { onEquipReply(usedata(e)); }),
        mainpage::on("net", net(MSG_MS2C_EQUIPS_UNLOADPOSITION),
                     [this](engine::EventCustom& e) { onEquipReply(usedata(e)); }),
    }));
    // 9.
    openAttrPanel();
}

// The dialog's callback captures this tab, so it is cleared in a dialog that outlives the tab.
controler_team2_team_node::~controler_team2_team_node() {
    // Children of the tab's nodes go with the screen; an open dialog stands elsewhere.
    if (auto dialog = dialog_.lock())
        dialog->addEventListener(nullptr);
}

model_team& controler_team2_team_node::curTeam() const {
    return MAIN_PLAYER().getTeamManager().getCurSelTeam();
}

int controler_team2_team_node::getCurSelPos() const {
    // Falls back to position 1 when the selector's node is missing or no button matches the
    // selection.
    const controler_team2_pos* pos = possetting_ ? possetting_->getCurSelectedPos() : nullptr;
    return pos ? pos->getIdx() : 1;
}

// Looks up the team and the index anew on each call, so the result follows a team change. Fetch it
// again after either one changes instead of keeping the pointer.
model_team_battleHeroPos* controler_team2_team_node::curSelPos() const {
    return curTeam().getBattleHeroManager().getPos(getCurSelPos());
}

engine::Node* controler_team2_team_node::holder(const char* name) const {
    return base::needChild(view_, name, kOwner);
}

// One callable serves panels of different classes, since a pointer to any of them converts to
// void*. The sender is therefore good only for comparing addresses, as onPanelEvent does.
std::function<void(void* sender, const std::string& event)> controler_team2_team_node::panelCallback() {
    return [this](void* sender, const std::string& event) { onPanelEvent(sender, event); };
}

void controler_team2_team_node::pointFixedPanels(model_team_battleHeroPos* pos) {
    if (operation_)
        operation_->setTeamBattlePos(pos);
    if (info_)
        info_->setTeamBattlePos(pos);
}

// ---------------------------------------------------------------- children's reports

void controler_team2_team_node::onSelectorEvent(const std::string& event) {
    if (event == "curSelectedPosChange")
        onSelectionChange();
    else if (event == "posClick")
        openChangeHeroPanel(false);
}

void controler_team2_team_node::onPanelEvent(const void* sender, const std::string& event) {
    if (event == "btn_lookMoreAttrTouchEvent") {
        openAttrPanel();
    } else if (event == "btn_lookSkillTouchEvent") {
        openSkillPanel();
    } else if (event == "btn_backTouchEvent") {
        // Both info panels send the same back event, so the sender decides the direction: back
        // from attributes opens skills, and back from skills opens attributes.
        if (attr_ && sender == attr_.get()) {
            dropPanel(attr_);
            openSkillPanel();
        } else if (skill_ && sender == skill_.get()) {
            dropPanel(skill_);
            openAttrPanel();
        }
    } else if (event == "equipClick") {
        onEquipClick();
    } else if (event == "btn_genghuan_wuJiangTouchEvent") {
        openChangeHeroPanel(true);
    } else if (event == "btn_closeTouchEvent") {
        // The two change panels share one close event as well, and again the sender tells which of
        // them goes.
        if (changeEquip_ && sender == changeEquip_.get())
            dropPanel(changeEquip_);
        else if (changeHero_ && sender == changeHero_.get())
            dropPanel(changeHero_);
    }
}

void controler_team2_team_node::onDialogEvent(const std::string& event) {
    // The local pointer keeps the dialog alive until this method returns, even if close() gives up
    // the last reference held elsewhere.
    std::shared_ptr<backpack_equip_dialog> dialog = dialog_.lock();
    if (!dialog)
        return;
    // Any answer closes the dialog, including one that matches neither button below.
    dialog->close();
    dialog_.reset();
    if (event == "button_genghuanClicked") {
        if (!changeEquip_)
            openChangeEquipPanel();
    } else if (event == "button_xiexiaClicked") {
        // The slot is read at the moment of the answer, not when the dialog opened, so the piece
        // taken off is the one the selected slot holds now. With no slot a null goes on, which the
        // request ignores.
        controler_team2_equip_item_node* slot = operation_ ? operation_->getCurSelEquipItem() : nullptr;
        if (teamSystem2* system = teamSystem2Instance())
            system->sendNetMsg_curSelMemberUnloadEquip(slot ? slot->getEquip() : nullptr);
    }
}

// ---------------------------------------------------------------- panels

template <typename Panel>
void controler_team2_team_node::openInfoPanel(std::shared_ptr<Panel>& panel, const char* layout,
                                              const char* holderName) {
    // Done before the check for an open panel, so the info panel is hidden even when nothing new
    // is built.
    if (info_ && info_->getView())
        info_->getView()->setVisible(false);
    // An open panel is left as it is; onSelectionChange keeps it on the right position.
    if (panel)
        return;
    engine::NodePtr view = createViewWithLayout(layout);
    engine::Node* parent = holder(holderName);
    // The member stays null when the layout or the holder is missing, so a later call tries again.
    if (!view || !parent)
        return;
    panel = std::make_shared<Panel>(view);
    // The panel gets its position and callback before its view joins the tree, so it enters the
    // scene already filled.
    panel->setTeamBattlePos(curSelPos());
    panel->addEventListener(panelCallback());
    parent->addChild(view);
}

void controler_team2_team_node::openAttrPanel() {
    openInfoPanel(attr_, kTeam2AttrLayout, "allAttrInfoPos");
}

void controler_team2_team_node::openSkillPanel() {
    openInfoPanel(skill_, kTeam2SkillLayout, "allSkillInfoPos");
}

// Opened in two ways: by the change button (true) or by touching the selected position again
// (false). The flag decides the order of attaching and filling, and whether the guide is told.
void controler_team2_team_node::openChangeHeroPanel(bool fromButton) {
    if (changeHero_)
        return;
    const int idx = getCurSelPos();
    const model_team_battleHeroPos* pos = curSelPos();
    // A missing position gives a null hero, which is still handed to the panel as the current
    // choice.
    const hero* h = pos ? MAIN_PLAYER().getHeroManager().getHero(pos->getHeroGUID()) : nullptr;
    engine::NodePtr view = createViewWithLayout(kTeam2ChangeHeroLayout);
    engine::Node* parent = holder("changeHeroPos");
    if (!view || !parent)
        return;
    changeHero_ = std::make_shared<controler_team2_change_hero_node>(view, idx);
    auto callBack = panelCallback();
    if (fromButton) {
        // Attached first: the first page's guide rectangle is taken where the panel stands.
        parent->addChild(view);
        changeHero_->addEventListener(callBack);
        changeHero_->setCurSelHero(h);
        // Sent once the panel is attached and filled, so a guide step that reacts finds it in
        // place. The other way of opening sends neither event.
        dispatchGlobaleEvent("newbieguide", "reaction", Value::list({"队伍", "duiwu_choose_view_create"}));
        dispatchGlobaleEvent("newbieguide", "reaction", Value::list({"队伍", "duiwu_button_change"}));
    } else {
        changeHero_->addEventListener(callBack);
        changeHero_->setCurSelHero(h);
        parent->addChild(view);
    }
}

void controler_team2_team_node::openChangeEquipPanel() {
    if (changeEquip_)
        return;
    engine::NodePtr view = createViewWithLayout(kTeam2ChangeEquipLayout);
    engine::Node* parent = holder("changeEquipPos");
    if (!view || !parent)
        return;
    changeEquip_ = std::make_shared<controler_team2_change_equip_node>(view);
    // Set before the callback, so an event raised by this call itself would not reach the tab.
    changeEquip_->setCurSelEquip(operation_ ? operation_->getCurSelEquipItem() : nullptr);
    changeEquip_->addEventListener(panelCallback());
    parent->addChild(view);
}

void controler_team2_team_node::onEquipClick() {
    controler_team2_equip_item_node* slot = operation_ ? operation_->getCurSelEquipItem() : nullptr;
    const equipment* piece = slot ? slot->getEquip() : nullptr;
    // An empty slot has nothing to show, so the click leads straight to choosing a piece. A filled
    // slot opens the dialog, and its answer decides between changing and taking off.
    if (!piece) {
        openChangeEquipPanel();
        return;
    }
    std::shared_ptr<GameDialog> opened = UIManager::createEquipDialog(piece, Value(true));
    // The factory returns the base dialog type. A null or a dialog of another class fails the
    // cast, and then it is neither listened to nor remembered.
    auto dialog = std::dynamic_pointer_cast<backpack_equip_dialog>(opened);
    if (!dialog)
        return;
    dialog->addEventListener(
        [this](backpack_equip_dialog*, const std::string& event, const Value&) { onDialogEvent(event); });
    dialog_ = dialog; // the newest dialog; a dialog closed by its own exit is simply gone
}

// ---------------------------------------------------------------- redraws

void controler_team2_team_node::onSelectionChange() {
    model_team_battleHeroPos* pos = curSelPos();
    pointFixedPanels(pos);
    if (attr_)
        attr_->setTeamBattlePos(pos);
    if (skill_)
        skill_->setTeamBattlePos(pos);
}

void controler_team2_team_node::onTeamChange() {
    // Must come before curSelPos is read. If position 4 is selected and the new team has no
    // leader, setTeam moves the selection to 1, and the fixed panels then get position 1 rather
    // than 4.
    if (possetting_)
        possetting_->setTeam(&curTeam());
    pointFixedPanels(curSelPos());
}

// Leader and member replies both end here. Changing the leader sends both requests, so this can
// run twice for one choice; the second run finds changeHero_ already null, which dropPanel
// accepts.
void controler_team2_team_node::onMemberReply() {
    // The selector goes first: it redraws the icons and may move the selection, which the panels
    // then read.
    if (possetting_)
        possetting_->setTeam(&curTeam());
    // The open attribute or skill panel follows the hero now on the selected position too.
    onSelectionChange();
    dropPanel(changeHero_);
}

void controler_team2_team_node::onEquipReply(const Value& payload) {
    // A failed reply leaves the change panel open, so another piece can still be chosen.
    if (payload.get("result").asInt(-1) != eEquip_Succed)
        return;
    pointFixedPanels(curSelPos());
    dropPanel(changeEquip_);
}

void controler_team2_team_node::onPowerValueChange(const Value& payload) {
    // The event is global and may concern another team. With team 1 shown, a new power for team 2
    // is ignored here.
    if (payload.get("sender").asInt(0) != curTeam().getIdx())
        return;
    writePower(payload.get("curPower").asInt(0));
}

void controler_team2_team_node::writePower(int64_t power) {
    team2::setText(base::needChild(view_, "text_powerValue", kOwner), std::to_string(power));
}

} // namespace app
