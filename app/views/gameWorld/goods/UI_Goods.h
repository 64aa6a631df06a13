#pragma once
// The older item screen (`UI_Goods`): the player's items under two tabs, the item list (an item
// with a use rule is used, ten at a time, with one tap) and the sale list (an item with a price is
// sold in the count its counter shows), with the player's silver and yuanbao in the header. It
// changes no state: a use or a sale is a request, and the item-delete push's "refreshgoods" and
// the silver's "goldChange" redraw it.
#include "app/views/gameWorld/goods/goods_scrollview.h"
#include "app/views/gameWorld/legacy/LegacyListFrame.h"

namespace app {

inline constexpr const char* kGoodsLayout = "ui_instance/goods/goods_layer";
// The screen's sheet key; the bag draws from the same sheet, so a close keeps it.
inline constexpr const char* kGoodsRes = "ui_image/goods/goods";

class UI_Goods : public legacy::LegacyListFrame<legacy::Family::goods, goods_scrollview> {
public:
    UI_Goods();
    std::string_view typeName() const override { return "UI_Goods"; }

    void updateYinliang();
    void updateYuanbao();
};

} // namespace app
