#pragma once
// The settings screen (`UI_Setting`): the sound and music switches (flipped, drawn on or off,
// saved with the login data), the notice board over the screen, the gift-code dialog, and the
// logout. Logout runs, in order: the button sound, the SDK's close logic, ("gameCtrl", "logout"),
// the change to the login scene and the screen's close; it sends nothing and leaves the
// connection and its heartbeat running. A screen whose pop-back could not end before its scene
// left the stage goes at once, so that the next login shows no settings screen.
#include <memory>
#include <string_view>

#include "app/views/ViewBase.h"

namespace app {

inline constexpr const char* kSettingLayout = "ui_instance/setting/setting_layer";
inline constexpr const char* kSwitchOn = "ui_image/setting/shezhi002";
inline constexpr const char* kSwitchOff = "ui_image/setting/shezhi003";

class UI_Setting : public ViewBase {
public:
    UI_Setting();
    std::string_view typeName() const override { return "UI_Setting"; }

    void popOut();
    void close();
    bool isClosing() const { return closing_; }
    engine::Node* part(std::string_view name) const;

    // The controls' actions, as their taps run them.
    void touchSound();
    void touchMusic();
    void touchNotice();
    void touchGiftCode();
    void touchLogout();

private:
    void wire();
    void fitToVisible();
    void drawSwitches();
    void goneWhenLeftClosing();

    bool closing_ = false;
};

} // namespace app
