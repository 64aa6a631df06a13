#pragma once
// The base of every UI widget: touches with four phases, clicks, enabled and bright states,
// hit testing in world space, and sizes that either follow what the widget shows (an image, a
// text) or are set by hand.
//
// Touches. A touch-enabled widget has its own listener, served topmost first, swallowing unless
// told otherwise. A touch begins on a widget when the point is inside its box (in world space,
// through any rotation and scale), inside every clipping ancestor, and the widget and its widget
// ancestors are enabled; a disabled widget lets the touch fall through to what lies below. The
// widget that takes a touch's beginning gets all its later phases: MOVED for each move, then
// ENDED when the finger lifts inside the widget (followed by the click callback) or CANCELED when
// it lifts outside, or when a scroll view above took the touch over for scrolling.
//
// A widget also hands its touches up to its widget ancestors (interceptTouchEvent), so that a
// list scrolls when a drag starts on one of its buttons. Turn that off with
// setPropagateTouchEvents(false).
//
// Widgets are anchored at their centre unless their kind says otherwise (panels and the scroll
// kinds sit on their bottom-left corner).
//
// clone() copies the widget's properties and its touch, click and event callbacks (a row cloned
// from a template acts like the template); the copy registers its own touch listener when it
// enters a scene.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"
#include "engine/ui/RelativeLayout.h"

namespace engine::ui {

class Widget;
using WidgetPtr = std::shared_ptr<Widget>;

class Widget : public Node, public RelativeLayoutHolder {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    enum class BrightStyle { NONE, NORMAL, HIGHLIGHT };
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Widget* sender)>;

    Widget();
    ~Widget() override;
    static WidgetPtr create() { return std::make_shared<Widget>(); }
    std::string_view typeName() const override { return "Widget"; }

    // ---- touches
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }
    void setPropagateTouchEvents(bool propagate) { propagate_ = propagate; }
    bool isPropagateTouchEvents() const { return propagate_; }
    // One callback of each kind; a new one replaces the old, an empty one removes it.
    void addTouchEventListener(TouchCallback cb) { touchCallback_ = std::move(cb); }
    void addClickEventListener(ClickCallback cb) { clickCallback_ = std::move(cb); }
    // World points of the current (or last) touch.
    Vec2 getTouchBeganPosition() const { return touchBegan_; }
    Vec2 getTouchMovePosition() const { return touchMoved_; }
    Vec2 getTouchEndPosition() const { return touchEnded_; }
    // Pressed: the touch that began here is inside the widget now.
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    // Whether the world point is inside the widget's box.
    virtual bool hitTest(Vec2 worldPoint) const;
    // Whether every clipping ancestor shows the world point.
    bool isClippingParentContainsPoint(Vec2 worldPoint) const;
    // Whether this widget clips its children (panels with clipping, scroll views).
    virtual bool clipsChildren() const { return false; }

    // ---- states
    // A disabled widget takes no touches and shows its disabled look; enabling also makes it bright.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Itself and every widget ancestor enabled.
    bool isEnabledInTree() const;
    // A widget that is not bright shows its disabled look but still takes touches.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    BrightStyle getBrightStyle() const {
        return !bright_ ? BrightStyle::NONE : highlighted_ ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL;
    }

    // ---- size
    // With `ignore` on, the content size is the natural size of what the widget shows
    // (getAutoRenderSize) and setContentSize only records a custom size for later.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    void setContentSize(const Size& size) override;
    const Size& getCustomSize() const { return customSize_; }
    virtual Size getAutoRenderSize() const { return customSize_; }
    Size getVirtualRendererSize() const { return getAutoRenderSize(); }

    // ---- tree
    Widget* getWidgetParent() const;
    // Where the layout loader puts the children a file gives this widget; scroll views put them
    // in their content, list views make them items, page views pages.
    virtual void addContentChild(NodePtr child);

    // A descendant's touch on its way up. The default passes it on to the widget parent.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch);

    // The listener's entry points.
    virtual bool onTouchBegan(Touch& touch);
    virtual void onTouchMoved(Touch& touch);
    virtual void onTouchEnded(Touch& touch);
    virtual void onTouchCancelled(Touch& touch);

    void onEnter() override;
    void onExit() override;

protected:
    NodePtr createCloneInstance() const override { return create(); }
    void copyPropertiesFrom(const Node& source) override;
    // Hooks for the kinds: the size changed; the pressed, enabled or bright look changed.
    virtual void onSizeChanged() {}
    virtual void onPressStateChanged() {}
    // The four phases as the callbacks see them; kinds add their own reaction.
    virtual void pushDownEvent();
    virtual void moveEvent();
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();
    // Kinds call this when their natural size changes.
    void refreshAdaptedSize();
    void propagateTouchEvent(TouchEventType type, Touch& touch);
    // Sets the content size without touching the custom size; re-applies the children's
    // relative layout and calls onSizeChanged when the size changes.
    void applySize(const Size& size);

private:
    void registerListener();
    void unregisterListener();

    bool touchEnabled_ = false, swallow_ = true, propagate_ = true;
    bool enabled_ = true, bright_ = true, highlighted_ = false;
    bool ignoreSize_ = false;
    Size customSize_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    Vec2 touchBegan_, touchMoved_, touchEnded_;
    ListenerId listener_ = 0;
};

// Depth-first search of the subtree for a widget of that name (the editor's "seek").
Widget* seekWidgetByName(const Node* root, std::string_view name);
Widget* seekWidgetByTag(const Node* root, int tag);

} // namespace engine::ui
