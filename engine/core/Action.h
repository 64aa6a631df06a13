/*
 * Defines what can be done to a node over time and how such pieces are combined. An action is made
 * by a static create, bound to a node by startWithTarget, advanced by step until isDone, and
 * released by stop. For finite actions step leads to update, which takes progress instead of
 * seconds; that split lets composites and eases drive inner actions on a time of their own. The
 * settings given to create are kept apart from the values read at the start, so clone can make a
 * fresh, unstarted copy.
 */
#pragma once
// Timed actions on nodes: moves, scales, rotations, fades, tints, jumps, blinks, delays,
// call-backs, show/hide, remove-self, and their compositions and eases.
#include <functional>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Node;
class Action;
using ActionPtr = std::shared_ptr<Action>;

class Action : public std::enable_shared_from_this<Action> {
public:
    // The tag of an action that was given none; -1 should not be used as a real tag.
    static constexpr int kInvalidTag = -1;
    virtual ~Action() = default;

    // Overrides call their base version first, so that target_ is set before they read starting
    // values from the node.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Clears the target, which turns the later updates of the simple actions into no-ops.
    // Overrides deal with inner actions or the node first and call the base last.
    virtual void stop() { target_ = nullptr; }
    // Advances by dt seconds of (possibly sped-up) action time.
    virtual void step(double dt) = 0;
    // Applies the state at progress t in [0, 1].
    virtual void update(double t) { (void)t; }
    virtual bool isDone() const = 0;
    // Copies the settings but not the target, progress or tag.
    virtual ActionPtr clone() const = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    // A plain pointer that does not keep the node alive; null before the start and after stop.
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a duration (0 for the instant ones).
class FiniteTimeAction : public Action {
public:
    double getDuration() const { return duration_; }

protected:
    // In seconds. Composites read it when they are created to work out their own length, so it
    // must be final by then.
    double duration_ = 0;
};
using FiniteActionPtr = std::shared_ptr<FiniteTimeAction>;

// Base of the actions that run over time. Derived classes supply update and get their timing from
// step.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override;
    // Moves on only through step. RepeatForever uses it to find how far a run went past its end.
    double getElapsed() const { return elapsed_; }

protected:
    // A negative duration becomes 0, so the action finishes on its first step. The field belongs
    // to the base class, so it is set in the body and not in the initialiser list.
    explicit ActionInterval(double duration) { duration_ = duration < 0 ? 0 : duration; }
    double elapsed_ = 0;
};

// Base of the actions that do their work in one go; duration_ keeps its default of 0. Done after
// one step, however short.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(double) override;
    bool isDone() const override { return done_; }

protected:
    bool done_ = false;
};

// ---- instants
class CallFunc : public ActionInstant {
public:
    static std::shared_ptr<CallFunc> create(std::function<void()> fn);
    void update(double) override;
    // The function object is copied with its captures, so a captured pointer in the copy still
    // refers to the same object.
    ActionPtr clone() const override { return create(fn_); }

private:
    std::function<void()> fn_;
};
class Show : public ActionInstant {
public:
    static std::shared_ptr<Show> create() { return std::make_shared<Show>(); }
    void update(double) override;
    ActionPtr clone() const override { return create(); }
};
class Hide : public ActionInstant {
public:
    static std::shared_ptr<Hide> create() { return std::make_shared<Hide>(); }
    void update(double) override;
    ActionPtr clone() const override { return create(); }
};
class RemoveSelf : public ActionInstant {
public:
    static std::shared_ptr<RemoveSelf> create(bool cleanup = true);
    void update(double) override;
    // The cleanup choice goes with the copy; the plain default would turn a false back into true.
    ActionPtr clone() const override { return create(cleanup_); }

private:
    bool cleanup_ = true;
};

// ---- intervals
class DelayTime : public ActionInterval {
public:
    // Has no update of its own and so leaves the node alone. It just takes up time, which is
    // useful as a gap inside a Sequence.
    static std::shared_ptr<DelayTime> create(double d) { return std::shared_ptr<DelayTime>(new DelayTime(d)); }
    ActionPtr clone() const override { return create(duration_); }

private:
    using ActionInterval::ActionInterval;
};

