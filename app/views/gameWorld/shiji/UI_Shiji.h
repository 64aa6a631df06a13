#pragma once
// The limited-purchase market (`UI_Shiji`): the goods of the server's list in two columns
// (`shiji_scrollview`, a `shiji_item` each), with the player's silver and yuanbao in its top bar.
// A tap on a goods asks the server to buy it at once, with no check of stock or money: the outcome
// is the list the server sends next. Its sheet "ui_image/shiji/shiji" is entered in ResConfig and
// loaded when the market is made, and released when it closes (or leaves its scene otherwise).
#include <memory>
#include <string>
#include <vector>

#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace engine::ui {
class ScrollView;
}

namespace app {

struct XianGouRecord;

inline constexpr const char* kShijiLayout = "ui_instance/shiji/shiji_layer";
inline constexpr const char* kShijiItemLayout = "ui_instance/shiji/shiji_item_node";
inline constexpr const char* kShijiRes = "ui_image/shiji/shiji";

// One goods: name, stock left of stock, both prices, its icon; a tap buys it.
class shiji_item {
public:
    shiji_item();
    engine::Node* view() const { return view_.get(); }
    void update(const XianGouRecord& goods);
    int64_t index() const { return index_; }
    engine::Node* part(std::string_view name) const;

private:
    engine::NodePtr view_;
    int64_t index_ = 0;
};

// The list over the layout's scroll view, rebuilt from the market manager's list.
class shiji_scrollview {
public:
    explicit shiji_scrollview(engine::ui::ScrollView* list);
    // Rebuilds every item; `toTop` jumps the view to its top (the first build).
    void updateScrollview(bool toTop);
    engine::ui::ScrollView* list() const { return list_; }
    size_t itemCount() const { return items_.size(); }
    shiji_item* item(size_t i) const { return i < items_.size() ? items_[i].get() : nullptr; }

    // Goods i (from 1) of n stands at x = kColumn × ((i − 1) mod 2), y = kBottom + kRowStep × (R −
    // ⌈i / 2⌉), R = max(⌈n / 2⌉, kLeastRows); the inner height is kRowStep × rows + kTopRoom, or the
    // view's own.
    static constexpr float kColumn = 445, kRowStep = 130, kBottom = 10, kTopRoom = 40;
    static constexpr int kLeastRows = 4;
    static engine::Vec2 placeOf(size_t i, size_t n);
    static float innerHeight(size_t n, float viewHeight);

private:
    engine::ui::ScrollView* list_ = nullptr;
    std::vector<std::unique_ptr<shiji_item>> items_;
    mainpage::OwnedListeners listeners_;
};

class UI_Shiji : public ViewBase {
public:
    // Enters the resource key, loads the sheet, then builds the market with its list at the top.
    static std::shared_ptr<UI_Shiji> create();
    UI_Shiji();
    std::string_view typeName() const override { return "UI_Shiji"; }

    void popOut();
    // The pop-back, then the market removed and `release` let go.
    void close(const std::vector<std::string>& release);
    bool isClosing() const { return closing_; }
    void updateYinliang();
    void updateYuanbao();
    shiji_scrollview* listView() const { return list_.get(); }
    engine::Node* part(std::string_view name) const;

private:
    void fitToVisible();

    bool closing_ = false;
    std::vector<std::string> release_;
    std::unique_ptr<shiji_scrollview> list_;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
