#pragma once
// The shop's goods tab (`market_view`) and its quantity dialog (`market_dialog`).
//
// The tab lists ShopStorageCfg's rows in two columns (MarketParts.h's grid, as if 3.64 grid rows
// when fewer). Row 1 is silver: its price is that of the day's next purchase (GoldPrice at the
// purchases made + 1, 0 from the 33rd on) and its count reads "次数" left "/" allowed; a tap buys
// one lot at once. Any other row opens the quantity dialog, whose quantity starts at 1 and is
// stepped within 0 and the most the yuanbao pay for, worked out once when it opens; its buy
// sends the quantity shown. The client checks neither the limit nor the yuanbao: the server does.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/commonLib/Value.h"
#include "app/public/saleConfig.h"
#include "app/views/dialogs/GameDialogs.h"
#include "app/views/gameWorld/backpack/QuantityStepper.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/core/Node.h"

namespace engine::ui {
class ScrollView;
}

namespace app {

class market_item {
public:
    explicit market_item(engine::NodePtr view);
    engine::Node* view() const { return view_.get(); }
    // Fills the row from goods row `key` of the table.
    void update(int key, const ShopStorageRow& row);
    int key() const { return key_; }
    // The silver row's texts for the purchases made today and the VIP level's allowance.
    static int silverPrice(int64_t bought);
    static std::string silverCount(int64_t bought, int64_t allowed);

private:
    void tapped();
    engine::NodePtr view_;
    int key_ = 0;
    std::shared_ptr<IconBase> icon_;
};

class market_view {
public:
    explicit market_view(engine::Node* node);
    engine::Node* getResourceNode() const { return node_; }
    // Builds the missing rows, refills and places them all.
    void update(const std::map<int, ShopStorageRow>& table);
    size_t rows() const { return rows_.size(); }
    market_item* row(size_t i) const { return i >= 1 && i <= rows_.size() ? rows_[i - 1].get() : nullptr; }

private:
    engine::Node* node_;
    engine::ui::ScrollView* scroll_ = nullptr;
    engine::NodePtr template_;
    std::vector<std::unique_ptr<market_item>> rows_;
};

class market_dialog : public GameDialog {
public:
    market_dialog();
    std::string_view typeName() const override { return "market_dialog"; }
    // {key}: the goods row; the most the yuanbao pay for is worked out here, once.
    void update(const Value& data);
    int64_t quantity() const { return stepper_.quantity(); }
    int64_t largest() const { return stepper_.bound(); }
    QuantityStepper& stepper() { return stepper_; }

private:
    void check();
    void buy();
    int key_ = 0;
    int64_t price_ = 0;
    bool hasRow_ = false;
    QuantityStepper stepper_;
};

} // namespace app
