/*
 * Sizes a node once per call; a later change of the visible area needs another call.
 */
#include "app/views/base/VisibleArea.h"

#include "engine/core/Director.h"

namespace app::base {

void fitVisible(engine::Node* node) {
    if (node)
        node->setContentSize(engine::Director::getInstance()->getVisibleSize());
}

} // namespace app::base