// Moves by an offset from wherever the node stands at the start, so a second run goes on from the
// end of the first.
class MoveBy : public ActionInterval {
public:
    static std::shared_ptr<MoveBy> create(double d, Vec2 delta);
    void startWithTarget(Node* t) override;
    void update(double t) override;
    ActionPtr clone() const override { return create(duration_, delta_); }

protected:
    using ActionInterval::ActionInterval;
    // delta_ is the whole offset, start_ the starting point corrected for outside moves, and
    // previous_ the position last written, used to notice those moves.
    Vec2 delta_, start_, previous_;
};
// A MoveBy whose offset is worked out at each start, which lets it share the stacking update.
class MoveTo : public MoveBy {
public:
    static std::shared_ptr<MoveTo> create(double d, Vec2 to);
    void startWithTarget(Node* t) override;
    // Must pass end_ and not delta_, which depends on where this copy's node happened to stand.
    ActionPtr clone() const override { return create(duration_, end_); }

private:
    using MoveBy::MoveBy;
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static std::shared_ptr<ScaleTo> create(double d, float s) { return create(d, s, s); }
    static std::shared_ptr<ScaleTo> create(double d, float sx, float sy);
    void startWithTarget(Node* t) override;
    void update(double t) override;
    ActionPtr clone() const override { return create(duration_, endX_, endY_); }

protected:
    using ActionInterval::ActionInterval;
    // The end values are settings; the start and delta values are worked out again on each start.
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1, deltaX_ = 0, deltaY_ = 0;
};
// Reuses ScaleTo's fields and update, but endX_ and endY_ hold factors to multiply the starting
// scale by, not final scales.
class ScaleBy : public ScaleTo {
public:
    static std::shared_ptr<ScaleBy> create(double d, float s) { return create(d, s, s); }
    static std::shared_ptr<ScaleBy> create(double d, float sx, float sy);
    void startWithTarget(Node* t) override;
    // Needed although the fields are the same: the inherited clone would make a ScaleTo and read
    // the factors as final scales.
    ActionPtr clone() const override { return create(duration_, endX_, endY_); }

private:
    using ScaleTo::ScaleTo;
};

// Turns to an angle in degrees by the shorter way, at most half a turn.
class RotateTo : public ActionInterval {
public:
    static std::shared_ptr<RotateTo> create(double d, float angle);
    void startWithTarget(Node* t) override;
    void update(double t) override;
    ActionPtr clone() const override { return create(duration_, end_); }

private:
    using ActionInterval::ActionInterval;
    // diff_ is the signed turn still to make from start_, between -180 and 180.
    float end_ = 0, start_ = 0, diff_ = 0;
};
// Turns by a signed amount and keeps full turns: 720 spins the node twice, where RotateTo would
// not move for an equal angle.
class RotateBy : public ActionInterval {
public:
    static std::shared_ptr<RotateBy> create(double d, float delta);
    void startWithTarget(Node* t) override;
    void update(double t) override;
    ActionPtr clone() const override { return create(duration_, delta_); }

private:
    using ActionInterval::ActionInterval;
    float delta_ = 0, start_ = 0;
};

// Turns the node about its vertical axis (Node::setTurnY) from `from`, or from where it stands
// when none is given, to `to`, evenly over the duration.
class TurnTo : public ActionInterval {
public:
    static std::shared_ptr<TurnTo> create(double d, float to);
    static std::shared_ptr<TurnTo> create(double d, float from, float to);
    void startWithTarget(Node* t) override;
    void update(double t) override;
    ActionPtr clone() const override;

private:
    using ActionInterval::ActionInterval;
    // A separate flag, because 0 is a valid starting angle and cannot stand for "none given".
    bool hasFrom_ = false;
    float from_ = 0, to_ = 0, start_ = 0;
};

// A card flip is two quarter turns: face-on to edge-on, where the caller swaps what the card
// shows, then edge-on to face-on from the other side, so that the new face is not mirrored.
struct CardFlip {
    static std::shared_ptr<TurnTo> toEdge(double d) { return TurnTo::create(d, 0, 90); }
    // Starts at -90 and not at 90: both are edge-on, so the jump between the halves cannot be
    // seen.
    static std::shared_ptr<TurnTo> fromEdge(double d) { return TurnTo::create(d, -90, 0); }
};

// Fades from the opacity found at the start to a fixed one, 0 being clear and 255 solid.
class FadeTo : public ActionInterval {
public:
    static std::shared_ptr<FadeTo> create(double d, uint8_t opacity);
    void startWithTarget(Node* t) override;
    void update(double t) override;
    ActionPtr clone() const override { return create(duration_, to_); }

protected:
    using ActionInterval::ActionInterval;
    uint8_t from_ = 255, to_ = 255;
};
// Does not set the opacity to 0 first: a node that is already at 255 shows no change, so the
// caller sets it to 0 beforehand.
struct FadeIn {
    static std::shared_ptr<FadeTo> create(double d) { return FadeTo::create(d, 255); }
};
// Changes the opacity alone; the node's visible flag stays as it was.
struct FadeOut {
    static std::shared_ptr<FadeTo> create(double d) { return FadeTo::create(d, 0); }
};

