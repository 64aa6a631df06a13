/*
 * Works out what is left today, and how it would be paid, afresh on each call from the VIP row,
 * the idle model and the player's goods. Allowance minus used count comes first, tokens second.
 * Only the auto-sell choices are kept here.
 */
#include "app/views/battlefield/OnhookReads.h"

#include <algorithm>
#include <cstdint>

#include "app/models/Data_Battle.h"
#include "app/models/player/model_user.h"
#include "app/public/VipConfig.h"
#include "app/public/itemsCfg.h"
#include "app/tools/TIME_HELPER.h"

namespace app::onhookreads {

namespace {
// Null when the grade has no row; both allowances then read as 0.
const VipEveryDay* today() {
    const VipRow* row = GetVipCfg(int(MAIN_PLAYER().VIPManager.VipGrade));
    return row ? &row->every_day : nullptr;
}
int64_t held(int64_t id) {
    return std::max<int64_t>(0, MAIN_PLAYER().getGoodsManager().getCount(id));
}
// The idle level's key and the player's level: no experience more than 10 levels above it.
bool pastExpCap() {
    // Without an idle level the key counts as 0. With key 30, level 40 still earns experience and
    // level 41 does not.
    const model_onhook& onhook = Data_Battle_Onhook();
    const int64_t key = onhook.LevelData ? onhook.LevelData->Key : 0;
    return MAIN_PLAYER().getBaseAttr().getLv() > key + 10;
}
} // namespace

int64_t bossChallengeAllowance() {
    const VipEveryDay* d = today();
    return d ? d->boss_num : 0;
}

int64_t getBossChallengeNum() {
    // A used count above the allowance gives 0: 5 allowed and 6 used is not -1.
    return std::max<int64_t>(0, bossChallengeAllowance() - Data_Battle_Onhook().BossChallengeTime);
}

int64_t getBossChallengeGoodsNum() {
    return held(eSTID_BossPlay);
}

int64_t getQuickFightGoodsNum() {
    return held(eSTID_QuickPlay);
}

int checkIsCanBossChallenge() {
    if (getBossChallengeNum() > 0)
        return 1;
    return getBossChallengeGoodsNum() > 0 ? 2 : 0;
}

int64_t quickFightAllowance() {
    const VipEveryDay* d = today();
    return d ? d->buy_quick : 0;
}

int64_t getQuickFightNum() {
    return std::max<int64_t>(0, quickFightAllowance() - Data_Battle_Onhook().QuickFightTime);
}

// The codes differ from checkIsCanBossChallenge: here 0 means a purchase is left, not that nothing
// is.
int getquickcombatType() {
    if (getQuickFightNum() > 0)
        return 0;
    return getQuickFightGoodsNum() > 0 ? 1 : 2;
}

InfoLine getOnhookInfoDes_exp() {
    if (pastExpCap())
        return {"经验获得: 等级>关卡10级无经验", {255, 0, 0}};
    return {"经验获得: " + std::to_string(Data_Battle_Onhook().exp) + "/小时", engine::Color3B::white()};
}

std::string getOnhookInfoDes_upGrade() {
    const int64_t perHour = Data_Battle_Onhook().exp;
    // A rate of 0 or less must stop here, since it is the divisor below.
    if (pastExpCap() || perHour <= 0)
        return "预计升级: ----";
    const int64_t need = std::max<int64_t>(0, MAIN_PLAYER().getBaseAttr().getToNextLvNeedExp());
    // ceil(need / perHour * 3600) in whole numbers.
    const __int128 num = __int128(need) * 3600;
    // Adding perHour - 1 rounds up: 1000 needed at 700 an hour gives 3600699 / 700 = 5143 seconds.
    // The product is 128 bits wide because need * 3600 can pass the 64-bit range.
    const __int128 whole = (num + perHour - 1) / perHour;
    const int64_t seconds = whole > INT64_MAX ? INT64_MAX : int64_t(whole);
    return "预计升级: " + TIME_HELPER::getTimeDesByMax(seconds);
}

// One array for all callers, handed out by reference: a write through it lasts until
// resetSellType.
std::array<bool, 4>& sellType() {
    static std::array<bool, 4> choice{};
    return choice;
}

void resetSellType() {
    sellType() = {};
}

} // namespace app::onhookreads
