#pragma once
// The stage messages: stage progress and rewards, the idle figures and results, boss fights and
// sweeps, and the requests that start a battle. The battle record a fight reply starts with is not
// here: the client's record parser and the development server's simulation each keep their own
// definition of it, so that the two check each other; the fields after it are.
#include <cstdint>
#include <vector>

#include "app/net/MsgArchive.h"

namespace app::msgwire {

// One drop of a fight or a sweep: kind, template id, level, count.
struct WarDrop {
    int64_t droptype = 0, dropid = 0, dropgrade = 0, count = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(droptype);
        ar.value(dropid);
        ar.value(dropgrade);
        ar.value(count);
    }
};

// One drop of idle time: kind, template id, level, count, and the count added to the bag.
struct IdleDrop {
    int64_t droptype = 0, dropid = 0, dropgrade = 0, count = 0, addcount = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(droptype);
        ar.value(dropid);
        ar.value(dropgrade);
        ar.value(count);
        ar.value(addcount);
    }
};

// MSG_MS2C_WAR_DATA_UPDATE: the last passed level, then the levels whose pass reward waits.
struct MS2C_WarDataUpdate {
    int64_t passedKey = 0;
    std::vector<int64_t> rewardKeys;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(passedKey);
        ar.list(rewardKeys);
    }
};

// MSG_MS2C_WAR_UPDATE_HOOK_INFO: the idle level and team, the time of the next idle fight, the
// fights counted, their total seconds and the fights won.
struct MS2C_HookInfo {
    int64_t levelKey = 0, team = 0, nextFightTime = 0, fights = 0, seconds = 0, wins = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        for (int64_t* f : {&levelKey, &team, &nextFightTime, &fights, &seconds, &wins})
            ar.value(*f);
    }
};

// MSG_MS2C_WAR_HOOK_RESULT: one idle reward, experience and silver, then its drops.
struct MS2C_HookResult {
    int64_t exp = 0, gold = 0;
    std::vector<IdleDrop> drops;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(exp);
        ar.value(gold);
        ar.list(drops, 5);
    }
};

// MSG_MS2C_WAR_OFFLINE_RESULT and MSG_MS2C_WAR_QUICK_RESULT: the seconds covered, the fights and
// the wins, then the drops.
struct MS2C_IdleResult {
    int64_t seconds = 0, fights = 0, wins = 0;
    std::vector<IdleDrop> drops;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(seconds);
        ar.value(fights);
        ar.value(wins);
        ar.list(drops, 5);
    }
};

// What follows the battle record in MSG_MS2C_WAR_BOSS_RESULT. `battleResult` is context, not on
// the wire: the record's result, 1 for a won fight, which alone brings drops after the level key.
struct MS2C_BossResultTail {
    int64_t battleResult = 0;
    int64_t levelKey = 0;
    std::vector<WarDrop> drops;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(levelKey);
        if (battleResult == 1)
            ar.list(drops, 4);
    }
};

// MSG_MS2C_WAR_RUSH_RESULT: the swept level, then its drops.
struct MS2C_RushResult {
    int64_t levelKey = 0;
    std::vector<WarDrop> drops;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(levelKey);
        ar.list(drops, 4);
    }
};

// MSG_MS2C_WAR_REWARD: the level whose pass reward was taken.
struct MS2C_WarReward {
    int64_t levelKey = 0;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(levelKey); }
};

// MSG_C2MS_WAR_BOSS_BEGIN: the level key and the selected team's index.
struct C2MS_WarBossBegin {
    int64_t levelKey = 0, team = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(levelKey);
        ar.value(team);
    }
};

} // namespace app::msgwire
