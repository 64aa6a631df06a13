#include "app/views/dialogs/TeamDialogs.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/models/player/model_user.h"
#include "app/tools/AudioManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace app {

const wujiang_screen::Category wujiang_screen::kCategories[8] = {{"btn_wei", 1},  {"btn_shu", 2}, {"btn_wu", 3},
                                                                 {"btn_qun", 4},  {"btn_fu", 5},  {"btn_ming", 6},
                                                                 {"btn_shen", 7}, {"btn_quan", 0}};

wujiang_screen::wujiang_screen() : GameDialog("wujiang_screen", "ui_instance/wujiang/wujiang_screen") {
    const model_heroManager& heroes = MAIN_PLAYER().getHeroManager();
    const std::pair<const char*, std::string> counts[] = {
        {"text_wei", "魏x" + std::to_string(heroes.getHerosWei().size())},
        {"text_shu", "蜀x" + std::to_string(heroes.getHerosShu().size())},
        {"text_wu", "吴x" + std::to_string(heroes.getHerosWu().size())},
        {"text_qun", "群x" + std::to_string(heroes.getHerosQun().size())},
        {"text_fu", "副将x" + std::to_string(heroes.getHerosFu().size())},
        {"text_ming", "名将x" + std::to_string(heroes.getHerosMing().size())},
        {"text_shen", "神将x" + std::to_string(heroes.getHerosShen().size())},
    };
    for (const auto& [name, text] : counts)
        if (auto* t = dynamic_cast<engine::ui::Text*>(layoutNode(name)))
            t->setString(text);
    for (const Category& c : kCategories)
        if (auto* b = button(c.button))
            b->addClickEventListener([this, screen = c.screen](engine::ui::Widget*) {
                AudioManager::playButton();
                dispatchGlobaleEvent("wujiang_ctrl", "updateScreen", Value::record({{"screen", screen}}));
                close();
            });
    if (auto* exit = button("button_exit"))
        exit->addClickEventListener([this](engine::ui::Widget*) { close(); });
    popOut();
}

} // namespace app
