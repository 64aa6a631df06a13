/*
 * Drives three groups of the formation screen: the formation buttons, the nine stand cells and the
 * order slots. Each group wraps the numbered children of its layout node in member objects, keeps
 * one of them selected, and passes their touches on to its own listener. Dragging a hero from one
 * cell or slot to another asks the formation system for an exchange; the records here are not
 * changed by that. What is drawn comes from team records handed in from outside, so after a change
 * they have to be set again and the views updated. Indices count from 1 throughout, as in the
 * layout names.
 */
#include "app/views/gameWorld/formation/controler_UILayer/controler_formation_groups.h"

#include "app/actors/BattleUnit.h"
#include "app/actors/actor_control.h"
#include "app/models/Data_Battle.h"
#include "app/models/player/model_hero.h"
#include "app/models/player/model_heroManager.h"
#include "app/models/player/model_user.h"
#include "app/models/player/team/model_teamManager.h"
#include "app/public/formationConfig.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/formation/formationSystem.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/base/Log.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace app {

using base::need;
using base::needAs;

namespace {
constexpr const char* kTag = "formation";
constexpr const char* kTypeOwner = "controler_formation_type_node";
constexpr const char* kCellOwner = "controler_formation_show_pos_node";
constexpr const char* kSlotOwner = "controler_formation_order_node";
using Type = engine::ui::Widget::TouchEventType;

// A phase outside these four gives null, and the callers then pass nothing on.
const char* phaseName(Type t) {
    switch (t) {
    case Type::BEGAN:
        return kPosTouchBegan;
    case Type::MOVED:
        return kPosTouchMoved;
    case Type::ENDED:
        return kPosTouchEnded;
    case Type::CANCELED:
        return kPosTouchCanceled;
    }
    return nullptr;
}

hero* heroOf(const model_team_battleHeroPos* pos) {
    return pos ? MAIN_PLAYER().getHeroManager().getHero(pos->getHeroGUID()) : nullptr;
}

// Tests the GUID only, without looking the hero up as heroOf does; a drag may start from any
// record that names a hero.
bool holdsHero(const model_team_battleHeroPos* pos) {
    return pos && pos->getHeroGUID() != NULL_GUID;
}

bool inside(const engine::Node* view, const engine::ui::Widget* control, engine::Vec2 world) {
    // Box and point must be in the same space. The world point is brought into view's space, which
    // suits a control lying directly under view.
    return view && control && control->getBoundingBox().containsPoint(view->convertToNodeSpace(world));
}

void swapOnSystem(int src, int dest) {
    // Without a formation system the exchange is dropped with a log line; nothing is queued for
    // later.
    if (formationSystem* s = FormationSystemInstance())
        s->sendNetMsg_swapWarPos(src, dest);
    else
        engine::logError(kTag, "no formation system: the exchange of ", src, " and ", dest, " is not sent");
}
} // namespace

// Collects prefix1, prefix2 and so on, and stops at the first gap: with "pos1", "pos2" and "pos4"
// it returns two nodes. An expected count of 0 means that any number will do. A null container
// gives an empty list with no log line.
std::vector<engine::Node*> numberedChildren(engine::Node* container, const std::string& prefix, size_t expected,
                                            const char* owner) {
    std::vector<engine::Node*> out;
    if (auto* scroll = dynamic_cast<engine::ui::ScrollView*>(container))
        container = scroll->getInnerContainer(); // a scroll view keeps its children there
    if (!container)
        return out;
    for (size_t i = 1;; ++i) {
        engine::Node* child = container->getChildByName(prefix + std::to_string(i));
        if (!child)
            break;
        out.push_back(child);
    }
    // Only a shortage is logged. Surplus children are returned too, so a caller with a fixed size
    // has to cap the list itself.
    if (expected > 0 && out.size() < expected)
        engine::logError(kTag, owner, ": the layout holds ", out.size(), " of its ", expected, " \"", prefix,
                         "\" children; only those are built");
    return out;
}

