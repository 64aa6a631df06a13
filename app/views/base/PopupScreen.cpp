/*
 * Lays out popup screens and runs their opening and closing around the shared pop animations.
 * Closing ends in the view's removal, either from the animation's callback or directly when there
 * is nothing to animate.
 */
#include "app/views/base/PopupScreen.h"

#include <memory>

#include "app/commonLib/GLOBAL_COMMON_ACTION.h"
#include "engine/core/Director.h"

namespace app::base {

void fitPopupToVisible(engine::Node& view, engine::Node* root) {
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    view.setPosition(director->getVisibleOrigin());
    if (!root)
        return;
    root->setContentSize(visible);
    if (engine::Node* shadow = root->getChildByName("shadow_layout"))
        shadow->setContentSize(visible);
    // The position is relative to the root, which now has the visible size: 1280x720 puts the body
    // at (640, 360).
    if (engine::Node* body = root->getChildByName("main_layout"))
        body->setPosition(visible.width / 2, visible.height / 2);
}

void popBackAndRemove(engine::Node& view, engine::Node* root) {
    engine::Node* body = root ? root->getChildByName("main_layout") : nullptr;
    // Held weakly because the view may be gone before the animation ends; the callback then does
    // nothing. The view must already be owned by a shared pointer, or shared_from_this() throws.
    std::weak_ptr<engine::Node> self = view.shared_from_this();
    auto remove = [self] {
        if (auto v = self.lock())
            v->removeFromParent();
    };
    if (!body || !view.getParent()) {
        remove();
        return;
    }
    GLOBAL_COMMON_ACTION().popupBack({body, root->getChildByName("shadow_layout"), remove});
}

bool popOutBody(engine::Node* root, std::function<void()> then) {
    engine::Node* body = root ? root->getChildByName("main_layout") : nullptr;
    if (!body)
        return false;
    GLOBAL_COMMON_ACTION().popupOut({body, root->getChildByName("shadow_layout"), std::move(then)});
    return true;
}

void closeOnce(bool& closing, engine::Node& view, engine::Node* root) {
    if (closing)
        return;
    // Set before the call, since the view may be removed at once and the flag may go with it.
    closing = true;
    popBackAndRemove(view, root);
}

} // namespace app::base
