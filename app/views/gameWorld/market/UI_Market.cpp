/*
 * Builds the older shop's header and keeps its two money counters current. The constructor opens
 * tab 1 and fills both counters once; after that each change event redraws only its own counter,
 * read afresh from the player model.
 */
#include "app/views/gameWorld/market/UI_Market.h"

#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/views/base/NodeBinding.h"

namespace app::legacy {

UI_Market::UI_Market()
    : LegacyListFrame(
          "UI_Market", kMarketLayout, {{kMarketRes, sheetRecord("ui_image/market/", "market")}},
          {
              mainpage::on("model_playerBaseAttr", "goldChange", [this](engine::EventCustom&) { updateYinliang(); }),
              mainpage::on("model_playerBaseAttr", "yuanBaoChange", [this](engine::EventCustom&) { updateYuanbao(); }),
          }) {
    passHeaderTouches();
    showTab(1);
    updateYinliang();
    updateYuanbao();
}

// Finds the "count" node inside the named header box; a missing header or box gives null instead
// of a further lookup.
engine::Node* UI_Market::counter(const char* name) const {
    engine::Node* guide = header();
    engine::Node* box = guide ? base::needChild(guide, name, owner()) : nullptr;
    return box ? base::needChild(box, "count", owner()) : nullptr;
}

void UI_Market::updateYinliang() {
    base::setText(counter("yinliang"), std::to_string(MAIN_PLAYER().getBaseAttr().getGold()));
}

void UI_Market::updateYuanbao() {
    base::setText(counter("yuanbao"), std::to_string(MAIN_PLAYER().getBaseAttr().getYuanBao()));
}

} // namespace app::legacy
