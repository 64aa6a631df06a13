/*
 * Applies a battle's star count to the instance tables and then sends an event. The level comes
 * first because the campaign step reads the stars of its levels back from the table, this result
 * included. Both keys come from the battle's record, and a missing row skips only its own step.
 */
#include "app/models/ZhanyiResult.h"

#include <algorithm>

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/SaturatingMath.h"
#include "app/models/Data_Battle.h"
#include "app/public/CarbonConfig.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "zhanyi";
}

bool handleZhanyiResultLogic(model_battle& battle, int64_t stars) {
    if (stars < 0 || stars > 3) {
        engine::logError(kTag, "a campaign result of ", stars, " stars (0 to 3 expected); nothing changed");
        return false;
    }
    const int s = int(stars);
    // 1. The level: one attempt fewer for a win, its best score kept.
    const int levelKey = int(battle.getRecordValuse("zhanyilevelkey").asInt(0));
    if (LevelDataRow* level = get_instancing_level(levelKey)) {
        if (s > 0 && level->CurrentLimitNum)
            *level->CurrentLimitNum = saturatingInt(saturatingSub(*level->CurrentLimitNum, 1));
        // A first attempt that fails stores 0, which still counts as not cleared below.
        if (!level->LevelStar || s > *level->LevelStar)
            level->LevelStar = s;
    } else {
        engine::logInfo(kTag, "campaign result: no level ", levelKey, " in the instance table; its step skipped");
    }
    // 2.-4. The campaign: cleared once every listed level has a star; its stars the lowest of them.
    const int groupKey = int(battle.getRecordValuse("zhanyikey").asInt(0));
    GroupDataRow* group = get_instancing_group(groupKey);
    if (!group) {
        engine::logInfo(kTag, "campaign result: no campaign ", groupKey, " in the instance table; its steps skipped");
    } else {
        if (group->CarbonState.value_or(0) != 2) {
            // Assumes the campaign cleared, then lowers it to 1 for any level without a star.
            // Levels missing from the table do not hold it back. Once 2, the state is not worked
            // out again.
            group->CarbonState = 2;
            for (int key : group->CarbonLevelList) {
                const LevelDataRow* l = get_instancing_level(key);
                if (!l) {
                    engine::logInfo(kTag, "副本组 关卡数据 nil (", key, ")");
                    continue;
                }
                if (!l->LevelStar || *l->LevelStar < 1)
                    group->CarbonState = 1;
            }
            if (*group->CarbonState == 2 && !group->IsPassPrize.value_or(false))
                group->IsCanGetPassAward = true;
            if (*group->CarbonState < 2)
                group->BattleStar = 0;
        }
        // The new result only decides whether to look again, since one no higher than BattleStar
        // cannot raise the minimum. With stars 3, 1, 3 and the middle level improved to 2, s = 2
        // beats 1 and the campaign gets 2.
        if (*group->CarbonState == 2 && s > group->BattleStar.value_or(0)) {
            int lowest = 3;
            for (int key : group->CarbonLevelList)
                if (const LevelDataRow* l = get_instancing_level(key))
                    lowest = std::min(lowest, l->LevelStar.value_or(0));
            group->BattleStar = lowest;
            if (!group->IsPerfectPrize.value_or(false) && lowest == 3)
                group->IsCanGetPerfectAward = true;
        }
    }
    // 5. The map redraws the chosen level and campaign.
    dispatchGlobaleEvent("zhanyi_ctrl", "challenge_result");
    // Also true when a row was missing; only a star count out of range gives false.
    return true;
}

} // namespace app
