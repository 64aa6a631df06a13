/*
 * Keeps a stencil node in step with the node that clips by it, and answers where the stencil's
 * shape lies in world space. The stencil has no parent, so it gets no events or transform through
 * the tree: the event methods here pass each event on, and the shape queries start from this
 * node's world transform. Both queries share one walk over the stencil's subtree. On the way in
 * the node goes first and the stencil follows; on the way out the stencil goes first.
 */
#include "engine/clipping/ClippingNode.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Renderer.h"

namespace engine {

namespace {
constexpr const char* kTag = "clipping";

// Visits the visible nodes of a stencil's subtree with their transforms to world space.
template <typename Fn> bool forEachShapePiece(const Node& node, const AffineTransform& parentToWorld, Fn&& fn) {
    // An invisible node hides its whole subtree, so its children are not looked at even when they
    // are visible themselves.
    if (!node.isVisible())
        return false;
    AffineTransform toWorld = parentToWorld * node.getNodeToParentTransform();
    // A true result ends the whole walk; false moves on to the children. A piece that fn turns
    // down therefore still has its descendants tested.
    if (fn(node, toWorld))
        return true;
    for (const NodePtr& child : node.getChildren())
        if (forEachShapePiece(*child, toWorld, fn))
            return true;
    return false;
}

// A plain grouping node of size 0 by 0 adds nothing to the shape itself, though its children may.
bool hasArea(const Node& node) {
    return node.getContentSize().width > 0 && node.getContentSize().height > 0;
}
} // namespace

ClippingNode::ClippingNode() = default;
ClippingNode::~ClippingNode() = default;

std::shared_ptr<ClippingNode> ClippingNode::create(NodePtr stencil) {
    auto node = Node::make<ClippingNode>();
    // Goes through setStencil, so a stencil that is refused leaves the new node without one.
    node->setStencil(std::move(stencil));
    return node;
}

void ClippingNode::setStencil(NodePtr stencil) {
    // Setting the same stencil again must not send it through exit and enter.
    if (stencil == stencil_)
        return;
    if (stencil && stencil->getParent()) {
        logWarn(kTag, "stencil \"", stencil->getName(), "\" already has a parent; refused");
        return;
    }
    // The old stencil gets its exit events before the pointer is replaced, as this may be the last
    // reference to it.
    if (stencil_ && stencil_->isRunning()) {
        stencil_->onExitTransitionDidStart();
        stencil_->onExit();
    }
    stencil_ = std::move(stencil);
    if (stencil_ && isRunning()) {
        stencil_->onEnter();
        // A stencil set after the transition has finished gets the event here; one set earlier
        // gets it from onEnterTransitionDidFinish.
        if (transitionFinished_)
            stencil_->onEnterTransitionDidFinish();
    }
}

AffineTransform ClippingNode::getStencilToWorldTransform() const {
    AffineTransform toWorld = getNodeToWorldTransform();
    return stencil_ ? toWorld * stencil_->getNodeToParentTransform() : toWorld;
}

bool ClippingNode::isPointInStencil(Vec2 worldPoint) const {
    // Without a stencil no point is on it, so isPointVisible returns inverted_: nothing shows
    // normally, everything shows when inverted.
    if (!stencil_)
        return false;
    return forEachShapePiece(*stencil_, getNodeToWorldTransform(), [&](const Node& piece, const AffineTransform& t) {
        if (!hasArea(piece))
            return false;
        // A piece scaled to nothing covers nothing (and has no inverse to test with).
        if (std::fabs(t.a * t.d - t.b * t.c) < 1e-9f)
            return false;
        // The point is taken into the piece's own space, where the test is a plain rectangle. With
        // a transform that doubles and shifts by (10, 10), world (110, 60) becomes local (50, 25).
        // Points on the edges count as inside.
        Vec2 local = t.inverse().apply(worldPoint);
        const Size& s = piece.getContentSize();
        return local.x >= 0 && local.x <= s.width && local.y >= 0 && local.y <= s.height;
    });
}

std::vector<Rect> ClippingNode::getStencilWorldRects() const {
    std::vector<Rect> rects;
    if (!stencil_)
        return rects;
    forEachShapePiece(*stencil_, getNodeToWorldTransform(), [&](const Node& piece, const AffineTransform& t) {
        if (hasArea(piece))
            rects.push_back(t.applyRect({0, 0, piece.getContentSize().width, piece.getContentSize().height}));
        // False keeps the walk going, so the list covers every visible piece with an area. A
        // turned piece gives a rectangle larger than itself: a 10 by 10 square at 45 degrees gives
        // one about 14.1 wide.
        return false;
    });
    return rects;
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible())
        return;
    // Nothing may return between beginClipping and endClipping, or the renderer's calls would no
    // longer pair up. The invisible case has already left above.
    renderer.beginClipping(*this, parentToWorld * getNodeToParentTransform());
    Node::visit(renderer, parentToWorld);
    renderer.endClipping();
}

// The stencil follows the clipping node through the node events, so its actions run and stop with it.
void ClippingNode::onEnter() {
    Node::onEnter();
    // The check keeps a stencil that setStencil has already entered from being entered twice.
    if (stencil_ && !stencil_->isRunning())
        stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_)
        stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (stencil_)
        stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning())
        stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_)
        stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::copyPropertiesFrom(const Node& source) {
    Node::copyPropertiesFrom(source);
    const auto& s = static_cast<const ClippingNode&>(source);
    inverted_ = s.inverted_;
    alphaThreshold_ = s.alphaThreshold_;
    // Assigned directly, with no events sent: the cloned stencil is entered later by the clone's
    // own onEnter. Cloning also keeps actions on one stencil from changing the other.
    stencil_ = s.stencil_ ? s.stencil_->clone() : nullptr;
}

} // namespace engine
