/*
 * Fills the hero counts once, then wires each group button to send its filter number over the bus
 * and close the dialog.
 */
#include "app/views/gameWorld/choose/heroscreen.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/views/dialogs/TeamDialogs.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace app {

const heroscreen::Group heroscreen::kGroups[8] = {{"Button_1", 1},     {"Button_1_2", 2},    {"Button_1_0", 3},
                                                  {"Button_1_1", 4},   {"Button_1_3", 5},    {"Button_1_3_0", 6},
                                                  {"Button_1_3_1", 7}, {"Button_1_3_1_0", 0}};
const char* const heroscreen::kCounts[7] = {"Text_5",   "Text_5_0",   "Text_5_1",    "Text_5_2",
                                            "Text_5_3", "Text_5_3_0", "Text_5_3_0_0"};

heroscreen::heroscreen() : GameDialog("heroscreen", "ui_instance/choose/hero_screen") {
    writeHeroGroupCounts(*this, kCounts);
    for (const Group& g : kGroups)
        if (auto* b = button(g.button))
            b->addClickEventListener([this, screen = g.screen](engine::ui::Widget*) {
                // A closing dialog is still on screen during its pop-back, so a second tap can
                // arrive; this test keeps one dialog from sending two filters.
                if (closing_)
                    return;
                // Zero is sent like the other numbers: "Button_1_3_1_0" fires {screen = 0}, an
                // explicit group and not a missing value.
                dispatchGlobaleEvent("chooseup_ctrl", "updateChoose", Value::record({{"screen", screen}}));
                close();
            });
    if (auto* exit = button("Button_10"))
        exit->addClickEventListener([this](engine::ui::Widget*) { close(); });
    popOut();
}

} // namespace app
