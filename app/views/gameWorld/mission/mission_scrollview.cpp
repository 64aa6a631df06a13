/*
 * Shows one of the mission manager's three lists as a two-column scroll of reused entries. The
 * lists are sorted in place and read again at each redraw, so no copy of the records is kept here.
 * A tab choice or a claim reply leads to refreshScroll, which grows the pool if needed, places and
 * fills the entries in use and hides the rest. A tap carries only its entry's index, which claim
 * looks up in the list shown at that moment.
 */
#include "app/views/gameWorld/mission/mission_scrollview.h"

#include <algorithm>
#include <cmath>

#include "app/commonLib/GlobalTouchControl.h"
#include "app/models/player/model_user.h"
#include "app/public/msg_s2c.h"
#include "app/views/UI_Manager.h"
#include "app/views/ViewBase.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/base/Log.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace app::legacy {

namespace {
constexpr const char* kTag = "mission";
constexpr const char* kListOwner = "mission_scrollview";
constexpr const char* kItemOwner = "mission_item";
using Type = engine::ui::Widget::TouchEventType;

model_missionManager& manager() {
    return MAIN_PLAYER().missionManager;
}
} // namespace

// Each completed record is rotated from place i to the front; those before it move back one place
// and those after i stay. With a and c completed, a b c d becomes c a b d. A second call turns the
// completed block round again, to a c b d, while the open records keep their order.
void sortCompletedFirst(std::vector<reward>& list) {
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
        if (list[i].isComplete)
            std::rotate(list.begin(), list.begin() + std::ptrdiff_t(i), list.begin() + std::ptrdiff_t(i) + 1);
}

// ---------------------------------------------------------------- the entry

mission_item::mission_item(engine::NodePtr node) : node_(std::move(node)) {
    node_->setCascadeOpacityEnabled(true);
}

void mission_item::update(const reward& r) {
    engine::Node* body = base::needChild(node_.get(), "main_layout", kItemOwner);
    if (!body)
        return;
    const MissionRow& row = r.fixProperty;
    base::setText(base::needChild(body, "name", kItemOwner), row.Caption);
    if (engine::Node* holder = base::needChild(body, "icon_node", kItemOwner)) {
        // An entry is refilled for other records, so the former icon has to leave before the new
        // one is added.
        holder->removeAllChildren();
        holder->setCascadeOpacityEnabled(true);
        icon_ = UIManager::CreateDropOutFrame(row.RewardsPara.obj_type, row.RewardsPara.obj_id);
        if (engine::Node* n = icon_ ? icon_->getResourceNode() : nullptr) {
            // The node must leave its present parent before addChild, as a node has one parent at
            // a time; icon_ holds the icon meanwhile.
            n->removeFromParentAndCleanup(false);
            n->setPosition(50, 50);
            // Passes touches on the icon up to its parents, so that a tap there can still reach
            // the entry's listener.
            if (auto* w = dynamic_cast<engine::ui::Widget*>(n))
                w->setPropagateTouchEvents(true);
            holder->addChild(n->shared_from_this());
        }
    }
    engine::Node* jindu = base::needChild(body, "jindu", kItemOwner);
    base::setVisible(jindu, !r.isComplete);
    base::setVisible(base::needChild(body, "yiwancheng", kItemOwner), r.isComplete);
    // The count sits inside jindu, so it is written only while jindu shows: a schedule of 3
    // against a CPara1 of 5 reads "3/5".
    if (jindu && !r.isComplete)
        base::setText(base::needChild(jindu, "count", kItemOwner),
                      std::to_string(r.schedule) + "/" + std::to_string(row.CPara1));
}

// ---------------------------------------------------------------- the list

mission_scrollview::mission_scrollview(engine::Node* node) : node_(node) {
    sort();
    if (!node_) {
        engine::logError(kTag, "mission_scrollview: no list node; the list stays empty");
        return;
    }
    scroll_ = base::needAs<engine::ui::ScrollView>(node_, "scrollview", kListOwner);
    template_ = loadLayoutNode(kMissionItemLayout);
    grow(kPool);
    // Room for the five rows that ten entries fill: 130 * 5 + 50 = 700, the same as
    // contentHeight(10).
    if (scroll_)
        scroll_->setInnerContainerSize({0, kRowStep * 5 + 50});
    // The callback below captures this, so the listeners are tied to the list node's exit.
    listeners_.removeOnExit(node_);
    // The manager has applied the claim before this event: the list only sorts and redraws.
    listeners_.set(createGlobalEventListenerWithConfig({mainpage::on(
        "netMsg", std::to_string(MSG_MS2C_COMPLETE_MISSION), [this](engine::EventCustom&) { receivedMission(); })}));
}

