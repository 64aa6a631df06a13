/*
 * Replaces whatever a holder shows with one icon, centred, shrunk to fit and with touch switched
 * off on its body; a null icon just empties the holder.
 */
#include "app/views/gameWorld/huodong2/RewardIcon.h"

#include <algorithm>

#include "engine/ui/Widget.h"

namespace app::huodong {

void putIcon(engine::Node* holder, const std::shared_ptr<IconBase>& icon) {
    if (!holder)
        return;
    holder->removeAllChildren();
    engine::Node* node = icon ? icon->getResourceNode() : nullptr;
    if (!node)
        return;
    auto* body = dynamic_cast<engine::ui::Widget*>(node);
    if (!body)
        body = dynamic_cast<engine::ui::Widget*>(node->findByName("main_layout"));
    if (body)
        body->setTouchEnabled(false);
    node->removeFromParentAndCleanup(false);
    const engine::Size box = holder->getContentSize();
    const engine::Size size = node->getContentSize();
    float scale = 1;
    // Only shrinks, keeping the proportions: a 100 by 80 icon in a 50 by 60 box gets min(0.5,
    // 0.75) = 0.5. The floor of 1 avoids dividing by a zero side.
    if (size.width > box.width || size.height > box.height)
        scale = std::min(box.width / std::max(size.width, 1.f), box.height / std::max(size.height, 1.f));
    node->setAnchorPoint({0.5f, 0.5f});
    node->setScale(scale);
    node->setPosition(box.width / 2, box.height / 2);
    holder->addChild(node->shared_from_this());
}

} // namespace app::huodong
