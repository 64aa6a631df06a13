#include "app/client/AutoPlayGuide.h"

#include "app/client/AutoPlayTouch.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/effect/newbieguide/NewbieGuide_view.h"
#include "app/effect/newbieguide/control_newbieGuide.h"
#include "app/views/battlefield/battleshowLayer.h"
#include "app/views/battlefield/control_OnhookSystem.h"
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
// The exits of the screens and popups a guide walk may leave open, in the order they are closed.
constexpr const char* kExits[] = {
    "goods_get/button_exit",      "onhook_offline/exit",       "backpack_equip_dialog/button_exit",
    "backpack_layer/button_exit", "market_layer/button_exit",  "mission_layer/button_exit",
    "formation/btn_close",        "ronglian_layer/button_exit"};
} // namespace

bool AutoPlayGuide::closeOne() {
    for (const char* path : kExits)
        if (const engine::Node* exit = autoplay::findPath(path)) {
            engine::logInfo(kTag, "closing what the guide left open with the button ", path);
            autoplay::tapAt(autoplay::centreOf(*exit));
            return true;
        }
    if (battleShowManager().isShow())
        if (const auto rect = NewbieGuideManager().getNewbieGuideConfigPosByKey("onhook_button_exit")) {
            engine::logInfo(kTag, "closing the idle battle the guide left in front");
            autoplay::tapAt({float(rect->pos_x), float(rect->pos_y)});
            return true;
        }
    return false;
}

namespace {
// Whether a battle other than the idle one holds the battle field (the idle bar is away).
bool fightHoldsTheField() {
    return isOnhookLoaded() && Control_Onhook().OnhookLogicState == 2;
}
} // namespace

bool AutoPlayGuide::onFight(float dt) {
    if (autoplay::linkKnownAlive())
        fightFor_ += dt;
    sinceTap_ += dt;
    if (fightHoldsTheField())
        foughtSeen_ = true;
    const double limit = foughtSeen_ ? kHoldLimit : kFightStart;
    if (fightFor_ > limit) {
        missed_ = "fight of the guide step " + fightOf_;
        engine::logError(kTag, "the ", missed_, foughtSeen_ ? " did not end" : " did not begin", " within ", limit,
                         " s; stopping here");
        return true;
    }
    if (!foughtSeen_ || fightHoldsTheField() || sinceTap_ < kTapAgain || GLOBAL_TOUCH_CONTROL().isControl())
        return true;
    // The fight is over and the idle battle has the field again: its result popup and the idle
    // battle are closed as a player closes them, and the road takes its screen up again.
    sinceTap_ = 0;
    if (++closes_ <= kMostCloses && closeOne())
        return true;
    engine::logInfo(kTag, "the fight of the guide step ", fightOf_, " is over; the road opens its screen again");
    phase_ = beforeFight_;
    closes_ = 0;
    tookScreen_ = true;
    return false;
}

