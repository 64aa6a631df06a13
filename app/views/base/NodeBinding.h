#pragma once
// The one way a view binds its layout: a named descendant (a missing one is logged, naming the
// view that wanted it), a touch-ended handler on a widget, and both at once for a button.
#include <functional>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/ui/Widget.h"

namespace app::base {

// The named descendant of `parent`, or null with one log line naming owner and node.
engine::Node* need(engine::Node* parent, std::string_view name, std::string_view owner);
template <typename T> T* needAs(engine::Node* parent, std::string_view name, std::string_view owner) {
    return dynamic_cast<T*>(need(parent, name, owner));
}
// Calls `fn` when a touch ends on the widget (a missing widget is skipped).
void onTouchEnded(engine::Node* widget, std::function<void(engine::ui::Widget*)> fn);
// need + onTouchEnded.
engine::ui::Widget* bindButton(engine::Node* parent, std::string_view name, std::string_view owner,
                               std::function<void(engine::ui::Widget*)> fn);

} // namespace app::base
