/*
 * Turns each child's optional rule into a size and position, handling width and height separately
 * through the same helper. The tree version repeats this level by level, so a parent has its final
 * size before its children are measured against it.
 */
#include "engine/ui/RelativeLayout.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
// One axis: the node's extent and position along it.
void place(float parentExtent, const std::optional<float>& percentPos, const std::optional<float>& percentExtent,
           const std::optional<float>& low, const std::optional<float>& high, float anchor, float scale, float& extent,
           float& pos) {
    // A percentage size wins over stretching. With parent 800, low 100, high 200 and scale 2, the
    // extent is 500 / 2 = 250, which shows as 500.
    if (percentExtent)
        extent = parentExtent * *percentExtent;
    else if (low && high)
        extent = std::max(0.0f, (parentExtent - *low - *high) / (scale != 0 ? scale : 1));
    float shown = extent * scale;
    // Continuing that example with anchor 0.5, the position is 100 + 250 = 350, so the node spans
    // 100 to 600. With no position rule, pos stays unchanged.
    if (percentPos)
        pos = parentExtent * *percentPos;
    else if (low)
        pos = *low + anchor * shown;
    else if (high)
        pos = parentExtent - *high - (1 - anchor) * shown;
}
} // namespace

void applyRelativeLayout(Node& parent) {
    const Size& ps = parent.getContentSize();
    for (auto& child : parent.getChildren()) {
        auto* holder = dynamic_cast<RelativeLayoutHolder*>(child.get());
        const RelativeLayout* r = holder ? holder->getRelativeLayout() : nullptr;
        if (!r)
            continue;
        Size s = child->getContentSize();
        Vec2 p = child->getPosition(), a = child->getAnchorPoint();
        place(ps.width, r->percentX, r->percentWidth, r->left, r->right, a.x, std::fabs(child->getScaleX()), s.width,
              p.x);
        place(ps.height, r->percentY, r->percentHeight, r->bottom, r->top, a.y, std::fabs(child->getScaleY()), s.height,
              p.y);
        if (!(s == child->getContentSize()))
            child->setContentSize(s);
        child->setPosition(p);
    }
}

void applyRelativeLayoutTree(Node& root) {
    applyRelativeLayout(root);
    for (auto& child : root.getChildren())
        applyRelativeLayoutTree(*child);
}

} // namespace engine::ui
