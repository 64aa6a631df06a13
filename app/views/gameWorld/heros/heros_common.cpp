/*
 * Finds hero records and hero table names for the screen's views, and prepares the icons, percent
 * texts and fades they show.
 */
#include "app/views/gameWorld/heros/heros_common.h"

#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/public/heroConfig.h"
#include "app/views/UI_Manager.h"
#include "app/views/gameWorld/backpack/BagWidgets.h"

namespace app::herosui {

model_heroManager& heroes() {
    return MAIN_PLAYER().getHeroManager();
}

hero* held(const std::string& guid) {
    // The pointer is to the manager's record; look it up for each use and do not keep it.
    return guid.empty() ? nullptr : heroes().getHero(guid);
}

std::string heroName(int templateId) {
    const HeroRow* row = GetHeroTemplate(templateId);
    return row ? row->name : std::string();
}

void putHeroCard(engine::Node* holder, int templateId, engine::Vec2 at) {
    if (!holder)
        return;
    base::putIconAt(holder, UIManager::CreateDropOutFrame("卡片", templateId), at);
    // Done after the icon is in, since without the flag a fade would stop there.
    for (const engine::NodePtr& child : holder->getChildren())
        child->setCascadeOpacityEnabled(true);
}

std::string percent(double v) {
    return heroNumberText(v) + "%";
}

void cascade(engine::Node* node) {
    if (node)
        node->setCascadeOpacityEnabled(true);
}

} // namespace app::herosui
