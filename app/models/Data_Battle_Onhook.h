#pragma once
// The idle-battle model `Data_Battle_Onhook` (model_onhook), as far as the stage messages write
// it: the idle level and team, the newest level open for the boss challenge, the level rewards
// waiting to be claimed, the day's counts of boss challenges and quick combats, and the hourly
// figures worked out from the server's idle statistics.
//
// The idle levels come from a level look-up (the shared idle-level table); until one is set
// there are no level rows and the level carries no name.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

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

    model_onhook();

    // Every field back to its start value (QuickFightTime 0).
    void ResetData();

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
};

} // namespace app
