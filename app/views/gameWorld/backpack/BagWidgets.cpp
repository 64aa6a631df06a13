/*
 * Small helpers for the bag's screens: a colour lookup, a button binding, and two links to the
 * newbie guide, one placing its rectangles and one reporting actions to it.
 */
#include "app/views/gameWorld/backpack/BagWidgets.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/config/ResFrameConfig_ResIDConfig.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/tools/AudioManager.h"
#include "app/views/base/NodeBinding.h"
#include "engine/ui/Text.h"

namespace app::bag {

engine::Color3B qualityColour(std::optional<int> quality) {
    // White also covers a quality whose record is missing or has no colour.
    if (quality)
        if (const ResIDRecord* q = ResIDConfig().getEquipQualityInfo(*quality); q && q->hasColor)
            return {q->color.r, q->color.g, q->color.b};
    return {255, 255, 255};
}

engine::ui::Widget* bindSounded(engine::Node* parent, std::string_view name, std::string_view owner,
                                std::function<void()> fn) {
    // The sound comes before the action, since the action may close the screen.
    return base::bindButton(parent, name, owner, [fn = std::move(fn)](engine::ui::Widget*) {
        AudioManager::playButton();
        fn();
    });
}

void publishGuide(const std::string& key, engine::Node* node, engine::Vec2 offset, float w, float h) {
    // Without a node nothing is written, so a rectangle published earlier under this key stays.
    if (!node)
        return;
    const engine::Vec2 corner = node->convertToWorldSpace({0, 0});
    NewbieGuideManager().SetNewbieGuideConfigByPos(key, {corner.x + offset.x, corner.y + offset.y, w, h});
}

void guideReaction(const char* action) {
    dispatchGlobaleEvent("newbieguide", "reaction", Value::list({"背包", action}));
}

} // namespace app::bag
