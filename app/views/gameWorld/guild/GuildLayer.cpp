/*
 * Gives guild layers their shared reporting and fitting: a button handler calls fire(), which
 * passes the event to whatever callback the owner has set, or drops it when there is none.
 */
#include "app/views/gameWorld/guild/GuildLayer.h"

#include "app/tools/AudioManager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/VisibleArea.h"

namespace app {

GuildLayer::GuildLayer(engine::NodePtr root, std::string owner) : root_(std::move(root)), owner_(std::move(owner)) {}

void GuildLayer::fire(const std::string& event, const Value& data) {
    // A copy: the owner's handling may end this layer, and its callback with it.
    EventCallback callBack = callBack_;
    if (callBack)
        callBack(this, event, data);
}

void GuildLayer::bindExit(engine::Node* parent) {
    base::bindButton(parent, "button_exit", owner_, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        // Comes last because the owner may destroy this layer during the report.
        fire("exit");
    });
}

void fitGuildLayerToScreen(engine::Node* root) {
    if (!root)
        return;
    base::fitVisible(root);
    // Looked up quietly among the root's direct children, as a layout may lack either backdrop.
    for (const char* backdrop : {"shadow_layout", "popup_mask"})
        if (engine::Node* n = root->getChildByName(backdrop))
            base::fitVisible(n);
}

} // namespace app
