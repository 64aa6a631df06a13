#pragma once
// The shop's recharge tab (`charge_view`): the recharge products of saleConfig in two columns
// (MarketParts.h's grid, as if 3.6 grid rows when fewer), in ascending key order; a table with a
// gap shows the products it has. A tap starts the product's recharge on today's payment road
// (RechargeRoute.h) and waits for nothing: the server's purchase reply refreshes the rows (the
// double badge goes once the product's first purchase is marked), without placing them again.
#include <map>
#include <memory>
#include <vector>

#include "app/public/saleConfig.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/core/Node.h"

namespace engine::ui {
class ScrollView;
}

namespace app {

class charge_item {
public:
    explicit charge_item(engine::NodePtr view);
    engine::Node* view() const { return view_.get(); }
    void update(const RechargeRow& row);
    int key() const { return key_; }
    // Starts the purchase of product `key`.
    static void SendBuyGoodsMsg(int key);

private:
    engine::NodePtr view_;
    int key_ = 0;
    std::shared_ptr<IconBase> icon_;
};

class charge_view {
public:
    explicit charge_view(engine::Node* node);
    engine::Node* getResourceNode() const { return node_; }
    // Builds the missing rows, places and refills them all.
    void update(const std::map<int, RechargeRow>& table);
    // Refills the rows from the table last given.
    void refresh();
    size_t rows() const { return rows_.size(); }
    charge_item* row(size_t i) const { return i >= 1 && i <= rows_.size() ? rows_[i - 1].get() : nullptr; }

private:
    engine::Node* node_;
    engine::ui::ScrollView* scroll_ = nullptr;
    engine::NodePtr template_;
    std::vector<std::unique_ptr<charge_item>> rows_;
    const std::map<int, RechargeRow>* table_ = nullptr;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
