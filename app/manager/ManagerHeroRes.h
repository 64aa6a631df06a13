#pragma once
// The hero resource helper: which action list (ResFrameIcon's clips) a hero template shows.
#include <cstdint>

#include "app/config/ResFrameConfig.h"

namespace app {

class ManagerHeroResTable {
public:
    // The action list of the template's figure (its heroConfig bigID). A template without a
    // figure row, or without a heroConfig row, is logged and shows the default figure 20000 (the
    // template id 20000 itself gives that figure without a log line). The
    // camp (1 own side, -1 enemy) does not change the list: the body view mirrors the enemy.
    const FrameActionList& getHeroArmature(int64_t templateId, int camp) const;
};

ManagerHeroResTable& ManagerHeroRes();

} // namespace app