// Blends the three colour channels separately, each in a straight line from the colour found at
// the start.
class TintTo : public ActionInterval {
public:
    static std::shared_ptr<TintTo> create(double d, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* t) override;
    void update(double t) override;
    ActionPtr clone() const override { return create(duration_, to_.r, to_.g, to_.b); }

private:
    using ActionInterval::ActionInterval;
    Color3B from_, to_;
};

// Moves along a straight offset while hopping. A zero offset makes the node jump on the spot.
class JumpBy : public ActionInterval {
public:
    static std::shared_ptr<JumpBy> create(double d, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* t) override;
    void update(double t) override;
    ActionPtr clone() const override { return create(duration_, delta_, height_, jumps_); }

private:
    using ActionInterval::ActionInterval;
    Vec2 delta_, start_, previous_;
    // The peak of each jump above the straight path, in the same units as the position.
    float height_ = 0;
    // At least 1; create raises smaller values.
    int jumps_ = 1;
};

class Blink : public ActionInterval {
public:
    static std::shared_ptr<Blink> create(double d, int times);
    void startWithTarget(Node* t) override;
    void update(double t) override;
    void stop() override;
    ActionPtr clone() const override { return create(duration_, times_); }

private:
    using ActionInterval::ActionInterval;
    int times_ = 1;
    // Read on each start and written back at the end or on stop.
    bool originalVisible_ = true;
};

// ---- compositions
class Sequence : public ActionInterval {
public:
    static std::shared_ptr<Sequence> create(std::vector<FiniteActionPtr> actions);
    static std::shared_ptr<Sequence> create(std::initializer_list<FiniteActionPtr> actions) {
        // The explicit vector picks the other overload; passing the list straight on would call
        // this one again.
        return create(std::vector<FiniteActionPtr>(actions));
    }
    void startWithTarget(Node* t) override;
    void update(double t) override;
    void stop() override;
    ActionPtr clone() const override;

private:
    using ActionInterval::ActionInterval;
    // Each entry must be an action object of its own. The same pointer used twice would share its
    // starting values and state; use clone for a second one.
    std::vector<FiniteActionPtr> actions_;
    std::vector<double> ends_; // end time of each action within the sequence
    size_t current_ = 0;
    // Tells an action that is waiting from one that is running, so that it is started once and
    // stop does not touch one that has not begun.
    bool currentStarted_ = false;
};

// Runs its actions side by side on one target and lasts as long as the longest of them.
class Spawn : public ActionInterval {
public:
    static std::shared_ptr<Spawn> create(std::vector<FiniteActionPtr> actions);
    static std::shared_ptr<Spawn> create(std::initializer_list<FiniteActionPtr> actions) {
        return create(std::vector<FiniteActionPtr>(actions));
    }
    void startWithTarget(Node* t) override;
    void update(double t) override;
    void stop() override;
    ActionPtr clone() const override;

private:
    using ActionInterval::ActionInterval;
    std::vector<FiniteActionPtr> actions_;
};

class Repeat : public ActionInterval {
public:
    static std::shared_ptr<Repeat> create(FiniteActionPtr action, unsigned times);
    void startWithTarget(Node* t) override;
    void update(double t) override;
    void stop() override;
    // Counts finished runs instead of time, so it becomes true just when the last run has been
    // completed.
    bool isDone() const override { return total_ >= times_; }
    ActionPtr clone() const override;

private:
    using ActionInterval::ActionInterval;
    FiniteActionPtr inner_;
    // times_ is the number of runs asked for and total_ the number finished since the last start.
    unsigned times_ = 1, total_ = 0;
};

// Not a finite action, as it has no duration, so it cannot be put into a Sequence or Spawn. The
// type system enforces this.
class RepeatForever : public Action {
public:
    static std::shared_ptr<RepeatForever> create(std::shared_ptr<ActionInterval> action);
    void startWithTarget(Node* t) override;
    void step(double dt) override;
    void stop() override;
    // It ends only when it is stopped from outside, for example through the manager.
    bool isDone() const override { return false; }
    ActionPtr clone() const override;

private:
    // An interval and not just any action, because restarting needs both its elapsed time and its
    // duration.
    std::shared_ptr<ActionInterval> inner_;
};

