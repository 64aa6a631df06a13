/*
 * Opens and closes the hiring screen and holds the time and price rules behind it. The functions
 * in `hire` work only on the `now` they are given, while the static methods of the class pass them
 * the server's time, so a rule can be run for a chosen moment. An open takes the sheet hold, loads
 * the layout, builds the controller and records the view in `open_`; a close plays the pop-back
 * first and takes these down in its end callback. `closing_` covers the time between the two, when
 * the view is still recorded but must not be opened again.
 */
#include "app/views/gameWorld/guyong/guyongSystem.h"

#include <cmath>
#include <cstdio>

#include "app/MyApp.h"
#include "app/commonLib/GLOBAL_COMMON_ACTION.h"
#include "app/components/component_layerManager.h"
#include "app/public/global_def.h"
#include "app/tools/TIME_HELPER.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/guyong/controler_guyong_system_main_layer.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {

namespace hire {

int64_t hiredSeconds(int64_t gyTime, int64_t now) {
    return now - gyTime;
}
// The comparison is strict: at `coolTime == now` the protection is over and `protectRemain` gives
// 0, so a protection countdown starts with at least 1.
bool isProtected(int64_t coolTime, int64_t now) {
    return coolTime > now;
}
int64_t protectRemain(int64_t coolTime, int64_t now) {
    return std::max<int64_t>(coolTime - now, 0);
}
int64_t cutElapsed(int64_t reducePriceTime, int64_t now) {
    return now - reducePriceTime;
}
// The result is never 0: on an exact period boundary the remainder is 0 and a full period is
// returned. With `reducePriceTime` 50 seconds ahead, `elapsed` is -50 and the result is a full
// period plus those 50 seconds.
int64_t nextCutRemain(int64_t reducePriceTime, int64_t now) {
    const int64_t elapsed = cutElapsed(reducePriceTime, now);
    if (elapsed < 0)
        return HIRE_REDUCE_SEC - elapsed;
    return HIRE_REDUCE_SEC - elapsed % HIRE_REDUCE_SEC;
}
double currentPrice(int64_t price, int64_t reducePriceTime, int64_t now) {
    const int64_t elapsed = cutElapsed(reducePriceTime, now);
    // Less than one full period, a start in the future included, means no cut.
    const int64_t cuts = elapsed < HIRE_REDUCE_SEC ? 0 : elapsed / HIRE_REDUCE_SEC;
    double p = double(price);
    for (int64_t i = 0; i < cuts; ++i) {
        p *= 1 - HIRE_CHANGE_SCALE;
        // Stopping at the floor also bounds the loop when `reducePriceTime` lies far back. With a
        // tenth off per cut, 1000 goes to 900 and then 810 after two periods, provided the floor
        // is lower. With no cuts the loop does not run, so the price comes back as given, even one
        // below the floor.
        if (p <= HIRE_BASE_PRICE) {
            p = HIRE_BASE_PRICE;
            break;
        }
    }
    return p;
}

Countdown Countdown::start(int64_t coolTime, int64_t reducePriceTime, int64_t now) {
    if (isProtected(coolTime, now))
        return {Phase::Protection, protectRemain(coolTime, now)};
    return {Phase::PriceCut, nextCutRemain(reducePriceTime, now)};
}

void Countdown::tick() {
    if (phase == Phase::None || phase == Phase::Lowest)
        return;
    // A count of 1 drops to 0 and is replaced within the same call, so callers never see 0.
    // Protection passes into the price-cut phase here too, without `start` being called again.
    if (--count <= 0) {
        count = HIRE_REDUCE_SEC - 1;
        phase = Phase::PriceCut;
    }
}

std::string clockText(int64_t seconds) {
    const TIME_HELPER::ClockTime t = TIME_HELPER::secondToTime(seconds);
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", (long long)t.hour, (long long)t.min, (long long)t.sec);
    return text;
}

std::string durationText(int64_t seconds) {
    const TIME_HELPER::DayHourMinute t = TIME_HELPER::timeBySecond(seconds);
    return std::to_string(t.days) + "天" + std::to_string(t.hours) + "小时" + std::to_string(t.minutes) + "分";
}

int barPercent(int64_t count, int64_t full) {
    // Keeps the division below from a zero length.
    if (full <= 0)
        return 0;
    // A count of 25 over 100 gives 75; 150 over 100 gives -50, which is held at 0; a negative
    // count would pass 100 and is held there.
    const int64_t p = 100 - int64_t(std::floor(double(count) / double(full) * 100));
    return int(std::clamp<int64_t>(p, 0, 100));
}

} // namespace hire