mission_scrollview::~mission_scrollview() = default;

void mission_scrollview::grow(size_t n) {
    engine::Node* body = template_ ? template_->getChildByName("main_layout") : nullptr;
    if (!scroll_ || !body) {
        if (pool_.size() < n)
            engine::logError(kTag, "mission_scrollview: no list or entry template; no entries");
        return;
    }
    while (pool_.size() < n) {
        engine::NodePtr node = template_->clone();
        // Captured by value in the tap listener. It stays right because entries are only appended
        // and are not moved within the pool.
        const size_t index = pool_.size();
        pool_.push_back(std::make_unique<mission_item>(node));
        if (auto* tap = dynamic_cast<engine::ui::Widget*>(node->getChildByName("main_layout"))) {
            tap->setPropagateTouchEvents(true);
            tap->setTouchEnabled(true);
            tap->addTouchEventListener([this, index](engine::ui::Widget* w, Type t) {
                if (globalTouchEvent(*w, int(t)) && t == Type::ENDED)
                    claim(index);
            });
        }
        scroll_->addChild(node);
    }
}

// Returns the manager's own vector, which a claim can change, so callers fetch it at each use.
// Before the first tab choice tab_ is 0 and the result is null.
std::vector<reward>* mission_scrollview::displayed() const {
    model_missionManager& m = manager();
    switch (tab_) {
    case 1:
        return &m.missions;
    case 2:
        return &m.dailys;
    case 3:
        return &m.achieves;
    default:
        return nullptr;
    }
}

// Here i counts from 1; 0 would wrap round. Rows are measured from the bottom up: with n = 10,
// pinned is 5, so entry 1 lands at (0, 530) and entry 4 at (445, 400). Short lists use kLeastRows
// instead, which keeps them near the top: with n = 3 the first row is at 10 + 130 * 3.075 =
// 409.75, not at 140.
engine::Vec2 mission_scrollview::placeOf(size_t i, size_t n) {
    const double pinned = std::max(std::ceil(double(n) / 2), kLeastRows);
    const size_t c = (i - 1) % 2, r = (i + 1) / 2;
    return {kColumnStep * float(c), float(kRowY0 + kRowStep * (pinned - double(r)))};
}

// An odd last entry takes a whole row: n = 3 gives 2 rows and 310, while an empty list gives 50.
float mission_scrollview::contentHeight(size_t n) {
    return kRowStep * float((n + 1) / 2) + 50;
}

void mission_scrollview::sort() {
    model_missionManager& m = manager();
    for (std::vector<reward>* list : {&m.missions, &m.dailys, &m.achieves})
        sortCompletedFirst(*list);
}

void mission_scrollview::updateScrollview(int tab) {
    // tab_ starts at 0, so the first choice of a real tab gets past this check and fills the list.
    if (tab == tab_)
        return;
    if (tab < 1 || tab > 3) {
        engine::logError(kTag, "mission_scrollview: no tab ", tab, "; the list stays as it is");
        return;
    }
    tab_ = tab;
    refreshScroll(true);
}

void mission_scrollview::refreshScroll(bool toTop) {
    std::vector<reward>* list = displayed();
    if (!list || !scroll_)
        return;
    const size_t n = list->size();
    grow(n);
    // Runs over the pool, not the list: the pool may be longer after a longer list, or shorter if
    // grow had no template.
    for (size_t i = 0; i < pool_.size(); ++i) {
        engine::Node* node = pool_[i]->getResourceNode();
        node->setVisible(i < n);
        if (i >= n)
            continue;
        node->setPosition(placeOf(i + 1, n));
        pool_[i]->update((*list)[i]);
    }
    scroll_->setInnerContainerSize({0, contentHeight(n)});
    if (toTop)
        scroll_->jumpToTop();
}

void mission_scrollview::receivedMission() {
    sort();
    refreshScroll(false);
}

void mission_scrollview::claim(size_t index) {
    std::vector<reward>* list = displayed();
    // The list may have become shorter than the pool, so the index is checked again at the tap.
    if (!list || index >= list->size()) {
        engine::logInfo(kTag, "mission_scrollview: a tap on entry ", index + 1, " that shows no mission");
        return;
    }
    tapped_ = index;
    manager().claim((*list)[index].rewardID);
}

} // namespace app::legacy
