#pragma once
// A clipped view onto a larger inner container that the finger drags (vertically, horizontally or
// both) and that code moves to an edge or a percentage, at once (jump) or over a time with an
// optional ease (scroll). The content stops at the edges: bounce and inertia are kept as
// settings for the editor's files but do not move anything.
//
// Percentages: vertically 0 shows the top of the content and 100 the bottom; horizontally 0
// shows the left end and 100 the right end.
//
// Events: SCROLLING and CONTAINER_MOVED on every movement by a drag or a scroll; SCROLL_TO_TOP
// (BOTTOM, LEFT, RIGHT) once when a drag or a scroll reaches that edge or pushes against it, and
// again only after the content has left the edge; SCROLLING_BEGAN and SCROLLING_ENDED around a
// drag that moved the content; AUTOSCROLL_ENDED when a timed scroll ends. Jumps report nothing.
//
// Children added to a scroll view go into its inner container. The hiding overloads below do
// that for calls made on a ScrollView; through a plain Node pointer, add to
// getInnerContainer() instead (and use findByName or seekWidgetByName to look children up).
#include "engine/core/Scheduler.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

// The container that scrolls inside a scroll view.
class ScrollInnerContainer : public Layout {
public:
    static std::shared_ptr<ScrollInnerContainer> create() { return std::make_shared<ScrollInnerContainer>(); }
    std::string_view typeName() const override { return "ScrollInnerContainer"; }

protected:
    NodePtr createCloneInstance() const override { return create(); }
};

class ScrollView;
using ScrollViewPtr = std::shared_ptr<ScrollView>;

class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        CONTAINER_MOVED,
        SCROLLING_BEGAN,
        SCROLLING_ENDED,
        AUTOSCROLL_ENDED
    };
    using EventCallback = std::function<void(Widget* sender, EventType type)>;
    // How far (world units) a finger must move along a scrolling direction before the scroll view
    // takes the touch from the widget it began on, which then reports CANCELED instead of a click.
    static constexpr float kChildCancelDistance = 10;

    ScrollView();
    static ScrollViewPtr create() { return std::make_shared<ScrollView>(); }
    std::string_view typeName() const override { return "ScrollView"; }

    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    Layout* getInnerContainer() const;
    // At least the view's own size; the top edge of the content stays where it is on screen.
    void setInnerContainerSize(const Size& size);
    Size getInnerContainerSize() const;
    // The inner container's bottom-left corner in the view; kept within the edges.
    void setInnerContainerPosition(Vec2 position);
    Vec2 getInnerContainerPosition() const;

    // ---- content
    void addChild(NodePtr child);
    void addChild(NodePtr child, int localZOrder);
    void addChild(NodePtr child, int localZOrder, int tag);
    void addChild(NodePtr child, int localZOrder, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren();
    const std::vector<NodePtr>& getChildren() const;
    size_t getChildrenCount() const;
    Node* getChildByName(std::string_view name) const;
    Node* getChildByTag(int tag) const;
    void addContentChild(NodePtr child) override;

    // ---- moving
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(Vec2 percent);
    // `attenuated` eases out (fast at first, slowing to the end).
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void scrollToPercentBothDirection(Vec2 percent, float seconds, bool attenuated);
    bool isAutoScrolling() const { return auto_.active; }
    void stopAutoScroll();
    // Advances a timed scroll by `seconds`; the frame loop calls it every frame while one runs.
    void update(float seconds);
    // Where the content stands now, in the percentages above (0 when it cannot move that way).
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;

    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertia_; }

    void addEventListener(EventCallback cb) { scrollCallback_ = std::move(cb); }
    // The same, under a name that list and page views (which have events of their own) keep.
    void addScrollViewEventListener(EventCallback cb) { scrollCallback_ = std::move(cb); }

    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) override;

protected:
    struct CloneTag {};
    // For clones: no inner container of its own; the cloned one arrives as a child.
    explicit ScrollView(CloneTag) {}
    NodePtr createCloneInstance() const override { return std::shared_ptr<ScrollView>(new ScrollView(CloneTag{})); }
    void copyPropertiesFrom(const Node& source) override;
    void onSizeChanged() override;

    // The range of the inner container's position.
    Vec2 minInnerPosition() const;
    Vec2 maxInnerPosition() const { return {0, 0}; }
    // Moves the content (kept within the edges); `report` sends the movement events.
    void moveInnerTo(Vec2 position, bool report);
    void startAutoScroll(Vec2 target, float seconds, bool attenuated);
    virtual void handlePressLogic(Touch& touch);
    virtual void handleMoveLogic(Touch& touch);
    virtual void handleReleaseLogic(Touch& touch);
    virtual void onAutoScrollEnded() {}
    void fire(EventType type);
    Vec2 touchStartPoint() const { return drag_.start; }
    bool canScrollVertically() const { return direction_ == Direction::VERTICAL || direction_ == Direction::BOTH; }
    bool canScrollHorizontally() const { return direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH; }

private:
    enum class Source { None, Own, Intercept };
    void ensureScheduled();
    // Distance the finger has moved along the directions this view scrolls in.
    float dragDistance(Vec2 worldPoint) const;

    mutable Layout* inner_ = nullptr;
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false, inertia_ = true;
    EventCallback scrollCallback_;
    struct AutoScroll {
        bool active = false, attenuated = false;
        Vec2 from, to;
        float seconds = 0, elapsed = 0;
    } auto_;
    struct Drag {
        Source source = Source::None;
        int touchId = -1;
        Vec2 start;
        bool moved = false;
    } drag_;
    bool atEdge_[4] = {false, false, false, false}; // reported and still there: top, bottom, left, right
    SchedulerHandle updateHandle_ = 0;
};

} // namespace engine::ui
