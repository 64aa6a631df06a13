/*
 * Opens the hero screen from two events, the main page button and the level-up shortcut of the
 * team's hero panel. Both go through `open`, which turns optional parameters into a target name
 * and a GUID for `switchDisplay`.
 */
#include "app/views/gameWorld/heros/heroSystem.h"

#include "app/views/gameWorld/heros/heros_common.h"
#include "engine/base/Log.h"

namespace app {

heroSystem::heroSystem()
    : LegacySystem("heroSystem",
                   {{"mainpage_popup_buttons2", "wujiang_touched"},
                    {"controler_team_heroinfo_node", "btn_wuJiang_shengjiTouchEvent"}},
                   "the hero screen") {}

void heroSystem::onOpen(const std::string&, const std::string& event, const Value& payload) {
    if (event == "btn_wuJiang_shengjiTouchEvent") {
        const Value guid = payload.get("heroGUID");
        // A missing GUID is only logged; the level-up target still opens, with an empty GUID.
        if (!guid.isText())
            engine::logInfo(herosui::kTag, "the level-up shortcut without a heroGUID: the screen opens on no hero");
        open(Value::record({{"target", "武将升级"}, {"guid", guid.asText("")}}));
        return;
    }
    // An empty value is not a table, so `open` keeps its defaults, the hero list and no GUID.
    open(Value());
}

void heroSystem::open(const Value& params) {
    std::string target = "武将列表", guid;
    if (params.isTable()) {
        target = params.get("target").asText("武将列表");
        guid = params.get("guid").asText("");
    }
    // The lambda refers to the local strings, so it must run before `open` returns.
    openWith([&](UI_Hero& screen) { screen.switchDisplay(target, guid); });
}

heroSystem* heroSystemOfRegistry() {
    return dynamic_cast<heroSystem*>(heroSystemInstance());
}

} // namespace app
