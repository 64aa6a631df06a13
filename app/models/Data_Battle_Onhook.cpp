/*
 * Turns the server's idle-battle statistics into hourly figures and keeps the idle level, the
 * newest open level and the daily allowances beside them. A row from the shared level look-up
 * supplies the yield of one won fight; updateOnhookInfo scales it by pace and win rate, and the
 * getOnhookInfoDes methods turn the result into text. A VIP change reaches InviOnhookData through
 * the global dispatcher, and the counting methods subtract the day's use from the allowances it
 * sets. Changes to the levels and figures are stored first and then announced as "onhook" events,
 * so listeners read the new values.
 */
#include "app/models/Data_Battle_Onhook.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "app/commonLib/GlobalEvent.h"
#include "app/config/ClientConstants.h"
#include "app/models/player/model_user.h"
#include "app/net/LoginMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/VipConfig.h"
#include "app/public/catalogues.h"
#include "app/public/itemsCfg.h"
#include "app/tools/TIME_HELPER.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {
namespace {
constexpr const char* kTag = "onhook";

model_onhook::LevelLookup& lookupSlot() {
    static model_onhook::LevelLookup lookup;
    return lookup;
}

// Ceiling and floor of a / b for b > 0, clamped to int64 (the inputs come from the server).
int64_t clampWide(__int128 v) {
    constexpr __int128 lo = std::numeric_limits<int64_t>::min(), hi = std::numeric_limits<int64_t>::max();
    return int64_t(std::clamp(v, lo, hi));
}
// Integer division truncates toward zero, so only a positive inexact quotient needs the step up: 7
// / 2 gives 3 and becomes 4, while -7 / 2 gives -3, which is already the ceiling.
int64_t ceilDiv(__int128 a, __int128 b) {
    __int128 q = a / b;
    if (a % b != 0 && ((a > 0) == (b > 0)))
        ++q;
    return clampWide(q);
}
// The mirror case: only a negative inexact quotient is stepped down, so -7 / 2 gives -3 and
// becomes -4.
int64_t floorDiv(__int128 a, __int128 b) {
    __int128 q = a / b;
    if (a % b != 0 && ((a > 0) != (b > 0)))
        --q;
    return clampWide(q);
}
} // namespace

void model_onhook::setLevelLookup(LevelLookup lookup) {
    lookupSlot() = std::move(lookup);
}

std::optional<OnhookLevelRow> model_onhook::levelRow(int64_t key) {
    const LevelLookup& lookup = lookupSlot();
    return lookup ? lookup(key) : std::nullopt;
}

int64_t deviceNow() {
    return engine::Director::getInstance()->getDeviceTime();
}

model_onhook::model_onhook() {
    resetFields();
    // Must follow resetFields, which sets 0; a new model therefore starts with 3 quick combats
    // counted, while ResetData leaves 0.
    QuickFightTime = 3;
    // The listener is keyed by a reply id: the catalogue must have numbered it first.
    loadCatalogues();
    dispatcher_ = GLOBAL_EVENT_DISPTACHER();
    // The callback captures this, so the destructor has to remove the listener before the object
    // goes away.
    vipListener_ = createGlobalEventListener("netMsg", std::to_string(MSG_MS2C_VIP_BASE_INFO_CHANGE),
                                             [this](engine::EventCustom&) { InviOnhookData(); });
}

model_onhook::~model_onhook() {
    // The listener went with the Director if it is gone or was replaced.
    engine::Director* director = engine::Director::peek();
    if (director && director->getEventDispatcher() == dispatcher_)
        dispatcher_->removeEventListener(vipListener_);
}

void model_onhook::resetFields() {
    // Stays empty if no look-up is set yet; setting one later does not fill the level in by
    // itself.
    LevelData = levelRow(1);
    combatetime = 55;
    combatefficiency = 60;
    winfficiency = 10;
    exp = 3000;
    gold = 20000;
    // With both allowances at 0 the remaining counts are 0 too, until InviOnhookData has run
    // again.
    CurrentLimitBossNum = 0;
    CurrentLimitQucikNum = 0;
    BossChallengeTime = 3;
    QuickFightTime = 0;
    Open_Level = 0;
    awardLevel.clear();
    onhookteam = 1;
    currentOnhookFightData.reset();
    sellType.fill(false);
    SaveFightData.clear();
    _lastChangeTime = engine::Director::peek() ? deviceNow() : 0;
    Boss_challenge = 0;
}

