#pragma once
// The battle model `Data_Battle` (model_battle): the battle types and camps, the type of the
// battle the battlefield plays, the last offline idle result, and the sub-models it owns, the
// record model `Data_Battle_Msg` and the idle model `Data_Battle_Onhook`.
//
// Made on first use (its record model listens on the global bus, so the Director must exist);
// resetDataBattle() forgets it for a clean process state in tests.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/commonLib/Value.h"
#include "app/models/Data_Battle_Msg.h"
#include "app/models/Data_Battle_Onhook.h"
#include "app/models/model_map.h"

namespace app {

// A drop with the count actually added to the player's stores (lower when the bag was full).
struct IdleDropData {
    int64_t droptype = 0;
    int64_t dropid = 0;
    int64_t dropgrade = 0;
    int64_t count = 0;
    int64_t addcount = 0;
    bool operator==(const IdleDropData&) const = default;
};

// The result of idle time: offline, or what a quick combat stands for. Experience and silver
// come as drops of those kinds; sumexp and sumgold stay 0.
struct IdleResultRecord {
    int64_t offlinetime = 0; // seconds covered
    int64_t runtime = 0;     // battles fought
    int64_t sumexp = 0;
    int64_t sumgold = 0;
    int64_t dropcount = 0;
    std::vector<IdleDropData> dropGoods;
};

class model_battle {
public:
    static constexpr int64_t CONST_SUM_BOUT = 30;
    static constexpr int CONST_CAMP_PLAYER = 1;
    static constexpr int CONST_CAMP_ENEMY = -1;

    static constexpr int64_t CONST_BATTLE_TYPE_COMMON = 1;
    static constexpr int64_t CONST_BATTLE_TYPE_ACTIVITY = 2;
    static constexpr int64_t CONST_BATTLE_TYPE_JJC = 3;
    static constexpr int64_t CONST_BATTLE_TYPE_MC_1 = 4;
    static constexpr int64_t CONST_BATTLE_TYPE_MC_2 = 5;
    static constexpr int64_t CONST_BATTLE_TYPE_MC_3 = 6;
    static constexpr int64_t CONST_BATTLE_TYPE_GUILD_MAZE_1 = 20;
    static constexpr int64_t CONST_BATTLE_TYPE_GUILD_MAZE_2 = 21;
    static constexpr int64_t CONST_BATTLE_TYPE_GUILD_MAZE_3 = 22;
    static constexpr int64_t CONST_BATTLE_TYPE_ONHOOK = 30;
    static constexpr int64_t CONST_BATTLE_TYPE_BOSS = 31;
    static constexpr int64_t CONST_BATTLE_TYPE_test = 32;
    static constexpr int64_t CONST_BATTLE_TYPE_QIYU = 33;
    static constexpr int64_t CONST_BATTLE_TYPE_FRIEND = 34;
    static constexpr int64_t CONST_BATTLE_TYPE_FIRST_LOAD = 35;
    static constexpr int64_t CONST_BATTLE_TYPE_JTZ = 43;
    static constexpr int64_t CONST_BATTLE_TYPE_SHOW = 101;

    model_battle() = default;
    model_battle(const model_battle&) = delete;
    model_battle& operator=(const model_battle&) = delete;

    // At logout: no battle type, the idle and record models reset, no offline result.
    void ResetGame();
    // Each battle mode sets its type when its battle starts to play.
    void setBattlefieldType(int64_t type);
    int64_t getBattlefieldType() const { return BattleType; }
    // A battle of `type` is on the battlefield and has not reached its fight-over.
    bool checkCurrentBattlefieldType(int64_t type) const;
    // Anything but the idle and boss battles (no battle yet included).
    bool checkCurrentBattlefieldTypeIsPVP() const {
        return BattleType != CONST_BATTLE_TYPE_ONHOOK && BattleType != CONST_BATTLE_TYPE_BOSS;
    }
    // The replay tells here whether its battle is over; without one no battle counts as over.
    void setBattleOverCheck(std::function<bool()> check) { battleOverCheck_ = std::move(check); }

    void SetRecordValuse(const std::string& key, Value value) { recordData[key] = std::move(value); }
    Value getRecordValuse(const std::string& key) const;

    int64_t BattleType = 0;
    model_map_1 mapData;
    model_msg msgData;
    model_onhook onhookData;
    std::optional<IdleResultRecord> offLineData; // the last offline result; none until one came
    std::map<std::string, Value> recordData;

private:
    std::function<bool()> battleOverCheck_;
};

model_battle& Data_Battle();
model_msg& Data_Battle_Msg();
model_onhook& Data_Battle_Onhook();
// Forgets the battle model with its sub-models and listeners (tests; before the Director goes).
void resetDataBattle();

// Fires a bus event whose payload is a struct (a record, a result) rather than a dynamic value;
// listeners read it with EventCustom::get<T>().
void dispatchGlobaleEventRecord(std::string_view moduleName, std::string_view eventName, std::any payload);

} // namespace app
