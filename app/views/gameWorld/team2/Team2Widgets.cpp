#include "app/views/gameWorld/team2/Team2Widgets.h"

#include "app/tools/AudioManager.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/base/Log.h"
#include "engine/ui/Text.h"

namespace app::team2 {

engine::Node* childOf(engine::Node* parent, std::string_view name, std::string_view owner) {
    engine::Node* n = parent ? parent->getChildByName(name) : nullptr;
    if (!n)
        engine::logError(kTag, owner, ": layout node ", name, " is missing");
    return n;
}

void setText(engine::Node* textNode, const std::string& value) {
    if (auto* t = dynamic_cast<engine::ui::Text*>(textNode))
        t->setString(value);
}

void setText(engine::Node* textNode, const std::string& value, engine::Color3B colour) {
    if (auto* t = dynamic_cast<engine::ui::Text*>(textNode)) {
        t->setString(value);
        t->setTextColor(engine::Color4B{colour.r, colour.g, colour.b, 255});
    }
}

void setVisible(engine::Node* node, bool visible) {
    if (node)
        node->setVisible(visible);
}

void onButton(engine::Node* widget, std::function<void()> fn) {
    mainpage::onTouchEnded(widget, [fn = std::move(fn)](engine::ui::Widget*) {
        AudioManager::playButton();
        fn();
    });
}

} // namespace app::team2