void model_onhook::ResetData() {
    resetFields();
}

void model_onhook::InviOnhookData() {
    const int64_t grade = MAIN_PLAYER().VIPManager.VipGrade;
    // The range is checked before the 64-bit grade is narrowed, so an oversized grade cannot wrap
    // round to some other grade's row.
    const VipRow* row = grade >= 0 && grade <= INT32_MAX ? GetVipCfg(int(grade)) : nullptr;
    if (!row) {
        engine::logError(kTag, "VIP grade ", grade, " has no VIP row: the idle daily allowances stay ",
                         CurrentLimitBossNum, " boss challenges and ", CurrentLimitQucikNum, " quick combats");
        return;
    }
    CurrentLimitBossNum = row->every_day.boss_num;
    CurrentLimitQucikNum = row->every_day.buy_quick;
}

int64_t model_onhook::getBossChallengeNum() const {
    return std::max<int64_t>(0, CurrentLimitBossNum - BossChallengeTime);
}

int64_t model_onhook::getBossChallengeGoodsNum() const {
    return std::max<int64_t>(0, MAIN_PLAYER().getGoodsManager().getCount(eSTID_BossPlay));
}

// The daily allowance is tested before the tokens, so 2 is returned only once the allowance is
// used up.
int model_onhook::checkIsCanBossChallenge() const {
    if (getBossChallengeNum() > 0)
        return 1;
    return getBossChallengeGoodsNum() > 0 ? 2 : 0;
}

int64_t model_onhook::getQuickFightNum() const {
    return std::max<int64_t>(0, CurrentLimitQucikNum - QuickFightTime);
}

int64_t model_onhook::getQuickFightGoodsNum() const {
    return std::max<int64_t>(0, MAIN_PLAYER().getGoodsManager().getCount(eSTID_QuickPlay));
}

int model_onhook::getquickcombatType() const {
    if (getQuickFightNum() > 0)
        return 0;
    return getQuickFightGoodsNum() > 0 ? 1 : 2;
}

void model_onhook::requestOnhook_Msg() const {
    if (!LevelData) {
        engine::logError(kTag, "no idle level: no idle record requested");
        return;
    }
    msgwire::sendRequest(MSG_C2MS_WAR_GET_COMBAT_DATA, msgwire::IntRequest{LevelData->Key});
}

model_onhook::ColouredText model_onhook::getOnhookInfoDes_exp() const {
    const int64_t lv = MAIN_PLAYER().getBaseAttr().getLv();
    const int64_t key = LevelData ? LevelData->Key : 0;
    // The limit itself still earns: on idle level 1 a level 11 player gains experience and a level
    // 12 player gains none. getOnhookInfoDes_upGrade applies the same test.
    if (lv > key + 10)
        return {"经验获得: 等级>关卡10级无经验", {255, 0, 0}};
    return {"经验获得: " + std::to_string(exp) + "/小时", {255, 255, 255}};
}

std::string model_onhook::getOnhookInfoDes_upGrade() const {
    const model_playerBaseAttr& attr = MAIN_PLAYER().getBaseAttr();
    const int64_t key = LevelData ? LevelData->Key : 0;
    if (attr.getLv() > key + 10 || exp <= 0)
        return "预计升级: ----";
    const int64_t need = std::max<int64_t>(0, attr.getToNextLvNeedExp());
    // Seconds until the next level, rounded up: 5000 missing at 3000 an hour gives 5000 * 3600 /
    // 3000 = 6000. The early return above keeps exp from being zero here.
    return "预计升级: " + TIME_HELPER::getTimeDesByMax(ceilDiv(__int128(need) * 3600, exp));
}

void model_onhook::SaveOnhookFightData(const BattleRecordPtr& record) {
    if (!record)
        return;
    record->executeDate = deviceNow();
    SaveFightData.insert(record);
}

