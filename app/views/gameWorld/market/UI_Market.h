#pragma once
// The older shop screen (`UI_Market`): the header with its three tabs (goods, recharge, VIP), the
// player's yuanbao and silver counts and the exit, over one list (market_scrollview). Every open
// makes a new screen; only its exit closes it, and the close releases the shop's sheet.
#include <memory>

#include "app/views/gameWorld/legacy/LegacyFrame.h"
#include "app/views/gameWorld/legacy/navigation_node.h"
#include "app/views/gameWorld/market/market_scrollview.h"

namespace app::legacy {

inline constexpr const char* kMarketLayout = "ui_instance/market/market_layer";
inline constexpr const char* kMarketRes = "ui_image/market/market";

class UI_Market : public LegacyFrame {
public:
    UI_Market();
    ~UI_Market() override;
    std::string_view typeName() const override { return "legacy::UI_Market"; }

    // Shows the mode of the event's `sender.index`.
    void subtitleClicked(const Value& payload);
    void updateYinliang();
    void updateYuanbao();

    market_navigation_node* navigation() const { return bar_.get(); }
    market_scrollview* list() const { return list_.get(); }

private:
    engine::Node* counter(const char* name) const;

    std::unique_ptr<market_navigation_node> bar_;
    std::unique_ptr<market_scrollview> list_;
};

} // namespace app::legacy
