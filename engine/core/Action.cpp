/*
 * Turns elapsed seconds into changes on a node. ActionInterval::step adds up time, converts it to
 * progress and calls update, and the simple kinds compute the node's property from values read in
 * startWithTarget, so a start must come before the first update. Sequence, Spawn, Repeat and
 * ActionEase drive their inner actions through update, which leaves an inner elapsed_ at 0;
 * RepeatForever and Speed call the inner step instead. An update can run code that stops the
 * action and so clears target_, which is why target_ is tested again and again.
 */
#include "engine/core/Action.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Node.h"

namespace engine {

namespace {
// Slack for rounding in summed frame times: ten steps of 0.1 add up to 0.9999999999999999, which
// must still end a one second action.
constexpr double kTimeEpsilon = 1e-9;
// The interval constructors are not public, so std::make_shared cannot call them. The create
// functions call new themselves and hand the fresh object over here.
template <typename T> std::shared_ptr<T> makeAction(T* raw) {
    return std::shared_ptr<T>(raw);
}
} // namespace

// ---------------------------------------------------------------- bases

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // The same object may be started many times, as Repeat and RepeatForever do, so the time goes
    // back to zero on each start.
    elapsed_ = 0;
}

void ActionInterval::step(double dt) {
    elapsed_ += dt;
    // A zero duration skips the division and goes straight to the end on the first step.
    double t = duration_ <= kTimeEpsilon ? 1.0 : std::clamp(elapsed_ / duration_, 0.0, 1.0);
    // Within the slack the progress becomes exactly 1.0, because Sequence, Repeat and Blink
    // recognise their end by t >= 1.0.
    if (elapsed_ + kTimeEpsilon >= duration_)
        t = 1.0;
    update(t);
}

bool ActionInterval::isDone() const {
    // The same test as in step, so the action counts as done on the very step that passed 1.0 to
    // update.
    return elapsed_ + kTimeEpsilon >= duration_;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(double) {
    // Set before update, so a call-back run from there already finds the action done. A Sequence
    // calls update directly and leaves this flag alone.
    done_ = true;
    update(1);
}

// ---------------------------------------------------------------- instants

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    auto a = std::make_shared<CallFunc>();
    a->fn_ = std::move(fn);
    return a;
}
void CallFunc::update(double) {
    if (fn_)
        fn_();
}
void Show::update(double) {
    if (target_)
        target_->setVisible(true);
}
void Hide::update(double) {
    if (target_)
        target_->setVisible(false);
}
std::shared_ptr<RemoveSelf> RemoveSelf::create(bool cleanup) {
    auto a = std::make_shared<RemoveSelf>();
    a->cleanup_ = cleanup;
    return a;
}
void RemoveSelf::update(double) {
    // Leaving the parent can stop this action and the composite around it, so the composites look
    // at target_ again after an inner update.
    if (target_)
        target_->removeFromParentAndCleanup(cleanup_);
}

// ---------------------------------------------------------------- moves, scales, rotations

std::shared_ptr<MoveBy> MoveBy::create(double d, Vec2 delta) {
    auto a = makeAction(new MoveBy(d));
    a->delta_ = delta;
    return a;
}
void MoveBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = previous_ = t->getPosition();
}
void MoveBy::update(double t) {
    if (!target_)
        return;
    // Moves stack: another action moving the node at the same time keeps its share.
    Vec2 current = target_->getPosition();
    // Whatever moved the node since the last update shifts the start as well. If previous_ was x =
    // 10 and the node is now at 13, start_ moves by 3 and the other action's share survives.
    start_ += current - previous_;
    Vec2 next = start_ + delta_ * float(t);
    target_->setPosition(next);
    previous_ = next;
}

std::shared_ptr<MoveTo> MoveTo::create(double d, Vec2 to) {
    auto a = makeAction(new MoveTo(d));
    a->end_ = to;
    return a;
}
void MoveTo::startWithTarget(Node* t) {
    MoveBy::startWithTarget(t);
    // The distance is fixed at the start. From x = 10 to 50 it is 40; if another action adds 5 on
    // the way, the node ends at 55.
    delta_ = end_ - t->getPosition();
}

