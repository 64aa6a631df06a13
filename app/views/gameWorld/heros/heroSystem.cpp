#include "app/views/gameWorld/heros/heroSystem.h"

#include "app/components/component_layerManager.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/heros/UI_Hero.h"
#include "app/views/gameWorld/heros/heros_common.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "engine/base/Log.h"

namespace app {

heroSystem::heroSystem()
    : ScreenSystem("heroSystem", {{"mainpage_popup_buttons2", "wujiang_touched"},
                                  {"controler_team_heroinfo_node", "btn_wuJiang_shengjiTouchEvent"}}) {}

UI_Hero* heroSystem::openScreen() const {
    return dynamic_cast<UI_Hero*>(open_.view());
}

void heroSystem::onOpen(const std::string&, const std::string& event, const Value& payload) {
    if (event == "btn_wuJiang_shengjiTouchEvent") {
        const Value guid = payload.get("heroGUID");
        if (!guid.isText())
            engine::logInfo(herosui::kTag, "the level-up shortcut without a heroGUID: the screen opens on no hero");
        open(Value::record({{"target", "武将升级"}, {"guid", guid.asText("")}}));
        return;
    }
    open(Value());
}

void heroSystem::open(const Value& params) {
    mainPageSystem* main = MainPageSystemInstance();
    ViewBase* scene = main ? main->scene : nullptr;
    if (!scene) {
        engine::logError(herosui::kTag, "the hero screen was asked for with no main page scene: none opens");
        return;
    }
    std::string target = "武将列表", guid;
    if (params.isTable()) {
        target = params.get("target").asText("武将列表");
        guid = params.get("guid").asText("");
    }
    auto screen = std::make_shared<UI_Hero>();
    screen->switchDisplay(target, guid);
    scene->addChildToLayer(LAYER_ID_POPUP, screen, 0);
    open_.track(screen.get());
    screen->popOut();
}

heroSystem* heroSystemOfRegistry() {
    return dynamic_cast<heroSystem*>(heroSystemInstance());
}

} // namespace app
