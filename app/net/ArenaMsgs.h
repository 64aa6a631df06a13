#pragma once
// The arena messages, the leaderboard and the sign-in table push. A fight result's battle record
// is not here (the record parser and the development server's simulation each keep theirs, so
// that the two check each other): the fields before and after it are.
#include <cstdint>
#include <string>
#include <vector>

#include "app/net/MsgArchive.h"

namespace app::msgwire {

// MSG_MS2C_PVP_INFO_RE: the player's arena rank.
struct MS2C_PvpInfo {
    int64_t rank = 0;
    template <typename Ar> void Serialize(Ar& ar) { ar.value(rank); }
};

// One arena row: a rank and the player information in the serialised-value form.
struct PvpRow {
    int64_t rank = 0;
    std::string info;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(rank);
        ar.value(info);
    }
};

// MSG_MS2C_PVP_RANK_INFO_RE and MSG_MS2C_PVP_TARGET_RE: a count, then the rows.
struct MS2C_PvpRows {
    std::vector<PvpRow> rows;
    template <typename Ar> void Serialize(Ar& ar) { ar.list(rows, 2); }
};

// MSG_MS2C_PVP_PLAY_NUM_UDDATE: challenges made today, challenges bought today.
struct MS2C_PvpPlayNum {
    int64_t atttime = 0, getatk = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(atttime);
        ar.value(getatk);
    }
};

// What MSG_MS2C_PVP_PLAY_RESULT carries before the battle record: the result code and, on
// success (ePVP_Succed, passed in as context), the fight result (1 won, 0 lost).
struct MS2C_PvpResultHead {
    int64_t succeed = 0; // context: the value of ePVP_Succed
    int64_t result = 0;
    int64_t fightResult = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(result);
        if (result == succeed)
            ar.value(fightResult);
    }
};

// One reward of an arena fight, in wire order: kind, template id, level, count.
struct PvpReward {
    int64_t type_ = 0, ID = 0, lv = 0, num = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(type_);
        ar.value(ID);
        ar.value(lv);
        ar.value(num);
    }
};

// What follows the battle record of a successful MSG_MS2C_PVP_PLAY_RESULT.
struct MS2C_PvpResultTail {
    std::vector<PvpReward> rewards;
    template <typename Ar> void Serialize(Ar& ar) { ar.list(rewards, 4); }
};

// MSG_C2MS_PVP_BEGIN: the target's rank and the fighting team's index.
struct C2MS_PvpBegin {
    int64_t rank = 0, team = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(rank);
        ar.value(team);
    }
};

// MSG_C2MS_GET_RANK: the leaderboard type and the page, always 1.
struct C2MS_GetRank {
    int64_t type = 0, page = 1;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(type);
        ar.value(page);
    }
};

// One leaderboard entry: role name, level, VIP level, power, silver.
struct RankEntry {
    std::string name;
    int64_t level = 0, vip = 0, power = 0, gold = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(name);
        ar.value(level);
        ar.value(vip);
        ar.value(power);
        ar.value(gold);
    }
};

// MSG_MS2C_RANK_RE: the type, the page (not used), then the entries in place order.
struct MS2C_RankRe {
    int64_t type = 0, page = 0;
    std::vector<RankEntry> entries;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(type);
        ar.value(page);
        ar.list(entries, 5);
    }
};

// One day of MSG_MS2C_QIANDAO_CONFIG: kind, template id, level, count.
struct QiandaoEntry {
    int obj_type = 0, obj_id = 0, obj_lv = 0, obj_num = 0;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(obj_type);
        ar.value(obj_id);
        ar.value(obj_lv);
        ar.value(obj_num);
    }
};

// MSG_MS2C_QIANDAO_CONFIG: a count, then one reward per day.
struct MS2C_QiandaoConfig {
    std::vector<QiandaoEntry> days;
    template <typename Ar> void Serialize(Ar& ar) { ar.list(days, 4); }
};

} // namespace app::msgwire
