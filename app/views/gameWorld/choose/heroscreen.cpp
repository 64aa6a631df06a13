#include "app/views/gameWorld/choose/heroscreen.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/models/player/model_user.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace app {

const heroscreen::Group heroscreen::kGroups[8] = {{"Button_1", 1},     {"Button_1_2", 2},    {"Button_1_0", 3},
                                                  {"Button_1_1", 4},   {"Button_1_3", 5},    {"Button_1_3_0", 6},
                                                  {"Button_1_3_1", 7}, {"Button_1_3_1_0", 0}};
const char* const heroscreen::kCounts[7] = {"Text_5",   "Text_5_0",   "Text_5_1",    "Text_5_2",
                                            "Text_5_3", "Text_5_3_0", "Text_5_3_0_0"};

heroscreen::heroscreen() : GameDialog("heroscreen", "ui_instance/choose/hero_screen") {
    const model_heroManager& heroes = MAIN_PLAYER().getHeroManager();
    const std::pair<const char*, std::string> counts[] = {
        {kCounts[0], "魏x" + std::to_string(heroes.getHerosWei().size())},
        {kCounts[1], "蜀x" + std::to_string(heroes.getHerosShu().size())},
        {kCounts[2], "吴x" + std::to_string(heroes.getHerosWu().size())},
        {kCounts[3], "群x" + std::to_string(heroes.getHerosQun().size())},
        {kCounts[4], "副将x" + std::to_string(heroes.getHerosFu().size())},
        {kCounts[5], "名将x" + std::to_string(heroes.getHerosMing().size())},
        {kCounts[6], "神将x" + std::to_string(heroes.getHerosShen().size())},
    };
    for (const auto& [name, text] : counts)
        if (auto* t = dynamic_cast<engine::ui::Text*>(layoutNode(name)))
            t->setString(text);
    for (const Group& g : kGroups)
        if (auto* b = button(g.button))
            b->addClickEventListener([this, screen = g.screen](engine::ui::Widget*) {
                if (closing_)
                    return;
                dispatchGlobaleEvent("chooseup_ctrl", "updateChoose", Value::record({{"screen", screen}}));
                close();
            });
    if (auto* exit = button("Button_10"))
        exit->addClickEventListener([this](engine::ui::Widget*) { close(); });
    popOut();
}

} // namespace app
