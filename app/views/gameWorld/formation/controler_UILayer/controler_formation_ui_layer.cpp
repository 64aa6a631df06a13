/*
 * Runs the formation screen: it builds the background, the three member groups and one shared drag
 * figure over the layout, and fills them from a single team. Touches relayed by the cell and slot
 * groups arrive in two handlers that share the dragging flag and that figure, and a drop from one
 * group onto the other becomes an exchange request. The server's team update re-reads the team
 * into all three groups, while power changes touch only the text. The parent hears of the
 * view-team tap and the end of the closing animation through one callback.
 */
#include "app/views/gameWorld/formation/controler_UILayer/controler_formation_ui_layer.h"

#include "app/commonLib/GLOBAL_COMMON_ACTION.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/models/Data_Battle.h"
#include "app/models/player/model_user.h"
#include "app/models/player/team/model_teamManager.h"
#include "app/public/msg_s2c.h"
#include "app/tools/AudioManager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/VisibleArea.h"
#include "app/views/gameWorld/formation/formationSystem.h"
#include "engine/base/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace app {

using base::fitVisible;
using base::need;
using base::needAs;

namespace {
constexpr const char* kOwner = "controler_formation_ui_layer";
using Type = engine::ui::Widget::TouchEventType;

// Runs `act` on a touch that ends on the control.
void onEnded(engine::Node* control, std::function<void()> act) {
    // The cast gives null for a null control as well as for a node that is no widget, so a button
    // absent from the layout simply gets no handler.
    if (auto* w = dynamic_cast<engine::ui::Widget*>(control))
        w->addTouchEventListener([act = std::move(act)](engine::ui::Widget*, Type type) {
            if (type == Type::ENDED) {
                AudioManager::playButton();
                act();
            }
        });
}
} // namespace

controler_formation_background_layer::controler_formation_background_layer(engine::Node* node) : view_(node) {
    fitVisible(view_);
    engine::Node* box = view_ ? need(view_, "BaseContainer", "controler_formation_background_layer") : nullptr;
    fitVisible(box);
    // Closing is announced on the global bus, so this layer keeps no callback and the lambda
    // captures nothing.
    onEnded(box ? need(box, "btn_close", "controler_formation_background_layer") : nullptr,
            [] { dispatchGlobaleEvent("controler_formation_background_layer", "closeTouched"); });
}