std::shared_ptr<ScaleTo> ScaleTo::create(double d, float sx, float sy) {
    auto a = makeAction(new ScaleTo(d));
    a->endX_ = sx, a->endY_ = sy;
    return a;
}
void ScaleTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    startX_ = t->getScaleX(), startY_ = t->getScaleY();
    deltaX_ = endX_ - startX_, deltaY_ = endY_ - startY_;
}
void ScaleTo::update(double t) {
    // Sets absolute values, so unlike moves two scale actions on one node do not add up: the later
    // write wins.
    if (target_)
        target_->setScale(startX_ + deltaX_ * float(t), startY_ + deltaY_ * float(t));
}

std::shared_ptr<ScaleBy> ScaleBy::create(double d, float sx, float sy) {
    auto a = makeAction(new ScaleBy(d));
    a->endX_ = sx, a->endY_ = sy;
    return a;
}
void ScaleBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    startX_ = t->getScaleX(), startY_ = t->getScaleY();
    // endX_ and endY_ are factors here. A node at scale 2 with factor 1.5 gets a delta of 1 and
    // ends at 3.
    deltaX_ = startX_ * endX_ - startX_, deltaY_ = startY_ * endY_ - startY_;
}

std::shared_ptr<RotateTo> RotateTo::create(double d, float angle) {
    auto a = makeAction(new RotateTo(d));
    a->end_ = angle;
    return a;
}
void RotateTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // Drops whole turns and keeps the sign: 725 becomes 5. The node jumps to the equal angle on
    // the first update, which looks the same.
    start_ = std::fmod(t->getRotation(), 360.0f);
    // From 350 to 10 this gives -340, which the correction below turns into 20, so the node turns
    // on to 370 and not back through 180. The remainder lies between -360 and 360, so one
    // correction is enough.
    diff_ = std::fmod(end_ - start_, 360.0f);
    // The short way round.
    if (diff_ > 180)
        diff_ -= 360;
    if (diff_ < -180)
        diff_ += 360;
}
void RotateTo::update(double t) {
    if (target_)
        target_->setRotation(start_ + diff_ * float(t));
}

std::shared_ptr<TurnTo> TurnTo::create(double d, float to) {
    auto a = makeAction(new TurnTo(d));
    a->to_ = to;
    return a;
}
std::shared_ptr<TurnTo> TurnTo::create(double d, float from, float to) {
    auto a = create(d, to);
    a->hasFrom_ = true;
    a->from_ = from;
    return a;
}
ActionPtr TurnTo::clone() const {
    // The two forms are kept apart so that a copy without a starting angle still reads it from its
    // own target.
    return hasFrom_ ? create(duration_, from_, to_) : create(duration_, to_);
}
void TurnTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = hasFrom_ ? from_ : t->getTurnY();
}
void TurnTo::update(double t) {
    // No short way round is sought: the angle runs straight from start to end, so 0 to 270 passes
    // through 90 and 180.
    if (target_)
        target_->setTurnY(start_ + (to_ - start_) * float(t));
}

std::shared_ptr<RotateBy> RotateBy::create(double d, float delta) {
    auto a = makeAction(new RotateBy(d));
    a->delta_ = delta;
    return a;
}
void RotateBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = t->getRotation();
}
void RotateBy::update(double t) {
    if (target_)
        target_->setRotation(start_ + delta_ * float(t));
}

// ---------------------------------------------------------------- fades, tints, jumps, blinks

std::shared_ptr<FadeTo> FadeTo::create(double d, uint8_t opacity) {
    auto a = makeAction(new FadeTo(d));
    a->to_ = opacity;
    return a;
}
void FadeTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getOpacity();
}
void FadeTo::update(double t) {
    // The sum is done in double because the difference may be negative. Rounding gives 128 halfway
    // from 255 to 0, where the exact value is 127.5.
    if (target_)
        target_->setOpacity(uint8_t(std::lround(from_ + (double(to_) - from_) * t)));
}

