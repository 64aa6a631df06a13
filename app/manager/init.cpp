#include "app/manager/init.h"

#include "app/components/ModuleLoader.h"
#include "app/manager/EffectConfig.h"
#include "app/manager/EffectResConfig.h"
#include "app/manager/ManagerBattleRes.h"
#include "app/manager/ManagerHeroRes.h"

namespace app {

void manager_init() {
    requireModule("app/manager/ManagerHeroRes", [] {
        // Read afresh, so that an update's copy of the rows is the one in force.
        resetEffectConfig();
        loadEffectConfig();
        resetEffectResConfig(); // read on first use, from the updated copy
        (void)ManagerHeroRes();
    });
    requireModule("app/manager/ManagerBattleRes", [] { (void)ManagerBattleRes(); });
}

void manager_reset() {
    resetManagerBattleRes();
    resetEffectConfig();
    resetEffectResConfig();
}

} // namespace app