std::shared_ptr<BattleUnit> createFormationFigure(int camp, engine::Node* parent) {
    ActorParams p;
    p.map_x = 0;
    p.map_y = 0;
    p.camp = camp;
    p.templateid = kFormationFigureTemplate;
    BattleUnitPtr figure = ManagerActor().CreateActor(p);
    if (!figure)
        return nullptr;
    // An actor_control with a parent is shown inside that parent directly; any other figure, or a
    // missing parent, falls back on the event.
    if (auto* actor = dynamic_cast<actor_control*>(figure.get()); actor && parent)
        actor->initializeShow(*parent);
    else
        figure->doEvent("event_initializeshow");
    // Comes after the initialising step, so the figure starts out hidden whichever branch was
    // taken.
    figure->doEvent("event_hide");
    return figure;
}

void showFigure(BattleUnit* figure, bool shown) {
    if (figure)
        figure->doEvent(shown ? "event_exitHide" : "event_hide");
}

// Asks the display object itself instead of a remembered flag. A null figure, one that is no
// actor_control, or one without a display object counts as not shown.
bool figureShown(const BattleUnit* figure) {
    const auto* actor = dynamic_cast<const actor_control*>(figure);
    return actor && actor->showObject && actor->showObject->isVisible();
}

// ---------------------------------------------------------------- formation buttons

controler_formation_type_node::controler_formation_type_node(engine::Node* node, int idx)
    : view_(node), idx_(idx), formationID_(idx) {
    // Must exist before setFormationID at the end of the constructor, which uses icon_ without a
    // null check.
    icon_ = UIManager::createFormationIconControler();
    icon_->setView(need(view_, "icon", kTypeOwner));
    btn_ = needAs<engine::ui::Widget>(view_, "btn", kTypeOwner);
    if (btn_) {
        btn_->setTouchEnabled(true);
        btn_->addTouchEventListener([this](engine::ui::Widget*, Type type) {
            if (type != Type::ENDED)
                return;
            AudioManager::playButton();
            // The formation id is read at the time of the tap, since setFormationID may have given
            // this button another one than its index. The request goes out before the listener
            // hears of the tap.
            if (formationSystem* s = FormationSystemInstance())
                s->sendNetMsg_changeFormation(formationID_);
            if (listener_)
                listener_(this, kPosTouchEnded);
        });
    }
    setFormationID(idx);
    setSelected(false);
}

// Changes only what the button stands for; idx_, its place in the group, stays. A formation
// without a name gets an empty caption, so the former name does not linger.
void controler_formation_type_node::setFormationID(int id) {
    formationID_ = id;
    if (icon_->getView())
        icon_->setFormationID(id);
    const std::string* name = formationConfig_getFormationName(id);
    if (!name)
        engine::logInfo(kTag, "formation ", id, " has no name in the formation table");
    base::setText(need(view_, "name", kTypeOwner), name ? *name : std::string());
}

void controler_formation_type_node::setSelected(bool selected) {
    selected_ = selected;
    if (auto* check = needAs<engine::ui::CheckBox>(view_, "checkBox", kTypeOwner))
        check->setSelected(selected);
    base::setVisible(need(view_, "img_pos_selected", kTypeOwner), selected);
}

controler_formation_type_group_node::controler_formation_type_group_node(engine::Node* node) {
    engine::Node* scroll = node ? need(node, "scrollView", "controler_formation_type_group_node") : nullptr;
    int i = 0;
    for (engine::Node* child : numberedChildren(scroll, "zhenxing", 0, "controler_formation_type_group_node")) {
        // A button's id starts out equal to its index; the ids from the formation table are put on
        // by setCurSelectedFormationID.
        auto b = std::make_unique<controler_formation_type_node>(child, ++i);
        // A tap is only passed on and does not move the selection; that happens through select or
        // setCurSelectedFormationID.
        b->addEventListener([this](controler_formation_type_node* sender, const std::string& event) {
            if (listener_)
                listener_(sender, event);
        });
        buttons_.push_back(std::move(b));
    }
    formations_ = formationConfig_getPlayerFormationIDList();
    // No listener can be attached yet, so this first selection is silent. With no buttons in the
    // layout nothing is selected.
    select(1);
}

