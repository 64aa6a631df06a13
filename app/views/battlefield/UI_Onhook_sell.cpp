#include "app/views/battlefield/UI_Onhook_sell.h"

#include <string>

#include "app/models/Data_Battle.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"

namespace app {

UI_Onhook_sell::UI_Onhook_sell() : OnhookPopupBase(kOnhookSellLayout) {
    infolist = need("infolist");
    for (int i = 1; i <= 4; ++i) {
        engine::Node* holder = need(("check_" + std::to_string(i)).c_str(), infolist);
        boxes[i - 1] = needAs<engine::ui::CheckBox>("checkbox", holder);
    }
    registerEvent();
}

void UI_Onhook_sell::registerEvent() {
    closeOn(needAs<engine::ui::Button>("exit"), false);
    closeOn(needAs<engine::ui::Button>("cancel", infolist), false);
    closeOn(needAs<engine::ui::Button>("ok", infolist), false);
    for (engine::ui::CheckBox* box : boxes) {
        if (!box)
            continue;
        box->addEventListener([](engine::ui::Widget* sender, engine::ui::CheckBox::EventType type) {
            const int index = sender ? sender->getTag() : 0;
            if (index < 1 || index > 4) {
                engine::logWarn("onhooksell", "check box with index ", index, ": no choice of that index");
                return;
            }
            Data_Battle_Onhook().sellType[size_t(index - 1)] = type == engine::ui::CheckBox::EventType::SELECTED;
        });
    }
}

void UI_Onhook_sell::UpdateShowData() {
    for (size_t i = 0; i < 4; ++i)
        if (boxes[i] && Data_Battle_Onhook().sellType[i])
            boxes[i]->setSelected(true);
}

} // namespace app
