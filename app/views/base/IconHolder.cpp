/*
 * Moves an icon's node out of its own tree and into a holder node. Both entry points share one
 * helper that empties the holder and detaches the node; they differ in placement, one centring and
 * shrinking it, the other keeping the position it is given.
 */
#include "app/views/base/IconHolder.h"

#include <algorithm>

#include "engine/ui/Widget.h"

namespace app::base {

namespace {
// The holder emptied and the icon's node taken out of its copy, its touches off; null for no icon.
engine::Node* takeIcon(engine::Node* holder, const std::shared_ptr<IconBase>& icon) {
    if (!holder)
        return nullptr;
    holder->removeAllChildren();
    engine::Node* node = icon ? icon->getResourceNode() : nullptr;
    if (!node)
        return nullptr;
    auto* body = dynamic_cast<engine::ui::Widget*>(node);
    if (!body)
        body = dynamic_cast<engine::ui::Widget*>(node->findByName("main_layout"));
    if (body)
        body->setTouchEnabled(false);
    // The icon must still own the node after this: the callers get a raw pointer and call
    // shared_from_this() on it.
    node->removeFromParentAndCleanup(false);
    return node;
}
} // namespace

void putIconAt(engine::Node* holder, const std::shared_ptr<IconBase>& icon, engine::Vec2 at) {
    if (engine::Node* node = takeIcon(holder, icon)) {
        node->setPosition(at);
        holder->addChild(node->shared_from_this());
    }
}

void putIcon(engine::Node* holder, const std::shared_ptr<IconBase>& icon) {
    engine::Node* node = takeIcon(holder, icon);
    if (!node)
        return;
    const engine::Size box = holder->getContentSize();
    if (box.width <= 0 || box.height <= 0) {
        node->setPosition(0, 0);
        holder->addChild(node->shared_from_this());
        return;
    }
    const engine::Size size = node->getContentSize();
    // Shrinks by the tighter side and never enlarges: a 100x160 icon in an 80x80 holder gets
    // min(0.8, 0.5) = 0.5. The max with 1 keeps a zero side from being a divisor.
    float scale = 1;
    if (size.width > box.width || size.height > box.height)
        scale = std::min(box.width / std::max(size.width, 1.f), box.height / std::max(size.height, 1.f));
    node->setAnchorPoint({0.5f, 0.5f});
    node->setScale(scale);
    node->setPosition(box.width / 2, box.height / 2);
    holder->addChild(node->shared_from_this());
}

} // namespace app::base
