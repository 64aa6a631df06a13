/*
 * Answers the main page's shop request by putting a new UI_Market on the scene's popup layer,
 * tracking it in open_, moving it to the tab the payload names and then popping it out. openShop
 * reads the tracked view back.
 */
#include "app/views/gameWorld/market2/marketSystem.h"

#include "app/components/component_layerManager.h"
#include "app/models/GameModel.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "app/views/gameWorld/market2/MarketParts.h"
#include "app/views/gameWorld/market2/UI_Market.h"
#include "engine/base/Log.h"

namespace app {

marketSystem::marketSystem() : ScreenSystem("marketSystem", {{"mainpage_popup_buttons2", "shangcheng_touched"}}) {}

// With no shop tracked the cast gives null, so a caller must test the result.
UI_Market* marketSystem::openShop() const {
    return dynamic_cast<UI_Market*>(open_.view());
}

void marketSystem::onOpen(const std::string&, const std::string&, const Value& payload) {
    mainPageSystem* main = MainPageSystemInstance();
    ViewBase* scene = main ? main->scene : nullptr;
    // Leaving here builds nothing, and the red dot cleared at the end stays as it was.
    if (!scene) {
        engine::logError(market::kTag, "the shop was asked for with no main page scene: no shop opens");
        return;
    }
    auto shop = std::make_shared<UI_Market>();
    scene->addChildToLayer(LAYER_ID_POPUP, shop, 0);
    open_.track(shop.get());
    if (payload.isTable()) {
        Value event = payload;
        if (!event.has("index"))
            event.set("index", 1);
        shop->updateDisplay(event.get("index").asInt(1));
        shop->updateButton(shop->current()); // an index that names no tab leaves tab 1 chosen
    }
    shop->popOut();
    GAME_MODEL().getTipManager().setTipState("sd_mf_wj_zm", 0);
}

} // namespace app
