#pragma once
// Binding a layout's named nodes and buttons, for every screen: a node a screen needs and its
// layout lacks is logged once, naming the screen part and the node, and the screen goes on
// without it (a button that is not there is not bound).
//
//   auto* title = app::base::needAs<engine::ui::Text>(view, "text_title", "bag_main_layer");
//   app::base::bindButton(view, "btn_exit", "bag_main_layer", [this](engine::ui::Widget*) { close(); });
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/ui/Widget.h"

namespace app::base {

// The named descendant of `parent`, or null with one log line naming the owner and the node.
engine::Node* need(engine::Node* parent, std::string_view name, std::string_view owner);
// The direct child `name` of `parent` (a layout whose parts repeat names binds level by level), or
// null with the same log line.
engine::Node* needChild(engine::Node* parent, std::string_view name, std::string_view owner);
// The node reached from `parent` child by child along `path` (a screen's own node above parts that
// hold icons with nodes of the same names), or null with the log line of the first step missing.
engine::Node* needPath(engine::Node* parent, std::initializer_list<std::string_view> path, std::string_view owner);
// As need, of type T; a node of another type is logged as such and gives null.
template <typename T> T* needAs(engine::Node* parent, std::string_view name, std::string_view owner);
// Calls `fn` when a touch ends on the widget (a missing widget, or a node that is not a widget, is
// skipped).
void onTouchEnded(engine::Node* widget, std::function<void(engine::ui::Widget*)> fn);
// need + onTouchEnded: the bound widget, or null when the layout lacks it.
engine::ui::Widget* bindButton(engine::Node* parent, std::string_view name, std::string_view owner,
                               std::function<void(engine::ui::Widget*)> fn);
// A screen's tab: the named widget made touchable; a touch that the global touch filter lets through
// while `closing` is false plays the button sound and calls `fn` (`closing` is the screen's own
// flag, read at each touch). The widget, or null when the layout lacks it.
engine::ui::Widget* bindTab(engine::Node* parent, std::string_view name, std::string_view owner, const bool& closing,
                            std::function<void()> fn);

// Writes a Text node's string (and colour); a missing node or one of another kind is skipped, as
// its binding has already logged it.
void setText(engine::Node* textNode, const std::string& value);
void setText(engine::Node* textNode, const std::string& value, engine::Color3B colour);
// Shows or hides a node that may be missing.
void setVisible(engine::Node* node, bool visible);

// Logs a named node whose type is not the one its screen binds.
void logWrongType(std::string_view name, std::string_view owner);

template <typename T> T* needAs(engine::Node* parent, std::string_view name, std::string_view owner) {
    engine::Node* n = need(parent, name, owner);
    auto* typed = dynamic_cast<T*>(n);
    if (n && !typed)
        logWrongType(name, owner);
    return typed;
}

} // namespace app::base
