/*
 * Runs a press as a chain of one-shot timers: touchBegan starts the first wait, and onWaitEnded
 * applies a step, reports it and schedules a shorter wait until repeatStep refuses. Both buttons
 * share one timer, direction and quantity, so each new touch first stops the running chain.
 */
#include "app/views/gameWorld/backpack/QuantityStepper.h"

#include <algorithm>

#include "engine/core/Director.h"

namespace app {

QuantityStepper::QuantityStepper(engine::Node* host, int64_t repeatFloor, int64_t topStep)
    : host_(host), repeatFloor_(repeatFloor), topStep_(topStep) {}

QuantityStepper::~QuantityStepper() {
    // Once the director is gone the host is not touched.
    if (engine::Director::peek())
        stop();
}

void QuantityStepper::bind(engine::ui::Widget* minus, engine::ui::Widget* plus) {
    using Type = engine::ui::Widget::TouchEventType;
    auto wire = [this](engine::ui::Widget* button, Direction d) {
        if (!button)
            return;
        button->addTouchEventListener([this, d](engine::ui::Widget* w, Type type) {
            // Read at each touch event, so limits set after bind still apply.
            const std::optional<float> limit = d == Direction::Plus ? slidePlus_ : slideMinus_;
            if (type == Type::BEGAN) {
                heldAt_ = w->convertToWorldSpace({0, 0});
                touchBegan(d);
            } else if (type == Type::MOVED) {
                if (limit && w->convertToWorldSpace({0, 0}).distance(heldAt_) > *limit)
                    stopRepeat();
            } else if (type == Type::ENDED)
                touchEnded(d);
            else if (type == Type::CANCELED)
                touchCancelled();
        });
    };
    wire(minus, Direction::Minus);
    wire(plus, Direction::Plus);
}

void QuantityStepper::setQuantity(int64_t q) {
    // Stored without clamping: the caller keeps it within 0 and the bound.
    quantity_ = q;
    if (changed_)
        changed_(quantity_);
}

int64_t QuantityStepper::stepFor(float w, int64_t topStep) {
    if (w < 0.01f)
        return topStep;
    if (w < 0.05f)
        return 5;
    if (w < 0.1f)
        return 4;
    if (w < 0.5f)
        return 2;
    return 1;
}

void QuantityStepper::touchBegan(Direction d) {
    stop();
    direction_ = d;
    schedule(kFirstWait);
}

void QuantityStepper::touchEnded(Direction d) {
    stop();
    // The release's own step, within 0 and the bound whatever the repeat's floor.
    setQuantity(d == Direction::Plus ? std::min(bound_, quantity_ + 1) : std::max<int64_t>(0, quantity_ - 1));
}

void QuantityStepper::touchCancelled() {
    stop();
}

void QuantityStepper::schedule(float wait) {
    if (!host_)
        return;
    timer_ = host_->scheduleOnce([this, wait](float) { onWaitEnded(wait); }, wait);
}

void QuantityStepper::onWaitEnded(float wait) {
    // This timer has fired, so its handle is dropped before anything can try to unschedule it.
    timer_ = 0;
    if (!repeatStep(stepFor(wait, topStep_)))
        return;
    setQuantity(quantity_);
    schedule(wait * kWaitFactor);
}

bool QuantityStepper::repeatStep(int64_t step) {
    // With a bound of 12, a step of 4 from 10 lands on 12; the next call returns false and the
    // chain ends.
    if (direction_ == Direction::Plus) {
        if (quantity_ + step <= bound_)
            quantity_ += step;
        else if (quantity_ == bound_)
            return false;
        else
            quantity_ = bound_;
        return true;
    }
    // A use with nothing to use has a bound of 0: its floor never lifts the quantity above it.
    const int64_t floor = std::min(repeatFloor_, bound_);
    // With a floor of 1, a step of 2 takes 2 to 0, the next call lifts it to 1, and the one after
    // ends the repeat.
    if (quantity_ - step >= 0)
        quantity_ -= step;
    else if (quantity_ == floor)
        return false;
    else
        quantity_ = floor;
    return true;
}

void QuantityStepper::stop() {
    if (timer_ && host_)
        host_->unschedule(timer_);
    timer_ = 0;
}

} // namespace app
