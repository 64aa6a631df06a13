#include "app/views/gameWorld/market/UI_Market.h"

#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/views/base/NodeBinding.h"
#include "engine/base/Log.h"
#include "engine/ui/Widget.h"

namespace app::legacy {

namespace {
constexpr const char* kOwner = "legacy::UI_Market";

engine::Node* childOf(engine::Node* parent, const char* name) {
    return parent ? base::needChild(parent, name, kOwner) : nullptr;
}
} // namespace

UI_Market::UI_Market()
    : LegacyFrame("UI_Market", kMarketLayout, {{kMarketRes, sheetRecord("ui_image/market/", "market")}}) {
    listen({
        mainpage::on("market_ctrl", "clickSubTitleButtom",
                     [this](engine::EventCustom& e) { subtitleClicked(usedata(e)); }),
        mainpage::on("model_playerBaseAttr", "goldChange", [this](engine::EventCustom&) { updateYinliang(); }),
        mainpage::on("model_playerBaseAttr", "yuanBaoChange", [this](engine::EventCustom&) { updateYuanbao(); }),
    });
    engine::Node* body = mainLayout();
    engine::Node* guide = childOf(body, "guide");
    bar_ = std::make_unique<market_navigation_node>(childOf(guide, "navigation_node"));
    list_ = std::make_unique<market_scrollview>(childOf(childOf(body, "shadow_image"), "scrollview"));
    // The header strip takes no touch for itself: what lies beneath it gets it.
    if (auto* strip = dynamic_cast<engine::ui::Widget*>(guide))
        strip->setSwallowTouches(false);
    list_->updateScrollview(1);
    base::bindButton(getResourceNode(), "button_exit", kOwner, [this](engine::ui::Widget*) { close(); });
    updateYinliang();
    updateYuanbao();
}

UI_Market::~UI_Market() = default;

void UI_Market::subtitleClicked(const Value& payload) {
    const Value& index = payload.get("sender").get("index");
    if (!index.isNumber()) {
        engine::logError("market", "UI_Market: a tab event without sender.index; the list stays");
        return;
    }
    list_->updateScrollview(int(index.asInt()));
}

engine::Node* UI_Market::counter(const char* name) const {
    return childOf(childOf(childOf(mainLayout(), "guide"), name), "count");
}

void UI_Market::updateYinliang() {
    base::setText(counter("yinliang"), std::to_string(MAIN_PLAYER().getBaseAttr().getGold()));
}

void UI_Market::updateYuanbao() {
    base::setText(counter("yuanbao"), std::to_string(MAIN_PLAYER().getBaseAttr().getYuanBao()));
}

} // namespace app::legacy
