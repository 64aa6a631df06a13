/*
 * Builds the rows of one friends list from the player's model and replaces them all when the mode
 * changes or a model event arrives. updateScrollview decides whether a redraw is due; rebuild then
 * takes a fresh snapshot through friendsEntries, clones a row template for each entry and gives
 * each row's tap its index. Taps open dialogs and the control strip sends requests, so their
 * outcome appears once the model reports refreshinvite or refreshfriends.
 */
#include "app/views/gameWorld/friends/friends_scrollview.h"

#include <algorithm>
#include <cmath>

#include "app/commonLib/GlobalTouchControl.h"
#include "app/models/player/model_user.h"
#include "app/net/FriendMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/heroConfig.h"
#include "app/public/msg_c2s.h"
#include "app/views/UI_Manager.h"
#include "app/views/ViewBase.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/legacy/LegacyWidgets.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"

namespace app::legacy {

namespace {
constexpr const char* kTag = "friends";
constexpr const char* kRowOwner = "friends_item";
constexpr const char* kListOwner = "friends_scrollview";
using Type = engine::ui::Widget::TouchEventType;

// `act` at the end of a touch that the shared tap test accepts.
void onTap(engine::Node* node, std::function<void()> act) {
    // A node that is missing or is no widget is left without a handler, and nothing is logged
    // here.
    auto* w = dynamic_cast<engine::ui::Widget*>(node);
    if (!w)
        return;
    w->setTouchEnabled(true);
    w->addTouchEventListener([act = std::move(act)](engine::ui::Widget* b, Type t) {
        // The tap test comes first in the condition so that it sees every phase of the touch; with
        // ENDED tested first it would miss the start and the moves.
        if (globalTouchEvent(*b, int(t)) && t == Type::ENDED)
            act();
    });
}

// Reshapes a helper record so that mode 3 can share the entry type of the other modes. A Grade of
// 0 or less leaves the default grade, and `guid` is left for the caller to fill.
friends fromHelper(const model_helper& h) {
    friends f;
    f.Name = h.Name;
    f.GUID = h.GUID;
    if (h.Grade > 0)
        f.grade = h.Grade;
    f.strength = h.strength;
    f.captainhero = h.captainhero;
    return f;
}
} // namespace

std::vector<friends> friendsEntries(int mode) {
    model_player& player = MAIN_PLAYER();
    const model_friendsManager& fm = player.friendsManager;
    std::vector<friends> out;
    // `f` is taken by value, so the key is written into the copy and the pool's own record stays
    // as it was.
    auto take = [&out](const std::string& key, friends f) {
        f.guid = key;
        out.push_back(std::move(f));
    };
    if (mode == 1) {
        for (const auto& [key, f] : fm.friendsPool)
            take(key, f);
    } else if (mode == 2) {
        for (const auto& [key, f] : fm.verifyPool)
            take(key, f);
    } else if (mode == 3) {
        // Empty helper records are skipped. With helpers a, b and c, where b is a friend and c is
        // in recordPool, only a is listed.
        for (const auto& [key, h] : player.helperManager.RecordHelperPool)
            if (h && !fm.friendsPool.count(key) && !fm.recordPool.count(key))
                take(key, fromHelper(*h));
    }
    return out;
}

// ---------------------------------------------------------------- rows

friends_row::friends_row(engine::NodePtr node) : node_(std::move(node)) {
    node_->setCascadeOpacityEnabled(true);
    passTouches(part("bg"));
}

engine::Node* friends_row::part(std::string_view name) const {
    return base::needChild(node_.get(), name, kRowOwner);
}

void friends_item::update(const friends& f) {
    entry_ = f;
    base::setText(part("name"), f.Name, kFriendsNameColour);
    base::setText(part("dengji"), "Lv: " + std::to_string(f.grade));
    base::setText(part("zhanli"), "战力:" + std::to_string(f.strength), kFriendsNameColour);
    base::setText(part("juntuan"), "军团:" + f.societyName, kFriendsNameColour);
    const bool online = f.mark_online != 0;
    base::setText(part("stat"), online ? "在线" : "脱机", online ? kFriendsOnline : kFriendsOffline);
    engine::Node* holder = part("icon_node");
    if (!holder)
        return;
    // Without this a second update would stack a new icon on the old one.
    holder->removeAllChildren();
    // A leader whose template the hero table lacks shows template 0's grey frame and portrait.
    const int leader = f.captainhero && heroConfig().count(int(f.captainhero->id)) ? int(f.captainhero->id) : 0;
    // icon_ keeps the icon object alive while its node hangs in the holder.
    icon_ = UIManager::CreateDropOutFrame("卡片", leader);
    if (engine::Node* n = icon_ ? icon_->getResourceNode() : nullptr) {
        // A node can have one parent only, so it is detached from whatever holds it first. Passing
        // false skips the cleanup, since the node is put to use again at once.
        n->removeFromParentAndCleanup(false);
        n->setPosition(50, 50);
        holder->addChild(n->shared_from_this());
    }
}

friends_recommend_item::friends_recommend_item(engine::NodePtr node) : friends_row(std::move(node)) {
    auto* button = dynamic_cast<engine::ui::Button*>(part("button_invite"));
    if (!button)
        return;
    // Touches on the button also reach its parents, so a drag that starts on it can still scroll
    // the list.
    button->setPropagateTouchEvents(true);
    // Only the pictures change: the invite button sends nothing.
    button->addTouchEventListener([](engine::ui::Widget* w, Type t) {
        // Every phase other than BEGAN restores the normal picture, so the pressed one lasts until
        // the first move, end or cancel.
        if (auto* b = dynamic_cast<engine::ui::Button*>(w))
            b->loadTextureNormal(t == Type::BEGAN ? kFriendsInvitePressed : kFriendsInviteNormal,
                                 engine::TextureResType::PLIST);
    });
}

// ---------------------------------------------------------------- the list

friends_scrollview::friends_scrollview(engine::Node* node) : node_(node) {
    if (!node_) {
        engine::logError(kTag, "friends_scrollview: no list node; the list stays empty");
        return;
    }
    scroll_ = base::needAs<engine::ui::ScrollView>(node_, "scrollview", kListOwner);
    ctrl_ = base::needChild(node_, "ctrl_node", kListOwner);
    itemTemplate_ = loadLayoutNode(kFriendsItemLayout);
    recommendTemplate_ = loadLayoutNode(kFriendsRecommendLayout);
    if (ctrl_) {
        for (const char* name : {"button_invite", "button_allow"})
            if (auto* b = dynamic_cast<engine::ui::Button*>(base::needChild(ctrl_, name, kListOwner)))
                b->setPressedActionEnabled(false);
        onTap(base::needChild(ctrl_, "button_invite", kListOwner), [this] { invite(); });
        onTap(base::needChild(ctrl_, "button_allow", kListOwner), [this] { allowAll(); });
    }
    // The redraw handlers capture `this`, so they are tied to the list node's exit.
    listeners_.removeOnExit(node_);
    // Passing no mode redraws the current one and skips the jump to the top, so a model event does
    // not throw the player back to the first row.
    auto redraw = [this](engine::EventCustom&) { updateScrollview(std::nullopt); };
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on(model_friendsManager::kModule, "refreshinvite", redraw),
        mainpage::on(model_friendsManager::kModule, "refreshfriends", redraw),
    }));
}

