/*
 * Keeps one battle model for the process behind accessors that build it on demand, so references
 * to it or its sub-models must be fetched again after resetDataBattle().
 */
#include "app/models/Data_Battle.h"

#include <memory>

#include "app/commonLib/GlobalEvent.h"
#include "engine/base/Log.h"

namespace app {
namespace {
constexpr const char* kTag = "battle";
std::unique_ptr<model_battle> g_battle;
} // namespace

// mapData, recordData and the battle-over check survive; msgData is emptied in place, so its bus
// listeners stay registered.
void model_battle::ResetGame() {
    BattleType = 0;
    onhookData.ResetData();
    msgData.ResetData();
    offLineData.reset();
}

void model_battle::setBattlefieldType(int64_t type) {
    BattleType = type;
    engine::logInfo(kTag, "battlefield type ", type);
}

bool model_battle::checkCurrentBattlefieldType(int64_t type) const {
    return BattleType == type && !(battleOverCheck_ && battleOverCheck_());
}

// Uses find, so asking for an unknown key yields a default-made Value without adding an entry to
// recordData.
Value model_battle::getRecordValuse(const std::string& key) const {
    auto it = recordData.find(key);
    return it == recordData.end() ? Value() : it->second;
}

model_battle& Data_Battle() {
    if (!g_battle)
        g_battle = std::make_unique<model_battle>();
    return *g_battle;
}
model_msg& Data_Battle_Msg() {
    return Data_Battle().msgData;
}
model_onhook& Data_Battle_Onhook() {
    return Data_Battle().onhookData;
}
void resetDataBattle() {
    g_battle.reset();
}

void dispatchGlobaleEventRecord(std::string_view moduleName, std::string_view eventName, std::any payload) {
    GLOBAL_EVENT_DISPTACHER()->dispatchCustomEvent(createGlobaleEventName(moduleName, eventName), std::move(payload));
}

} // namespace app
