/*
 * Finds layout nodes by name, reports the ones that are absent or of the wrong kind, and attaches
 * touch handlers to them. The lookups return null instead of failing, and the binding and setter
 * functions accept null, so a screen can chain them without checks of its own. Typed lookups go
 * through needAs, which logs one line for either problem.
 */
#include "app/views/base/NodeBinding.h"

#include "app/commonLib/GlobalTouchControl.h"
#include "app/tools/AudioManager.h"
#include "engine/base/Log.h"
#include "engine/ui/Text.h"

namespace app::base {

namespace {
constexpr const char* kTag = "layout";
} // namespace

engine::Node* need(engine::Node* parent, std::string_view name, std::string_view owner) {
    engine::Node* n = parent ? parent->findByName(name) : nullptr;
    if (!n)
        engine::logError(kTag, owner, ": layout node ", name, " is missing");
    return n;
}

engine::Node* needChild(engine::Node* parent, std::string_view name, std::string_view owner) {
    engine::Node* n = parent ? parent->getChildByName(name) : nullptr;
    if (!n)
        engine::logError(kTag, owner, ": layout node ", name, " is missing");
    return n;
}

engine::Node* needPath(engine::Node* parent, std::initializer_list<std::string_view> path, std::string_view owner) {
    // An empty path gives `parent` itself. A null parent is logged as the first step missing.
    engine::Node* n = parent;
    for (std::string_view name : path)
        if (!(n = needChild(n, name, owner)))
            return nullptr;
    return n;
}

void logWrongType(std::string_view name, std::string_view owner) {
    engine::logError(kTag, owner, ": layout node ", name, " is not of the kind the screen binds");
}

void onTouchEnded(engine::Node* node, std::function<void(engine::ui::Widget*)> fn) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(node);
    if (!widget || !fn)
        return;
    // A touch that is cancelled or only moves does not call `fn`.
    widget->addTouchEventListener(
        [fn = std::move(fn)](engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED)
                fn(sender);
        });
}

engine::ui::Widget* bindButton(engine::Node* parent, std::string_view name, std::string_view owner,
                               std::function<void(engine::ui::Widget*)> fn) {
    // The widget's touch setting is left as the layout has it, unlike in bindTab, which switches
    // it on.
    auto* widget = needAs<engine::ui::Widget>(parent, name, owner);
    onTouchEnded(widget, std::move(fn));
    return widget;
}

engine::ui::Widget* bindTab(engine::Node* parent, std::string_view name, std::string_view owner, const bool& closing,
                            std::function<void()> fn) {
    auto* widget = needAs<engine::ui::Widget>(parent, name, owner);
    if (!widget)
        return nullptr;
    widget->setTouchEnabled(true);
    // `closing` is captured by reference so that each touch sees its current value; the flag must
    // therefore outlive this listener.
    widget->addTouchEventListener(
        [&closing, fn = std::move(fn)](engine::ui::Widget* w, engine::ui::Widget::TouchEventType t) {
            // The filter runs first, so it sees every touch event of the tab even while the screen
            // is closing. It also decides which event types count, as ENDED is not tested here.
            if (!globalTouchEvent(*w, int(t)) || closing)
                return;
            AudioManager::playButton();
            fn();
        });
    return widget;
}

void setText(engine::Node* textNode, const std::string& value) {
    if (auto* t = dynamic_cast<engine::ui::Text*>(textNode))
        t->setString(value);
}

void setText(engine::Node* textNode, const std::string& value, engine::Color3B colour) {
    if (auto* t = dynamic_cast<engine::ui::Text*>(textNode)) {
        t->setString(value);
        // The colour carries no alpha, so the text becomes fully opaque.
        t->setTextColor(engine::Color4B{colour.r, colour.g, colour.b, 255});
    }
}

void setVisible(engine::Node* node, bool visible) {
    if (node)
        node->setVisible(visible);
}

} // namespace app::base