// Scales the time that reaches an inner action. It has no duration either, since the speed may
// change while it runs.
class Speed : public Action {
public:
    static std::shared_ptr<Speed> create(ActionPtr action, float speed);
    void startWithTarget(Node* t) override;
    void step(double dt) override;
    void stop() override;
    bool isDone() const override { return inner_->isDone(); }
    ActionPtr clone() const override { return create(inner_->clone(), speed_); }
    // Takes effect from the next step and leaves the progress made so far alone. At speed 2 a step
    // of 0.1 counts as 0.2 seconds; at 0 the inner action stands still.
    void setSpeed(float s) { speed_ = s; }
    float getSpeed() const { return speed_; }

private:
    ActionPtr inner_;
    float speed_ = 1;
};

// ---- eases: wrap an interval action and remap its progress.
enum class EaseKind { In, Out, InOut, SineIn, SineOut, SineInOut, QuinticOut, BackOut };
// Maps progress to eased progress, from 0 at the start to 1 at the end for a positive rate. In,
// Out and InOut use the rate; the other kinds ignore it. BackOut goes above 1 on the way.
double easeProgress(EaseKind kind, double t, float rate);

// Lasts exactly as long as its inner action; the curve changes how progress is spread over that
// time, not its length.
class ActionEase : public ActionInterval {
public:
    static std::shared_ptr<ActionEase> create(EaseKind kind, std::shared_ptr<ActionInterval> inner, float rate = 2);
    void startWithTarget(Node* t) override;
    void update(double t) override;
    void stop() override;
    ActionPtr clone() const override;

private:
    using ActionInterval::ActionInterval;
    EaseKind kind_ = EaseKind::In;
    std::shared_ptr<ActionInterval> inner_;
    // The power of the curve. 1 makes In, Out and InOut even, and larger values make the bend
    // stronger.
    float rate_ = 2;
};

// The names the screens use.
inline std::shared_ptr<ActionEase> EaseIn(std::shared_ptr<ActionInterval> a, float rate) {
    return ActionEase::create(EaseKind::In, std::move(a), rate);
}
inline std::shared_ptr<ActionEase> EaseOut(std::shared_ptr<ActionInterval> a, float rate) {
    return ActionEase::create(EaseKind::Out, std::move(a), rate);
}
inline std::shared_ptr<ActionEase> EaseInOut(std::shared_ptr<ActionInterval> a, float rate) {
    return ActionEase::create(EaseKind::InOut, std::move(a), rate);
}
// No rate is taken from here on, because the remaining curves have a fixed shape.
inline std::shared_ptr<ActionEase> EaseSineIn(std::shared_ptr<ActionInterval> a) {
    return ActionEase::create(EaseKind::SineIn, std::move(a));
}
inline std::shared_ptr<ActionEase> EaseSineOut(std::shared_ptr<ActionInterval> a) {
    return ActionEase::create(EaseKind::SineOut, std::move(a));
}
inline std::shared_ptr<ActionEase> EaseSineInOut(std::shared_ptr<ActionInterval> a) {
    return ActionEase::create(EaseKind::SineInOut, std::move(a));
}
inline std::shared_ptr<ActionEase> EaseQuinticActionOut(std::shared_ptr<ActionInterval> a) {
    return ActionEase::create(EaseKind::QuinticOut, std::move(a));
}
inline std::shared_ptr<ActionEase> EaseBackOut(std::shared_ptr<ActionInterval> a) {
    return ActionEase::create(EaseKind::BackOut, std::move(a));
}

// Runs the actions of every node; one per Director.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    void addAction(ActionPtr action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, Node* target) const;
    size_t getNumberOfRunningActionsInTarget(Node* target) const;
    size_t getNumberOfRunningActions() const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void removeAll();

    // Steps every action to `nowUs`; an action added during this call starts counting from now.
    void update(int64_t nowUs);
    // Moves the clock without stepping any action.
    void resetTime(int64_t nowUs) { nowUs_ = nowUs; }

private:
    struct Entry {
        // Shared ownership keeps the action alive while it is listed, even if its creator has let
        // it go.
        ActionPtr action;
        // A plain pointer that does not keep the node alive, so a node's entries must be gone
        // before the node is.
        Node* target;
        // A time for each entry, so that actions added at different moments can each count from
        // their own start.
        int64_t lastUs;
        bool dead = false;
    };
    struct TargetEntry {
        // Adding to the vector may move its entries, so a reference to one must not be held across
        // code that could add an action, such as a call-back.
        std::vector<Entry> actions;
        bool paused = false;
        size_t live = 0;
    };
    void markDead(TargetEntry& t, Entry& e);
    // Looked up by node address. The map's own order is unspecified and can change as it grows, so
    // a fixed order has to come from order_.
    std::unordered_map<Node*, TargetEntry> targets_;
    std::vector<Node*> order_; // targets in the order they got their first action
    int64_t nowUs_ = 0;
    bool updating_ = false;
    bool needsCompact_ = false;
    void compact();
};

} // namespace engine
