#pragma once
// The older hero screen's system (`heroSystem`, the registry's `heroSystemInstance`): made once
// with the game world's screen systems, it opens a new screen on ("mainpage_popup_buttons2",
// "wujiang_touched") on "武将列表" (the payload is not read) and on
// ("controler_team_heroinfo_node", "btn_wuJiang_shengjiTouchEvent") {heroGUID} on "武将升级" for
// that hero. Each opening stacks one more screen on the popup layer of the main page's scene,
// with the pop-out (legacy/LegacySystem.h).
#include "app/views/gameWorld/heros/UI_Hero.h"
#include "app/views/gameWorld/legacy/LegacySystem.h"

namespace app {

class heroSystem : public legacy::LegacySystem<UI_Hero> {
public:
    heroSystem();
    // params: none, or a table with `target` (default "武将列表") and `guid`.
    void open(const Value& params);

protected:
    void onOpen(const std::string& module, const std::string& event, const Value& payload) override;
};

// The registry's instance as its class; null before the registry loads.
heroSystem* heroSystemOfRegistry();

} // namespace app
