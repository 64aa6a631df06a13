#pragma once
// The player-info popup: opened by the head node's avatar frame, one at a time (a popup that is
// still closing counts as open, one whose view left its scene with the game world does not). It shows the player's
// profile as it was at the opening; level and exp follow their server messages, and the server's clock ticks every
// frame. Closing plays the pop-back animation, then removes the popup and releases "ui_image/mainpage/info".
#include <memory>

#include "app/commonLib/GlobalEvent.h"
#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/core/Node.h"

namespace app {

inline constexpr const char* kPlayerInfoLayout = "ui_instance/mainPage/info/player_info_system_main_layer";
inline constexpr const char* kPlayerInfoRes = "ui_image/mainpage/info";

class player_info_system_main_layer {
public:
    player_info_system_main_layer();
    engine::NodePtr getView() const { return view_; }
    engine::Node* panel() const { return panel_; }
    void drawLevel();
    void drawExp();
    void drawClock();

private:
    void setText(const char* child, const std::string& text);
    engine::NodePtr view_;
    engine::Node* panel_ = nullptr;
    mainpage::OwnedListeners listeners_;
};

class player_info_system {
public:
    static player_info_system* getInstance();
    player_info_system();
    ~player_info_system();
    // The avatar tap: opens one popup (nothing while one is open).
    void open();
    void closeUI_Info();
    player_info_system_main_layer* popup() const { return popup_.get(); }
    int openings() const { return openings_; }

private:
    // The popup's view left its scene: the popup and its sheet go.
    void forgetPopup();

    std::shared_ptr<player_info_system_main_layer> popup_;
    base::OpenScreen open_;
    engine::ListenerId tap_ = 0;
    int openings_ = 0;
};

player_info_system* playerInfoSystemInstance();
void resetPlayerInfoSystem();

// The server's clock as "%Y-%m-%d %H:%M:%S" in the device's time zone.
std::string serverClockText(int64_t deviceSeconds);

} // namespace app
