#pragma once
// The older item screen (`UI_Goods`): the player's items under two tabs, the item list (an item
// with a use rule is used, ten at a time, with one tap) and the sale list (an item with a price is
// sold in the count its counter shows), with the player's silver and yuanbao in the header. It
// changes no state: a use or a sale is a request, and the item-delete push's "refreshgoods" and
// the silver's "goldChange" redraw it.
#include <memory>

#include "app/views/gameWorld/goods/goods_scrollview.h"
#include "app/views/gameWorld/legacy/LegacyFrame.h"
#include "app/views/gameWorld/legacy/navigation_node.h"

namespace app {

inline constexpr const char* kGoodsLayout = "ui_instance/goods/goods_layer";
// The screen's sheet key; the bag draws from the same sheet, so a close keeps it.
inline constexpr const char* kGoodsRes = "ui_image/goods/goods";

class UI_Goods : public legacy::LegacyFrame {
public:
    UI_Goods();
    ~UI_Goods() override;
    std::string_view typeName() const override { return "UI_Goods"; }

    // Shows the tab of the event's `sender.index`.
    void subtitleClicked(const Value& payload);
    void updateYinliang();
    void updateYuanbao();

    legacy::goods_navigation_node* navigation() const { return bar_.get(); }
    goods_scrollview* list() const { return list_.get(); }

private:
    std::unique_ptr<legacy::goods_navigation_node> bar_;
    std::unique_ptr<goods_scrollview> list_;
};

} // namespace app
