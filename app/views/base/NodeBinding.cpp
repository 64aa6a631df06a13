#include "app/views/base/NodeBinding.h"

#include "engine/base/Log.h"

namespace app::base {

engine::Node* need(engine::Node* parent, std::string_view name, std::string_view owner) {
    engine::Node* n = parent ? parent->findByName(name) : nullptr;
    if (!n)
        engine::logError("layout", owner, ": layout node ", name, " is missing");
    return n;
}

void onTouchEnded(engine::Node* node, std::function<void(engine::ui::Widget*)> fn) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(node);
    if (!widget)
        return;
    widget->addTouchEventListener(
        [fn = std::move(fn)](engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED)
                fn(sender);
        });
}

engine::ui::Widget* bindButton(engine::Node* parent, std::string_view name, std::string_view owner,
                               std::function<void(engine::ui::Widget*)> fn) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(need(parent, name, owner));
    onTouchEnded(widget, std::move(fn));
    return widget;
}

} // namespace app::base
