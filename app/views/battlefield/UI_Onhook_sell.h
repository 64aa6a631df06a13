#pragma once
// The auto-sell choices (`UI_Onhook_sell`, layout onhook_sell): four check boxes, each writing its
// entry of the idle model's choices (sellType). Nothing in the running game opens it, and
// the choice is neither sent nor used.
#include <memory>

#include "app/views/battlefield/OnhookPopupBase.h"

namespace engine::ui {
class CheckBox;
}

namespace app {

inline constexpr const char* kOnhookSellLayout = "ui_instance/battlefield/onhook_sell";

class UI_Onhook_sell : public OnhookPopupBase {
public:
    UI_Onhook_sell();
    static std::shared_ptr<UI_Onhook_sell> create() { return std::make_shared<UI_Onhook_sell>(); }
    std::string_view typeName() const override { return "UI_Onhook_sell"; }

    void registerEvent();
    void UpdateShowData();

    engine::Node* infolist = nullptr;
    engine::ui::CheckBox* boxes[4] = {nullptr, nullptr, nullptr, nullptr};
};

} // namespace app