// Index 0, a negative index and one past the end all give null, which select uses as its range
// check.
controler_formation_type_node* controler_formation_type_group_node::button(int idx) const {
    return idx >= 1 && size_t(idx) <= buttons_.size() ? buttons_[size_t(idx - 1)].get() : nullptr;
}

void controler_formation_type_group_node::select(int idx) {
    // Choosing the current button again, or one that does not exist, changes nothing and raises no
    // event.
    if (idx == selected_ || !button(idx))
        return;
    if (controler_formation_type_node* old = button(selected_))
        old->setSelected(false);
    // Set before the listener is called, so a listener that asks for the selection already gets
    // the new one.
    selected_ = idx;
    button(idx)->setSelected(true);
    if (listener_)
        listener_(button(idx), kCurSelectedPosChange);
}

void controler_formation_type_group_node::setCurSelectedFormationID(int id) {
    // Compares with the ids the buttons carry at this moment, and the first match wins. An id that
    // no button carries leaves the selection where it was.
    for (const auto& b : buttons_)
        if (b->getFormationID() == id) {
            select(b->getIdx());
            break;
        }
    // The two lists may differ in length: surplus buttons keep the id they have, and surplus
    // formations get no button.
    for (size_t j = 0; j < buttons_.size() && j < formations_.size(); ++j)
        buttons_[j]->setFormationID(formations_[j]);
}

// ---------------------------------------------------------------- stand cells

controler_formation_show_pos_node::controler_formation_show_pos_node(engine::Node* node, int idx)
    : view_(node), idx_(idx) {
    bottom_ = needAs<engine::ui::Widget>(view_, "img_bottom", kCellOwner);
    // One figure per cell is made here and kept; later updates only show or hide it.
    figure_ = createFormationFigure(model_battle::CONST_CAMP_ENEMY, need(view_, "node_actor", kCellOwner));
    if (bottom_) {
        bottom_->setTouchEnabled(true);
        bottom_->addTouchEventListener([this](engine::ui::Widget*, Type type) {
            // A closed cell passes nothing.
            if (!enabled_ || !listener_)
                return;
            if (const char* event = phaseName(type))
                listener_(this, event);
        });
    }
}

controler_formation_show_pos_node::~controler_formation_show_pos_node() = default;

// The hero is looked up here and kept, so a record whose GUID changes later has to be set again
// before updateView shows the difference.
void controler_formation_show_pos_node::setBattlePos(model_team_battleHeroPos* pos) {
    battlePos_ = pos;
    hero_ = heroOf(pos);
}

void controler_formation_show_pos_node::setPosName(const std::string& name) {
    base::setText(need(view_, "text_name", kCellOwner), name);
}

void controler_formation_show_pos_node::updateView() {
    // The figure comes from one fixed template, so it marks that a valid hero stands here, not
    // which hero it is.
    showFigure(figure_.get(), hero_ && hero_->isValidTempleateID());
}

bool controler_formation_show_pos_node::containsPoint(engine::Vec2 world) const {
    return inside(view_, bottom_, world);
}
engine::Vec2 controler_formation_show_pos_node::getTouchBeginPos() const {
    return bottom_ ? bottom_->getTouchBeganPosition() : engine::Vec2{};
}
engine::Vec2 controler_formation_show_pos_node::getTouchMovePos() const {
    return bottom_ ? bottom_->getTouchMovePosition() : engine::Vec2{};
}
engine::Vec2 controler_formation_show_pos_node::getTouchEndPos() const {
    return bottom_ ? bottom_->getTouchEndPosition() : engine::Vec2{};
}

