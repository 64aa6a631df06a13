/*
 * Gives a node touch handling, enabled and highlight states, and a size that is either custom or
 * measured from its content. In a running tree with touch enabled, a scene-graph listener feeds it
 * touches: onTouchBegan decides whether to claim one, and from then on each phase updates the
 * highlight, informs the widget ancestors and ends with the user's callbacks. A release counts as
 * a click only while the highlight is still on. Size changes meet in applySize, which triggers
 * relative layout.
 */
#include "engine/ui/Widget.h"

#include <cmath>

#include "engine/core/Director.h"

namespace engine::ui {

Widget::Widget() {
    setAnchorPoint({0.5f, 0.5f});
}
Widget::~Widget() = default; // the node's destructor drops its listener

// ---------------------------------------------------------------- touches

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_)
        return;
    touchEnabled_ = enabled;
    if (enabled)
        registerListener();
    else
        unregisterListener();
}

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_)
        Director::getInstance()->getEventDispatcher()->setTouchListenerSwallow(listener_, swallow);
}

// The listener lives while the widget is in a running tree; a widget kept outside any scene (a
// template) holds none, and a Director made afresh never sees a stale one.
void Widget::registerListener() {
    // Does nothing outside a running tree. onEnter calls it again, so touch can be enabled before
    // the widget is added anywhere.
    if (listener_ || !touchEnabled_ || !isRunning())
        return;
    TouchListener l;
    l.onTouchBegan = [this](Touch& t) { return onTouchBegan(t); };
    l.onTouchMoved = [this](Touch& t) { onTouchMoved(t); };
    l.onTouchEnded = [this](Touch& t) { onTouchEnded(t); };
    l.onTouchCancelled = [this](Touch& t) { onTouchCancelled(t); };
    l.swallowTouches = swallow_;
    listener_ =
        Director::getInstance()->getEventDispatcher()->addTouchListenerWithSceneGraphPriority(std::move(l), this);
}

void Widget::unregisterListener() {
    if (!listener_)
        return;
    // The id is forgotten below even when there is no Director left to remove it from.
    if (Director* d = Director::peek())
        d->getEventDispatcher()->removeEventListener(listener_);
    listener_ = 0;
}

void Widget::onEnter() {
    Node::onEnter();
    registerListener();
}

void Widget::onExit() {
    unregisterListener();
    // A widget removed in the middle of a touch must not come back looking pressed.
    setHighlighted(false);
    Node::onExit();
}

bool Widget::hitTest(Vec2 worldPoint) const {
    const Size& s = getContentSize();
    AffineTransform w = getNodeToWorldTransform();
    // The determinant is the factor by which the transform scales areas; a scale of 0 on one axis
    // makes it 0, and such a transform has no inverse.
    if (std::fabs(w.a * w.d - w.b * w.c) < 1e-12f)
        return false; // edge-on or scaled to nothing: no area to touch
    return Rect(0, 0, s.width, s.height).containsPoint(convertToNodeSpace(worldPoint));
}

bool Widget::isClippingParentContainsPoint(Vec2 worldPoint) const {
    // Checks every clipping widget up to the root, passing over plain nodes, so a child scrolled
    // out of a clipping ancestor's box cannot be touched there.
    for (Node* p = getParent(); p; p = p->getParent())
        if (auto* w = dynamic_cast<Widget*>(p); w && w->clipsChildren() && !w->hitTest(worldPoint))
            return false;
    return true;
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_)
        return;
    highlighted_ = highlighted;
    onPressStateChanged();
}

bool Widget::onTouchBegan(Touch& touch) {
    Vec2 p = touch.getLocation();
    if (!isVisibleInTree() || !isEnabledInTree() || !hitTest(p) || !isClippingParentContainsPoint(p))
        return false;
    NodePtr keep = weak_from_this().lock(); // a callback may remove this widget
    touchBegan_ = touchMoved_ = p;
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    pushDownEvent();
    return true;
}

void Widget::onTouchMoved(Touch& touch) {
    NodePtr keep = weak_from_this().lock();
    touchMoved_ = touch.getLocation();
    setHighlighted(hitTest(touchMoved_));
    propagateTouchEvent(TouchEventType::MOVED, touch);
    moveEvent();
}

void Widget::onTouchEnded(Touch& touch) {
    NodePtr keep = weak_from_this().lock();
    touchEnded_ = touch.getLocation();
    // An ancestor that scrolled has already turned the highlight off.
    bool inside = highlighted_ && hitTest(touchEnded_);
    propagateTouchEvent(TouchEventType::ENDED, touch);
    // The ancestors just informed may have cleared the highlight, which turns the click into a
    // cancel. It is therefore read again here, before the next line clears it in any case.
    inside = inside && highlighted_;
    setHighlighted(false);
    if (inside)
        releaseUpEvent();
    else
        cancelUpEvent();
}

