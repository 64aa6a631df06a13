/*
 * Builds a button object for each position node it finds, keeps one index as the selection, and
 * turns touches into reports for the owner. A touch runs from the button's widget through the
 * button's callback to the selector, which either reports a repeated click or tries to move the
 * selection. Locks are set once, at construction, while icons are redrawn whenever the owner hands
 * in a team. The selection is stored as an index, and the selected button is looked up from it
 * each time it is needed.
 */
#include "app/views/gameWorld/team2/team/controler_team2_possetting_node.h"

#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/models/player/model_user.h"
#include "app/public/formationConfig.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "engine/ui/CheckBox.h"

namespace app {

namespace {
constexpr const char* kPosOwner = "controler_team2_pos";
constexpr const char* kSelectorOwner = "controler_team2_possetting_node";
} // namespace

// ---------------------------------------------------------------- one position

controler_team2_pos::controler_team2_pos(engine::Node* view, int idx) : view_(view), idx_(idx) {
    checkBox_ = base::needAs<engine::ui::CheckBox>(view_, "checkBox", kPosOwner);
    selectedMark_ = base::need(view_, "img_pos_selected", kPosOwner);
    lock_ = base::need(view_, "img_lock", kPosOwner);
    if (engine::Node* lv = base::need(lock_, "lv", kPosOwner))
        lv->setVisible(false);
    if (engine::Node* iconNode = base::need(view_, "heroIcon", kPosOwner)) {
        IconParams params;
        params.resourceNode = iconNode;
        icon_ = UIManager::CreateAvatarPart(0, params);
    }
    base::onTouchEnded(base::need(view_, "btn", kPosOwner), [this](engine::ui::Widget*) { onTouch(); });
    listeners_.removeOnExit(view_);
    listeners_.set(createGlobalEventListenerWithConfig(
        {mainpage::on("model_tipManager", "tipStateChange", [this](engine::EventCustom&) { updateTip(); })}));
    // Brings the check box and the mark in line with selected_, whatever state the layout was
    // saved in. The selector marks its first position afterwards.
    setSelected(false);
    updateTip();
}

void controler_team2_pos::setEnabled(bool flag) {
    enabled_ = flag;
    if (lock_)
        lock_->setVisible(!flag);
}

void controler_team2_pos::setSelected(bool flag) {
    selected_ = flag;
    if (checkBox_)
        checkBox_->setSelected(flag);
    if (selectedMark_)
        selectedMark_->setVisible(flag);
}

void controler_team2_pos::updateIcon(const hero* h) {
    // Without a "heroIcon" node no icon was made, so there is nothing to fill or hide.
    if (!icon_ || !icon_->getRootNode())
        return;
    if (h) {
        icon_->setAvatarByHeroID(h->getTempleateID());
        icon_->getRootNode()->setVisible(true);
    } else {
        icon_->getRootNode()->setVisible(false);
    }
}

void controler_team2_pos::onTouch() {
    AudioManager::playButton();
    // A touch on a locked position ends here: the selector hears nothing, so neither the selection
    // nor the guide reacts to it.
    if (!enabled_) {
        const std::string* tip = BATTLE_POS_OPEN_LV_TIP(idx_);
        UIManager_CreatePrompt_Bar(tip ? *tip : std::string("暂未开放"));
        return;
    }
    if (callBack_)
        callBack_(this, "posTouchEnded");
}

void controler_team2_pos::updateTip() {
    // The tip reads the player's currently selected team, not the team given to the selector's
    // setTeam.
    model_team_battleHeroManager& team = MAIN_PLAYER().getTeamManager().getCurSelTeam().getBattleHeroManager();
    const model_team_battleHeroPos* pos = team.getPos(idx_);
    // An empty position asks for the tip at once. Otherwise the first equipment type whose tag is
    // 1 does, and the loop stops there.
    bool wanted = team.isEmptyPos(idx_);
    for (int t = 0; pos && !wanted && t < EquipTypeNum; ++t)
        wanted = pos->getWaitUpdateEquipTag(t) == 1;
    mainpage::showTip(view_, wanted, {30, 35});
}

// ---------------------------------------------------------------- the selector

controler_team2_possetting_node::controler_team2_possetting_node(engine::Node* view) : view_(view) {
    engine::Node* base = base::need(view_, "BaseContainer", kSelectorOwner);
    engine::Node* container = base::need(base, "posContainer", kSelectorOwner);
    // The child count is the upper bound for the names tried. With 13 children of which twelve are
    // "pos1" to "pos12", "pos13" is looked up, not found and skipped. Because of such gaps, find a
    // button by getIdx, not by its place in buttons_.
    const size_t count = container ? container->getChildren().size() : 0;
    for (size_t i = 1; i <= count; ++i) {
        engine::Node* node = base::need(container, "pos" + std::to_string(i), kSelectorOwner);
        if (!node)
            continue;
        auto button = std::make_shared<controler_team2_pos>(node, int(i));
        button->addEventListener([this](controler_team2_pos* b, const std::string& event) {
            if (event == "posTouchEnded")
                onPosTouchEnded(b);
        });
        buttons_.push_back(button);
    }
    // The lock follows the level at the opening; a level gained meanwhile opens nothing until then.
    const int level = int(mainpage::playerLevel());
    for (const auto& b : buttons_)
        b->setEnabled(BATTLE_POS_OPEN_LV_CHECK(level, b->getIdx()));
    // Marks the button directly instead of through select, so the starting selection is neither
    // reported nor checked against a leader.
    if (controler_team2_pos* first = getCurSelectedPos())
        first->setSelected(true);
    updateGuidePos();
}

controler_team2_pos* controler_team2_possetting_node::getCurSelectedPos() const {
    for (const auto& b : buttons_)
        if (b->getIdx() == selected_)
            return b.get();
    return nullptr;
}

void controler_team2_possetting_node::updateGuidePos() {
    for (const auto& b : buttons_) {
        if (b->getIdx() != 2)
            continue;
        // The origin is taken in world coordinates at the moment of the call, so a view moved
        // later needs another call to correct the guide's rectangle.
        const engine::Vec2 origin = b->getView()->convertToWorldSpace({0, 0});
        NewbieGuideManager().SetNewbieGuideConfigByPos("duiwu_pos_2", {origin.x, origin.y, 100, 100});
    }
}

void controler_team2_possetting_node::setTeam(model_team* team) {
    team_ = team;
    if (!team_)
        return;
    for (const auto& b : buttons_) {
        // Locked positions are skipped and keep the icon they had.
        if (!b->isEnable())
            continue;
        const model_team_battleHeroPos* pos = team_->getBattleHeroManager().getPos(b->getIdx());
        b->updateIcon(pos ? MAIN_PLAYER().getHeroManager().getHero(pos->getHeroGUID()) : nullptr);
    }
    // select(1) passes its own leader check and reports even if position 1 was already selected,
    // so the owner's panels are pointed again.
    if (leaderless())
        select(1);
}

// False while no team is set, which leaves the selection unrestricted until then.
bool controler_team2_possetting_node::leaderless() const {
    return team_ && team_->getBattleHeroManager().getLeaderPos().getHeroGUID() == NULL_GUID;
}

void controler_team2_possetting_node::onPosTouchEnded(controler_team2_pos* button) {
    const int k = button->getIdx();
    if (k == selected_)
        report("posClick");
    else
        select(k);
    // The guide's step waits for the touch itself, refused or not.
    if (k == 2)
        dispatchGlobaleEvent("newbieguide", "reaction", Value::list({"队伍", "duiwu_pos_2"}));
}

void controler_team2_possetting_node::select(int idx) {
    // A refusal changes and reports nothing: with position 1 selected and no leader, a touch on 3
    // shows the prompt and 1 stays selected.
    if (leaderless() && idx != 1) {
        UIManager_CreatePrompt_Operate(kSelectorOwner, "提示", "请先选择队长");
        return;
    }
    // The old button is found through selected_, so it must be unmarked before the index changes,
    // or its mark would stay on.
    if (controler_team2_pos* old = getCurSelectedPos())
        old->setSelected(false);
    selected_ = idx;
    if (controler_team2_pos* now = getCurSelectedPos())
        now->setSelected(true);
    // Reported last, because the owner reads getCurSelectedPos in answer and must find the new
    // position.
    report("curSelectedPosChange");
}

void controler_team2_possetting_node::report(const char* event) {
    if (callBack_)
        callBack_(this, event);
}

} // namespace app