controler_formation_show_pos_group_node::controler_formation_show_pos_group_node(engine::Node* node) {
    // A higher order is drawn over a lower one: "pos1", "pos4" and "pos7" (31, 32, 33) lie over
    // "pos3", "pos6" and "pos9" (11, 12, 13).
    static constexpr int kZ[kCells] = {31, 21, 11, 32, 22, 12, 33, 23, 13};
    int i = 0;
    for (engine::Node* child : numberedChildren(node, "pos", kCells, "controler_formation_show_pos_group_node")) {
        // The cap has to stand before the kZ lookup, which has just nine entries; further "pos"
        // children stay in the layout unused.
        if (size_t(i) >= kCells)
            break;
        child->setLocalZOrder(kZ[i]);
        // i counts from 0 for the kZ lookup above and from 1 for the cell's index, so the
        // increment belongs here and not earlier.
        auto c = std::make_unique<controler_formation_show_pos_node>(child, ++i);
        c->addEventListener(
            [this](controler_formation_show_pos_node* sender, const std::string& event) { relay(sender, event); });
        cells_.push_back(std::move(c));
    }
    select(1);
}

controler_formation_show_pos_node* controler_formation_show_pos_group_node::cell(int idx) const {
    return idx >= 1 && size_t(idx) <= cells_.size() ? cells_[size_t(idx - 1)].get() : nullptr;
}

controler_formation_show_pos_node* controler_formation_show_pos_group_node::getCurSelectedPos() const {
    return cell(selected_);
}

// Does nothing for the current index or one without a cell. The old cell is cleared before the new
// one is marked, so at most one cell of the group is marked by this path.
void controler_formation_show_pos_group_node::select(int idx) {
    if (idx == selected_ || !cell(idx))
        return;
    if (controler_formation_show_pos_node* old = cell(selected_))
        old->setSelected(false);
    selected_ = idx;
    cell(idx)->setSelected(true);
    if (listener_)
        listener_(this, kCurSelectedPosChange, Value());
}

controler_formation_show_pos_node* controler_formation_show_pos_group_node::getPosWithTouchPos(engine::Vec2 w) const {
    for (const auto& c : cells_)
        if (c->containsPoint(w))
            return c->isEnable() ? c.get() : nullptr;
    return nullptr;
}

// The start of a touch selects the cell, which makes the selection the source of a drag. The
// exchange hangs on the cancelled phase because a widget reports that one when the finger is
// lifted outside it, as at the end of a drag to another cell.
void controler_formation_show_pos_group_node::relay(controler_formation_show_pos_node* member,
                                                    const std::string& event) {
    if (event == kPosTouchBegan) {
        select(member->getIdx());
    } else if (event == kPosTouchCanceled) {
        controler_formation_show_pos_node* from = getCurSelectedPos();
        controler_formation_show_pos_node* to = nullptr;
        // Only the source must hold a hero; the target may be empty, so a hero can also be moved
        // to a free open cell.
        if (from && holdsHero(from->getBattlePos())) {
            to = getPosWithTouchPos(from->getTouchEndPos());
            if (to)
                swapOnSystem(from->getZhuLiIdX(), to->getZhuLiIdX());
        }
        // The listener is told in either case. The record names the target cell by its index if an
        // exchange was asked for, and is empty if the source had no hero or the finger was lifted
        // off the open cells.
        if (listener_)
            listener_(this, event,
                      to ? Value::record({{"touchCanceledOfShowPos", int64_t(to->getIdx())}}) : Value::record({}));
        return;
    }
    if (listener_)
        listener_(this, event, Value());
}