bool AutoPlayGuide::onFrame(float dt) {
    if (!missed_.empty())
        return true;
    // A step that stopped while being shown (its control key missing): nothing was drawn, so
    // nothing can be followed, and the guide does not move on from there.
    const GuideManager& guides = NewbieGuideManager();
    if (guides.StoppedCount != stoppedSeen_) {
        stoppedSeen_ = guides.StoppedCount;
        missed_ = "guide step " + guides.LastStopped;
        engine::logError(kTag, "the ", missed_, " stopped (", guides.LastStoppedWhy,
                         ") with nothing drawn; stopping here");
        return true;
    }
    NewbieGuide_view* view = shownOverlay();
    const control_newbieGuide& control = control_NewbieGuide();
    if (!view) {
        if (!shownKey_.empty()) {
            // A step its screen or the guide's net let go (a refusal, a step over nothing) did
            // not move on: the run ends there too.
            if (guides.ReleasedCount != releasedAtShow_ && guides.LastReleased == shownKey_) {
                missed_ = "guide step " + shownKey_;
                engine::logError(kTag, "the ", missed_, " was let go by its screen",
                                 guides.LastReleasedWhy.empty() ? "" : " (" + guides.LastReleasedWhy + ")",
                                 " instead of moving on; stopping here");
                return true;
            }
            ++followed_;
            // A function guide's hole pressed: when the press handed the player to a fight (the
            // battle view in front), the road waits for its end.
            if (functionHole_ && battleShowManager().isShow()) {
                engine::logInfo(kTag, "the guide step ", shownKey_, " began a fight; it plays to its end");
                beforeFight_ = phase_;
                phase_ = Phase::Fighting;
                fightOf_ = shownKey_;
                fightFor_ = 0;
                foughtSeen_ = false;
                sinceTap_ = 0;
                closes_ = 0;
            }
            shownKey_.clear();
        }
        if (phase_ == Phase::Fighting)
            return onFight(dt);
        quiet_ += dt;
        if (phase_ == Phase::Closing) {
            sinceTap_ += dt;
            if (sinceTap_ < kTapAgain || GLOBAL_TOUCH_CONTROL().isControl())
                return true;
            sinceTap_ = 0;
            if (++closes_ <= kMostCloses && closeOne())
                return true;
            engine::logInfo(kTag, "the guide's walk is over; the road goes on");
            phase_ = Phase::Done;
            return false;
        }
        if (phase_ != Phase::Following || !followedOrdered_)
            return false;
        // Between two steps of the walk the road waits: the next step shows in a moment.
        if (quiet_ >= kQuiet) {
            phase_ = Phase::Closing;
            sinceTap_ = kTapAgain;
        }
        return true;
    }
    quiet_ = 0;
    const bool ordered = control.operationType == 0;
    if (phase_ == Phase::Closing) {
        // The walk goes on (a closing tap showed the next step): followed as any other.
        engine::logInfo(kTag, "a guide step shows while the player closes what the guide left open");
        phase_ = Phase::Following;
        closes_ = 0;
    }
    const bool tapStep = view->controlTouch() && control.ExecuteConfig && !control.ExecuteConfig->clickLogic.empty();
    // A step that takes every touch and has no tap action holds the screen (the boss fight).
    const bool holds = view->tapPanelOn() && !tapStep;
    const std::string key = control.currentStep + " " + std::to_string(control.currentStepPos);
    if (key != shownKey_) {
        if (!shownKey_.empty())
            ++followed_;
        shownKey_ = key;
        releasedAtShow_ = NewbieGuideManager().ReleasedCount;
        shownFor_ = 0;
        sinceTap_ = pictured_ ? kTapAgain : 0; // the first step is looked at before its tap
        tapsOnStep_ = 0;
        functionHole_ = !ordered && !tapStep;
        engine::logInfo(kTag, "following the guide step ", shownKey_);
    }
    // A step whose press went into a stall not judged yet waits on the link: only the time the
    // link is known alive counts toward its limit.
    if (autoplay::linkKnownAlive())
        shownFor_ += dt;
    sinceTap_ += dt;
    if (ordered)
        followedOrdered_ = true;
    const double limit = holds ? kHoldLimit : kStepLimit;
    if (shownFor_ > limit) {
        missed_ = "guide step " + shownKey_;
        engine::logError(kTag, "the ", missed_, " did not move on within ", limit, " s; stopping here");
        return true;
    }
    if (!pictured_ && !view->focusing() && shownFor_ >= kSettle) {
        pictured_ = true;
        if (shown_)
            shown_("guide.png");
    }
    // The focus closing in, a locked screen, a step that holds the screen: the player waits.
    if (view->focusing() || GLOBAL_TOUCH_CONTROL().isControl() || holds || sinceTap_ < kTapAgain)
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
    // The recruit choice: the first hero, then the confirm button.
    if (shownKey_ == "zhaomu 3") {
        const engine::Node* first = autoplay::findPath("panel_zhaomu/card_1");
        const auto ok = NewbieGuideManager().getNewbieGuideConfigPosByKey("shop_zhaomu_queding");
        if (tapsOnStep_ % 2 == 1 && first) {
            engine::logInfo(kTag, "the first hero for the guide step ", shownKey_);
            autoplay::tapAt(autoplay::centreOf(*first));
            return true;
        }
        if (ok) {
            engine::logInfo(kTag, "the confirm button for the guide step ", shownKey_);
            autoplay::tapAt({float(ok->pos_x), float(ok->pos_y)});
            return true;
        }
    }
    if (const auto& rect = view->rect()) {
        engine::logInfo(kTag, "a tap for the guide step ", shownKey_, " at ", rect->x, ", ", rect->y);
        autoplay::tapAt({rect->x, rect->y});
    }
    return true;
}

} // namespace app
