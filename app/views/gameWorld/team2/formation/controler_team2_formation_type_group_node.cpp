/*
 * Builds the formation buttons and keeps at most one of them selected through its own methods. A
 * tap goes from the button's widget to tapped(), which sends the request and then reports to the
 * list; buttonEvent() passes it on to the list's listener, and none of these steps moves the mark.
 * The list moves the mark in setCurSelPos() and setCurSelectedFormationID(). Positions count from
 * 1 while the vector counts from 0, and button() does that conversion together with the range
 * check.
 */
#include "app/views/gameWorld/team2/formation/controler_team2_formation_type_group_node.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/public/formationConfig.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/gameWorld/team2/formation/formation_common.h"
#include "engine/base/Log.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace app {

using base::need;
using base::needAs;
using team2formation::kTag;

namespace {
constexpr const char* kButtonOwner = "controler_team2_formation_type_node";
constexpr const char* kListOwner = "controler_team2_formation_type_group_node";
constexpr int kGuideButton = 6;
} // namespace

// ---------------------------------------------------------------- one button

controler_team2_formation_type_node::controler_team2_formation_type_node(engine::Node* node, int idx)
    : view_(node), idx_(idx) {
    checkBox_ = needAs<engine::ui::CheckBox>(view_, "checkBox", kButtonOwner);
    if (checkBox_)
        checkBox_->setTouchEnabled(false); // the mark only shows; "btn" takes the touch
    selectedMark_ = need(view_, "img_pos_selected", kButtonOwner);
    name_ = needAs<engine::ui::Text>(view_, "name", kButtonOwner);
    // setFormationID() uses icon_ without a null check, so the icon controller has to exist before
    // the first call to it.
    icon_ = UIManager::createFormationIconControler();
    icon_->setView(need(view_, "icon", kButtonOwner));
    if (auto* btn = needAs<engine::ui::Widget>(view_, "btn", kButtonOwner))
        btn->addTouchEventListener([this](engine::ui::Widget*, engine::ui::Widget::TouchEventType type) {
            // Reacting to ENDED alone gives one request per tap; the begin, move and cancel events
            // of a touch send nothing.
            if (type == engine::ui::Widget::TouchEventType::ENDED)
                tapped();
        });
    // Puts the check box and the mark into the unselected state, whatever the layout file shows at
    // load.
    setSelected(false);
}

void controler_team2_formation_type_node::setFormationID(int id) {
    // Stored before the label check, so formationIDToPosIdx() and tapped() work with the new id
    // even when the name label is missing.
    formationID_ = id;
    icon_->setFormationID(id);
    if (!name_)
        return;
    // An id without a name clears the label, so the previous formation's name cannot stay beside a
    // new picture.
    const std::string* name = formationConfig_getFormationName(id);
    name_->setString(name ? *name : std::string());
}

void controler_team2_formation_type_node::setSelected(bool selected) {
    selected_ = selected;
    if (checkBox_)
        checkBox_->setSelected(selected);
    if (selectedMark_)
        selectedMark_->setVisible(selected);
}

// Asks for the id the button carries now, not for its index; the two can differ once
// setCurSelectedFormationID() has handed out the offered ids.
void controler_team2_formation_type_node::tapped() {
    AudioManager::playButton();
    team2formation::requestChangeFormation(formationID_);
    if (listener_)
        listener_(this, "posTouchEnded");
}

// ---------------------------------------------------------------- the list

controler_team2_formation_type_group_node::controler_team2_formation_type_group_node(engine::Node* root)
    : root_(root), formationIDs_(formationConfig_getPlayerFormationIDList()) {
    engine::Node* scroll = need(root_, "scrollView", kListOwner);
    // A scroll view keeps its children in its scrolling content.
    auto* scrollView = dynamic_cast<engine::ui::ScrollView*>(scroll);
    // The child count is the upper limit for the names tried below: six children mean "zhenxing1"
    // to "zhenxing6". Without a scroll node it is 0 and no button is made.
    const size_t count = scrollView ? scrollView->getChildren().size() : scroll ? scroll->getChildren().size() : 0;
    for (size_t i = 1; i <= count; ++i) {
        engine::Node* node = need(scroll, "zhenxing" + std::to_string(i), kListOwner);
        if (!node)
            break; // the buttons after a missing one would not line up with their ids
        auto button = std::make_unique<controler_team2_formation_type_node>(node, int(i));
        button->setFormationID(int(i));
        // The callback holds the list's address, so the list must stay where it was built for as
        // long as its buttons can be tapped.
        button->addEventListener([this](controler_team2_formation_type_node* sender, const std::string& event) {
            buttonEvent(sender, event);
        });
        buttons_.push_back(std::move(button));
    }
    // No listener can be set yet, so this first selection is reported to nobody. With no buttons
    // it logs a warning and selected_ stays -1.
    setCurSelPos(1);
    updateGuidePos();
}