// Redraws all cells from lookDirect_, formationID_ and zhuLi_, so these must be up to date before
// the call.
void controler_formation_show_pos_group_node::updateAllView() {
    // The mapping below needs a full grid of nine; a layout with fewer cells would make the
    // indexing run past the end.
    if (cells_.size() != kCells) {
        engine::logError(kTag, "the stand cells are ", cells_.size(), " of nine: nothing drawn");
        return;
    }
    const bool playerSide = lookDirect_ == model_battle::CONST_CAMP_PLAYER;
    for (int i = 1; i <= int(kCells); ++i) {
        controler_formation_show_pos_node& c = *cells_[size_t(i - 1)];
        // Seen from the other side the grid is turned round: cell 1 shows grid cell 9, cell 9
        // shows 1, and cell 5 keeps 5.
        const int k = playerSide ? i : 10 - i; // the grid cell this cell shows
        // Row names follow the grid cell and not the screen cell: 1 to 3 are the front row, 4 to 6
        // the middle and 7 to 9 the back.
        c.setPosName(k <= 3 ? "前排" : k <= 6 ? "中排" : "后排");
        if (formationConfig_hasStandPos(formationID_, k)) {
            c.setZhuLiIdx(formationConfig_getOpenposIdxWithStandPos(formationID_, k).value_or(-1));
            c.setEnable(true);
        } else {
            // A cell outside the formation loses its index and is closed, so it passes on no
            // touches and cannot be the target of a drag.
            c.setZhuLiIdx(-1);
            c.setEnable(false);
        }
        model_team_battleHeroPos* found = nullptr;
        // The first record standing on grid cell k wins; null entries are skipped, and a record
        // without a position compares unequal to every k.
        for (model_team_battleHeroPos* r : zhuLi_)
            if (r && r->getStandPosOnWar(formationID_) == std::optional<int>(k)) {
                found = r;
                break;
            }
        // Also called with null, which clears a hero left from the last formation. It must precede
        // updateView, which draws the hero looked up here.
        c.setBattlePos(found);
        c.updateView();
    }
}

// ---------------------------------------------------------------- order slots

controler_formation_order_node::controler_formation_order_node(engine::Node* node, int idx) : view_(node), idx_(idx) {
    btn_ = needAs<engine::ui::Widget>(view_, "btn", kSlotOwner);
    check_ = needAs<engine::ui::CheckBox>(view_, "checkBox", kSlotOwner);
    // Without a "heroIcon" node no avatar is made, and updateView then skips the picture but still
    // writes the caption.
    if (engine::Node* iconNode = need(view_, "heroIcon", kSlotOwner))
        icon_ = UIManager::CreateAvatarPart(0, {iconNode});
    if (btn_) {
        btn_->setTouchEnabled(true);
        // Unlike a stand cell, a slot has no closed state: with a listener attached, each known
        // phase is passed on.
        btn_->addTouchEventListener([this](engine::ui::Widget*, Type type) {
            if (const char* event = phaseName(type); event && listener_)
                listener_(this, event);
        });
    }
    setSelected(false);
}

void controler_formation_order_node::setBattlePos(model_team_battleHeroPos* pos) {
    battlePos_ = pos;
    hero_ = heroOf(pos);
}

engine::Node* controler_formation_order_node::getHeroIconView() const {
    return view_ ? view_->getChildByName("heroIcon") : nullptr;
}

// An empty slot hides the icon node and leaves the old avatar on it unchanged. The caption depends
// only on the slot's place, for example "顺序3" for slot 3, with or without a hero.
void controler_formation_order_node::updateView() {
    const bool shown = hero_ && hero_->isValidTempleateID();
    if (shown && icon_)
        icon_->setAvatarByHeroID(hero_->getTempleateID());
    base::setVisible(getHeroIconView(), shown);
    base::setText(need(view_, "name", kSlotOwner), "顺序" + std::to_string(idx_));
}

void controler_formation_order_node::setSelected(bool s) {
    selected_ = s;
    if (check_)
        check_->setSelected(s);
}

bool controler_formation_order_node::containsPoint(engine::Vec2 world) const {
    return inside(view_, btn_, world);
}
engine::Vec2 controler_formation_order_node::getTouchBeginPos() const {
    return btn_ ? btn_->getTouchBeganPosition() : engine::Vec2{};
}
engine::Vec2 controler_formation_order_node::getTouchMovePos() const {
    return btn_ ? btn_->getTouchMovePosition() : engine::Vec2{};
}
engine::Vec2 controler_formation_order_node::getTouchEndPos() const {
    return btn_ ? btn_->getTouchEndPosition() : engine::Vec2{};
}

