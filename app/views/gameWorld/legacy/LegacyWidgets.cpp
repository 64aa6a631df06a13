/*
 * Helpers for rows and tap targets that sit inside a scrolling list. Both tap binders turn
 * swallowing off, feed each touch phase to globalTouchEvent and act on an accepted end alone;
 * `passTouches` works the other way, up the parent chain.
 */
#include "app/views/gameWorld/legacy/LegacyWidgets.h"

#include <array>
#include <memory>

#include "app/commonLib/GlobalTouchControl.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/VisibleArea.h"
#include "engine/ui/Button.h"

namespace app::legacy {

engine::NodePtr rowFromTemplate(engine::Node* templateRoot, std::string_view owner) {
    engine::Node* body = templateRoot ? base::needChild(templateRoot, "main_layout", owner) : nullptr;
    if (!body)
        return nullptr;
    // The row is a clone, so the template stays unchanged and can serve for further rows.
    engine::NodePtr row = body->clone();
    base::fitVisible(row.get());
    return row;
}

namespace {
using Type = engine::ui::Widget::TouchEventType;
}

engine::ui::Widget* bindTapButton(engine::Node* parent, std::string_view name, std::string_view owner,
                                  std::string pressed, std::string normal, std::function<void()> tap) {
    auto* button = base::needAs<engine::ui::Button>(parent, name, owner);
    if (!button)
        return nullptr;
    button->setSwallowTouches(false);
    button->setTouchEnabled(true);
    // Both pictures taken now and held, so a touch looks no frame up again.
    auto pictures = std::make_shared<std::array<engine::ImageRef, 2>>(
        std::array{engine::takeImage(std::move(normal), engine::TextureResType::PLIST),
                   engine::takeImage(std::move(pressed), engine::TextureResType::PLIST)});
    // The listener shares ownership of the picture pair, which therefore lives as long as the
    // listener does.
    button->addTouchEventListener([pictures, tap = std::move(tap)](engine::ui::Widget* w, Type t) {
        auto* b = static_cast<engine::ui::Button*>(w);
        // Slot 1 is the pressed picture and slot 0 the normal one, so moved, ended and canceled
        // all restore the normal look.
        engine::ImageRef& picture = (*pictures)[t == Type::BEGAN ? 1 : 0];
        // The reference points into the shared pair: a frame found late is kept for later touches.
        if (!picture.frame)
            picture = engine::takeImage(picture.name, picture.type);
        b->loadTextureNormal(picture);
        // The tap test stands first in the condition so that it sees every phase, not just the
        // end.
        if (globalTouchEvent(*w, int(t)) && t == Type::ENDED)
            tap();
    });
    return button;
}

void bindPassThroughTap(engine::Node* node, std::function<void()> tap) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(node);
    if (!widget)
        return;
    widget->setSwallowTouches(false);
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([tap = std::move(tap)](engine::ui::Widget* w, Type t) {
        if (globalTouchEvent(*w, int(t)) && t == Type::ENDED)
            tap();
    });
}

void passTouches(engine::Node* node) {
    if (auto* w = dynamic_cast<engine::ui::Widget*>(node))
        w->setPropagateTouchEvents(true);
}

} // namespace app::legacy
