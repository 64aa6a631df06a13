#pragma once
// What the node tree is drawn onto. The headless renderer only walks the tree and counts;
// a windowed backend draws.
#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

class Node;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() {}
    virtual void endFrame() {}
    // Called for each visible node in drawing order with its world transform.
    virtual void drawNode(const Node& node, const AffineTransform& nodeToWorld) = 0;
    // Around the children of a clipping node: what is drawn in between shows only inside (or,
    // inverted, outside) the node's stencil.
    virtual void beginClipping(const Node& clipper, const AffineTransform& nodeToWorld) {
        (void)clipper, (void)nodeToWorld;
    }
    virtual void endClipping() {}
};

class HeadlessRenderer : public Renderer {
public:
    void beginFrame() override { drawn_ = 0; }
    void drawNode(const Node&, const AffineTransform&) override { ++drawn_; }
    size_t drawnLastFrame() const { return drawn_; }

private:
    size_t drawn_ = 0;
};

} // namespace engine