controler_formation_order_group_node::controler_formation_order_group_node(engine::Node* node) {
    engine::Node* box = node ? need(node, "BaseContainer", "controler_formation_order_group_node") : nullptr;
    int i = 0;
    // The expected count is 0, so the layout alone decides how many slots there are.
    for (engine::Node* child : numberedChildren(box, "order", 0, "controler_formation_order_group_node")) {
        auto s = std::make_unique<controler_formation_order_node>(child, ++i);
        s->addEventListener(
            [this](controler_formation_order_node* sender, const std::string& event) { relay(sender, event); });
        slots_.push_back(std::move(s));
    }
    // Silent like the first selection of the other groups, since no listener is attached during
    // construction.
    select(1);
}

controler_formation_order_node* controler_formation_order_group_node::slot(int idx) const {
    return idx >= 1 && size_t(idx) <= slots_.size() ? slots_[size_t(idx - 1)].get() : nullptr;
}

controler_formation_order_node* controler_formation_order_group_node::getCurSelectedPos() const {
    return slot(selected_);
}

// The same contract as in the cell group: no event for an unchanged or missing slot, and selected_
// is already the new index when the listener runs.
void controler_formation_order_group_node::select(int idx) {
    if (idx == selected_ || !slot(idx))
        return;
    if (controler_formation_order_node* old = slot(selected_))
        old->setSelected(false);
    selected_ = idx;
    slot(idx)->setSelected(true);
    if (listener_)
        listener_(this, kCurSelectedPosChange, Value());
}

// Checks the slots in index order and returns the first hit, whether or not it holds a hero.
controler_formation_order_node* controler_formation_order_group_node::getPosWithTouchPos(engine::Vec2 w) const {
    for (const auto& s : slots_)
        if (s->containsPoint(w))
            return s.get();
    return nullptr;
}

// Every slot is set anew from the list, which is not kept. A slot whose index no record names gets
// null and is drawn empty, so the caller should pass the complete list and not only the changes.
void controler_formation_order_group_node::setTiBuOnBattlePosIdxList(
    const std::vector<model_team_battleHeroPos*>& list) {
    for (const auto& s : slots_) {
        model_team_battleHeroPos* found = nullptr;
        // The first record with this slot's number wins; null entries and records without a slot
        // number never match.
        for (model_team_battleHeroPos* r : list)
            if (r && r->getTiBuPos() == std::optional<int>(s->getIdx())) {
                found = r;
                break;
            }
        s->setBattlePos(found);
        s->updateView();
    }
}

// Works like the relay of the stand cells: the touch start picks the source, and the cancelled
// phase ends the drag and may ask for an exchange.
void controler_formation_order_group_node::relay(controler_formation_order_node* member, const std::string& event) {
    if (event == kPosTouchBegan) {
        select(member->getIdx());
    } else if (event == kPosTouchCanceled) {
        controler_formation_order_node* from = getCurSelectedPos();
        controler_formation_order_node* to = nullptr;
        if (from && holdsHero(from->getBattlePos())) {
            // Only this group's slots are searched, so a drag released over a stand cell finds no
            // target here and sends no exchange from this method.
            to = getPosWithTouchPos(from->getTouchEndPos());
            // The exchange is given in positions from getPosOnWar, not in slot indices; the slot
            // index goes only to the listener below.
            if (to)
                swapOnSystem(from->getPosOnWar(), to->getPosOnWar());
        }
        // Called after the exchange was asked for. An empty record tells the listener that the
        // drag met no slot or started from one without a hero.
        if (listener_)
            listener_(this, event,
                      to ? Value::record({{"touchCanceledOfOrderPos", int64_t(to->getIdx())}}) : Value::record({}));
        return;
    }
    if (listener_)
        listener_(this, event, Value());
}

} // namespace app