void Widget::onTouchCancelled(Touch& touch) {
    NodePtr keep = weak_from_this().lock();
    touchEnded_ = touch.getLocation();
    setHighlighted(false);
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    cancelUpEvent();
}

void Widget::pushDownEvent() {
    if (touchCallback_)
        touchCallback_(this, TouchEventType::BEGAN);
}

void Widget::moveEvent() {
    if (touchCallback_)
        touchCallback_(this, TouchEventType::MOVED);
}

void Widget::releaseUpEvent() {
    // Copies: the callback may replace itself or remove this widget.
    auto touch = touchCallback_;
    auto click = clickCallback_;
    if (touch)
        touch(this, TouchEventType::ENDED);
    if (click)
        click(this);
}

void Widget::cancelUpEvent() {
    if (touchCallback_)
        touchCallback_(this, TouchEventType::CANCELED);
}

void Widget::propagateTouchEvent(TouchEventType type, Touch& touch) {
    // Only the sender's own flag is tested. The event then climbs from widget parent to widget
    // parent and ends at the first parent that is a plain node.
    if (!propagate_)
        return;
    if (Widget* parent = getWidgetParent())
        parent->interceptTouchEvent(type, this, touch);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) {
    if (Widget* parent = getWidgetParent())
        parent->interceptTouchEvent(type, sender, touch);
}

// ---------------------------------------------------------------- states

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Brightness follows, so enabling overrides an earlier setBright(false). The highlight is
    // written directly below, which lets onPressStateChanged run once instead of twice.
    bright_ = enabled;
    if (!enabled)
        highlighted_ = false;
    onPressStateChanged();
}

bool Widget::isEnabledInTree() const {
    for (const Node* n = this; n; n = n->getParent())
        if (auto* w = dynamic_cast<const Widget*>(n); w && !w->enabled_)
            return false;
    return true;
}

// Changes the look only: whether a touch is accepted depends on enabled_, not on bright_.
void Widget::setBright(bool bright) {
    if (bright == bright_)
        return;
    bright_ = bright;
    onPressStateChanged();
}

// ---------------------------------------------------------------- size

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
    applySize(ignore ? getAutoRenderSize() : customSize_);
}

void Widget::setContentSize(const Size& size) {
    // Remembered in either mode. Setting 100 by 40 on an adapting widget leaves it at its measured
    // size, and a later ignoreContentAdaptWithSize(false) brings it to 100 by 40.
    customSize_ = size;
    applySize(ignoreSize_ ? getAutoRenderSize() : size);
}

void Widget::refreshAdaptedSize() {
    if (ignoreSize_)
        applySize(getAutoRenderSize());
}

void Widget::applySize(const Size& size) {
    // Compared before the new size is stored. An equal size skips the layout and onSizeChanged, so
    // setting the same size from inside onSizeChanged does not recurse.
    bool changed = !(size == getContentSize());
    Node::setContentSize(size);
    if (!changed)
        return;
    applyRelativeLayout(*this);
    onSizeChanged();
}

// ---------------------------------------------------------------- tree and copies

Widget* Widget::getWidgetParent() const {
    return dynamic_cast<Widget*>(getParent());
}

void Widget::addContentChild(NodePtr child) {
    addChild(std::move(child));
}

void Widget::copyPropertiesFrom(const Node& source) {
    Node::copyPropertiesFrom(source);
    const auto& s = static_cast<const Widget&>(source);
    // Fields are assigned without their setters, and listener_ is left out: a copy registers its
    // own listener in onEnter.
    touchEnabled_ = s.touchEnabled_;
    swallow_ = s.swallow_;
    propagate_ = s.propagate_;
    enabled_ = s.enabled_;
    bright_ = s.bright_;
    ignoreSize_ = s.ignoreSize_;
    customSize_ = s.customSize_;
    touchCallback_ = s.touchCallback_;
    clickCallback_ = s.clickCallback_;
    copyRelativeLayoutFrom(s);
}

namespace {
// Searches depth first: a child is tested, then its whole subtree, before the next sibling, so a
// match deep under the first child beats a direct second child. `root` itself is not tested, and
// plain nodes are searched through.
template <typename Pred> Widget* seek(const Node* root, Pred pred) {
    if (!root)
        return nullptr;
    for (auto& c : root->getChildren()) {
        if (auto* w = dynamic_cast<Widget*>(c.get()); w && pred(*w))
            return w;
        if (Widget* found = seek(c.get(), pred))
            return found;
    }
    return nullptr;
}
} // namespace

Widget* seekWidgetByName(const Node* root, std::string_view name) {
    return seek(root, [&](const Widget& w) { return w.getName() == name; });
}

Widget* seekWidgetByTag(const Node* root, int tag) {
    return seek(root, [&](const Widget& w) { return w.getTag() == tag; });
}

} // namespace engine::ui
