/*
 * Draws players as rows in a two by four grid and sends the requests behind the row buttons. A
 * friends_page clones one item layout eight times and gives its mode to the rows, which decides
 * the buttons they show. Its update() then cuts one page out of the full list and passes a record,
 * or nothing, to each row. A row acts only on its own stored record, so an empty row ignores its
 * taps.
 */
#include "app/views/gameWorld/friends2/friends_item.h"

#include "app/commonLib/GlobalTouchControl.h"
#include "app/models/player/model_user.h"
#include "app/net/FriendMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/msg_c2s.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/ViewBase.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/huodong2/RewardIcon.h"
#include "engine/base/Log.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {
constexpr const char* kOwner = "friends_item";
constexpr const char* kItemLayout = "ui_instance/friends2/friends_item";
// The order matches the columns of the table in setMode(); change both together.
constexpr const char* kButtons[] = {"button_ck", "button_jhy", "button_jujue", "button_agree"};

// A tap that moved no more than the tap filter allows, with the sound first.
void onTap(engine::Node* parent, const char* name, std::function<void()> action) {
    auto* w = base::needAs<engine::ui::Widget>(parent, name, kOwner);
    if (!w)
        return;
    w->setTouchEnabled(true);
    w->addTouchEventListener([action = std::move(action)](engine::ui::Widget* b, engine::ui::Widget::TouchEventType t) {
        if (!globalTouchEvent(*b, int(t)))
            return;
        AudioManager::playButton();
        action();
    });
}
} // namespace

// An offline record without vipgrade gives "--" even if the value passed in is set. Otherwise a
// set value such as 35 gives "35", and an absent one "--".
std::string friendValueText(const friends& f, std::optional<int64_t> value) {
    if (f.mark_online != 1 && !f.vipgrade)
        return "--";
    return value ? std::to_string(*value) : "--";
}

// The four handlers are bound once and capture this, so the row must stay at one address. Mode
// only hides buttons; it never unbinds them.
friends_item::friends_item(engine::NodePtr node) : node_(std::move(node)) {
    engine::Node* root = node_.get();
    onTap(root, "button_ck", [this] { view(); });
    onTap(root, "button_jhy", [this] { ask(); });
    onTap(root, "button_jujue", [this] { answer(0); });
    onTap(root, "button_agree", [this] { answer(1); });
}

void friends_item::setMode(int mode) {
    mode_ = mode;
    const bool shown[3][4] = {{true, false, false, false}, {false, true, false, false}, {false, false, true, true}};
    // A mode outside 1 to 3 is treated as 1, which keeps the table index in range.
    const int m = mode >= 1 && mode <= 3 ? mode - 1 : 0;
    for (size_t i = 0; i < 4; ++i)
        base::setVisible(base::need(node_.get(), kButtons[i], kOwner), shown[m][i]);
}

void friends_item::update(const std::optional<friends>& record) {
    // Stored before the early return, so a row that loses its player also forgets the old record
    // and its buttons do nothing.
    record_ = record;
    base::setVisible(node_.get(), record.has_value());
    if (!record)
        return;
    engine::Node* root = node_.get();
    base::setText(base::need(root, "Text_3", kOwner), record->Name);
    base::setText(base::need(root, "Text_3_0_0", kOwner), friendValueText(*record, record->grade));
    base::setText(base::need(root, "Text_3_0", kOwner), friendValueText(*record, record->strength));
    base::setText(base::need(root, "Text_3_0_0_0", kOwner), friendValueText(*record, record->vipgrade));
    engine::Node* holder = base::need(root, "icon_node", kOwner);
    if (holder)
        holder->removeAllChildren();
    if (holder && record->captainhero)
        huodong::putIcon(holder, UIManager::CreateDropOutFrame("卡片", record->captainhero->id));
}

void friends_item::view() {
    if (record_)
        UIManager::createFriendsDialog(*record_);
}

// Asks by Name, unlike answer(), which uses the GUID. The player is taken off the recommended list
// at once, without waiting for the server.
void friends_item::ask() {
    if (!record_)
        return;
    msgwire::sendRequest(MSG_C2MS_FRIEND_APPLY_NAME, msgwire::C2MS_FriendApplyName{record_->Name});
    MAIN_PLAYER().friendsManager.rmRecommendFriends(*record_);
}

// agree is 1 to accept and 0 to refuse. The list of applications is not changed here.
void friends_item::answer(int agree) {
    if (record_)
        msgwire::sendRequest(MSG_C2MS_FRIEND_AGREE, msgwire::C2MS_FriendAgree{record_->GUID, agree});
}

friends_page::friends_page(engine::NodePtr pageNode, int mode) : node_(std::move(pageNode)), mode_(mode) {
    // item points into this layout, so layout has to be held until the cloning is done.
    engine::NodePtr layout = loadLayoutNode(kItemLayout);
    engine::Node* item = layout ? base::need(layout.get(), "main_layout", kOwner) : nullptr;
    // Without a page node or item layout the page keeps no rows: update() then does nothing and
    // row() returns null.
    if (!node_ || !item)
        return;
    const engine::Size cell = item->getContentSize();
    const engine::Size page = node_->getContentSize();
    // Four cells leave five gaps across and two lines leave three down. A 900 x 360 page with 200
    // x 150 cells gets gaps of 20 both ways.
    const float gapX = (page.width - 4 * cell.width) / 5, gapY = (page.height - 2 * cell.height) / 3;
    for (int i = 0; i < kFriendsPerPage; ++i) {
        engine::NodePtr clone = item->clone();
        const int col = i % 4, line = i / 4;
        clone->setAnchorPoint({0, 0});
        clone->setPosition(gapX + col * (cell.width + gapX), page.height - (line + 1) * (cell.height + gapY));
        node_->addChild(clone);
        // Rows are held by pointer because their tap handlers capture the row's address, which
        // must survive growth of the vector.
        auto row = std::make_unique<friends_item>(clone);
        row->setMode(mode_);
        rows_.push_back(std::move(row));
    }
}

void friends_page::update(const std::vector<friends>& list, int page) {
    // Pages count from 1, and a lower number is taken as 1. For page 2 of an 11-entry list, first
    // is 8: rows 0 to 2 show entries 8 to 10 and the other five are hidden.
    const size_t first = size_t(std::max(page - 1, 0)) * kFriendsPerPage;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const size_t k = first + i;
        rows_[i]->update(k < list.size() ? std::optional<friends>(list[k]) : std::nullopt);
    }
}

// The three makers differ only in the mode, and so in the buttons their rows show.
std::unique_ptr<friends_page> friends_view(engine::NodePtr n) {
    return std::make_unique<friends_page>(std::move(n), 1);
}
std::unique_ptr<friends_page> record_view(engine::NodePtr n) {
    return std::make_unique<friends_page>(std::move(n), 2);
}
std::unique_ptr<friends_page> verify_view(engine::NodePtr n) {
    return std::make_unique<friends_page>(std::move(n), 3);
}

} // namespace app