int64_t model_onhook::curEnergyTimeValue() const {
    const int64_t period = serverConfig.energyBackRoundTime;
    const int64_t elapsed = TIME_HELPER::clientTimeToServerTime(deviceNow()) - _lastChangeTime;
    // The time counted stops at what is needed to fill up, which keeps getCurEnergy from exceeding
    // kChallengeMax.
    return std::min(elapsed, (kChallengeMax - Boss_challenge) * period);
}

int64_t model_onhook::getCurEnergy() const {
    if (Boss_challenge >= kChallengeMax)
        return Boss_challenge;
    return floorDiv(curEnergyTimeValue(), serverConfig.energyBackRoundTime) + Boss_challenge;
}

int64_t model_onhook::getBackEnergyRemainTime() const {
    const int64_t period = serverConfig.energyBackRoundTime;
    const int64_t v = curEnergyTimeValue();
    // The bracket is the part of the current period already spent. With a period of 300 and a
    // value of 700, two periods are complete, 100 is spent and 200 remains. An exact multiple
    // gives the full period, not 0.
    return period - (v - floorDiv(v, period) * period);
}

std::string model_onhook::getRevertTimeDes() const {
    if (curEnergyTimeValue() <= 0)
        return "MAX";
    const TIME_HELPER::ClockTime t = TIME_HELPER::secondToTime(getBackEnergyRemainTime());
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", int(t.hour), int(t.min), int(t.sec));
    return buf;
}

void model_onhook::setOpenLevel(int64_t passedKey) {
    if (Open_Level == 0) {
        Open_Level = passedKey + 1;
        return;
    }
    // With level 5 open, only passing 5 moves on, to 6; replaying level 3 changes nothing and
    // fires no event.
    if (passedKey != Open_Level || !levelRow(passedKey + 1))
        return;
    Open_Level = passedKey + 1;
    dispatchGlobaleEvent("onhook", "addlevel", Value::list({Value(Open_Level)}));
}

void model_onhook::setOnhookLevel(int64_t key) {
    if (isOnhookLevel(key))
        return;
    LevelData = levelRow(key);
    if (!LevelData) {
        engine::logWarn(kTag, "idle level ", key, " has no level row; it is kept without a name or yields");
        // The zero yields make the next updateOnhookInfo compute 0 experience and gold. The hourly
        // figures keep their old values until that call.
        LevelData = OnhookLevelRow{key, {}, 0, 0};
    }
    dispatchGlobaleEvent("onhook", "data_cut", Value::list({Value(key)}));
}

void model_onhook::updateOnhookInfo(int64_t sumcount, int64_t sumtime, int64_t wincount) {
    if (sumcount <= 0)
        return;
    if (sumtime <= 0) {
        engine::logWarn(kTag, sumcount, " idle fights in ", sumtime, " s: hourly figures left as they were");
        return;
    }
    // Ten fights in 545 s with 7 won give 55 s a fight, 66 fights an hour and a 70 percent win
    // rate. A level worth 50 experience then yields 50 * 66 * 70 / 100 = 2310 an hour. Both inputs
    // are positive here, so the time per fight is at least 1 and can divide 3600.
    combatetime = ceilDiv(sumtime, sumcount);
    combatefficiency = ceilDiv(3600, combatetime);
    winfficiency = floorDiv(__int128(wincount) * 100, sumcount);
    const int64_t levelExp = LevelData ? LevelData->exp : 0;
    const int64_t levelGold = LevelData ? LevelData->gold : 0;
    exp = ceilDiv(__int128(levelExp) * combatefficiency * winfficiency, 100);
    gold = ceilDiv(__int128(levelGold) * combatefficiency * winfficiency, 100);
    dispatchGlobaleEvent("onhook", "infoupdata");
}

bool model_onhook::isShowAwardBox(int64_t key) const {
    // find leaves the map unchanged, and a level with no entry reads the same as a claimed one: no
    // box.
    auto it = awardLevel.find(key);
    return it != awardLevel.end() && it->second;
}

} // namespace app
