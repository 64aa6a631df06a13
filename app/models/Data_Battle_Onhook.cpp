#include "app/models/Data_Battle_Onhook.h"

#include <algorithm>
#include <limits>

#include "app/commonLib/GlobalEvent.h"
#include "engine/base/Log.h"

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
int64_t ceilDiv(__int128 a, __int128 b) {
    __int128 q = a / b;
    if (a % b != 0 && ((a > 0) == (b > 0)))
        ++q;
    return clampWide(q);
}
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

model_onhook::model_onhook() {
    LevelData = levelRow(1);
}

void model_onhook::ResetData() {
    *this = model_onhook();
    QuickFightTime = 0;
}

void model_onhook::setOpenLevel(int64_t passedKey) {
    if (Open_Level == 0) {
        Open_Level = passedKey + 1;
        return;
    }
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
    auto it = awardLevel.find(key);
    return it != awardLevel.end() && it->second;
}

} // namespace app
