#include "app/client/AutoPlayGuide.h"

#include "app/client/AutoPlayTouch.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/effect/newbieguide/NewbieGuide_view.h"
#include "app/effect/newbieguide/control_newbieGuide.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {

namespace {
constexpr const char* kTag = "autoplay";

// The guide step on screen: its overlay in the running scene shows a rect or takes taps.
NewbieGuide_view* shownOverlay() {
    NewbieGuide_view* view = control_NewbieGuide().NewbieGuide_view_();
    if (!view || !view->isVisibleInTree())
        return nullptr;
    return view->rect() || view->tapPanelOn() || view->focusing() ? view : nullptr;
}
} // namespace

void AutoPlayGuide::letGoOf(const std::string& why) {
    ++letGo_;
    engine::logInfo(kTag, "the guide step ", shownKey_, " ", why, "; letting it go");
    if (shownKind_ == 0)
        NewbieGuideManager().ReleaseStep(shownGuide_, shownStep_);
    if (shownOverlay()) // a function guide's step, or a step the manager no longer names
        dispatchGlobaleEvent("newbieguide", "finish");
    shownKey_.clear();
}

bool AutoPlayGuide::onFrame(float dt) {
    NewbieGuide_view* view = shownOverlay();
    if (!view) {
        if (!shownKey_.empty()) {
            ++followed_;
            shownKey_.clear();
        }
        return false;
    }
    const control_newbieGuide& control = control_NewbieGuide();
    const std::string key = control.currentStep + " " + std::to_string(control.currentStepPos);
    if (key != shownKey_) {
        if (!shownKey_.empty())
            ++followed_;
        shownKey_ = key;
        shownGuide_ = control.currentStep;
        shownStep_ = control.currentStepPos;
        shownKind_ = control.operationType;
        shownFor_ = 0;
        sinceTap_ = kTapAgain;
        tapsOnStep_ = 0;
        engine::logInfo(kTag, "following the guide step ", shownKey_);
    }
    shownFor_ += dt;
    sinceTap_ += dt;
    following_ += dt;
    if (letGo_ >= kMostLetGo || following_ > kMostFollow) {
        letGoOf("is not followed any more");
        return false;
    }
    if (shownFor_ > kPatience) {
        letGoOf("did not move on within " + std::to_string(int(kPatience)) + " s");
        return false;
    }
    // The focus closing in, a locked screen, a step that takes every touch and has no tap action
    // (the boss fight): the player waits.
    const bool tapStep = view->controlTouch() && control.ExecuteConfig && !control.ExecuteConfig->clickLogic.empty();
    if (view->focusing() || GLOBAL_TOUCH_CONTROL().isControl() || (view->tapPanelOn() && !tapStep) ||
        sinceTap_ < kTapAgain)
        return true;
    sinceTap_ = 0;
    ++tapsOnStep_;
    if (tapStep) {
        const engine::Size size = engine::Director::getInstance()->getVisibleSize();
        const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
        engine::logInfo(kTag, "a tap anywhere for the guide step ", shownKey_);
        autoplay::tapAt({origin.x + size.width / 2, origin.y + size.height / 4});
        return true;
    }
    if (const auto& rect = view->rect()) {
        engine::logInfo(kTag, "a tap for the guide step ", shownKey_, " at ", rect->x, ", ", rect->y);
        autoplay::tapAt({rect->x, rect->y});
    }
    return true;
}

} // namespace app
