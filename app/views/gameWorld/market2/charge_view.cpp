/*
 * Lists the recharge products in two columns and starts a recharge when a row's buy button is
 * tapped. update keeps the table, adds missing rows, places them, then lets refresh fill them in
 * key order. The server's buy reply runs refresh alone, which redraws contents such as the double
 * mark without moving rows. The table is kept by pointer, so it must stay alive as long as the
 * view may refresh.
 */
#include "app/views/gameWorld/market2/charge_view.h"

#include "app/commonLib/GlobalTouchControl.h"
#include "app/commonLib/LayoutFunctions.h"
#include "app/models/player/model_user.h"
#include "app/public/RechargeRoute.h"
#include "app/public/msg_s2c.h"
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

constexpr const char* kOwner = "charge_item";
constexpr market::RowGrid kGrid{3.6f};
constexpr int kFirstMonthlyCard = 101;

} // namespace

charge_item::charge_item(engine::NodePtr view) : view_(std::move(view)) {
    auto* buy = base::needAs<engine::ui::Widget>(view_.get(), "button_buy", kOwner);
    if (!buy)
        return;
    buy->setPropagateTouchEvents(true); // a drag from the button scrolls the list and buys nothing
    buy->addTouchEventListener([this](engine::ui::Widget* w, engine::ui::Widget::TouchEventType t) {
        if (!globalTouchEvent(*w, int(t)))
            return;
        AudioManager::playSoundByKey("buyButton");
        // key_ is read at the tap, not when the listener is made, so a reused row buys the product
        // it shows now.
        SendBuyGoodsMsg(key_);
    });
}

void charge_item::SendBuyGoodsMsg(int key) {
    startRecharge(key);
}

void charge_item::update(const RechargeRow& row) {
    key_ = row.key;
    engine::Node* v = view_.get();
    v->setName("charge_" + std::to_string(row.key)); // rows are found by their product
    base::setText(base::need(v, "text_price", kOwner), market::yuanText(row.price));
    // This one product has a fixed text; the others join name and description from the table.
    const bool firstCard = row.key == kFirstMonthlyCard;
    base::setText(base::need(v, "text_name", kOwner),
                  firstCard ? std::string("月卡,30天内每天可领取100元宝") : row.name + "," + row.descrip);
    icon_ = UIManager::CreateDropOutFrame("道具", row.icon);
    bag::putIcon(base::need(v, "icon", kOwner), icon_);
    const auto& marks = MAIN_PLAYER().marketManager.shuangbei;
    const auto mark = marks.find(row.key);
    // Only a stored 1 counts as used; no entry or another value keeps the double mark, except on
    // type 1 rows, which never show it.
    const bool used = mark != marks.end() && mark->second == 1;
    base::setVisible(base::need(v, "image_double", kOwner), !used && row.type_ != 1);
}

charge_view::charge_view(engine::Node* node) : node_(node) {
    scroll_ = base::needAs<engine::ui::ScrollView>(node_, "scroll_charge", "charge_view");
    template_ = createViewWithLayout("ui_instance/market2/charge_item");
    if (!template_)
        engine::logError(market::kTag, "the recharge row's layout is missing: the recharge tab stays empty");
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("netMsg", std::to_string(MSG_MS2C_BUY_YUANBAO), [this](engine::EventCustom&) { refresh(); }),
    }));
    listeners_.removeOnExit(node_);
}

void charge_view::update(const std::map<int, RechargeRow>& table) {
    table_ = &table;
    if (!scroll_ || !template_)
        return;
    const size_t n = table.size();
    // Rows are added but never removed. If the table shrinks from 8 to 6, rows 7 and 8 are hidden
    // below and reused when it grows again.
    while (rows_.size() < n) {
        rows_.push_back(std::make_unique<charge_item>(template_->clone()));
        scroll_->addChild(rows_.back()->view()->shared_from_this());
    }
    kGrid.fit(scroll_, n);
    for (size_t i = 1; i <= rows_.size(); ++i) {
        rows_[i - 1]->view()->setPosition(kGrid.place(i, n));
        rows_[i - 1]->view()->setVisible(i <= n);
    }
    refresh();
}

void charge_view::refresh() {
    // A buy reply can arrive before the tab was first shown, when there is no table yet.
    if (!table_)
        return;
    size_t i = 0;
    for (const auto& [key, row] : *table_) // ascending keys: the table's own order
        if (i < rows_.size())
            rows_[i++]->update(row);
}

} // namespace app
