/*
 * Builds a row of numbered slots and keeps them in their closed look. The row's constructor wraps
 * the numbered child nodes one by one, disables each slot and selects the first; a new position
 * list is stored and then pushed through the slots. The enabled flag gates everything: a disabled
 * slot gets no battle position, is passed over by the drop search and reports no touch. The
 * selection is separate from it and can mark a disabled slot.
 */
#include "app/views/gameWorld/team2/formation/controler_team2_formation_order_group_node.h"

#include "app/models/player/model_heroManager.h"
#include "app/models/player/model_user.h"
#include "app/models/player/team/model_teamManager.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/gameWorld/team2/formation/formation_common.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace app {

using base::need;
using base::needAs;

namespace {
constexpr const char* kSlotOwner = "controler_team2_formation_order_node";
constexpr const char* kRowOwner = "controler_team2_formation_order_group_node";
} // namespace

// ---------------------------------------------------------------- one slot

controler_team2_formation_order_node::controler_team2_formation_order_node(engine::Node* node, int idx)
    : view_(node), idx_(idx) {
    btn_ = needAs<engine::ui::Widget>(view_, "btn", kSlotOwner);
    checkBox_ = needAs<engine::ui::CheckBox>(view_, "checkBox", kSlotOwner);
    // Keeps a touch from flipping the tick by itself, so the box shows only what setSelected
    // wrote.
    if (checkBox_)
        checkBox_->setTouchEnabled(false);
    name_ = needAs<engine::ui::Text>(view_, "name", kSlotOwner);
    lock_ = need(view_, "img_lock", kSlotOwner);
    if (engine::Node* iconNode = need(view_, "heroIcon", kSlotOwner))
        heroIcon_ = UIManager::CreateAvatarPart(0, {iconNode});
    if (btn_) {
        btn_->setTouchEnabled(true);
        // The callback holds this slot's address, so the slot must not move in memory; the row
        // keeps each one behind a unique_ptr for that. The phase goes on as an int because the
        // header only forward-declares Widget and cannot name its nested enum.
        btn_->addTouchEventListener(
            [this](engine::ui::Widget*, engine::ui::Widget::TouchEventType type) { touched(int(type)); });
    }
}

// Slots count from 1, hence the -1: slot 1 is TIBU_START_IDX itself and slot 4 is TIBU_START_IDX +
// 3.
int controler_team2_formation_order_node::getPosOnWar() const {
    return TIBU_START_IDX + idx_ - 1;
}

bool controler_team2_formation_order_node::containsPoint(engine::Vec2 worldPoint) const {
    // getBoundingBox is in the coordinates of the button's parent, so the point is brought into
    // the slot's space first. This matches only while "btn" sits directly under the slot's node.
    return view_ && btn_ && btn_->getBoundingBox().containsPoint(view_->convertToNodeSpace(worldPoint));
}

void controler_team2_formation_order_node::setSelected(bool selected) {
    selected_ = selected;
    if (checkBox_)
        checkBox_->setSelected(selected);
}

// Looked up by GUID on each call rather than kept, so the result follows the hero manager. A slot
// without a battle position gives null before the manager is asked.
hero* controler_team2_formation_order_node::getHero() const {
    return battlePos_ ? MAIN_PLAYER().getHeroManager().getHero(battlePos_->getHeroGUID()) : nullptr;
}

// Reads neither battlePos_ nor enabled_, so the look is the same whatever was set before the call.
void controler_team2_formation_order_node::updateView() {
    if (heroIcon_ && heroIcon_->getRootNode())
        heroIcon_->getRootNode()->setVisible(false);
    if (name_)
        name_->setString("未开放");
    if (lock_)
        lock_->setVisible(true);
}

void controler_team2_formation_order_node::touched(int phase) {
    // Comes before the enabled test, so a closed slot still answers a touch with the sound.
    AudioManager::playButton();
    if (!enabled_)
        return;
    using T = engine::ui::Widget::TouchEventType;
    // Indexed by the phase value, so the names must stay in the enum's order: BEGAN 0, MOVED 1,
    // ENDED 2, CANCELED 3. The range test below keeps any other value out of the array.
    static const char* const kEvents[] = {"posTouchBegan", "posTouchMoved", "posTouchEnded", "posTouchCanceled"};
    if (listener_ && phase >= int(T::BEGAN) && phase <= int(T::CANCELED))
        listener_(this, kEvents[phase]);
}

// ---------------------------------------------------------------- the row

controler_team2_formation_order_group_node::controler_team2_formation_order_group_node(engine::Node* root)
    : root_(root) {
    engine::Node* container = need(root_, "BaseContainer", kRowOwner);
    const size_t count = container ? container->getChildren().size() : 0;
    // The child count is only an upper limit; the names decide. If "order4" were missing, the row
    // would stop with three slots, so slot n always sits at index n - 1.
    for (size_t n = 1; n <= count; ++n) {
        engine::Node* node = need(container, "order" + std::to_string(n), kRowOwner);
        if (!node)
            break;
        auto s = std::make_unique<controler_team2_formation_order_node>(node, int(n));
        s->setEnable(false); // substitute places are not open
        s->updateView();
        slots_.push_back(std::move(s));
    }
    // No listener can be attached yet, so this selection is silent. Without slots it does nothing
    // and selected_ stays -1.
    setCurSelPos(1);
}

controler_team2_formation_order_node* controler_team2_formation_order_group_node::slot(int idx) const {
    // The lower bound is tested before the cast, as a negative number would turn into a huge
    // size_t. The initial selection of -1 therefore gives null.
    return idx >= 1 && size_t(idx) <= slots_.size() ? slots_[size_t(idx - 1)].get() : nullptr;
}

void controler_team2_formation_order_group_node::setTiBuOnBattlePosIdxList(
    std::vector<model_team_battleHeroPos*> list) {
    tiBuList_ = std::move(list);
    for (const auto& s : slots_) {
        model_team_battleHeroPos* taken = nullptr;
        // A disabled slot skips the search and is given null, which also clears any position it
        // held from an earlier list.
        if (s->isEnable())
            for (model_team_battleHeroPos* p : tiBuList_)
                if (p && p->getTiBuPos() == s->getIdx()) {
                    // The first position in list order wins if two name the same slot.
                    taken = p;
                    break;
                }
        s->setBattlePos(taken);
        s->updateView();
    }
}

controler_team2_formation_order_node*
controler_team2_formation_order_group_node::getPosWithTouchPos(engine::Vec2 worldPoint) const {
    for (const auto& s : slots_)
        if (s->isEnable() && s->containsPoint(worldPoint))
            return s.get();
    return nullptr;
}

void controler_team2_formation_order_group_node::setCurSelPos(int idx) {
    controler_team2_formation_order_node* wanted = slot(idx);
    if (!wanted || idx == selected_)
        return;
    // The old slot is found through selected_, so its mark must be cleared before the number
    // changes.
    if (controler_team2_formation_order_node* old = getCurSelectedPos())
        old->setSelected(false);
    selected_ = idx;
    wanted->setSelected(true);
    // Told last, so a listener that asks for the selected slot already gets the new one.
    if (listener_)
        listener_("curSelectedPosChange", getCurSelectedPos());
}

} // namespace app
