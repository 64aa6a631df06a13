/*
 * Keeps a tree of nodes in which parents own children through shared pointers and children point
 * back with a raw parent_. Joining or leaving a running tree goes through addChild() and
 * detachChild(), which pass node events down the subtree and pause or resume the nodes' actions
 * and callbacks. Child order and the transform to the parent are computed lazily behind dirty
 * flags, while displayed opacity and colour are pushed to descendants at once. visit() walks the
 * sorted children, multiplying transforms on the way to draw().
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Director.h"
#include "engine/core/Renderer.h"

namespace engine {

namespace {
// One counter serves all parents, so a later call gives a larger number and two siblings never
// tie.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

// The cosine of a turn, exactly 0 edge-on so that an edge-on node has no area at all.
float turnWidthFactor(float degrees) {
    if (degrees == 0)
        return 1;
    // Cosine ignores the sign and whole turns: -90 and 450 both become 90. std::cos at a rounded
    // pi/2 gives a tiny nonzero value, hence the explicit test.
    double d = std::fmod(std::fabs(double(degrees)), 360.0);
    if (d == 90 || d == 270)
        return 0;
    return float(std::cos(d * std::numbers::pi / 180.0));
}
} // namespace

const char* nodeEventName(NodeEvent e) {
    switch (e) {
    case NodeEvent::Enter:
        return "enter";
    case NodeEvent::Exit:
        return "exit";
    case NodeEvent::EnterTransitionFinish:
        return "enterTransitionFinish";
    case NodeEvent::ExitTransitionStart:
        return "exitTransitionStart";
    case NodeEvent::Cleanup:
        return "cleanup";
    }
    return "";
}

Node::Node() : arrival_(nextArrival()) {}

Node::~Node() {
    // The Director may already be gone at process teardown.
    if (Director* d = Director::peek()) {
        d->getActionManager()->removeAllActionsFromTarget(this);
        d->getScheduler()->unscheduleAllForTarget(this);
        d->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    // A child that someone else still owns outlives this node, so its raw back pointer must be
    // cleared. No exit or cleanup event is sent from here.
    for (auto& child : children_)
        child->parent_ = nullptr;
}

// ---------------------------------------------------------------- tree

void Node::addChild(NodePtr child) {
    addChild(std::move(child), child ? child->localZ_ : 0);
}

void Node::addChild(NodePtr child, int localZOrder) {
    // Silently refuses null, the node itself, a child that still has a parent, and an ancestor of
    // this node, which would close a cycle.
    if (!child || child.get() == this || child->parent_ || child->isAncestorOf(this))
        return;
    child->localZ_ = localZOrder;
    child->arrival_ = nextArrival();
    child->parent_ = this;
    // Copied, not moved: the local pointer is used below and keeps the child alive if an enter
    // handler removes it.
    children_.push_back(child);
    childrenDirty_ = true;
    // What the child displays depends on its parent, so it is recomputed here; 255 and white are
    // the neutral factors when cascading is off.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    if (running_) {
        child->onEnter();
        // During a transition the child waits for the parent's own onEnterTransitionDidFinish(),
        // which passes the event on.
        if (transitionFinished_)
            child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(NodePtr child, int localZOrder, int tag) {
    // Set before insertion so that the child's enter handlers already see the tag.
    if (child)
        child->tag_ = tag;
    addChild(std::move(child), localZOrder);
}

void Node::addChild(NodePtr child, int localZOrder, const std::string& name) {
    if (child)
        child->name_ = name;
    addChild(std::move(child), localZOrder);
}

// The caller has already taken the child out of children_ and holds a reference. parent_ is
// cleared last so that exit and cleanup handlers can still reach the parent. Without cleanup,
// actions and callbacks stay registered, paused by onExit(), and resume on the next onEnter().
void Node::detachChild(const NodePtr& child, bool cleanup) {
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    child->parent_ = nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const NodePtr& c) { return c.get() == child; });
    if (it == children_.end())
        return;
    NodePtr keep = *it; // alive through its exit and cleanup handlers
    children_.erase(it);
    detachChild(keep, cleanup);
}

// The parent may hold the last reference, in which case this node is destroyed by the time the
// call returns.
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_)
        parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The list is emptied before any handler runs, so a child added by an exit handler lands in
    // the fresh list and is kept.
    auto old = std::move(children_);
    children_.clear();
    for (auto& child : old)
        detachChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name))
        removeChild(c, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag))
        removeChild(c, cleanup);
}

// Orders by local z, then arrival: (z 0, arrival 5), (z -1, arrival 9), (z 0, arrival 7) becomes
// 9, 5, 7. Removal keeps the order, so it sets no flag.
void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_)
        return;
    std::stable_sort(children_.begin(), children_.end(), [](const NodePtr& a, const NodePtr& b) {
        return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

// Returns the live vector; adding or removing children while iterating over it invalidates the
// iterators, so code that calls handlers takes a copy.
const std::vector<NodePtr>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

Node* Node::getChildByName(std::string_view name) const {
    for (auto& c : getChildren())
        if (c->name_ == name)
            return c.get();
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (auto& c : getChildren())
        if (c->tag_ == tag)
            return c.get();
    return nullptr;
}

// Each child is tested before its own subtree, and that subtree before the next sibling, so a
// match deep inside the first child wins over a direct second child.
Node* Node::findByName(std::string_view name) const {
    for (auto& c : getChildren()) {
        if (c->name_ == name)
            return c.get();
        if (Node* found = c->findByName(name))
            return found;
    }
    return nullptr;
}

bool Node::isAncestorOf(const Node* node) const {
    for (const Node* p = node ? node->parent_ : nullptr; p; p = p->parent_)
        if (p == this)
            return true;
    return false;
}

// ---------------------------------------------------------------- transform

void Node::setPosition(Vec2 p) {
    position_ = p;
    markTransformDirty();
}
void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
    markTransformDirty();
}
void Node::setContentSize(const Size& s) {
    size_ = s;
    markTransformDirty();
}
void Node::setScaleX(float s) {
    scaleX_ = s;
    markTransformDirty();
}
void Node::setScaleY(float s) {
    scaleY_ = s;
    markTransformDirty();
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setTurnY(float degrees) {
    turnY_ = degrees;
    markTransformDirty();
}

AffineTransform Node::getNodeToParentTransform() const {
    if (!transformDirty_)
        return toParent_;
    // Scale, turn and rotate about the anchor, which sits at `position` in the parent. Seen
    // head-on, a turn about the vertical axis shortens the node's width by its cosine.
    float radians = -rotation_ * float(std::numbers::pi) / 180.0f;
    float cr = std::cos(radians), sr = std::sin(radians);
    float widthScale = scaleX_ * turnWidthFactor(turnY_);
    Vec2 anchorPx{anchor_.x * size_.width, anchor_.y * size_.height};
    AffineTransform t;
    t.a = cr * widthScale;
    t.b = sr * widthScale;
    t.c = -sr * scaleY_;
    t.d = cr * scaleY_;
    // Chooses the translation that puts the anchor on position_. With size 100x50, anchor (0.5,
    // 0.5), scale 2 and position (200, 100), the anchor is (50, 25), so tx = 200 - 100 = 100 and
    // ty = 100 - 50 = 50.
    t.tx = position_.x - (t.a * anchorPx.x + t.c * anchorPx.y);
    t.ty = position_.y - (t.b * anchorPx.x + t.d * anchorPx.y);
    toParent_ = t;
    transformDirty_ = false;
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so a point passes through the innermost transform
    // first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToWorldSpaceAR(Vec2 p) const {
    return convertToWorldSpace(p + Vec2{anchor_.x * size_.width, anchor_.y * size_.height});
}

Vec2 Node::convertToNodeSpaceAR(Vec2 p) const {
    return convertToNodeSpace(p) - Vec2{anchor_.x * size_.width, anchor_.y * size_.height};
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyRect({0, 0, size_.width, size_.height});
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().applyRect({0, 0, size_.width, size_.height});
}

// ---------------------------------------------------------------- order and look

void Node::setLocalZOrder(int z) {
    // Setting the same z keeps the node's place among its equals, since no new arrival number is
    // taken.
    if (z == localZ_)
        return;
    localZ_ = z;
    // A reordered node goes behind its new equals, as if added again.
    arrival_ = nextArrival();
    if (parent_)
        parent_->childrenDirty_ = true;
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_)
            return false;
    return true;
}

void Node::setOpacity(uint8_t o) {
    opacity_ = o;
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

// Scales by the parent's value and truncates: 128 under a parent showing 128 gives 16384 / 255 =
// 64. The recursion continues even when cascading is off, with 255 passed down.
void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = uint8_t(unsigned(opacity_) * parentOpacity / 255);
    for (auto& c : children_)
        c->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
}

void Node::setColor(const Color3B& c) {
    color_ = c;
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::white());
}

void Node::updateDisplayedColor(const Color3B& p) {
    displayedColor_ = {uint8_t(unsigned(color_.r) * p.r / 255), uint8_t(unsigned(color_.g) * p.g / 255),
                       uint8_t(unsigned(color_.b) * p.b / 255)};
    for (auto& c : children_)
        c->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
}

// The flag governs what children inherit, not what this node takes from its parent, so only the
// children are refreshed.
void Node::setCascadeOpacityEnabled(bool e) {
    cascadeOpacity_ = e;
    for (auto& c : children_)
        c->updateDisplayedOpacity(e ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool e) {
    cascadeColor_ = e;
    for (auto& c : children_)
        c->updateDisplayedColor(e ? displayedColor_ : Color3B::white());
}

// ---------------------------------------------------------------- node events

int Node::addNodeEventHandler(EventHandler fn) {
    int id = nextHandlerId_++;
    handlers_.push_back({id, std::move(fn)});
    return id;
}

void Node::removeNodeEventHandler(int id) {
    std::erase_if(handlers_, [id](const Handler& h) { return h.id == id; });
}

// Handlers run from a copy, so they may add or remove handlers freely; one removed during the
// event is still called for it, and one added waits for the next.
void Node::sendEvent(NodeEvent e) {
    if (handlers_.empty())
        return;
    NodePtr keep = weak_from_this().lock(); // a handler may drop the last owner
    auto handlers = handlers_;
    for (auto& h : handlers)
        h.fn(e);
}

// Children are iterated over a copy: an event handler may add or remove nodes.
void Node::onEnter() {
    transitionFinished_ = false;
    auto children = getChildren();
    // A handler of an earlier child may have removed this one or already caused it to enter.
    for (auto& c : children)
        if (c->parent_ == this && !c->running_)
            c->onEnter();
    resume();
    // Set before the event so that children added by an enter handler enter at once and actions it
    // runs do not start paused.
    running_ = true;
    sendEvent(NodeEvent::Enter);
}

void Node::onEnterTransitionDidFinish() {
    // Set first, so a child added by a handler gets its own finish event from addChild().
    transitionFinished_ = true;
    auto children = getChildren();
    for (auto& c : children)
        if (c->parent_ == this)
            c->onEnterTransitionDidFinish();
    sendEvent(NodeEvent::EnterTransitionFinish);
}

void Node::onExitTransitionDidStart() {
    auto children = getChildren();
    for (auto& c : children)
        if (c->parent_ == this)
            c->onExitTransitionDidStart();
    sendEvent(NodeEvent::ExitTransitionStart);
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a child added by an exit handler is not entered.
    running_ = false;
    auto children = getChildren();
    for (auto& c : children)
        if (c->parent_ == this && c->running_)
            c->onExit();
    sendEvent(NodeEvent::Exit);
}

// Works on nodes that are not running too. Unlike the exit event, this node's cleanup event comes
// before its children's.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    sendEvent(NodeEvent::Cleanup);
    auto children = getChildren();
    for (auto& c : children)
        c->cleanup();
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(ActionPtr action) {
    if (!action)
        return nullptr;
    Action* raw = action.get();
    // A node that is not running registers the action paused; onEnter() later resumes it.
    Director::getInstance()->getActionManager()->addAction(std::move(action), this, !running_);
    return raw;
}

void Node::stopAllActions() {
    if (Director* d = Director::peek())
        d->getActionManager()->removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    Director::getInstance()->getActionManager()->removeAction(action);
}
void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    Director::getInstance()->getActionManager()->removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, const_cast<Node*>(this));
}
size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(const_cast<Node*>(this));
}

// ---------------------------------------------------------------- scheduling

SchedulerHandle Node::scheduleUpdate(std::function<void(float)> fn, int priority) {
    return Director::getInstance()->getScheduler()->scheduleUpdate(std::move(fn), this, priority, !running_);
}

SchedulerHandle Node::schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay) {
    return Director::getInstance()->getScheduler()->schedule(std::move(fn), this, interval, repeat, delay, !running_);
}

SchedulerHandle Node::scheduleOnce(std::function<void(float)> fn, float delay) {
    return schedule(std::move(fn), 0, 0, delay);
}

void Node::unschedule(SchedulerHandle handle) {
    Director::getInstance()->getScheduler()->unschedule(handle);
}

void Node::unscheduleAllCallbacks() {
    if (Director* d = Director::peek())
        d->getScheduler()->unscheduleAllForTarget(this);
}

// Affects this node alone, not its children, and leaves running_ unchanged. A manual pause does
// not survive re-entering, because onEnter() calls resume().
void Node::pause() {
    Director* d = Director::getInstance();
    d->getScheduler()->pauseTarget(this);
    d->getActionManager()->pauseTarget(this);
}

void Node::resume() {
    Director* d = Director::getInstance();
    d->getScheduler()->resumeTarget(this);
    d->getActionManager()->resumeTarget(this);
}

// ---------------------------------------------------------------- copies

NodePtr Node::clone() const {
    NodePtr copy = createCloneInstance();
    copy->copyPropertiesFrom(*this);
    for (auto& c : getChildren())
        copy->addChild(c->clone(), c->localZ_);
    return copy;
}

void Node::copyPropertiesFrom(const Node& s) {
    name_ = s.name_;
    tag_ = s.tag_;
    // Copies the value held; if that is a pointer, both nodes refer to the same object.
    userData_ = s.userData_;
    position_ = s.position_;
    anchor_ = s.anchor_;
    size_ = s.size_;
    scaleX_ = s.scaleX_, scaleY_ = s.scaleY_, rotation_ = s.rotation_, turnY_ = s.turnY_;
    flipX_ = s.flipX_, flipY_ = s.flipY_;
    transformDirty_ = true;
    localZ_ = s.localZ_;
    globalZ_ = s.globalZ_;
    visible_ = s.visible_;
    cascadeOpacity_ = s.cascadeOpacity_, cascadeColor_ = s.cascadeColor_;
    opacity_ = s.opacity_;
    color_ = s.color_;
    // The copy has no parent yet, so its displayed values start from the neutral factors.
    updateDisplayedOpacity(255);
    updateDisplayedColor(Color3B::white());
}

// ---------------------------------------------------------------- drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!visible_)
        return;
    AffineTransform world = parentToWorld * getNodeToParentTransform();
    sortChildrenIfNeeded();
    size_t i = 0;
    // Children with negative z are drawn beneath the node, the rest over it: z values -1, 0, 2
    // give child -1, the node, child 0, child 2. The second loop continues from the same index.
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i)
        children_[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children_.size(); ++i)
        children_[i]->visit(renderer, world);
}

void Node::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    renderer.drawNode(*this, nodeToWorld);
}

} // namespace engine
