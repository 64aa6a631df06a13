#pragma once
// The own hire panel (`controler_guyong_main_node`, over the node `guyong`): whom the player has
// hired, its yields a minute, how long the hire has lasted, its current price, and a countdown
// with its bar for the protection or for the next price cut. It keeps a deep copy of the last own
// hire reply ({gyStrID = ""} before any), the countdown, and ticks it when the device clock's
// whole second moves on. `btn_lqsy` always asks for the yield; `btn_close` closes the screen.
// Neither plays a sound.
#include <cstdint>
#include <memory>

#include "app/commonLib/Value.h"
#include "app/views/gameWorld/guyong/guyongSystem.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"

namespace app {

class hero_icon;

class controler_guyong_main_node {
public:
    explicit controler_guyong_main_node(engine::Node* view);
    ~controler_guyong_main_node();
    void setVisible(bool visible);
    engine::Node* getView() const { return view_; }
    // The own hire reply's payload (the handler's event).
    void onHireInfo(const Value& payload);
    // The per-frame work: a tick when the device second has moved on.
    void update();
    const Value& info() const { return info_; }
    const hire::Countdown& countdown() const { return countdown_; }
    bool hired() const;

private:
    void draw();
    void drawTick();

    engine::Node* view_ = nullptr;
    Value info_;
    hire::Countdown countdown_;
    int64_t lastSecond_ = 0;
    engine::SchedulerHandle tick_ = 0;
    std::shared_ptr<hero_icon> icon_;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