namespace {
constexpr const char* kTag = "guyong";
constexpr const char* kLayout = "ui_instance/guyong/guyong_system_main_layer";
} // namespace

guyongSystem::guyongSystem() : ScreenSystem("guyongSystem", {{"mainpage_popup_buttons2", "guyong_touched"}}) {
    registerGuyongSheet();
}

guyongSystem::~guyongSystem() = default;

guyongSystem* guyongSystem::getInstance() {
    return dynamic_cast<guyongSystem*>(guyongSystemInstance());
}

int64_t guyongSystem::now() {
    return TIME_HELPER::clientTimeToServerTime(engine::Director::getInstance()->getDeviceTime());
}
int64_t guyongSystem::YGYSec(int64_t gyTime) {
    return hire::hiredSeconds(gyTime, now());
}
bool guyongSystem::isProtectStateForBGY(int64_t coolTime) {
    return hire::isProtected(coolTime, now());
}
int64_t guyongSystem::BGY_protectRemainTime(int64_t coolTime) {
    return hire::protectRemain(coolTime, now());
}
int64_t guyongSystem::compute_BGY_yjjSec(int64_t reducePriceTime) {
    return hire::cutElapsed(reducePriceTime, now());
}
int64_t guyongSystem::compute_BGY_nextReducePriceRemainSec(int64_t reducePriceTime) {
    return hire::nextCutRemain(reducePriceTime, now());
}
double guyongSystem::compute_BGY_CurPrice(int64_t price, int64_t reducePriceTime) {
    return hire::currentPrice(price, reducePriceTime, now());
}

void guyongSystem::onOpen(const std::string&, const std::string&, const Value&) {
    ViewBase* scene = APP ? APP->getCurScene() : nullptr;
    if (!scene) {
        engine::logError(kTag, "the hire button was touched with no scene running: no hiring screen opens");
        return;
    }
    // A touch during the pop-back is dropped as well, since the old view, controller and sheet
    // hold are in use until its end callback.
    if (open_.isOpen() || closing_)
        return;
    // Taken before the layout loads, and given back in the failure branch so that a failed open
    // leaves no count behind.
    sheet_.emplace();
    engine::NodePtr view = loadLayoutNode(kLayout);
    if (!view) {
        sheet_.reset();
        engine::logError(kTag, "the hiring screen's layout ", kLayout, " did not load: no hiring screen opens");
        return;
    }
    root_ = std::make_shared<controler_guyong_system_main_layer>(view);
    scene->addChildToLayer(LAYER_ID_POPUP, view, 0);
    open_.track(view.get(), [this] { forgetScreen(); });
    GLOBAL_COMMON_ACTION().popupOut({view.get(), nullptr, {}});
}

// Lets the controller go before the sheet count, and clears `closing_` so that the next touch can
// open the screen again.
void guyongSystem::forgetScreen() {
    root_.reset();
    sheet_.reset();
    closing_ = false;
}

void guyongSystem::closeGuYongView() {
    engine::Node* view = open_.view();
    if (!view)
        return;
    closing_ = true;
    // The callback holds the view weakly: it does not keep the node alive, and it can tell that
    // the node was destroyed during the animation.
    std::weak_ptr<engine::Node> held = view->shared_from_this();
    GLOBAL_COMMON_ACTION().popupBack({view, nullptr, [this, held] {
                                          engine::NodePtr v = held.lock();
                                          if (!v || open_.view() != v.get())
                                              return; // already gone: nothing more at this end
                                          // The record is cleared before the node is removed, so
                                          // `open_` no longer names the view while it leaves its
                                          // parent. `v` keeps the node alive through these calls.
                                          open_.forget();
                                          v->removeFromParent();
                                          forgetScreen();
                                      }});
}

} // namespace app
