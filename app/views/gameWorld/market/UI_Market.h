#pragma once
// The older shop screen (`UI_Market`): the header with its three tabs (goods, recharge, VIP), the
// player's yuanbao and silver counts and the exit, over one list (market_scrollview). Every open
// makes a new screen; only its exit closes it, and the close releases the shop's sheet.
#include "app/views/gameWorld/legacy/LegacyListFrame.h"
#include "app/views/gameWorld/market/market_scrollview.h"

namespace app::legacy {

inline constexpr const char* kMarketLayout = "ui_instance/market/market_layer";
inline constexpr const char* kMarketRes = "ui_image/market/market";

class UI_Market : public LegacyListFrame<Family::market, market_scrollview> {
public:
    UI_Market();
    std::string_view typeName() const override { return "legacy::UI_Market"; }

    void updateYinliang();
    void updateYuanbao();

private:
    engine::Node* counter(const char* name) const;
};

} // namespace app::legacy
