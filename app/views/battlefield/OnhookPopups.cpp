// The idle views are not built yet: each create function logs one line and gives null.
#include "app/views/battlefield/OnhookPopups.h"

#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "onhook";
}

OnhookBottomBarPtr createOnhookBottomBar() {
    engine::logInfo(kTag, "idle bottom bar not built yet");
    return nullptr;
}

engine::NodePtr createOnhookInfoPopup() {
    engine::logInfo(kTag, "idle information popup not built yet");
    return nullptr;
}

engine::NodePtr createOnhookSummaryPopup(int viewtype, const IdleResultRecord&) {
    engine::logInfo(kTag, viewtype == 0 ? "offline" : "quick-combat", " fight summary popup not built yet");
    return nullptr;
}

engine::NodePtr createOnhookQuickCombatPopup(int64_t) {
    engine::logInfo(kTag, "quick-combat popup not built yet");
    return nullptr;
}

engine::NodePtr createOnhookSellPopup() {
    engine::logInfo(kTag, "auto-sell popup not built yet");
    return nullptr;
}

} // namespace app
