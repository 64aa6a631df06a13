/*
 * Decides which equipment the player may wear and picks the strongest free piece of each type out
 * of copies of the equipment list.
 */
#include "app/models/player/model_player.h"

namespace app {

bool model_player::isAllowWearEquip(const equipment& equip) const {
    return equip.getLv() <= baseAttr.getLv() + 10;
}

std::map<int, std::unique_ptr<equipment>> model_player::getMaxPowerEquipsWithoutEquip() const {
    const model_team_battleHeroManager& team = teamManager.getCurSelTeam().getBattleHeroManager();
    std::map<int, std::unique_ptr<equipment>> best;
    for (std::unique_ptr<equipment>& e : equipManager.cloneEquipDataToList()) {
        if (!isAllowWearEquip(*e) || team.getPosIdxWithEquip(e->getGUID()))
            continue;
        // Reached only by a piece that qualifies, so the entry made here is filled at once and
        // never stays null.
        std::unique_ptr<equipment>& slot = best[e->getType()];
        if (!slot || slot->getZhanDouLi() < e->getZhanDouLi())
            slot = std::move(e);
    }
    return best;
}

} // namespace app
