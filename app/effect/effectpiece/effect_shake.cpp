/*
 * Moves a node to random offsets around a recorded home position until a time runs out. setData
 * records the home and starts the per-frame update through setShackeTime; onFrame draws the
 * offsets, counts down and stops the update.
 */
#include "app/effect/effectpiece/effect_shake.h"

#include <chrono>
#include <cmath>
#include <numbers>

namespace app {

effect_shake::effect_shake()
    : random_(static_cast<std::mt19937::result_type>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

void effect_shake::setData(ShakeParams params) {
    view = params.view;
    FinishCallBack = std::move(params.finishCallBack);
    Offset = params.offset;
    if (view) {
        record_x = view->getPositionX();
        record_y = view->getPositionY();
    }
    setShackeTime(params.runtime);
}

void effect_shake::setShackeTime(double time) {
    // With 0.2 s left, a request for 0.5 s sets RunTime to 0.5, while one for 0.1 s changes
    // nothing.
    if (RunTime > 0 && update_) {
        if (time > RunTime)
            RunTime = time;
        return;
    }
    RunTime = time;
    if (!update_)
        update_ = scheduleUpdate([this](float dt) { onFrame(dt); }, 0);
}

int effect_shake::fgRangeRand(int min, int max) {
    if (max < min)
        return min;
    return std::uniform_int_distribution<int>(min, max)(random_);
}

void effect_shake::onFrame(float dt) {
    if (!view)
        return;
    // Polar draw: length 3 at 90 degrees puts the node 3 units above its home.
    const int length = fgRangeRand(0, Offset);
    const double angle = fgRangeRand(0, 360) * std::numbers::pi / 180.0;
    view->setPosition(record_x + float(length * std::cos(angle)), record_y + float(length * std::sin(angle)));
    RunTime -= dt;
    if (RunTime < 0) {
        // The update is dropped and its handle cleared before the callback, so that the callback
        // can start a new shake.
        unschedule(update_);
        update_ = 0;
        view->setPosition(record_x, record_y);
        if (FinishCallBack)
            FinishCallBack();
    }
}

} // namespace app
