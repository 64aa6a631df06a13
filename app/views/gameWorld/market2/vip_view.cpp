#include "app/views/gameWorld/market2/vip_view.h"

#include <algorithm>

#include "app/commonLib/LayoutFunctions.h"
#include "app/models/player/model_user.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/market2/MarketParts.h"
#include "engine/base/Log.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
constexpr const char* kOwner = "vip_item";

// Grows a row whose privilege text runs past its text area: the area and the row get taller by the
// overflow and everything in the row moves up with the row's top, so the last line stays inside.
void fitToText(engine::Node* row, engine::ui::Text* info) {
    const float overflow = info->getTextSize().height - info->getContentSize().height;
    if (overflow <= 0)
        return;
    info->setContentSize({info->getContentSize().width, info->getContentSize().height + overflow});
    row->setContentSize({row->getContentSize().width, row->getContentSize().height + overflow});
    for (const engine::NodePtr& child : row->getChildren())
        child->setPosition(child->getPosition() + engine::Vec2{0, overflow});
}
} // namespace

vip_view::vip_view(engine::Node* node) : node_(node) {
    list_ = base::needAs<engine::ui::ListView>(node_, "list_vip", "vip_view");
    template_ = createViewWithLayout("ui_instance/market2/vip_item");
    if (!template_)
        engine::logError(market::kTag, "the VIP row's layout is missing: the VIP tab stays empty");
}

std::optional<float> vip_view::scrollPercent(int64_t level, int highest) {
    if (level <= 0)
        return std::nullopt;
    if (highest <= 1) // one level: nothing to scroll to, and no division by 0
        return 0.f;
    return float(std::min<int64_t>(level, highest) - 1) / float(highest - 1) * 100.f;
}

void vip_view::update(const std::map<int, VipRow>& table) {
    if (!list_ || !template_)
        return;
    const int highest = int(table.size()) - (table.count(0) ? 1 : 0);
    for (int level = int(rows_.size()) + 1; level <= highest; ++level) {
        const VipRow* row = GetVipCfg(level);
        engine::NodePtr item = template_->clone();
        base::setText(base::need(item.get(), "text_lv", kOwner), std::to_string(level));
        auto* info = base::needAs<engine::ui::Text>(item.get(), "text_info", kOwner);
        base::setText(info, row ? row->info : std::string());
        if (info)
            fitToText(item.get(), info);
        rows_.push_back(item.get());
        list_->pushBackCustomItem(item);
    }
    list_->doLayout();
    if (const auto percent = scrollPercent(MAIN_PLAYER().getBaseAttr().getVIPLv(), highest))
        list_->scrollToPercentVertical(*percent, kScrollSeconds, true);
}

} // namespace app
