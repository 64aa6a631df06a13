/*
 * Fills the hero filter with counts taken when it is constructed and turns a category press into a
 * global event. The press carries its choice only through "wujiang_ctrl"/"updateScreen", so the
 * dialog knows nothing of the screen that listens. Both tables tie the code to node names in the
 * layout and must change with it.
 */
#include "app/views/dialogs/TeamDialogs.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/models/player/model_user.h"
#include "app/tools/AudioManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace app {

// names[0] gets the first text and so on, so the order of the names decides which count lands
// where. A name that finds no Text node is skipped.
void writeHeroGroupCounts(GameDialog& dialog, const char* const (&names)[7]) {
    const model_heroManager& heroes = MAIN_PLAYER().getHeroManager();
    const std::string texts[7] = {
        "魏x" + std::to_string(heroes.getHerosWei().size()),    "蜀x" + std::to_string(heroes.getHerosShu().size()),
        "吴x" + std::to_string(heroes.getHerosWu().size()),     "群x" + std::to_string(heroes.getHerosQun().size()),
        "副将x" + std::to_string(heroes.getHerosFu().size()),   "名将x" + std::to_string(heroes.getHerosMing().size()),
        "神将x" + std::to_string(heroes.getHerosShen().size()),
    };
    for (size_t i = 0; i < 7; ++i)
        if (auto* t = dynamic_cast<engine::ui::Text*>(dialog.layoutNode(names[i])))
            t->setString(texts[i]);
}

const wujiang_screen::Category wujiang_screen::kCategories[8] = {
    {"Button_1", 1},   {"Button_1_2", 2},   {"Button_1_0", 3},   {"Button_1_1", 4},
    {"Button_1_3", 5}, {"Button_1_3_0", 6}, {"Button_1_3_1", 7}, {"Button_1_3_1_0", 0}};
const char* const wujiang_screen::kCounts[7] = {"Text_5",   "Text_5_0",   "Text_5_1",    "Text_5_2",
                                                "Text_5_3", "Text_5_3_0", "Text_5_3_0_0"};

wujiang_screen::wujiang_screen() : GameDialog("wujiang_screen", "ui_instance/wujiang/wujiang_screen") {
    writeHeroGroupCounts(*this, kCounts);
    // The screen number is copied into the listener, which outlives the loop. close() stays last,
    // because the dialog may be destroyed when it returns.
    for (const Category& c : kCategories)
        if (auto* b = button(c.button))
            b->addClickEventListener([this, screen = c.screen](engine::ui::Widget*) {
                AudioManager::playButton();
                dispatchGlobaleEvent("wujiang_ctrl", "updateScreen", Value::record({{"screen", screen}}));
                close();
            });
    if (auto* exit = button("Button_10"))
        exit->addClickEventListener([this](engine::ui::Widget*) {
            AudioManager::playButton();
            close();
        });
    popOut();
}

} // namespace app

namespace app {

// At once, without the pop-back.
void wujiang_screen::close() {
    if (closing_)
        return;
    closing_ = true;
    // Removal may drop the last other reference; keep holds the dialog until this method has
    // returned.
    auto keep = shared_from_this();
    removeFromParent();
}

} // namespace app
