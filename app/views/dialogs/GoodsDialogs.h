#pragma once
// The item dialog and the two quantity dialogs the bag's item page opens.
//
// - backpack_goods_dialog (createGoodsDialog): one item's icon, name in its quality's colour and
//   description; a use button when the item has a use, a sell button when its price is above 0,
//   neither in a preview. Sell and use open their quantity dialog for the same item and close
//   this one. An id without a display row shows the id alone, no button (logged).
// - backpack_goods_sale_dialog / backpack_goods_use_dialog (createGoodsSaleDialog,
//   createGoodsUseDialog): a quantity within 0 and a bound, stepped by the shared stepper, set by
//   the maximum button; confirming sends the sale or the use (0 too) and closes.
//
// Every dialog holds the item id and reads the count from the item manager when it is drawn: a
// push that changes the item list never leaves it holding a stale entry.
#include <cstdint>
#include <memory>

#include "app/commonLib/Value.h"
#include "app/views/dialogs/GameDialogs.h"
#include "app/views/gameWorld/backpack/QuantityStepper.h"

namespace app {

class backpack_goods_dialog : public GameDialog {
public:
    backpack_goods_dialog();
    std::string_view typeName() const override { return "backpack_goods_dialog"; }
    // {id[, isPreview]}: holds the id and draws the item.
    void update(const Value& data);
    // True hides both buttons, false shows both.
    void isPreview(bool preview);
    int64_t itemId() const { return id_; }

private:
    void open(void (*shortcut)(const Value&));
    int64_t id_ = 0;
    std::shared_ptr<IconBase> icon_;
};

// What the sale and use dialogs share: the stepper, the labels of the quantity, the maximum,
// exit and confirm buttons.
class GoodsQuantityDialog : public GameDialog {
public:
    GoodsQuantityDialog(std::string name, std::string layout, int64_t repeatFloor);
    int64_t itemId() const { return id_; }
    int64_t quantity() const { return stepper_.quantity(); }
    int64_t bound() const { return stepper_.bound(); }
    QuantityStepper& stepper() { return stepper_; }

protected:
    virtual void redraw(int64_t quantity) = 0;
    virtual void confirm() = 0;
    int64_t id_ = 0;
    QuantityStepper stepper_;
};

class backpack_goods_sale_dialog : public GoodsQuantityDialog {
public:
    backpack_goods_sale_dialog();
    std::string_view typeName() const override { return "backpack_goods_sale_dialog"; }
    // {id}: the bound is the number held; the quantity starts at 0.
    void update(const Value& data);

private:
    void redraw(int64_t quantity) override;
    void confirm() override;
    int64_t unitPrice_ = 0;
};

class backpack_goods_use_dialog : public GoodsQuantityDialog {
public:
    static constexpr int64_t kMostPerUse = 30;
    backpack_goods_use_dialog();
    std::string_view typeName() const override { return "backpack_goods_use_dialog"; }
    // {id}: the uses possible (chests and keys in pairs), capped at 30; starts at 1 (0 for none).
    void update(const Value& data);
    int64_t available() const { return available_; }
    // The uses possible of an item: the number held, for a chest or its key no more than the
    // partner's.
    static int64_t usesPossible(int64_t id);

private:
    void redraw(int64_t quantity) override;
    void confirm() override;
    int64_t available_ = 0;
};

} // namespace app