controler_team2_formation_type_node* controler_team2_formation_type_group_node::button(int idx) const {
    // With six buttons, 1 gives [0] and 6 gives [5], while -1, 0 and 7 give null. The lower bound
    // is tested first, so a negative index is never cast to size_t.
    return idx >= 1 && size_t(idx) <= buttons_.size() ? buttons_[size_t(idx - 1)].get() : nullptr;
}

controler_team2_formation_type_node* controler_team2_formation_type_group_node::getCurSelectedPos() const {
    return button(selected_);
}

std::optional<int> controler_team2_formation_type_group_node::formationIDToPosIdx(int formationID) const {
    for (const auto& b : buttons_)
        if (b->getFormationID() == formationID)
            return b->getIdx();
    return std::nullopt;
}

// Reports nothing itself; the callers do, so a move from one button to another gives one event
// instead of two.
void controler_team2_formation_type_group_node::unselect() {
    if (controler_team2_formation_type_node* current = getCurSelectedPos())
        current->setSelected(false);
    selected_ = -1;
}

void controler_team2_formation_type_group_node::setCurSelPos(int idx) {
    if (selected_ == idx && getCurSelectedPos())
        return;
    // Looked up before the old button is cleared, so that an unknown index leaves the selection as
    // it was.
    controler_team2_formation_type_node* wanted = button(idx);
    if (!wanted) {
        engine::logWarn(kTag, kListOwner, ": no formation button ", idx, "; the selection stays");
        return;
    }
    unselect();
    selected_ = idx;
    wanted->setSelected(true);
    if (listener_)
        listener_("curSelectedPosChange", nullptr);
}

void controler_team2_formation_type_group_node::setCurSelectedFormationID(int formationID) {
    // The search uses the ids the buttons carry on entry; the loop at the end hands out the
    // offered ids afterwards.
    if (const std::optional<int> idx = formationIDToPosIdx(formationID)) {
        setCurSelPos(*idx);
    } else {
        engine::logWarn(kTag, kListOwner, ": formation ", formationID, " is not offered; no button is selected");
        // Read before unselect() resets selected_. A second unknown id in a row finds nothing
        // selected and so reports no change.
        const bool had = getCurSelectedPos() != nullptr;
        unselect();
        if (had && listener_)
            listener_("curSelectedPosChange", nullptr);
    }
    // Stops at the shorter of the two lists; buttons beyond the offered ids keep the id they have.
    for (size_t i = 0; i < buttons_.size() && i < formationIDs_.size(); ++i)
        buttons_[i]->setFormationID(formationIDs_[i]);
}

void controler_team2_formation_type_group_node::buttonEvent(controler_team2_formation_type_node* sender,
                                                            const std::string& event) {
    if (event != "posTouchEnded")
        return;
    // Taken before the listener runs, so the guide check below needs nothing more from the sender.
    const int idx = sender->getIdx();
    if (listener_)
        listener_("posTouchEnded", sender);
    if (idx == kGuideButton)
        dispatchGlobaleEvent("newbieguide", "reaction", Value::list({"队伍", "duiwu_formation_6"}));
}

// The position is read once, at the time of the call. Whoever moves the button afterwards has to
// call this again for the guide to match.
void controler_team2_formation_type_group_node::updateGuidePos() {
    controler_team2_formation_type_node* b = button(kGuideButton);
    if (!b || !b->getView())
        return;
    const engine::Vec2 o = b->getView()->convertToWorldSpace({0, 0});
    NewbieGuideManager().SetNewbieGuideConfigByPos("duiwu_form_6", {o.x, o.y, 100, 100});
}

} // namespace app