controler_formation_ui_layer::controler_formation_ui_layer(engine::NodePtr root) : root_(std::move(root)) {
    engine::Node* view = root_.get();
    // 1. The shown team, fixed for the screen's life; the player's side; no drag.
    team_ = &MAIN_PLAYER().getTeamManager().getCurSelTeam();
    lookDirect_ = model_battle::CONST_CAMP_PLAYER;
    dragging_ = false;
    // 2. The visible size.
    fitVisible(view);
    // 3. The two bus listeners.
    const int teamIdx = team_->getIdx();
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on(model_team::kModule, "powerValueChange",
                     [this, teamIdx](engine::EventCustom& e) {
                         const Value& data = usedata(e);
                         // Power events of other teams share this bus: with team 2 on screen, an
                         // event from sender 3 leaves the text as it is.
                         if (data.get("sender").asInt(-1) == teamIdx)
                             writePower(data.get("curPower").asInt());
                     }),
        mainpage::on("net", std::to_string(MSG_MS2C_TEAM_UPDATE_BPOS), [this](engine::EventCustom&) { refresh(); }),
    }));
    // 4. The background with the close button.
    background_ = std::make_unique<controler_formation_background_layer>(need(view, "background", kOwner));
    // 5. The formation buttons on the team's formation.
    types_ = std::make_unique<controler_formation_type_group_node>(need(view, "zhenxingGroup", kOwner));
    types_->setCurSelectedFormationID(team_->getFormationID());
    // 6. The order slots with the team's substitutes.
    slots_ = std::make_unique<controler_formation_order_group_node>(need(view, "orderGroup", kOwner));
    slots_->setTiBuOnBattlePosIdxList(team_->getBattleHeroManager().getTiBuOnBattlePosIdxList());
    // The slot handler looks up drop targets in the cell group, which is created only in the next
    // step, so no slot touch may be delivered before that.
    slots_->addEventListener([this](controler_formation_order_group_node*, const std::string& event,
                                    const Value& data) { slotEvent(event, data); });
    // 7. The stand cells with the team's starters, from the player's side.
    cells_ = std::make_unique<controler_formation_show_pos_group_node>(need(view, "formation_show", kOwner));
    cells_->setFormationID(team_->getFormationID());
    cells_->setZhuLiList(team_->getBattleHeroManager().getZhuLiListOnBattlePosIdxList());
    cells_->setLookDirect(lookDirect_);
    // The three setters above only store their values; this call draws them, so it has to come
    // last.
    cells_->updateAllView();
    cells_->addEventListener([this](controler_formation_show_pos_group_node*, const std::string& event,
                                    const Value& data) { cellEvent(event, data); });
    // 8. The drag figure, hidden.
    dragNode_ = need(view, "node_dragActor", kOwner);
    // The figure hangs under the drag node, so a drag moves the node and never the figure itself.
    dragFigure_ = createFormationFigure(lookDirect_, dragNode_);
    // 9. The listeners go when the node leaves the scene.
    listeners_.removeOnExit(view);
    // 10. The view-team and view-side buttons.
    onEnded(need(view, "btn_lookTeam", kOwner), [this] {
        // The callback is looked up at tap time, so the parent may register it after construction.
        if (listener_)
            listener_(this, "btn_lookTeamTouchEvent");
    });
    onEnded(need(view, "btn_change_shijiao", kOwner), [] {}); // the grid stays drawn from the player's side
    // 11. The team's power.
    power_ = needAs<engine::ui::Text>(view, "text_zhandouli_value", kOwner);
    // The bus reports only changes, so the starting value is written here.
    writePower(team_->getPowerValue());
}

controler_formation_ui_layer::~controler_formation_ui_layer() = default;

void controler_formation_ui_layer::runAction(const std::string& nameID) {
    PopupParams p;
    p.node = root_.get();
    if (nameID == "popupOut") {
        GLOBAL_COMMON_ACTION().popupOut(p);
    } else if (nameID == "popupBack") {
        // The callback holds a bare this pointer, so the layer must outlive the animation.
        p.callback = [this] {
            if (listener_)
                listener_(this, "popupBackActionFinish");
        };
        GLOBAL_COMMON_ACTION().popupBack(p);
    } else {
        // An unknown name starts no animation, so no finish event follows either.
        engine::logError("formation", kOwner, ": no action ", nameID);
    }
}

std::string controler_formation_ui_layer::powerText() const {
    return power_ ? power_->getString() : std::string();
}

void controler_formation_ui_layer::writePower(int64_t power) {
    if (power_)
        power_->setString(std::to_string(power));
}

// Uses the three groups unchecked, so it may run only once the constructor has built them. The
// viewing side is not set again because the cell group keeps it.
void controler_formation_ui_layer::refresh() {
    const int formation = team_->getFormationID();
    types_->setCurSelectedFormationID(formation);
    cells_->setFormationID(formation);
    cells_->setZhuLiList(team_->getBattleHeroManager().getZhuLiListOnBattlePosIdxList());
    cells_->updateAllView();
    slots_->setTiBuOnBattlePosIdxList(team_->getBattleHeroManager().getTiBuOnBattlePosIdxList());
}

void controler_formation_ui_layer::startDrag(engine::Vec2 world) {
    dragging_ = true;
    // Touch points are in world coordinates and are converted to the root's space: with the root's
    // origin at world (100, 50) and no scaling, a touch at (340, 250) puts the node at (240, 200).
    if (dragNode_ && root_)
        dragNode_->setPosition(root_->convertToNodeSpace(world));
    showFigure(dragFigure_.get(), true);
}

void controler_formation_ui_layer::moveDrag(engine::Vec2 world) {
    if (dragNode_ && root_)
        dragNode_->setPosition(root_->convertToNodeSpace(world));
}

