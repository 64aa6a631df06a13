#pragma once
// Placing and sizing a node from its parent's size, so that a layout made for the design size
// fits a screen of another shape. A rule is applied when the layout is built and again
// whenever the parent widget's size changes.
#include <memory>
#include <optional>

#include "engine/core/Node.h"

namespace engine::ui {

struct RelativeLayout {
    // Where the node's anchor point sits, as a fraction of the parent's width / height.
    std::optional<float> percentX, percentY;
    // The node's size as a fraction of the parent's.
    std::optional<float> percentWidth, percentHeight;
    // Distances from the parent's edges to the node's own edges. With both of a pair and no
    // percentage size, the node stretches between them; with one, it keeps to that edge.
    std::optional<float> left, right, top, bottom;
    bool empty() const {
        return !percentX && !percentY && !percentWidth && !percentHeight && !left && !right && !top && !bottom;
    }
    bool operator==(const RelativeLayout&) const = default;
};

// Mixed into the node kinds that can carry a rule (every widget, Sprite; other node kinds may
// inherit it too).
class RelativeLayoutHolder {
public:
    virtual ~RelativeLayoutHolder() = default;
    const RelativeLayout* getRelativeLayout() const { return rule_.get(); }
    void setRelativeLayout(const RelativeLayout& rule) {
        rule_ = rule.empty() ? nullptr : std::make_unique<RelativeLayout>(rule);
    }

protected:
    void copyRelativeLayoutFrom(const RelativeLayoutHolder& other) {
        rule_ = other.rule_ ? std::make_unique<RelativeLayout>(*other.rule_) : nullptr;
    }

private:
    std::unique_ptr<RelativeLayout> rule_; // most nodes have none
};

// Applies the rules of `parent`'s children from its content size.
void applyRelativeLayout(Node& parent);
// The same for every node of the subtree, from the top down.
void applyRelativeLayoutTree(Node& root);

} // namespace engine::ui
