/*
 * Fills the idle information sheet from the current values of Data_Battle_Onhook, one label per
 * figure. The constructor finds the labels and wires the exit button; the texts stay as the layout
 * has them until UpdateShowData is called.
 */
#include "app/views/battlefield/UI_Onhook_Info.h"

#include <string>

#include "app/models/Data_Battle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace app {

UI_Onhook_Info::UI_Onhook_Info() : OnhookPopupBase(kOnhookInfoLayout) {
    engine::Node* list = need("infolist");
    fficiency = needAs<engine::ui::Text>("fficiency", list);
    upgradetime = needAs<engine::ui::Text>("upgradetime", list);
    time = needAs<engine::ui::Text>("time", list);
    exp = needAs<engine::ui::Text>("exp", list);
    gold = needAs<engine::ui::Text>("gold", list);
    registerEvent();
}

void UI_Onhook_Info::registerEvent() {
    closeOn(needAs<engine::ui::Button>("exit"), true);
}

// Each label is tested on its own, so one absent from the layout costs only its own line. Later
// changes in the model appear only after another call.
void UI_Onhook_Info::UpdateShowData() {
    const model_onhook& onhook = Data_Battle_Onhook();
    if (fficiency)
        fficiency->setString("战斗次数: " + std::to_string(onhook.combatefficiency) + "次/小时");
    if (upgradetime)
        upgradetime->setString(onhook.getOnhookInfoDes_upGrade());
    if (time)
        time->setString("平均用时: " + std::to_string(onhook.combatetime) + "秒/次");
    if (exp) {
        // The model supplies the colour together with the text, and both come from a single call
        // so they match.
        const model_onhook::ColouredText line = onhook.getOnhookInfoDes_exp();
        exp->setString(line.text);
        exp->setTextColor({line.colour[0], line.colour[1], line.colour[2], 255});
    }
    if (gold)
        gold->setString("金币获得: " + std::to_string(onhook.gold) + "/小时");
}

} // namespace app
