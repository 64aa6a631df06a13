/*
 * Fills the goods tab from the goods table and turns taps on its rows into purchase requests.
 * market_view clones one row per table entry and hands each its key; a tapped row either sends the
 * silver purchase itself or passes its key on to the quantity dialog. The dialog looks the key up
 * again in the table, sets the stepper's bound from the player's yuanbao, and sends the request as
 * it closes. Its update must follow construction, since without a goods row it has no price and
 * orders nothing.
 */
#include "app/views/gameWorld/market2/market_view.h"

#include "app/commonLib/GlobalTouchControl.h"
#include "app/commonLib/LayoutFunctions.h"
#include "app/commonLib/SaturatingMath.h"
#include "app/models/player/model_user.h"
#include "app/net/ShopRequests.h"
#include "app/public/VipConfig.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/backpack/BagWidgets.h"
#include "app/views/gameWorld/market2/MarketParts.h"
#include "engine/base/Log.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {

constexpr const char* kItemOwner = "market_item";
constexpr const char* kDialogOwner = "market_dialog";
constexpr int kSilverRow = 1;
constexpr market::RowGrid kGrid{3.64f};

// The day's silver purchases allowed at the player's VIP level; none for a level without a row.
int64_t silverAllowed() {
    const int64_t level = MAIN_PLAYER().getBaseAttr().getVIPLv();
    const VipRow* row = GetVipCfg(int(level));
    if (!row) {
        engine::logWarn(market::kTag, "VIP level ", level, " has no row: no silver purchase is offered");
        return 0;
    }
    return row->every_day.buy_gold;
}

} // namespace

// ---------------------------------------------------------------- a row

market_item::market_item(engine::NodePtr view) : view_(std::move(view)) {
    auto* buy = base::needAs<engine::ui::Widget>(view_.get(), "button_buy", kItemOwner);
    if (!buy)
        return;
    buy->setPropagateTouchEvents(true); // a drag from the button scrolls the list
    // The listener holds this row's address, so the row must not move. market_view keeps its rows
    // behind unique_ptr, and growing the vector leaves them in place.
    buy->addTouchEventListener([this](engine::ui::Widget* w, engine::ui::Widget::TouchEventType t) {
        if (globalTouchEvent(*w, int(t)))
            tapped();
    });
}

// The price table numbers the day's purchases from 1: with 2 made, key 3 is looked up. A purchase
// the table does not list gives 0.
int market_item::silverPrice(int64_t bought) {
    const auto& prices = GoldPrice();
    auto it = prices.find(int(bought + 1));
    return it == prices.end() ? 0 : it->second;
}

// The first number is what is left, not what was used: 3 bought of 10 allowed reads "次数7/10".
std::string market_item::silverCount(int64_t bought, int64_t allowed) {
    return "次数" + std::to_string(allowed - bought) + "/" + std::to_string(allowed);
}

void market_item::update(int key, const ShopStorageRow& row) {
    key_ = key;
    engine::Node* v = view_.get();
    v->setName("market_" + std::to_string(key)); // rows are found by their goods row
    base::setText(base::need(v, "text_name", kItemOwner), row.name);
    base::setText(base::need(v, "text_desc", kItemOwner), row.subscription);
    engine::Node* count = base::need(v, "text_count", kItemOwner);
    if (key == kSilverRow) {
        // An unset purchase count is taken as 0, which shows the price of the day's first
        // purchase.
        const int64_t bought = MAIN_PLAYER().getBaseAttr()._Goldbuy.value_or(0);
        base::setText(base::need(v, "text_price", kItemOwner), std::to_string(silverPrice(bought)));
        base::setText(count, silverCount(bought, silverAllowed()));
        base::setVisible(count, true);
    } else {
        base::setText(base::need(v, "text_price", kItemOwner), std::to_string(row.price));
        // Both branches set the visibility, because a row is refilled by position and may have
        // held another goods row before.
        base::setVisible(count, false);
    }
    icon_ = UIManager::CreateDropOutFrame(row.obj.type_, row.obj.id);
    bag::putIcon(base::need(v, "icon", kItemOwner), icon_);
}

