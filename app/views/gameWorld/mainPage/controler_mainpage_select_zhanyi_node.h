#pragma once
// The campaign-entry node: the strip of five entry layers in the main page's UI layer. Entry 1
// brings the current battle to the front, entry 2 opens the rankings, entry 3 the arena from level
// 15; entries 4 and 5 are bare. A touch that moves 20 units or more sideways is a drag, not a tap.
//
// Entry 3's arena request takes one counted touch lock. The arena screen's pop-out gives it back
// (giveBackArenaEntryLock); when no opening came 10 s after the request a time-out gives it back
// and logs. Whichever comes first acts; the other then does nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "app/commonLib/GlobalEvent.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/Widget.h"

namespace app {

inline constexpr float SCROLL_BUT_NOT_CLICK_RANGE = 20;
inline constexpr float kArenaEntryLockSeconds = 10;
inline constexpr int64_t kArenaEntryLevel = 15; // entry 3 opens the arena from this player level

// Takes the arena entry's counted lock with its time-out (the event-report list's arena report
// takes the same); nothing when it is held already.
void takeArenaEntryLock();
// Gives the arena entry's counted lock back once; `why` goes to the log. False when none is held.
bool giveBackArenaEntryLock(const char* why);
bool arenaEntryLockHeld();
void resetArenaEntryLock();

class controler_mainpage_zhanyi_layer {
public:
    controler_mainpage_zhanyi_layer(engine::Node* layer, int entry);
    virtual ~controler_mainpage_zhanyi_layer() = default;
    engine::Node* layer() const { return layer_; }
    // The tap test of "Button_1"'s touches (phase: began, moved, ended, cancelled); true when the
    // entry acts.
    bool touch(engine::ui::Widget* sender, int phase);
    bool clickFlag() const { return click_; }

protected:
    virtual void act(engine::ui::Widget* sender) = 0;
    engine::Node* layer_ = nullptr;
    engine::Node* button_ = nullptr;
    int entry_ = 0;
    bool click_ = false;
    mainpage::OwnedListeners listeners_;
};

class controler_mainpage_zhanyi1_layer : public controler_mainpage_zhanyi_layer {
public:
    explicit controler_mainpage_zhanyi1_layer(engine::Node* layer);
    void updateGuidePos();
    void redDot();

protected:
    void act(engine::ui::Widget* sender) override;
};

class controler_mainpage_zhanyi2_layer : public controler_mainpage_zhanyi_layer {
public:
    explicit controler_mainpage_zhanyi2_layer(engine::Node* layer) : controler_mainpage_zhanyi_layer(layer, 2) {}

protected:
    void act(engine::ui::Widget* sender) override;
};

class controler_mainpage_zhanyi3_layer : public controler_mainpage_zhanyi_layer {
public:
    explicit controler_mainpage_zhanyi3_layer(engine::Node* layer);
    void redDot();
    void levelLabel();

protected:
    void act(engine::ui::Widget* sender) override;
};

class controler_mainpage_select_zhanyi_node {
public:
    explicit controler_mainpage_select_zhanyi_node(engine::Node* view);
    engine::Node* getView() const { return view_; }
    controler_mainpage_zhanyi_layer* entry(int i) const;
    engine::Node* entryLayer(int i) const;

private:
    engine::Node* view_ = nullptr;
    std::map<int, std::shared_ptr<controler_mainpage_zhanyi_layer>> entries_;
    std::map<int, engine::Node*> layers_;
};

} // namespace app
