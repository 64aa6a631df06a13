/*
 * Keeps one inner container as the view's real child and sends the child calls on to it, so
 * scrolling is just a change of that container's position. Drags, jumps, timed scrolls and size
 * changes all end in moveInnerTo, which clamps the position and, if asked, fires the movement and
 * edge events. A timed scroll keeps its start and target in auto_ and is advanced by update from
 * the scheduler until it ends or a press or jump stops it. Touches come in directly or through
 * interceptTouchEvent, and drag_ notes the route and the touch id so that one touch does not move
 * the content twice.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Action.h"
#include "engine/core/Director.h"

namespace engine::ui {

namespace {
// Float rounding can leave the content a hair off an edge; within this distance it counts as being
// there.
constexpr float kEdgeEpsilon = 0.01f;
// Indexes at, toward, events and atEdge_ in moveInnerTo, so all four must keep this order.
enum Edge { Top, Bottom, Left, Right };
} // namespace

ScrollView::ScrollView() {
    auto inner = ScrollInnerContainer::create();
    inner_ = inner.get();
    // The Node version is named because this class's addChild would put the container into itself.
    // The child list owns the container from here on; inner_ only points to it.
    Node::addChild(std::move(inner));
    setTouchEnabled(true);
    setClippingEnabled(true);
}

// Looks through Node::getChildren, since the unqualified call would come back here and recurse.
// The result is cached in inner_; if no container is found, an empty one is made, so the return is
// not null.
Layout* ScrollView::getInnerContainer() const {
    if (!inner_) {
        // A clone finds the copy of the original's container among its children.
        for (auto& c : Node::getChildren())
            if (auto* i = dynamic_cast<ScrollInnerContainer*>(c.get())) {
                inner_ = i;
                break;
            }
        if (!inner_) {
            auto fresh = ScrollInnerContainer::create();
            inner_ = fresh.get();
            const_cast<ScrollView*>(this)->Node::addChild(std::move(fresh));
        }
    }
    return inner_;
}

void ScrollView::copyPropertiesFrom(const Node& source) {
    Layout::copyPropertiesFrom(source);
    const auto& s = static_cast<const ScrollView&>(source);
    direction_ = s.direction_;
    bounce_ = s.bounce_, inertia_ = s.inertia_;
    // The clone calls the same listener, with itself as the sender. A running scroll, a drag and
    // the edge flags are not copied.
    scrollCallback_ = s.scrollCallback_;
}

// ---------------------------------------------------------------- sizes and positions

Size ScrollView::getInnerContainerSize() const {
    return getInnerContainer()->getContentSize();
}

// Positions count from the bottom, so growth has to be taken off y. With a view 100 high and
// content going from 300 to 500, y = -200 (top showing) becomes -400, which is again the top. The
// new size is set before the move because the clamping range is derived from it.
void ScrollView::setInnerContainerSize(const Size& size) {
    Layout* inner = getInnerContainer();
    const Size& view = getContentSize();
    Size next(std::max(size.width, view.width), std::max(size.height, view.height));
    Size old = inner->getContentSize();
    Vec2 p = inner->getPosition();
    inner->setContentSize(next);
    // Keep the top of the content where it was.
    p.y += old.height - next.height;
    moveInnerTo(p, false);
}

// Zero on an axis where the content fits, otherwise negative: a view 100 high with content 400
// high gives -300. Never above maxInnerPosition, which std::clamp in moveInnerTo requires.
Vec2 ScrollView::minInnerPosition() const {
    const Size& view = getContentSize();
    Size inner = getInnerContainerSize();
    return {std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height)};
}

Vec2 ScrollView::getInnerContainerPosition() const {
    return getInnerContainer()->getPosition();
}
void ScrollView::setInnerContainerPosition(Vec2 position) {
    moveInnerTo(position, false);
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // Passing the container its own size applies the minimum again, so it grows with the view if
    // it has become too small, and its position is clamped to the new range.
    setInnerContainerSize(getInnerContainerSize());
}

void ScrollView::moveInnerTo(Vec2 position, bool report) {
    Layout* inner = getInnerContainer();
    Vec2 lo = minInnerPosition(), hi = maxInnerPosition();
    Vec2 old = inner->getPosition();
    Vec2 p(std::clamp(position.x, lo.x, hi.x), std::clamp(position.y, lo.y, hi.y));
    if (!(p == old))
        inner->setPosition(p);
    if (!report)
        return;
    // A listener may drop the last outside reference to this view; this one keeps it alive until
    // the events are sent.
    NodePtr keep = weak_from_this().lock();
    // Taken from the requested position, not the clamped one, so pushing against an edge still has
    // a direction although nothing moves. It also picks the edge when the content fits and both
    // opposite edges count as reached.
    Vec2 want = position - old;
    if (!(p == old)) {
        fire(EventType::SCROLLING);
        fire(EventType::CONTAINER_MOVED);
    }
    // Which edges the content sits at, and whether this move went (or pushed) toward them.
    const bool at[4] = {
        canScrollVertically() && p.y <= lo.y + kEdgeEpsilon, canScrollVertically() && p.y >= hi.y - kEdgeEpsilon,
        canScrollHorizontally() && p.x >= hi.x - kEdgeEpsilon, canScrollHorizontally() && p.x <= lo.x + kEdgeEpsilon};
    const bool toward[4] = {want.y<0, want.y> 0, want.x > 0, want.x < 0};
    const EventType events[4] = {EventType::SCROLL_TO_TOP, EventType::SCROLL_TO_BOTTOM, EventType::SCROLL_TO_LEFT,
                                 EventType::SCROLL_TO_RIGHT};
    for (int e = Top; e <= Right; ++e) {
        if (!at[e]) {
            atEdge_[e] = false;
        } else if (toward[e] && !atEdge_[e]) {
            // Set before firing, so that a move made by the listener does not report the same edge
            // again.
            atEdge_[e] = true;
            fire(events[e]);
        }
    }
}

void ScrollView::fire(EventType type) {
    // Calls a copy, so a listener may replace or remove itself while it runs.
    auto cb = scrollCallback_;
    if (cb)
        cb(this, type);
}

// ---------------------------------------------------------------- content

void ScrollView::addChild(NodePtr child) {
    getInnerContainer()->addChild(std::move(child));
}
void ScrollView::addChild(NodePtr child, int z) {
    getInnerContainer()->addChild(std::move(child), z);
}
void ScrollView::addChild(NodePtr child, int z, int tag) {
    getInnerContainer()->addChild(std::move(child), z, tag);
}
void ScrollView::addChild(NodePtr child, int z, const std::string& name) {
    getInnerContainer()->addChild(std::move(child), z, name);
}
void ScrollView::removeChild(Node* child, bool cleanup) {
    getInnerContainer()->removeChild(child, cleanup);
}
// Empties the content but leaves the inner container in place.
void ScrollView::removeAllChildren() {
    getInnerContainer()->removeAllChildren();
}
const std::vector<NodePtr>& ScrollView::getChildren() const {
    return getInnerContainer()->getChildren();
}
size_t ScrollView::getChildrenCount() const {
    return getInnerContainer()->getChildrenCount();
}
Node* ScrollView::getChildByName(std::string_view name) const {
    return getInnerContainer()->getChildByName(name);
}
Node* ScrollView::getChildByTag(int tag) const {
    return getInnerContainer()->getChildByTag(tag);
}
void ScrollView::addContentChild(NodePtr child) {
    getInnerContainer()->addChild(std::move(child));
}

// ---------------------------------------------------------------- jumps and scrolls

namespace {
// With lo.y = -300, 0 percent gives -300 (top), 25 gives -225 and 100 gives 0 (bottom).
float verticalY(float percent, Vec2 lo) {
    return lo.y * (1 - std::clamp(percent, 0.0f, 100.0f) / 100);
}
// Runs the other way from verticalY: with lo.x = -300, 25 percent gives -75.
float horizontalX(float percent, Vec2 lo) {
    return lo.x * std::clamp(percent, 0.0f, 100.0f) / 100;
}
} // namespace

void ScrollView::jumpToTop() {
    jumpToPercentVertical(0);
}
void ScrollView::jumpToBottom() {
    jumpToPercentVertical(100);
}
void ScrollView::jumpToLeft() {
    jumpToPercentHorizontal(0);
}
void ScrollView::jumpToRight() {
    jumpToPercentHorizontal(100);
}

void ScrollView::jumpToPercentVertical(float percent) {
    // Without this, a running scroll would overwrite the jump at its next update. Stopping it this
    // way fires no AUTOSCROLL_ENDED.
    stopAutoScroll();
    moveInnerTo({getInnerContainerPosition().x, verticalY(percent, minInnerPosition())}, false);
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    stopAutoScroll();
    moveInnerTo({horizontalX(percent, minInnerPosition()), getInnerContainerPosition().y}, false);
}

void ScrollView::jumpToPercentBothDirection(Vec2 percent) {
    stopAutoScroll();
    Vec2 lo = minInnerPosition();
    moveInnerTo({horizontalX(percent.x, lo), verticalY(percent.y, lo)}, false);
}

void ScrollView::scrollToTop(float s, bool a) {
    scrollToPercentVertical(0, s, a);
}
void ScrollView::scrollToBottom(float s, bool a) {
    scrollToPercentVertical(100, s, a);
}
void ScrollView::scrollToLeft(float s, bool a) {
    scrollToPercentHorizontal(0, s, a);
}
void ScrollView::scrollToRight(float s, bool a) {
    scrollToPercentHorizontal(100, s, a);
}

// The target is worked out once, here. If the content is resized during the scroll the target
// stays as it is, and moveInnerTo clamps each step to the new range.
void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    startAutoScroll({getInnerContainerPosition().x, verticalY(percent, minInnerPosition())}, seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    startAutoScroll({horizontalX(percent, minInnerPosition()), getInnerContainerPosition().y}, seconds, attenuated);
}

void ScrollView::scrollToPercentBothDirection(Vec2 percent, float seconds, bool attenuated) {
    Vec2 lo = minInnerPosition();
    startAutoScroll({horizontalX(percent.x, lo), verticalY(percent.y, lo)}, seconds, attenuated);
}

// Inverse of verticalY: y = -225 with lo = -300 gives 25. The test for lo >= 0 also avoids a
// division by zero.
float ScrollView::getScrolledPercentVertical() const {
    float lo = minInnerPosition().y;
    return lo >= 0 ? 0 : (1 - getInnerContainerPosition().y / lo) * 100;
}

float ScrollView::getScrolledPercentHorizontal() const {
    float lo = minInnerPosition().x;
    return lo >= 0 ? 0 : getInnerContainerPosition().x / lo * 100;
}

// Replaces a running scroll without an AUTOSCROLL_ENDED for it. The edge flags are cleared so that
// edges reported earlier can be reported again.
void ScrollView::startAutoScroll(Vec2 target, float seconds, bool attenuated) {
    auto_ = {true, attenuated, getInnerContainerPosition(), target, std::max(0.0f, seconds), 0};
    for (bool& e : atEdge_)
        e = false;
    // A scroll without duration finishes inside this call, events included; update then takes t as
    // 1 and does not divide by the zero duration.
    if (auto_.seconds <= 0) {
        update(0);
        return;
    }
    ensureScheduled();
}

void ScrollView::ensureScheduled() {
    Scheduler* s = Director::getInstance()->getScheduler();
    // The handle alone proves nothing, as the scheduler may have dropped the entry, so both are
    // checked.
    if (updateHandle_ && s->isScheduled(updateHandle_))
        return;
    // At most one frame's time: after a pause the scroll goes on where it stopped.
    updateHandle_ = scheduleUpdate([this](float dt) { update(std::min(dt, Director::getInstance()->getDeltaTime())); });
}

void ScrollView::stopAutoScroll() {
    auto_.active = false;
    if (updateHandle_) {
        if (Director* d = Director::peek())
            d->getScheduler()->unschedule(updateHandle_);
        updateHandle_ = 0;
    }
}

void ScrollView::update(float seconds) {
    if (!auto_.active)
        return;
    NodePtr keep = weak_from_this().lock();
    auto_.elapsed += seconds;
    // Frame times are floats; a scroll of 0.3 s ends on the frame at 0.3 s, not one later.
    bool done = auto_.elapsed >= auto_.seconds - 1e-4f;
    double t = done ? 1.0 : double(auto_.elapsed / auto_.seconds);
    if (auto_.attenuated)
        t = easeProgress(EaseKind::QuinticOut, t, 0);
    moveInnerTo(auto_.from + (auto_.to - auto_.from) * float(t), true);
    // A listener may have stopped the scroll during the move; it then ends without
    // AUTOSCROLL_ENDED.
    if (!done || !auto_.active)
        return;
    // Stopped before the event, so that a listener can start the next scroll from it.
    stopAutoScroll();
    fire(EventType::AUTOSCROLL_ENDED);
    onAutoScrollEnded();
}

// ---------------------------------------------------------------- touches

float ScrollView::dragDistance(Vec2 p) const {
    Vec2 d = p - drag_.start;
    switch (direction_) {
    case Direction::VERTICAL:
        return std::fabs(d.y);
    case Direction::HORIZONTAL:
        return std::fabs(d.x);
    case Direction::BOTH:
        return d.length();
    case Direction::NONE:
        break;
    }
    return 0;
}

// A press halts a timed scroll, and each new drag may report the edges afresh.
void ScrollView::handlePressLogic(Touch& touch) {
    stopAutoScroll();
    drag_.start = touch.getLocation();
    drag_.moved = false;
    for (bool& e : atEdge_)
        e = false;
}

void ScrollView::handleMoveLogic(Touch& touch) {
    if (direction_ == Direction::NONE)
        return;
    // Both points are converted before subtracting, so the movement is in the view's own units
    // even if the view is scaled.
    Vec2 delta = convertToNodeSpace(touch.getLocation()) - convertToNodeSpace(touch.getPreviousLocation());
    if (!canScrollHorizontally())
        delta.x = 0;
    if (!canScrollVertically())
        delta.y = 0;
    if (delta == Vec2())
        return;
    // Reached only with movement along an enabled axis, so a tap or a purely crosswise drag sends
    // neither SCROLLING_BEGAN nor SCROLLING_ENDED.
    if (!drag_.moved) {
        drag_.moved = true;
        fire(EventType::SCROLLING_BEGAN);
    }
    moveInnerTo(getInnerContainerPosition() + delta, true);
}

void ScrollView::handleReleaseLogic(Touch&) {
    if (drag_.moved)
        fire(EventType::SCROLLING_ENDED);
}

bool ScrollView::onTouchBegan(Touch& touch) {
    if (!Layout::onTouchBegan(touch))
        return false;
    // A touch already taken through interceptTouchEvent keeps that route. A touch with another id
    // takes the drag over, and the earlier one is ignored from then on.
    if (drag_.source == Source::None || drag_.touchId != touch.id) {
        drag_.source = Source::Own;
        drag_.touchId = touch.id;
        handlePressLogic(touch);
    }
    return true;
}

void ScrollView::onTouchMoved(Touch& touch) {
    Layout::onTouchMoved(touch);
    if (drag_.source == Source::Own && drag_.touchId == touch.id)
        handleMoveLogic(touch);
}

void ScrollView::onTouchEnded(Touch& touch) {
    NodePtr keep = weak_from_this().lock();
    Layout::onTouchEnded(touch);
    if (drag_.source == Source::Own && drag_.touchId == touch.id) {
        // Released before the logic runs, so a listener of SCROLLING_ENDED finds no drag in
        // progress.
        drag_.source = Source::None;
        handleReleaseLogic(touch);
    }
}

void ScrollView::onTouchCancelled(Touch& touch) {
    NodePtr keep = weak_from_this().lock();
    Layout::onTouchCancelled(touch);
    if (drag_.source == Source::Own && drag_.touchId == touch.id) {
        drag_.source = Source::None;
        handleReleaseLogic(touch);
    }
}

// Follows a touch that began on a child widget, so content can be dragged by its buttons. The
// event goes on to Layout in every case, whether or not this view used it.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) {
    NodePtr keep = weak_from_this().lock();
    if (isTouchEnabled() && direction_ != Direction::NONE) {
        bool mine = drag_.source == Source::Intercept && drag_.touchId == touch.id;
        switch (type) {
        case TouchEventType::BEGAN:
            if (drag_.source == Source::None || drag_.touchId != touch.id) {
                drag_.source = Source::Intercept;
                drag_.touchId = touch.id;
                handlePressLogic(touch);
            }
            break;
        case TouchEventType::MOVED:
            if (!mine)
                break;
            handleMoveLogic(touch);
            // Measured from the press, not from the last move, so slow drags add up to the limit
            // too.
            if (dragDistance(touch.getLocation()) > kChildCancelDistance)
                sender->setHighlighted(false);
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            if (!mine)
                break;
            drag_.source = Source::None;
            handleReleaseLogic(touch);
            break;
        }
    }
    Layout::interceptTouchEvent(type, sender, touch);
}

} // namespace engine::ui
