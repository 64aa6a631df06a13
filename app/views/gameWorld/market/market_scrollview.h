#pragma once
// The older shop's list (`market_scrollview`) and its three row views. The list shows one of three
// modes at a time, each a table, a row view and whether the recharge panel shows:
//
//   mode 1  the shop's goods from position 1 up    market_item           panel hidden
//   mode 2  the recharge products from key 101 up  market_recharge_item  panel shown
//   mode 3  the VIP levels from 1 up               market_vip_item       panel shown
//
// Modes 1 and 2 go two rows to a line from the top (at least 4.15 lines high), mode 3 one VIP
// level to a line, VIP 1 on top. Only a tap on a recharge row sends something: the product's
// MSG_C2MS_BUY_YUANBAO. A touch that scrolled the list is no tap.
#include <memory>
#include <vector>

#include "engine/core/Node.h"

namespace engine::ui {
class ScrollView;
class Widget;
} // namespace engine::ui

namespace app {
class IconBase;
}

namespace app::legacy {

inline constexpr const char* kMarketItemLayout = "ui_instance/market/market_item_node";
inline constexpr const char* kMarketRechargeItemLayout = "ui_instance/market/market_recharge_item_node";
inline constexpr const char* kMarketVipItemLayout = "ui_instance/market/market_vip_item_node";
inline constexpr const char* kMarketRechargePanelLayout = "ui_instance/market/recharge_node";

// One row of the list: its node, and the number its tap reports.
class market_row {
public:
    explicit market_row(engine::NodePtr node) : node_(std::move(node)) {}
    virtual ~market_row() = default;
    market_row(const market_row&) = delete;
    market_row& operator=(const market_row&) = delete;
    engine::Node* getResourceNode() const { return node_.get(); }
    // The part the row's touches go to ("main_node", or "bg" of a VIP row).
    engine::ui::Widget* touchControl() const { return touch_; }
    int number() const { return number_; }

protected:
    engine::Node* part(engine::Node* in, std::string_view name) const;
    // The goods icon of item `id` at (50, 50) of "icon_node".
    void putIcon(engine::Node* body, int id);

    engine::NodePtr node_;
    engine::ui::Widget* touch_ = nullptr;
    int number_ = 0;
    std::shared_ptr<IconBase> icon_;
    friend class market_scrollview;
};

class market_item : public market_row {
public:
    using market_row::market_row;
    void update(int key, int number);
};

class market_recharge_item : public market_row {
public:
    using market_row::market_row;
    void update(int key, int number);
    int productKey() const { return key_; }

private:
    int key_ = 0;
};

class market_vip_item : public market_row {
public:
    using market_row::market_row;
    void update(int level, int number);
};

class market_scrollview {
public:
    static constexpr float kColumnStep = 445, kRowY0 = 10, kRowStep = 130, kLeastRows = 4.15f, kTail = 120;
    static constexpr float kVipX = 16, kVipStep = 320;

    explicit market_scrollview(engine::Node* node);
    ~market_scrollview();
    market_scrollview(const market_scrollview&) = delete;
    market_scrollview& operator=(const market_scrollview&) = delete;

    // Shows `mode` (1, 2 or 3); the shown mode again changes nothing.
    void updateScrollview(int mode);
    // A tap on row `number` of the shown mode.
    void clicked(int number);

    int mode() const { return mode_; }
    // The keys the shown mode lists, in row order.
    const std::vector<int>& keys() const { return keys_; }
    size_t rowCount() const { return rows_.size(); }
    market_row* row(size_t i) const { return i < rows_.size() ? rows_[i].get() : nullptr; }
    engine::ui::ScrollView* scrollView() const { return scroll_; }
    engine::Node* rechargePanel() const { return panel_.get(); }
    int rebuilds() const { return rebuilds_; }

    // Where row i (from 1) of n sits in modes 1 and 2, and in mode 3.
    static engine::Vec2 pairPlace(int i, int n);
    static engine::Vec2 vipPlace(int i, int n);
    // The keys of a mode's table in row order.
    static std::vector<int> keysOf(int mode);

private:
    void bindTap(market_row& row);

    engine::Node* node_;
    engine::ui::ScrollView* scroll_ = nullptr;
    engine::NodePtr panel_, itemTemplate_, rechargeTemplate_, vipTemplate_;
    int mode_ = 0;
    std::vector<int> keys_;
    std::vector<std::unique_ptr<market_row>> rows_;
    int rebuilds_ = 0;
};

} // namespace app::legacy
