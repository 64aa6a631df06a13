/*
 * Maps a filter code to one getter of the main player's equipment manager and returns that
 * getter's list. The pointers are the manager's pieces, so they should not be kept beyond a change
 * of the equipment.
 */
#include "app/views/gameWorld/backpack/EquipFilter.h"

#include "app/models/player/model_user.h"

namespace app {

std::optional<std::vector<equipment*>> equipFilter(int code) {
    const model_equipManager& m = MAIN_PLAYER().getEquipManager();
    switch (code) {
    case 0:
        return m.getQuan();
    case 1:
        return m.getWuqi();
    case 2:
        return m.getToukui();
    case 3:
        return m.getFangju();
    case 4:
        return m.getXiezi();
    case 5:
        return m.getBai();
    case 6:
        return m.getLv();
    case 7:
        return m.getLan();
    case 8:
        return m.getZi();
    case 9:
        return m.getCheng();
    case 10:
        return m.getHong();
    default:
        // An unknown code gives nullopt, which callers can tell from a known code whose list is
        // empty.
        return std::nullopt;
    }
}

} // namespace app
