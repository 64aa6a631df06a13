/*
 * Builds the shared frame of the idle popups and closes it. When the layout does not load, the
 * constructor stops with root and both panel pointers null, so root has to be tested before the
 * popup is filled.
 */
#include "app/views/battlefield/OnhookPopupBase.h"

#include "app/tools/AudioManager.h"
#include "app/views/base/NodeBinding.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"

namespace app {

OnhookPopupBase::OnhookPopupBase(std::string layout) : layout_(std::move(layout)) {
    auto* d = engine::Director::getInstance();
    const engine::Size s = d->getVisibleSize();
    const engine::Vec2 centre = d->getVisibleOrigin() + engine::Vec2{s.width / 2, s.height / 2};
    // With a visible area of 1600 x 720 at origin 0 this gives (160, 0).
    setPosition(centre.x - 640, centre.y - 360);
    root = engine::LayoutLoader::getInstance()->createNode(layout_);
    if (!root)
        return;
    addChild(root);
    shadow_layout = base::need(root.get(), "shadow_layout", layout_);
    main_layout = base::need(root.get(), "main_layout", layout_);
}

engine::Node* OnhookPopupBase::need(const char* name, engine::Node* parent) const {
    return base::need(parent ? parent : main_layout, name, layout_);
}

void OnhookPopupBase::closeOn(engine::ui::Button* button, bool sound) {
    if (!button)
        return;
    button->setPressedActionEnabled(true);
    button->addClickEventListener([this, sound](engine::ui::Widget*) {
        if (sound)
            AudioManager::playButton();
        closePopup();
    });
}

void OnhookPopupBase::closePopup() {
    // Removal from the parent may drop the last owner; this reference holds the popup until the
    // call returns.
    auto keep = shared_from_this();
    removeFromParent();
}

} // namespace app
