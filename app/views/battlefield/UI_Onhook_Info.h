#pragma once
// The idle information sheet (`UI_Onhook_Info`, layout onhook_info): fights per hour, the
// expected time to the next player level, the average length of a fight, experience and gold per
// hour at the idle level. A snapshot: it is filled once and not refreshed while open.
#include <memory>

#include "app/views/battlefield/OnhookPopupBase.h"

namespace engine::ui {
class Text;
}

namespace app {

inline constexpr const char* kOnhookInfoLayout = "ui_instance/battlefield/onhook_info";

class UI_Onhook_Info : public OnhookPopupBase {
public:
    UI_Onhook_Info();
    static std::shared_ptr<UI_Onhook_Info> create() { return std::make_shared<UI_Onhook_Info>(); }
    std::string_view typeName() const override { return "UI_Onhook_Info"; }

    void registerEvent();
    void UpdateShowData();

    engine::ui::Text *fficiency = nullptr, *upgradetime = nullptr, *time = nullptr, *exp = nullptr, *gold = nullptr;
};

} // namespace app