friends_scrollview::~friends_scrollview() = default;

// i must be at least 1. For i = 3 of n = 5, rows is max(3, 4.17) = 4.17, the column is 0 and the
// line is 2, which gives (0, 130 * 2.17 = 282.1). y grows upwards, so later lines sit lower; the
// least row count keeps a short list from starting near the bottom.
engine::Vec2 friends_scrollview::placeOf(size_t i, size_t n) {
    const double rows = std::max(std::ceil(double(n) / 2), kLeastRows);
    const size_t c = (i - 1) % 2, r = (i + 1) / 2;
    return {kColumnStep * float(c), float(kRowStep * (rows - double(r)))};
}

// For n = 5 there are 3 lines: modes 1 and 3 give 130 * 3 + 40 = 430, while mode 2 gives 130 *
// 4.17 + 110 = 652.1. For n = 10 the 5 lines exceed the least count, so mode 2 gives 760.
float friends_scrollview::contentHeight(size_t n, int mode) {
    const double rows = std::ceil(double(n) / 2);
    return mode == 2 ? float(kRowStep * std::max(rows, kLeastRows) + 110) : float(kRowStep * rows + 40);
}

void friends_scrollview::updateScrollview(std::optional<int> mode) {
    if (mode && *mode == mode_)
        return;
    if (mode) {
        if (*mode < 1 || *mode > 3) {
            engine::logError(kTag, "friends_scrollview: no mode ", *mode, "; the list stays as it is");
            return;
        }
        mode_ = *mode;
    }
    // Mode 0 means that no list has been chosen yet, so a model event that comes before the first
    // choice draws nothing.
    if (mode_ == 0)
        return;
    rebuild();
    if (mode && scroll_)
        scroll_->jumpToTop();
}

