#pragma once
// The main page's function buttons: a row of feature buttons and a fold-out right panel. A tap
// fires the event on which a screen system opens its screen, or sends the request whose reply
// opens it; the hire, adventure and guild buttons open at levels 10, 20 and 25; the activity, task,
// friends and mail requests lock touches for 1 s. It keeps the buttons' red dots with the tip
// manager, the level labels, the notice flyer, the right panel's arrows (one step per whole second
// of the device clock) and six guide rectangles.
#include <cstdint>
#include <string>

#include "app/commonLib/GlobalEvent.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/core/Node.h"

namespace app {

inline constexpr const char* kFunctionButtonsTimeline = "ui_instance/mainPage/mainpage_functionbuttons_layer";

// The flyer's text of an interaction-event kind; empty for a kind without one.
std::string notifyFlyerText(int64_t mode);

class controler_mainpage_functionbuttons_layer {
public:
    explicit controler_mainpage_functionbuttons_layer(engine::Node* root);
    engine::Node* getView() const { return root_; }

    void addNotifyAni(int64_t mode);
    void updateGuidePos();
    void _onTipStateChange();
    void _onLevelChange();
    void _runAction_pop();
    void _runAction_back();
    void _runBtnAction(const std::string&) {}

    const std::string& popupButtonsState() const { return _popupButtonsState; }
    char arrowDirect() const { return _arrowDirect; }
    int arrowPos() const { return _arrowPos; }
    const GlobalEventListenerMap& listeners() const { return _globalEventListeners.map(); }
    // The step of the arrows' highlight (the per-frame callback takes one each new second).
    void stepArrows();

private:
    void attachTaps();
    void playPanel(const char* clip, float rotation);
    engine::Node* button(const char* name) const;

    engine::Node* root_ = nullptr;
    engine::Node* container_ = nullptr;
    engine::Node* panel_ = nullptr;
    engine::Node* arrows_[3] = {nullptr, nullptr, nullptr};
    std::string _popupButtonsState = "pop";
    char _arrowDirect = 'r';
    int _arrowPos = 0;
    int64_t _lastTime = 0;
    mainpage::OwnedListeners _globalEventListeners;
};

} // namespace app
