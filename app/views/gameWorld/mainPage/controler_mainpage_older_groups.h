#pragma once
// Three older main-page button groups that nothing on the live main page creates: the plus button
// that turns a fan of buttons out and back, the vertical group with the settings button and the
// horizontal group of five buttons. Their taps play no sound, check no level and lock nothing.
#include <string>

#include "engine/core/Node.h"
#include "engine/layout/Timeline.h"

namespace app {

inline constexpr const char* kPlusNodeLayout = "ui_instance/mainPage/mainpage_plus_node";
inline constexpr const char* kPopupButtons1Layout = "ui_instance/mainPage/mainpage_popup_buttons1";
inline constexpr const char* kPopupButtons2Layout = "ui_instance/mainPage/mainpage_popup_buttons2";

// What the three share: the root sized to the screen and the timeline of its layout.
class controler_mainpage_group {
public:
    controler_mainpage_group(engine::Node* root, const char* layoutFile);
    virtual ~controler_mainpage_group() = default;
    engine::Node* getView() const { return root_; }
    // Plays one named timeline once after stopping the root's running ones; unknown names do nothing.
    virtual void runAction(const std::string& nameID) = 0;
    const std::string& lastPlayed() const { return lastPlayed_; }

protected:
    void play(const std::string& name, std::function<void(const engine::FrameEvent&)> onEvent = nullptr);
    engine::Node* root_ = nullptr;
    const char* layoutFile_;
    engine::TimelinePtr timeline_;
    std::string lastPlayed_;
};

class controler_mainpage_plus_node : public controler_mainpage_group {
public:
    explicit controler_mainpage_plus_node(engine::Node* root);
    void runAction(const std::string& nameID) override;
    std::string curTurnState = "trunBack";
};

class controler_mainpage_popup_buttons1 : public controler_mainpage_group {
public:
    explicit controler_mainpage_popup_buttons1(engine::Node* root);
    void runAction(const std::string& nameID) override;
};

class controler_mainpage_popup_buttons2 : public controler_mainpage_group {
public:
    explicit controler_mainpage_popup_buttons2(engine::Node* root);
    void runAction(const std::string& nameID) override;
};

} // namespace app