// Hides only the drag figure. Whether the source's own figure or icon comes back is left to the
// caller, since that depends on where the drop landed.
void controler_formation_ui_layer::stopDrag() {
    dragging_ = false;
    showFigure(dragFigure_.get(), false);
}

void controler_formation_ui_layer::cellEvent(const std::string& event, const Value& data) {
    // The event names no member; the cell selected when the touch began is the source of the drag.
    controler_formation_show_pos_node* cell = cells_->getCurSelectedPos();
    if (!cell)
        return;
    if (event == kPosTouchBegan) {
        model_team_battleHeroPos* pos = cell->getBattlePos();
        // Leaving before the drag starts keeps the flag unset, so the later phases of a touch on
        // an empty cell are ignored below.
        if (!pos || pos->getHeroGUID() == NULL_GUID)
            return;
        // The source figure is hidden so that the hero is not seen twice while the drag figure
        // follows the finger.
        showFigure(cell->getActorView(), false);
        startDrag(cell->getTouchBeginPos());
    } else if (!dragging_) {
        return;
    } else if (event == kPosTouchMoved) {
        moveDrag(cell->getTouchMovePos());
    } else if (event == kPosTouchEnded) {
        stopDrag();
        showFigure(cell->getActorView(), true);
    } else if (event == kPosTouchCanceled) {
        stopDrag();
        controler_formation_order_node* slot = slots_->getPosWithTouchPos(cell->getTouchEndPos());
        if (slot) {
            // Both arguments are war positions: a cell at position 3 dropped on slot 2 sends (3,
            // 8), as slot 2 is position 6 + 2.
            if (formationSystem* s = FormationSystemInstance())
                s->sendNetMsg_swapWarPos(cell->getZhuLiIdX(), slot->getPosOnWar());
            // The local model is changed as well: two existing positions swap, while a slot
            // without one passes its zero-based index, so slot 1 gives 0.
            model_team_battleHeroPos* mine = cell->getBattlePos();
            if (model_team_battleHeroPos* theirs = slot->getBattlePos())
                mine->swapPosOnWar(*theirs);
            else
                mine->setPosOnWarUseTibuStartIdx(slot->getIdx() - 1);
        } else if (!data.get("touchCanceledOfShowPos").isNumber()) {
            // A number in the data is the cell dropped on, whose exchange the group has already
            // sent. Without one the hero landed on no other cell, so its figure returns.
            showFigure(cell->getActorView(), true);
        }
    }
}

void controler_formation_ui_layer::slotEvent(const std::string& event, const Value& data) {
    controler_formation_order_node* slot = slots_->getCurSelectedPos();
    if (!slot)
        return;
    if (event == kPosTouchBegan) {
        model_team_battleHeroPos* pos = slot->getBattlePos();
        if (!pos || pos->getHeroGUID() == NULL_GUID)
            return;
        base::setVisible(slot->getHeroIconView(), false);
        startDrag(slot->getTouchBeginPos());
    } else if (!dragging_) {
        return;
    } else if (event == kPosTouchMoved) {
        moveDrag(slot->getTouchMovePos());
    } else if (event == kPosTouchEnded) {
        stopDrag();
        base::setVisible(slot->getHeroIconView(), true);
    } else if (event == kPosTouchCanceled) {
        stopDrag();
        // A closed cell counts as no cell, so such a drop reaches the last branch and the icon
        // comes back.
        controler_formation_show_pos_node* cell = cells_->getPosWithTouchPos(slot->getTouchEndPos());
        if (cell) {
            // The dragged member's position goes first: slot 1 dropped on a cell at position 4
            // sends (7, 4). No model is changed here; the team update redraws the groups through
            // refresh.
            if (formationSystem* s = FormationSystemInstance())
                s->sendNetMsg_swapWarPos(slot->getPosOnWar(), cell->getZhuLiIdX());
        } else if (!data.get("touchCanceledOfOrderPos").isNumber()) {
            base::setVisible(slot->getHeroIconView(), true);
        }
    }
}

} // namespace app