std::shared_ptr<TintTo> TintTo::create(double d, uint8_t r, uint8_t g, uint8_t b) {
    auto a = makeAction(new TintTo(d));
    a->to_ = {r, g, b};
    return a;
}
void TintTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getColor();
}
void TintTo::update(double t) {
    if (!target_)
        return;
    auto mix = [t](uint8_t a, uint8_t b) { return uint8_t(std::lround(a + (double(b) - a) * t)); };
    target_->setColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
}

std::shared_ptr<JumpBy> JumpBy::create(double d, Vec2 delta, float height, int jumps) {
    auto a = makeAction(new JumpBy(d));
    a->delta_ = delta, a->height_ = height, a->jumps_ = std::max(1, jumps);
    return a;
}
void JumpBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = previous_ = t->getPosition();
}
void JumpBy::update(double t) {
    if (!target_)
        return;
    // The position within the current jump, from 0 to 1. With 2 jumps, t = 0.25 gives 0.5, the top
    // of the first one.
    double frac = std::fmod(t * jumps_, 1.0);
    if (t >= 1.0)
        frac = 0;
    // 4 * frac * (1 - frac) is a parabola that is 0 at both ends and 1 in the middle, so each jump
    // peaks at height_ above the straight path.
    float y = float(height_ * 4 * frac * (1 - frac)) + delta_.y * float(t);
    float x = delta_.x * float(t);
    Vec2 current = target_->getPosition();
    // As in MoveBy, a shift made by others since the last update is carried into the start.
    start_ += current - previous_;
    Vec2 next = start_ + Vec2{x, y};
    target_->setPosition(next);
    previous_ = next;
}

