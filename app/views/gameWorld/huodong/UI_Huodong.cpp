#include "app/views/gameWorld/huodong/UI_Huodong.h"

#include "app/views/base/NodeBinding.h"
#include "engine/base/Log.h"

namespace app::legacy {

namespace {
constexpr const char* kOwner = "legacy::UI_Huodong";

engine::Node* childOf(engine::Node* parent, const char* name) {
    return parent ? base::needChild(parent, name, kOwner) : nullptr;
}
} // namespace

UI_Huodong::UI_Huodong()
    : LegacyFrame("UI_Huodong", kHuodongLayout, {{kHuodongRes, sheetRecord("ui_image/huodong/", "huodong")}}) {
    listen({mainpage::on("huodong_ctrl", "clickSubTitleButtom",
                         [this](engine::EventCustom& e) { subtitleClicked(usedata(e)); })});
    engine::Node* body = mainLayout();
    bar_ = std::make_unique<huodong_navigation_node>(childOf(childOf(body, "guide"), "navigation_node"));
    page_ = std::make_unique<huodong_scrollview>(childOf(childOf(body, "shadow_image"), "scrollview"));
    page_->updateScrollview(1);
    base::bindButton(getResourceNode(), "button_exit", kOwner, [this](engine::ui::Widget*) { close(); });
}

UI_Huodong::~UI_Huodong() = default;

void UI_Huodong::subtitleClicked(const Value& payload) {
    const Value& index = payload.get("sender").get("index");
    if (!index.isNumber()) {
        engine::logError("huodong", "UI_Huodong: a tab event without sender.index; the page stays");
        return;
    }
    page_->updateScrollview(int(index.asInt()));
}

} // namespace app::legacy
