#include "app/views/gameWorld/goods/UI_Goods.h"

#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/views/base/NodeBinding.h"
#include "engine/base/Log.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {
constexpr const char* kOwner = "UI_Goods";

engine::Node* childOf(engine::Node* parent, const char* name) {
    return parent ? base::needChild(parent, name, kOwner) : nullptr;
}
} // namespace

UI_Goods::UI_Goods()
    : LegacyFrame("UI_Goods", kGoodsLayout,
                  {{kGoodsRes, legacy::sheetRecord("ui_image/goods/", "goods"), /*releaseOnClose=*/false}}) {
    listen({
        mainpage::on("goods_ctrl", "clickSubTitleButtom",
                     [this](engine::EventCustom& e) { subtitleClicked(usedata(e)); }),
        mainpage::on("model_playerBaseAttr", "goldChange", [this](engine::EventCustom&) { updateYinliang(); }),
        mainpage::on("model_playerBaseAttr", "yuanBaoChange", [this](engine::EventCustom&) { updateYuanbao(); }),
    });
    engine::Node* body = mainLayout();
    engine::Node* guide = childOf(body, "guide");
    bar_ = std::make_unique<legacy::goods_navigation_node>(childOf(guide, "navigation_node"));
    list_ = std::make_unique<goods_scrollview>(childOf(childOf(body, "shadow_image"), "scrollview"));
    // The header strip takes no touch for itself: what lies beneath it gets it.
    if (auto* strip = dynamic_cast<engine::ui::Widget*>(guide))
        strip->setSwallowTouches(false);
    list_->updateScrollview(1);
    base::bindButton(getResourceNode(), "button_exit", kOwner, [this](engine::ui::Widget*) { close(); });
    updateYinliang();
    updateYuanbao();
}

UI_Goods::~UI_Goods() = default;

void UI_Goods::subtitleClicked(const Value& payload) {
    const Value& index = payload.get("sender").get("index");
    if (!index.isNumber()) {
        engine::logError("goods", "UI_Goods: a tab event without sender.index; the list stays");
        return;
    }
    list_->updateScrollview(int(index.asInt()));
}

void UI_Goods::updateYinliang() {
    base::setText(part("yinliang_count"), std::to_string(MAIN_PLAYER().getBaseAttr().getGold()));
}

void UI_Goods::updateYuanbao() {
    base::setText(part("yuanbao_count"), std::to_string(MAIN_PLAYER().getBaseAttr().getYuanBao()));
}

} // namespace app
