#pragma once
// The quick-combat confirmation (`UI_Onhook_quickcombat`, layout onhook_quickcombat): the price in
// yuanbao out of today's allowance (payment type 0) or one quick-combat token (type 1), with what
// the player holds; its OK button asks the idle controller to send the quick combat. It neither
// checks the balance nor waits for the answer.
#include <memory>

#include "app/views/battlefield/OnhookPopupBase.h"

namespace engine::ui {
class Button;
class RichText;
} // namespace engine::ui

namespace app {

inline constexpr const char* kOnhookQuickCombatLayout = "ui_instance/battlefield/onhook_quickcombat";
inline constexpr const char* kQuickFightOkGuideKey = "quickfight_button_ok";

class UI_Onhook_quickcombat : public OnhookPopupBase {
public:
    UI_Onhook_quickcombat();
    static std::shared_ptr<UI_Onhook_quickcombat> create() { return std::make_shared<UI_Onhook_quickcombat>(); }
    std::string_view typeName() const override { return "UI_Onhook_quickcombat"; }

    void registerEvent();
    void UpdateShowData(int resultType);
    void updateGuidePos();
    void onEnterTransitionDidFinish() override;

    int xiaohaoType = 0;
    engine::Node* infolist = nullptr;
    engine::ui::Button *okButton = nullptr, *cancelButton = nullptr, *exitButton = nullptr;
    std::shared_ptr<engine::ui::RichText> priceText, allowanceText; // the second for type 0 only

private:
    void onOk();
};

} // namespace app
