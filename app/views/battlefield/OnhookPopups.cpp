// The idle views as the idle battle controller and the battle manager make them: built and
// filled here, placed by the caller.
#include "app/views/battlefield/OnhookPopups.h"

#include "app/views/battlefield/UI_BattleOnhook_Bottom.h"
#include "app/views/battlefield/UI_Onhook_Info.h"
#include "app/views/battlefield/UI_Onhook_offline.h"
#include "app/views/battlefield/UI_Onhook_quickcombat.h"
#include "app/views/battlefield/UI_Onhook_sell.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "onhook";

// The popup, or null when its layout could not be loaded (logged by the popup).
template <typename Popup> std::shared_ptr<Popup> made(std::shared_ptr<Popup> popup, const char* what) {
    if (popup->root)
        return popup;
    engine::logError(kTag, what, " has no layout: not shown");
    return nullptr;
}
} // namespace

OnhookBottomBarPtr createOnhookBottomBar() {
    auto bar = UI_BattleOnhook_Bottom::create();
    if (!bar->root) {
        engine::logError(kTag, "idle bottom bar has no layout: not shown");
        return nullptr;
    }
    return bar;
}

engine::NodePtr createOnhookInfoPopup() {
    auto popup = made(UI_Onhook_Info::create(), "idle information popup");
    if (popup)
        popup->UpdateShowData();
    return popup;
}

engine::NodePtr createOnhookSummaryPopup(int viewtype, const IdleResultRecord& data) {
    auto popup = made(UI_Onhook_offline::create(), "fight summary popup");
    if (popup)
        popup->UpdateShowData(viewtype, data);
    return popup;
}

engine::NodePtr createOnhookQuickCombatPopup(int64_t resultType) {
    if (resultType != 0 && resultType != 1) {
        engine::logWarn(kTag, "quick-combat popup for payment type ", resultType, ": only 0 and 1 are paid; not shown");
        return nullptr;
    }
    auto popup = made(UI_Onhook_quickcombat::create(), "quick-combat popup");
    if (popup)
        popup->UpdateShowData(int(resultType));
    return popup;
}

engine::NodePtr createOnhookSellPopup() {
    auto popup = made(UI_Onhook_sell::create(), "auto-sell popup");
    if (popup)
        popup->UpdateShowData();
    return popup;
}

} // namespace app
