#pragma once
// The arena's shop tab (`arena_view_2`): one offer (`arena_super_item_node`) per row of the arena
// shop table, in key order, four to a row in its scroll view. An offer shows the goods' name, icon
// and token price; its buy button sends the purchase (the server decides: no prompt, no check of
// the tokens here), its view button, shown only for a whole hero, opens the hero's handbook.
#include <memory>
#include <vector>

#include "app/public/ArenaCfg.h"
#include "engine/core/Node.h"

namespace app {

inline constexpr const char* kArenaView2Layout = "ui_instance/arena/arena_view_2";
inline constexpr const char* kArenaOfferLayout = "ui_instance/arena/arena_super_item_node";
inline constexpr const char* kArenaViewFrame = "ui_image/arena/jingjichang011";
inline constexpr const char* kArenaViewPressedFrame = "ui_image/arena/20";
inline constexpr const char* kArenaBuyFrame = "ui_image/arena/jingjichang012";
inline constexpr const char* kArenaBuyPressedFrame = "ui_image/arena/66";

// The grid: columns a row, the cells' spacing and the first cell's place in the scroll view.
inline constexpr int kArenaShopColumns = 4;
inline constexpr float kArenaShopCellW = 240, kArenaShopCellH = 190;
inline constexpr float kArenaShopX = 120, kArenaShopY = 518;

class arena_super_item_node {
public:
    arena_super_item_node();
    engine::Node* getView() const { return view_.get(); }
    // Draws the offer of `row` and wires its two buttons.
    void updateDisplay(const ArenaGoodsRow& row);
    int goodsId() const { return id_; }

private:
    void wire(const char* name, const char* normal, const char* pressed, std::function<void()> action);
    engine::NodePtr view_;
    engine::Node* main_ = nullptr;
    engine::Node* viewButton_ = nullptr;
    int id_ = 0;
    int heroId_ = 0;
};

class arena_view_2 {
public:
    arena_view_2();
    engine::Node* getView() const { return view_.get(); }
    void updateDisplay();
    void disable();
    const std::vector<std::unique_ptr<arena_super_item_node>>& offers() const { return offers_; }

private:
    engine::NodePtr view_;
    std::vector<std::unique_ptr<arena_super_item_node>> offers_;
};

} // namespace app