std::shared_ptr<Blink> Blink::create(double d, int times) {
    auto a = makeAction(new Blink(d));
    a->times_ = std::max(1, times);
    return a;
}
void Blink::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    originalVisible_ = t->isVisible();
}
void Blink::update(double t) {
    if (!target_)
        return;
    // The end puts back the visibility the node had at the start, so a node that was hidden stays
    // hidden after blinking.
    if (t >= 1.0)
        return target_->setVisible(originalVisible_);
    double slice = 1.0 / times_;
    // Each blink is hidden in its first half and shown in its second. With 2 blinks a slice is
    // 0.5: t = 0.1 hides, 0.3 shows and 0.6 hides again.
    target_->setVisible(std::fmod(t, slice) > slice / 2);
}
void Blink::stop() {
    // Stopping midway could leave the node hidden. This must come before the base stop, which
    // clears target_.
    if (target_)
        target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

// ---------------------------------------------------------------- sequence and spawn

std::shared_ptr<Sequence> Sequence::create(std::vector<FiniteActionPtr> actions) {
    // Null entries are dropped, so a caller may leave optional steps empty.
    std::erase(actions, nullptr);
    double total = 0;
    std::vector<double> ends;
    // Running totals: durations of 1, 0 and 2 give ends of 1, 1 and 3. An action starts where the
    // one before it ends.
    for (auto& a : actions)
        ends.push_back(total += a->getDuration());
    auto s = makeAction(new Sequence(total));
    s->actions_ = std::move(actions);
    s->ends_ = std::move(ends);
    return s;
}
ActionPtr Sequence::clone() const {
    std::vector<FiniteActionPtr> copies;
    for (auto& a : actions_)
        copies.push_back(std::static_pointer_cast<FiniteTimeAction>(a->clone()));
    // Built anew from copied parts, so the clone starts from the beginning whatever the state of
    // this one.
    return create(std::move(copies));
}
void Sequence::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    current_ = 0;
    currentStarted_ = false;
}
void Sequence::update(double t) {
    double now = t * duration_;
    if (t >= 1.0)
        now = duration_ + 1; // past every end, instants at the very end included
    // Each action finishes in turn; the target may go away inside one (a call-back, RemoveSelf).
    while (current_ < actions_.size() && target_) {
        auto& a = actions_[current_];
        double start = current_ ? ends_[current_ - 1] : 0;
        if (now + kTimeEpsilon < start)
            break;
        if (!currentStarted_) {
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        // One large step can finish several actions. With ends 1, 1 and 3 and t = 0.5, now is 1.5:
        // the first gets its final update, the instant one runs, and the third starts at progress
        // 0.25.
        if (now + kTimeEpsilon >= ends_[current_]) {
            // The final update comes before the next action starts, since that one reads its
            // starting values from the node as this one leaves it.
            a->update(1.0);
            a->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        a->update(a->getDuration() > 0 ? (now - start) / a->getDuration() : 1.0);
        break;
    }
}
void Sequence::stop() {
    // Actions already finished were stopped in update and later ones have not begun, so just the
    // one in progress needs stopping.
    if (current_ < actions_.size() && currentStarted_)
        actions_[current_]->stop();
    ActionInterval::stop();
}

std::shared_ptr<Spawn> Spawn::create(std::vector<FiniteActionPtr> actions) {
    std::erase(actions, nullptr);
    double longest = 0;
    for (auto& a : actions)
        longest = std::max(longest, a->getDuration());
    auto s = makeAction(new Spawn(longest));
    s->actions_ = std::move(actions);
    return s;
}
ActionPtr Spawn::clone() const {
    std::vector<FiniteActionPtr> copies;
    for (auto& a : actions_)
        copies.push_back(std::static_pointer_cast<FiniteTimeAction>(a->clone()));
    return create(std::move(copies));
}
void Spawn::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    for (auto& a : actions_)
        a->startWithTarget(t);
}
void Spawn::update(double t) {
    for (auto& a : actions_) {
        if (!target_)
            return;
        double d = a->getDuration();
        // Shared progress is turned back into seconds and then into the child's own progress. With
        // a longest duration of 2, t = 0.1 is 0.2 seconds, so a child of 0.5 seconds stands at
        // 0.4. Shorter children stay at 1.0 once they end.
        a->update(d > 0 ? std::min(1.0, t * duration_ / d) : 1.0);
    }
}
void Spawn::stop() {
    for (auto& a : actions_)
        a->stop();
    ActionInterval::stop();
}

// ---------------------------------------------------------------- repeats and speed

std::shared_ptr<Repeat> Repeat::create(FiniteActionPtr action, unsigned times) {
    times = std::max(1u, times);
    // The duration is read here, before the action is moved away on the next line.
    auto r = makeAction(new Repeat(action ? action->getDuration() * times : 0));
    r->inner_ = std::move(action);
    r->times_ = times;
    return r;
}
ActionPtr Repeat::clone() const {
    return create(std::static_pointer_cast<FiniteTimeAction>(inner_->clone()), times_);
}
void Repeat::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    total_ = 0;
    if (inner_)
        inner_->startWithTarget(t);
}
void Repeat::update(double t) {
    // With nothing to repeat, all runs count as passed so that isDone becomes true.
    if (!inner_)
        return void(total_ = times_);
    double innerDuration = inner_->getDuration();
    double passes = t * times_; // how many runs of the inner action have passed
    // Finishes each run that has passed, even several in one step. With 3 runs and t = 0.5, passes
    // is 1.5: the first run is completed and the second is then set to 0.5. At t = 1.0 all
    // remaining runs are completed, whatever the rounding.
    while (total_ < times_ && target_ && (passes + kTimeEpsilon >= total_ + 1 || t >= 1.0)) {
        inner_->update(1.0);
        inner_->stop();
        ++total_;
        // The next run starts from where the last one left the node, so a repeated MoveBy travels
        // on.
        if (total_ < times_ && target_)
            inner_->startWithTarget(target_);
        if (t >= 1.0 && total_ >= times_)
            return;
    }
    // A zero-length inner action has no state between its ends; the loop above has done all its
    // work.
    if (total_ < times_ && target_ && innerDuration > 0)
        inner_->update(std::clamp(passes - total_, 0.0, 1.0));
}
void Repeat::stop() {
    // After the last run the loop has already stopped the inner action.
    if (inner_ && total_ < times_)
        inner_->stop();
    ActionInterval::stop();
}

