/*
 * Ties the older item screen to the player model: the base frame receives the layout, the sheet
 * and two listeners, and each currency event rewrites its own header label from the model's
 * current value rather than from the event.
 */
#include "app/views/gameWorld/goods/UI_Goods.h"

#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/views/base/NodeBinding.h"

namespace app {

UI_Goods::UI_Goods()
    : LegacyListFrame(
          "UI_Goods", kGoodsLayout,
          {{kGoodsRes, legacy::sheetRecord("ui_image/goods/", "goods"), /*releaseOnClose=*/false}},
          {
              mainpage::on("model_playerBaseAttr", "goldChange", [this](engine::EventCustom&) { updateYinliang(); }),
              mainpage::on("model_playerBaseAttr", "yuanBaoChange", [this](engine::EventCustom&) { updateYuanbao(); }),
          }) {
    passHeaderTouches();
    showTab(1);
    // The two events only report later changes, so both labels need a first fill here.
    updateYinliang();
    updateYuanbao();
}

void UI_Goods::updateYinliang() {
    base::setText(part("yinliang_count"), std::to_string(MAIN_PLAYER().getBaseAttr().getGold()));
}

void UI_Goods::updateYuanbao() {
    base::setText(part("yuanbao_count"), std::to_string(MAIN_PLAYER().getBaseAttr().getYuanBao()));
}

} // namespace app
