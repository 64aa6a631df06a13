#pragma once
// A node whose children show only inside its stencil, or only outside it when inverted (the
// newbie guide's dark layer with a hole).
//
// The stencil is a node of its own, not a child: it lives in the clipping node's space, is not
// drawn, and enters, exits and is cleaned up with the clipping node, so actions run on it (the
// guide's hole closes in with a scale action). The stencil's shape is the content rectangles of
// the stencil and its visible descendants; images are not looked into, so the alpha threshold
// is kept for a renderer but does not change the shape.
#include <memory>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    ClippingNode();
    ~ClippingNode() override;
    static std::shared_ptr<ClippingNode> create(NodePtr stencil = nullptr);
    std::string_view typeName() const override { return "ClippingNode"; }

    // A stencil that already has a parent is refused (logged).
    void setStencil(NodePtr stencil);
    Node* getStencil() const { return stencil_.get(); }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }

    // Whether a world point lies on the stencil's shape. An invisible stencil has no shape.
    bool isPointInStencil(Vec2 worldPoint) const;
    // Whether content at a world point shows: on the stencil, or off it when inverted.
    bool isPointVisible(Vec2 worldPoint) const { return isPointInStencil(worldPoint) != inverted_; }
    // The stencil's transform to world space: the clipping node's, then the stencil's own.
    AffineTransform getStencilToWorldTransform() const;
    // For a renderer that clips by rectangles: the world bounding rectangle of each shape piece.
    std::vector<Rect> getStencilWorldRects() const;

    // Draws the children between the renderer's beginClipping and endClipping, so that they show
    // only where the stencil lets them.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

protected:
    NodePtr createCloneInstance() const override { return Node::make<ClippingNode>(); }
    // The clone gets a clone of the stencil.
    void copyPropertiesFrom(const Node& source) override;

private:
    NodePtr stencil_;
    bool inverted_ = false;
    float alphaThreshold_ = 1;
};
using ClippingNodePtr = std::shared_ptr<ClippingNode>;

} // namespace engine
