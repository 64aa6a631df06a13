#pragma once
// The older item screen's list (`goods_scrollview`) and its two rows. Tab 1 lists every item
// entry with a Use button for the items that have a use rule; tab 2 lists the entries whose item
// has a sale price, each with a sale counter set by minus and plus (a tap steps by one, a hold
// repeats ever faster within 0 and the count held). Rows go two to a line from the top; every
// rebuild makes fresh rows, so every sale counter comes back to 0.
//
// An item id without a row in the item table shows the id as its name, no description and no Use
// button, and is kept off the sale tab.
#include <memory>
#include <optional>
#include <vector>

#include "app/models/player/model_goodsManager.h"
#include "app/public/itemsCfg.h"
#include "app/views/gameWorld/backpack/QuantityStepper.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/core/Node.h"

namespace engine::ui {
class ScrollView;
class Widget;
} // namespace engine::ui

namespace app {

class IconBase;

inline constexpr const char* kGoodsItemLayout = "ui_instance/goods/goods_item";
inline constexpr const char* kGoodsSaleItemLayout = "ui_instance/goods/goods_sale_item";
inline constexpr const char* kGoodsUseNormal = "ui_image/goods/goods_button_use_0.png";
inline constexpr const char* kGoodsUsePressed = "ui_image/goods/goods_button_use_1.png";
inline constexpr const char* kGoodsSaleNormal = "ui_image/goods/goods_button_sale_0.png";
inline constexpr const char* kGoodsSalePressed = "ui_image/goods/goods_button_sale_1.png";
// A use always asks for this many: the row has no count control.
inline constexpr int64_t kGoodsUseCount = 10;
// A held minus or plus carried further than this stops its repeat for the touch.
inline constexpr float kGoodsHoldDrift = 5;

// A row over a fresh copy of its template's "main_layout".
class goods_row {
public:
    goods_row(engine::NodePtr node, const char* owner);
    virtual ~goods_row() = default;
    goods_row(const goods_row&) = delete;
    goods_row& operator=(const goods_row&) = delete;
    engine::Node* getResourceNode() const { return node_.get(); }
    const GoodsEntry& entry() const { return entry_; }

protected:
    // Name, count and icon of the entry; the item's row, or null.
    const ItemRow* fillCommon(const GoodsEntry& e, bool cascadeIcon);
    engine::Node* part(std::string_view name) const;
    // The pressed picture while touched, the tap test, and `act` on an accepted end.
    void bindAction(std::string_view name, const char* normal, const char* pressed, std::function<void()> act);

    engine::NodePtr node_;
    const char* owner_;
    GoodsEntry entry_;
    std::shared_ptr<IconBase> icon_;
};

class goods_item : public goods_row {
public:
    explicit goods_item(engine::NodePtr node);
    void update(const GoodsEntry& e);
};

class goods_sale_item : public goods_row {
public:
    explicit goods_sale_item(engine::NodePtr node);
    ~goods_sale_item() override;
    void update(const GoodsEntry& e);
    // Shows `count` in "sale_count".
    void check();
    int64_t count() const { return stepper_.quantity(); }
    bool repeating() const { return stepper_.repeating(); }

private:
    void bindCounter(std::string_view name, QuantityStepper::Direction d);

    QuantityStepper stepper_;
    engine::Vec2 heldFrom_;
};

class goods_scrollview {
public:
    static constexpr float kColumnX0 = 8, kColumnStep = 445, kRowY0 = 10, kRowStep = 130, kTail = 50;
    static constexpr size_t kLeastRows = 4;

    explicit goods_scrollview(engine::Node* node);
    ~goods_scrollview();
    goods_scrollview(const goods_scrollview&) = delete;
    goods_scrollview& operator=(const goods_scrollview&) = delete;

    // Shows tab `mode` (1 items, 2 sale); none: the item list changed, the shown tab is rebuilt
    // where it stands.
    void updateScrollview(std::optional<int> mode);

    int displaymode() const { return displaymode_; }
    const std::vector<GoodsEntry>& listData() const { return listData_; }
    const std::vector<GoodsEntry>& saleData() const { return saleData_; }
    const std::vector<GoodsEntry>& displayData() const { return displaymode_ == 2 ? saleData_ : listData_; }
    engine::ui::ScrollView* scrollView() const { return scroll_; }
    size_t rowCount() const { return items_.size() + saleItems_.size(); }
    goods_item* item(size_t i) const { return i < items_.size() ? items_[i].get() : nullptr; }
    goods_sale_item* saleItem(size_t i) const { return i < saleItems_.size() ? saleItems_[i].get() : nullptr; }
    // Where entry i (from 1) of n sits.
    static engine::Vec2 placeOf(size_t i, size_t n);
    static float contentHeight(size_t n);
    // The content height the last rebuild gave the scroll view.
    float shownContentHeight() const { return contentHeight_; }
    // How many rebuilds drew rows (a repeated tab draws none).
    int rebuilds() const { return rebuilds_; }

private:
    void rebuild();
    engine::NodePtr copyRow(const engine::NodePtr& tmpl) const;

    engine::Node* node_;
    engine::ui::ScrollView* scroll_ = nullptr;
    engine::NodePtr itemTemplate_, saleTemplate_;
    int displaymode_ = 0;
    std::vector<GoodsEntry> listData_, saleData_;
    std::vector<std::unique_ptr<goods_item>> items_;
    std::vector<std::unique_ptr<goods_sale_item>> saleItems_;
    int rebuilds_ = 0;
    float contentHeight_ = 0;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
