#pragma once
// The idle-battle model `Data_Battle_Onhook` (model_onhook): the idle level and team, the newest
// level open for the boss challenge, the level rewards waiting to be claimed, the daily
// allowances of the VIP grade and the day's counts of boss challenges and quick combats, the
// hourly figures worked out from the server's idle statistics, and the idle record playing. It
// sends the idle record request (MSG_C2MS_WAR_GET_COMBAT_DATA {idle level key}).
//
// The idle levels come from a level look-up (the shared idle-level table); until one is set
// there are no level rows and the level carries no name.
//
// Listens (once, kept through ResetData) to ("netMsg", MSG_MS2C_VIP_BASE_INFO_CHANGE): the
// allowances follow the new grade.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "app/models/battleData.h"
#include "engine/core/EventDispatcher.h"

namespace app {

// The columns of an idle level that the model reads.
struct OnhookLevelRow {
    int64_t Key = 0;
    std::string name; // describes the idle and boss records, e.g. "Lv1 汉末黄巾乱"
    int64_t exp = 0;  // per won fight
    int64_t gold = 0; // per won fight
};

class model_onhook {
public:
    using LevelLookup = std::function<std::optional<OnhookLevelRow>(int64_t key)>;
    // The idle-level rows the models read; none set means no rows. Kept across the model's
    // resets; the process reset drops it.
    static void setLevelLookup(LevelLookup lookup);
    static std::optional<OnhookLevelRow> levelRow(int64_t key);

    // The boss-challenge energy (no screen shows it): at most kChallengeMax, one point back
    // every energyBackRoundTime seconds.
    static constexpr int64_t kChallengeMax = 60;

    model_onhook();
    ~model_onhook();
    model_onhook(const model_onhook&) = delete;
    model_onhook& operator=(const model_onhook&) = delete;

    // Every field back to its start value (QuickFightTime 0, the clock of the reset).
    void ResetData();

    // The daily allowances of the player's VIP grade (boss challenges, quick-combat purchases).
    // A grade without a VIP row leaves them as they were (logged).
    void InviOnhookData();
    // Left today, never below 0; the tokens held (items 10011 and 10010).
    int64_t getBossChallengeNum() const;
    int64_t getBossChallengeGoodsNum() const;
    // 1 a challenge is left today, 2 only tokens, 0 neither.
    int checkIsCanBossChallenge() const;
    int64_t getQuickFightNum() const;
    int64_t getQuickFightGoodsNum() const;
    // 0 a purchase is left today, 1 only tokens, 2 neither.
    int getquickcombatType() const;
    // MSG_C2MS_WAR_GET_COMBAT_DATA {LevelData.Key}; nothing without an idle level (logged).
    void requestOnhook_Msg() const;

    // The first progress opens passed + 1; later ones only when the newest open level was passed
    // and the level after it exists, firing ("onhook", "addlevel", {Open_Level}).
    void setOpenLevel(int64_t passedKey);
    int64_t getOpenLevel() const { return Open_Level; }
    // A new idle level: LevelData becomes its row and ("onhook", "data_cut", {key}) fires. A key
    // without a row keeps the key with no name and no yields (logged).
    void setOnhookLevel(int64_t key);
    bool isOnhookLevel(int64_t key) const { return LevelData && LevelData->Key == key; }
    // The server's idle statistics into the hourly figures; then ("onhook", "infoupdata").
    // Ignored without fights or without time (the per-hour figures would have no value).
    void updateOnhookInfo(int64_t sumcount, int64_t sumtime, int64_t wincount);
    bool isShowAwardBox(int64_t key) const;
    // The description of idle and boss records: the idle level's name.
    std::string levelName() const { return LevelData ? LevelData->name : std::string(); }

    // The information sheet's lines: experience (text, RGB colour) and the level-up estimate.
    struct ColouredText {
        std::string text;
        std::array<uint8_t, 3> colour{255, 255, 255};
    };
    ColouredText getOnhookInfoDes_exp() const;
    std::string getOnhookInfoDes_upGrade() const;

    void setOnhookFightData(BattleRecordPtr record) { currentOnhookFightData = std::move(record); }
    // Stamps the record with the client clock and keeps it.
    void SaveOnhookFightData(const BattleRecordPtr& record);
    void clearFightData() { SaveFightData.clear(); }

    int64_t getChallengeMax() const { return kChallengeMax; }
    int64_t curEnergyTimeValue() const;
    int64_t getCurEnergy() const;
    bool isMaxChallenge() const { return Boss_challenge >= kChallengeMax; }
    int64_t getBackEnergyRemainTime() const;
    std::string getRevertTimeDes() const;

    std::optional<OnhookLevelRow> LevelData;
    int64_t combatetime = 55;      // seconds per idle fight
    int64_t combatefficiency = 60; // idle fights per hour
    int64_t winfficiency = 10;     // win rate, percent
    int64_t exp = 3000;            // experience per hour
    int64_t gold = 20000;          // silver per hour
    int64_t BossChallengeTime = 3;
    int64_t QuickFightTime = 3;
    int64_t Open_Level = 0;
    std::map<int64_t, bool> awardLevel; // true: the level's reward waits; false: claimed
    int64_t onhookteam = 1;
    int64_t CurrentLimitBossNum = 0;  // boss challenges a day by the VIP grade
    int64_t CurrentLimitQucikNum = 0; // quick-combat purchases a day by the VIP grade
    BattleRecordPtr currentOnhookFightData;
    std::array<bool, 4> sellType{};
    std::set<BattleRecordPtr> SaveFightData;
    int64_t _lastChangeTime = 0; // client clock at construction or reset
    // The energy count at _lastChangeTime. No message carries it: it stays 0.
    int64_t Boss_challenge = 0;

private:
    void resetFields();
    engine::EventDispatcher* dispatcher_ = nullptr;
    engine::ListenerId vipListener_ = 0;
};

} // namespace app