void market_item::tapped() {
    AudioManager::playButton();
    if (key_ == kSilverRow) {
        sendShopping(kSilverRow, 1);
        return;
    }
    UIManager::createMarketBuyDialog(Value::record({{"key", key_}}));
}

// ---------------------------------------------------------------- the tab

market_view::market_view(engine::Node* node) : node_(node) {
    scroll_ = base::needAs<engine::ui::ScrollView>(node_, "scroll_market", "market_view");
    template_ = createViewWithLayout("ui_instance/market2/market_item");
    if (!template_)
        engine::logError(market::kTag, "the goods row's layout is missing: the goods tab stays empty");
}

void market_view::update(const std::map<int, ShopStorageRow>& table) {
    if (!scroll_ || !template_)
        return;
    // Rows are kept between calls and only the missing ones are cloned: going from 6 entries to 8
    // adds two.
    const size_t n = table.size();
    while (rows_.size() < n) {
        rows_.push_back(std::make_unique<market_item>(template_->clone()));
        scroll_->addChild(rows_.back()->view()->shared_from_this());
    }
    kGrid.fit(scroll_, n);
    size_t i = 0;
    for (const auto& [key, row] : table) {
        market_item& item = *rows_[i++];
        item.update(key, row);
        // i was stepped on when the row was fetched, so places count from 1: the smallest key
        // takes place 1.
        item.view()->setPosition(kGrid.place(i, n));
        item.view()->setVisible(true);
    }
}

// ---------------------------------------------------------------- the dialog

market_dialog::market_dialog()
    : GameDialog("market_dialog", "ui_instance/market2/market_dialog"), stepper_(this, /*repeatFloor=*/1) {
    engine::Node* root = getResourceNode();
    // Each change rewrites both the number and the total. Until update has found a goods row, the
    // total written is 0.
    stepper_.onChange([this](int64_t) { check(); });
    stepper_.bind(base::needAs<engine::ui::Widget>(root, "button_minus", kDialogOwner),
                  base::needAs<engine::ui::Widget>(root, "button_plus", kDialogOwner));
    bag::bindSounded(root, "button_exit", kDialogOwner, [this] { close(); });
    base::bindButton(root, "button_buy", kDialogOwner, [this](engine::ui::Widget*) { buy(); });
    popOut();
    stepper_.setQuantity(1);
}

void market_dialog::update(const Value& data) {
    key_ = int(data.get("key").asInt(0));
    const ShopStorageRow* row = GetShopStorage(key_);
    // An unknown key leaves hasRow_ unset in a fresh dialog, so buy then closes it without a
    // request.
    if (!row) {
        engine::logWarn(market::kTag, "goods row ", key_, " is not in the table: the dialog buys nothing");
        return;
    }
    hasRow_ = true;
    price_ = row->price;
    const int64_t yuanbao = MAIN_PLAYER().getBaseAttr().getYuanBao();
    // The division rounds down: 100 yuanbao at a price of 30 allow 3. A price of 0 gives a bound
    // of 0 and avoids dividing by zero.
    stepper_.setBound(price_ > 0 ? yuanbao / price_ : 0);
    // The price has just changed even if the quantity has not, so the total is written here
    // without waiting for the stepper.
    check();
    base::setText(base::need(getResourceNode(), "text_name", kDialogOwner), row->name);
}

void market_dialog::check() {
    engine::Node* root = getResourceNode();
    base::setText(base::need(root, "text_num", kDialogOwner), std::to_string(stepper_.quantity()));
    base::setText(base::need(root, "text_total", kDialogOwner),
                  std::to_string(hasRow_ ? saturatingMul(price_, stepper_.quantity()) : 0));
}

void market_dialog::buy() {
    // A tap that comes while the dialog is closing stops here, before the sound and the request.
    if (closing_)
        return;
    AudioManager::playSoundByKey("buyButton");
    if (hasRow_)
        sendShopping(key_, stepper_.quantity());
    close();
}

} // namespace app
