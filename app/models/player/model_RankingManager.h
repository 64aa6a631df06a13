#pragma once
// The leaderboard cache (`model_RankingManager`): the power, level and silver leaderboards as the
// one leaderboard reply brings them, cut into pages of 10 for the ranking screen. The screen
// drops the cache when it closes, so each opening fetches anew while switching between the three
// boards inside one opening reuses what came.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/commonLib/Value.h"

namespace app {

// One leaderboard entry.
struct rankingRecord {
    int64_t rankType = 1;
    int64_t Ranking = 1; // place over the whole reply, from 1
    std::string roleName;
    int64_t rolePowerValue = 0;
    int64_t roleGrade = 1;
    int64_t roleVIPGrade = 0;
    int64_t roleGold = 0;
    std::string roleSocietyName; // never filled
    Value teamData;              // never filled
};

// One page of at most 10 entries.
class ranking {
public:
    static constexpr int64_t kPageSize = 10;

    void setRankingType(int64_t type, int64_t page) {
        RankingType = type;
        CurrentPage = page;
    }
    // Appends the record; nothing for none.
    void addData(const rankingRecord* record);
    // Positions from 1; none outside.
    const rankingRecord* getRankingData(int64_t index) const;
    void ClearData();

    std::vector<rankingRecord> RecordPool;
    int64_t RankingSum = 0;
    int64_t CurrentPage = 0;
    int64_t RankingType = 1;
};

class model_RankingManager {
public:
    static constexpr int64_t CONST_RANKING_POWER = 1;  // RT_FC
    static constexpr int64_t CONST_RANKING_GRADE = 2;  // RT_LV
    static constexpr int64_t CONST_RANKING_WEALTH = 3; // RT_GOLD
    static bool isRankingType(int64_t type) { return type >= CONST_RANKING_POWER && type <= CONST_RANKING_WEALTH; }

    model_RankingManager() { ClearData(); }

    // With page 1 of `type` cached, fires ("netMsg", the leaderboard reply's id, [type, pages])
    // and sends nothing; otherwise asks the server for the board.
    void requestRankData(int64_t type);
    ranking* getRanking(int64_t type, int64_t page);
    std::shared_ptr<ranking> CreateRanking(int64_t type, int64_t page) const;
    // Stores the page under its type and number, replacing one already there; a page of another
    // type than the three is not stored (logged).
    void addData(std::shared_ptr<ranking> page);
    // The number of cached pages of `type`, counted from page 1 while they run without a gap.
    int64_t pageCount(int64_t type) const;
    // The player's place on the cached pages of `type`, or the text "100+".
    Value getRankingOneselfLocation(int64_t type) const;
    void ClearData();

    std::map<int64_t, std::map<int64_t, std::shared_ptr<ranking>>> RecordPool;
};

} // namespace app