void friends_scrollview::rebuild() {
    if (!scroll_)
        return;
    ++redraws_;
    scroll_->removeAllChildren();
    rows_.clear();
    // rows_ is filled from this snapshot in the same order, so equal indices belong together.
    // Without a row template rows_ stays empty while entries_ does not.
    entries_ = friendsEntries(mode_);
    const engine::NodePtr& tmpl = mode_ == 3 ? recommendTemplate_ : itemTemplate_;
    engine::Node* body = tmpl ? tmpl->getChildByName("main_layout") : nullptr;
    if (!body && !entries_.empty())
        engine::logError(kTag, "friends_scrollview: a row template lacks its main_layout; no rows");
    for (size_t i = 1; body && i <= entries_.size(); ++i) {
        engine::NodePtr node = body->clone();
        node->setPosition(placeOf(i, entries_.size()));
        if (mode_ == 3) {
            auto row = std::make_unique<friends_recommend_item>(node);
            row->update(entries_[i - 1]);
            rows_.push_back(std::move(row));
        } else {
            auto row = std::make_unique<friends_item>(node);
            row->update(entries_[i - 1]);
            rows_.push_back(std::move(row));
        }
        // The handler keeps the index, not the row, and click looks the row up when the tap comes.
        onTap(rows_.back()->getResourceNode()->getChildByName("bg"), [this, index = i - 1] { click(index); });
        scroll_->addChild(node);
    }
    scroll_->setInnerContainerSize({0, contentHeight(entries_.size(), mode_)});
    base::setVisible(ctrl_, mode_ == 2);
}

void friends_scrollview::click(size_t index) {
    // Checked against rows_ and not entries_, because the entry is read from the row.
    if (index >= rows_.size())
        return;
    const friends& f = rows_[index]->entry();
    if (mode_ == 1)
        UIManager::createFriendsDialog(f);
    else if (mode_ == 2)
        UIManager::createFriendsInviteDialog(f);
}

// The text goes out as typed. An empty field, or a missing strip or field, sends an empty name.
void friends_scrollview::invite() {
    auto* field = ctrl_ ? base::needAs<engine::ui::TextField>(ctrl_, "TextField_1", kListOwner) : nullptr;
    msgwire::sendRequest(MSG_C2MS_FRIEND_APPLY_NAME, msgwire::C2MS_FriendApplyName{field ? field->getString() : ""});
}

// Sends one request for each applicant, with the pool key as GUID: three applicants make three
// requests, an empty pool none. The loop takes nobody out of the pool itself.
void friends_scrollview::allowAll() {
    for (const auto& [key, f] : MAIN_PLAYER().friendsManager.verifyPool)
        msgwire::sendRequest(MSG_C2MS_FRIEND_AGREE, msgwire::C2MS_FriendAgree{key, 1});
}

} // namespace app::legacy
