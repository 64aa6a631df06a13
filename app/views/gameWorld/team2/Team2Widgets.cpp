#include "app/views/gameWorld/team2/Team2Widgets.h"

#include "app/tools/AudioManager.h"
#include "app/views/base/NodeBinding.h"
#include "engine/ui/Text.h"

namespace app::team2 {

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
    base::onTouchEnded(widget, [fn = std::move(fn)](engine::ui::Widget*) {
        AudioManager::playButton();
        fn();
    });
}

} // namespace app::team2
