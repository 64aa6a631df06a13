/*
 * Ties the tab's parts to one team pointer and runs the hero drag. Model data flows one way, from
 * the team through redrawParts into the list, the grid and the row; updateViews and the
 * battle-place message both start that flow. Touches come back as grid events into gridEvent,
 * which moves one shared picture while the grid itself sends the swap request. dragging_ is true
 * from an accepted touch begin until its end or cancel, and outside that span the other grid
 * events are ignored. The three parts must exist before a bus message can arrive, because
 * redrawParts uses them without a null check.
 */
#include "app/views/gameWorld/team2/formation/controler_team2_formation_main_node.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/models/player/model_hero.h"
#include "app/models/player/model_user.h"
#include "app/models/player/team/model_teamManager.h"
#include "app/public/global_def.h"
#include "app/public/msg_s2c.h"
#include "app/tools/AudioManager.h"
#include "app/views/gameWorld/team2/formation/controler_team2_formation_order_group_node.h"
#include "app/views/gameWorld/team2/formation/controler_team2_formation_show_pos_group.h"
#include "app/views/gameWorld/team2/formation/controler_team2_formation_type_group_node.h"
#include "app/views/gameWorld/team2/formation/formation_common.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace app {

using base::need;
using base::needAs;

namespace {
constexpr const char* kOwner = "controler_team2_formation_main_node";
} // namespace

controler_team2_formation_main_node::controler_team2_formation_main_node(engine::Node* view) : view_(view) {
    // The team of this moment, for the tab's whole life; the drag picture
    team_ = &MAIN_PLAYER().getTeamManager().getCurSelTeam();
    dragging_ = false;
    dragHeroIcon_ = need(view_, "dragHeroIcon", kOwner);
    dragBg_ = needAs<engine::ui::ImageView>(dragHeroIcon_, "bg", kOwner);
    dragIcon_ = needAs<engine::ui::ImageView>(dragHeroIcon_, "icon", kOwner);
    dragGuide_ = needAs<engine::ui::ImageView>(dragHeroIcon_, "guide", kOwner);
    powerText_ = needAs<engine::ui::Text>(view_, "text_powerValue", kOwner);

    // The choice list on the team's formation
    typeList_ = std::make_unique<controler_team2_formation_type_group_node>(need(view_, "formationType", kOwner));
    typeList_->setCurSelectedFormationID(team_->getFormationID());

    // The grid
    grid_ = std::make_unique<controler_team2_formation_show_pos_group>(need(view_, "showPosGroup", kOwner));
    grid_->setFormationID(team_->getFormationID());
    grid_->setZhuLiList(team_->getBattleHeroManager().getZhuLiListOnBattlePosIdxList());
    grid_->updateAllView();
    // Attached after the grid's constructor has already selected cell 1, so that first selection
    // event is not heard here. The grid is owned by this tab, so the captured pointer lives as
    // long as the callback.
    grid_->addEventListener([this](controler_team2_formation_show_pos_group*, const std::string& event,
                                   controler_team2_formation_show_pos_node* target) { gridEvent(event, target); });

    // The substitute row; its handler hears nothing, the slots being closed
    orderRow_ = std::make_unique<controler_team2_formation_order_group_node>(need(view_, "orderGroup", kOwner));
    orderRow_->setTiBuOnBattlePosIdxList(team_->getBattleHeroManager().getTiBuOnBattlePosIdxList());
    orderRow_->addEventListener([](const std::string&, controler_team2_formation_order_node*) {});

    // The close button; the screen (and this tab) is gone once closeTeamView returns
    closeButton_ = need(view_, "btn_close", kOwner);
    // A close node that is not a Widget gets no handler, but closeButton_ still serves
    // updateGuidePos.
    if (auto* close = dynamic_cast<engine::ui::Widget*>(closeButton_))
        close->addTouchEventListener([](engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
            // Only a finger lifted inside the button closes the screen; sliding off it ends in
            // CANCELED and does nothing.
            if (type != engine::ui::Widget::TouchEventType::ENDED)
                return;
            AudioManager::playButton();
            team2formation::requestCloseTeamView();
            // Uses literals only and no member, since the tab no longer exists here; for the same
            // reason the lambda captures nothing.
            dispatchGlobaleEvent("newbieguide", "reaction", Value::list({"队伍", "exit"}));
        });

    // The two bus listeners, removed when the node leaves the scene
    const int teamIdx = team_->getIdx();
    // The team's index is copied into the listener, which compares it with the sender of each
    // power message so that another team's change does not overwrite this text.
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on(model_team::kModule, "powerValueChange",
                     [this, teamIdx](engine::EventCustom& e) {
                         const Value& data = usedata(e);
                         // A message without a sender reads as -1, which matches no index from 0
                         // up.
                         if (data.get("sender").asInt(-1) == teamIdx)
                             writePower(data.get("curPower").asInt());
                     }),
        mainpage::on("net", std::to_string(MSG_MS2C_TEAM_UPDATE_BPOS), [this](engine::EventCustom&) { redrawParts(); }),
    }));
    // Both handlers use this tab, so they must not stay on the bus after its view has left the
    // scene.
    listeners_.removeOnExit(view_);

    updateGuidePos();
}