std::shared_ptr<RepeatForever> RepeatForever::create(std::shared_ptr<ActionInterval> action) {
    auto r = std::make_shared<RepeatForever>();
    r->inner_ = std::move(action);
    return r;
}
ActionPtr RepeatForever::clone() const {
    return create(std::static_pointer_cast<ActionInterval>(inner_->clone()));
}
void RepeatForever::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    inner_->startWithTarget(t);
}
void RepeatForever::step(double dt) {
    inner_->step(dt);
    // A zero-length inner action would spin here forever; it runs once a frame instead.
    if (inner_->isDone() && target_ && inner_->getDuration() > kTimeEpsilon) {
        // The time past the end is carried into the next run to keep the rhythm even. For a
        // duration of 1 and a step of 2.3 from the start, over is 1.3 and the new run begins 0.3
        // in.
        double over = inner_->getElapsed() - inner_->getDuration();
        inner_->startWithTarget(target_);
        // Applies the starting state first, so it is set even when no time is left over.
        inner_->step(0);
        if (over > 0)
            inner_->step(std::fmod(over, inner_->getDuration()));
    } else if (inner_->isDone() && target_) {
        // Restarted but not stepped, so the next run happens on the next frame.
        inner_->startWithTarget(target_);
    }
}
void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

std::shared_ptr<Speed> Speed::create(ActionPtr action, float speed) {
    auto s = std::make_shared<Speed>();
    s->inner_ = std::move(action);
    s->speed_ = speed;
    return s;
}
void Speed::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    inner_->startWithTarget(t);
}
void Speed::step(double dt) {
    // The inner action is stepped and not updated, so it keeps its own time and need not have a
    // duration.
    inner_->step(dt * speed_);
}
void Speed::stop() {
    inner_->stop();
    Action::stop();
}

// ---------------------------------------------------------------- eases

double easeProgress(EaseKind kind, double t, float rate) {
    constexpr double pi = std::numbers::pi;
    switch (kind) {
    case EaseKind::In:
        // With rate 2, t = 0.5 gives 0.25, a slow start. Out takes the inverse power and gives
        // about 0.707.
        return std::pow(t, rate);
    case EaseKind::Out:
        return std::pow(t, 1.0 / rate);
    case EaseKind::InOut: {
        double u = t * 2;
        // Two mirrored halves that meet at 0.5. With rate 2, t = 0.25 gives 0.125 and t = 0.75
        // gives 0.875.
        return u < 1 ? 0.5 * std::pow(u, rate) : 1.0 - 0.5 * std::pow(2 - u, rate);
    }
    case EaseKind::SineIn:
        return 1 - std::cos(t * pi / 2);
    case EaseKind::SineOut:
        return std::sin(t * pi / 2);
    case EaseKind::SineInOut:
        return -0.5 * (std::cos(pi * t) - 1);
    case EaseKind::QuinticOut: {
        double u = t - 1;
        return u * u * u * u * u + 1;
    }
    case EaseKind::BackOut: {
        constexpr double overshoot = 1.70158;
        double u = t - 1;
        // Goes past the goal and comes back: t = 0.5 already gives about 1.088. The overshoot
        // constant sets how far it goes.
        return u * u * ((overshoot + 1) * u + overshoot) + 1;
    }
    }
    return t;
}

std::shared_ptr<ActionEase> ActionEase::create(EaseKind kind, std::shared_ptr<ActionInterval> inner, float rate) {
    auto e = makeAction(new ActionEase(inner ? inner->getDuration() : 0));
    e->kind_ = kind;
    e->inner_ = std::move(inner);
    e->rate_ = rate;
    return e;
}
ActionPtr ActionEase::clone() const {
    return create(kind_, std::static_pointer_cast<ActionInterval>(inner_->clone()), rate_);
}
void ActionEase::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    if (inner_)
        inner_->startWithTarget(t);
}
void ActionEase::update(double t) {
    // The end is passed on as exactly 1.0 and not as computed, so rounding in the curve cannot
    // leave the inner action just short of it.
    if (inner_)
        inner_->update(t >= 1.0 ? 1.0 : easeProgress(kind_, t, rate_));
}
void ActionEase::stop() {
    if (inner_)
        inner_->stop();
    ActionInterval::stop();
}

} // namespace engine
