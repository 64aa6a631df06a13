#pragma once
// The hold-to-repeat quantity stepper of the sale, use and purchase quantity dialogs: a minus and
// a plus button that step a quantity within 0 and a bound, once per tap and repeatedly, ever
// faster and in ever larger steps, while held.
//
//   QuantityStepper stepper(dialogNode, /*repeatFloor=*/1);   // 0 for a sale, 1 for a use
//   stepper.setBound(12);
//   stepper.setQuantity(1);
//   stepper.onChange([&](int64_t q) { redraw(q); });
//   stepper.bind(minusButton, plusButton);
//
// A hold waits 0.5 s, then applies a step chosen by the wait that just ended and waits 0.8 times
// as long again; a wait shorter than a frame lasts one frame (one step per frame at most). The
// repeat's minus stops at its floor (a use passes 0 and comes back to 1), its plus at the bound.
// A release over the button ends the repeat with one more step of 1 within 0 and the bound; a
// release elsewhere ends it with the quantity as it is. The repeat's timer lives on the host
// node, so it ends with the dialog.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/Widget.h"

namespace app {

class QuantityStepper {
public:
    static constexpr float kFirstWait = 0.5f;
    static constexpr float kWaitFactor = 0.8f;
    enum class Direction { Minus, Plus };

    // `topStep`: the step after a wait below 0.01 s (the bag's dialogs take 21, the older item
    // screen's sale counter 20).
    QuantityStepper(engine::Node* host, int64_t repeatFloor, int64_t topStep = 21);
    ~QuantityStepper();
    QuantityStepper(const QuantityStepper&) = delete;
    QuantityStepper& operator=(const QuantityStepper&) = delete;

    void bind(engine::ui::Widget* minus, engine::ui::Widget* plus);
    // A held button carried further than this from where it stood when the touch began (its own
    // place on screen, not the finger's) ends the repeat; none: never (the bag's dialogs).
    void setSlideLimits(std::optional<float> minus, std::optional<float> plus) {
        slideMinus_ = minus;
        slidePlus_ = plus;
    }
    void setBound(int64_t bound) { bound_ = bound < 0 ? 0 : bound; }
    int64_t bound() const { return bound_; }
    void setQuantity(int64_t q);
    int64_t quantity() const { return quantity_; }
    void onChange(std::function<void(int64_t)> fn) { changed_ = std::move(fn); }
    bool repeating() const { return timer_ != 0; }

    // The step that follows a wait of `w` seconds.
    static int64_t stepFor(float w, int64_t topStep = 21);

    // The touch phases of one button (what bind wires).
    void touchBegan(Direction d);
    void touchEnded(Direction d);
    void touchCancelled();
    // Ends a running repeat without a step (a drag that carried the button away).
    void stopRepeat() { stop(); }

private:
    void schedule(float wait);
    void onWaitEnded(float wait);
    // One repeat step; false when the repeat ends instead.
    bool repeatStep(int64_t step);
    void stop();

    engine::Node* host_;
    int64_t repeatFloor_;
    int64_t topStep_;
    int64_t bound_ = 0;
    int64_t quantity_ = 0;
    Direction direction_ = Direction::Plus;
    engine::SchedulerHandle timer_ = 0;
    std::optional<float> slideMinus_, slidePlus_;
    engine::Vec2 heldAt_;
    std::function<void(int64_t)> changed_;
};

} // namespace app