// Defined here because the header only forward-declares the three part classes, and unique_ptr
// needs the complete types to delete them.
controler_team2_formation_main_node::~controler_team2_formation_main_node() = default;

// Reads the formation and both position lists afresh from the team, since the parts keep their own
// copies of the lists and would otherwise go on showing the old places.
void controler_team2_formation_main_node::redrawParts() {
    const int formationID = team_->getFormationID();
    typeList_->setCurSelectedFormationID(formationID);
    grid_->setFormationID(formationID);
    grid_->setZhuLiList(team_->getBattleHeroManager().getZhuLiListOnBattlePosIdxList());
    grid_->updateAllView();
    // No redraw call follows, unlike for the grid: this setter redraws the slots itself.
    orderRow_->setTiBuOnBattlePosIdxList(team_->getBattleHeroManager().getTiBuOnBattlePosIdxList());
}

void controler_team2_formation_main_node::updateViews() {
    redrawParts();
    // The power message only reports changes and the constructor writes no power, so the current
    // value is fetched here.
    writePower(team_->getPowerValue());
}

void controler_team2_formation_main_node::writePower(int64_t power) {
    if (powerText_)
        powerText_->setString(std::to_string(power));
}

// Touch points are world coordinates, while the drag picture is placed in the tab's space. With
// the view's origin at world (100, 50), unscaled and unrotated, the point (130, 90) becomes (30,
// 40).
engine::Vec2 controler_team2_formation_main_node::inRoot(engine::Vec2 worldPoint) const {
    return view_ ? view_->convertToNodeSpace(worldPoint) : worldPoint;
}

void controler_team2_formation_main_node::dragBegan(controler_team2_formation_show_pos_node* source) {
    const model_team_battleHeroPos* pos = source ? source->getBattlePos() : nullptr;
    if (!pos || pos->getHeroGUID() == NULL_GUID)
        return; // an empty cell starts no drag
    // Set only after the empty-cell check, so the move and end events of a touch on an empty cell
    // stop at the dragging_ test in gridEvent.
    dragging_ = true;
    // The hero appears to leave its cell; gridEvent gives the icon back unless a swap request went
    // out.
    source->hideHeroIcon();
    // A hero the hero manager lacks shows the empty icon.
    const hero* h = source->getHero();
    if (dragHeroIcon_) {
        // Placed and filled before it is made visible, so the picture does not show for a moment
        // at the last drag's position or with the last hero.
        dragHeroIcon_->setPosition(inRoot(source->getTouchBeginPos()));
        HERO_ICON_HELPER::updateIcon(dragBg_, dragIcon_, dragGuide_, h ? h->getTempleateID() : 0);
        dragHeroIcon_->setVisible(true);
    }
}

void controler_team2_formation_main_node::gridEvent(const std::string& event,
                                                    controler_team2_formation_show_pos_node* target) {
    // The grid selects the touched cell before it reports "posTouchBegan", so the selected cell is
    // the drag's source here and in the later events of the same touch.
    controler_team2_formation_show_pos_node* source = grid_->getCurSelectedPos();
    if (event == "posTouchBegan") {
        dragBegan(source);
        return;
    }
    if (!dragging_)
        return;
    if (event == "posTouchMoved") {
        if (dragHeroIcon_ && source)
            dragHeroIcon_->setPosition(inRoot(source->getTouchMovePos()));
        return;
    }
    // Drops "curSelectedPosChange", leaving the drag running.
    if (event != "posTouchEnded" && event != "posTouchCanceled")
        return;
    // Ended for both outcomes before anything else, so the picture is hidden whether or not the
    // drop hit a cell.
    dragging_ = false;
    if (dragHeroIcon_)
        dragHeroIcon_->setVisible(false);
    if (event == "posTouchCanceled" && source)
        orderRow_->getPosWithTouchPos(source->getTouchEndPos()); // the row takes no drop: its slots are closed
    // A target means the swap request went out: the source stays without its icon until the
    // reply redraws both cells.
    const bool requested = event == "posTouchCanceled" && target && target->isEnable();
    // A finger lifted inside the source cell ends in "posTouchEnded" and restores the icon. Lifted
    // over a closed cell or outside the grid, the event is "posTouchCanceled" with a null target,
    // and the icon is restored too. Only a non-null open target leaves it hidden.
    if (!requested && source)
        source->restoreHeroIcon();
}

// Takes the button's place at the moment of the call, so it has to run again if the button moves.
void controler_team2_formation_main_node::updateGuidePos() {
    if (!closeButton_)
        return;
    const engine::Vec2 o = closeButton_->convertToWorldSpace({0, 0});
    // Half of 61 is 30.5, so the first two numbers are the middle of a 61 by 61 box whose corner
    // is the button's origin: an origin at (900, 600) gives {930.5, 630.5, 61, 61}.
    NewbieGuideManager().SetNewbieGuideConfigByPos("duiwu_exit", {o.x + 30.5, o.y + 30.5, 61, 61});
}

} // namespace app
