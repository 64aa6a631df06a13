/*
 * Caches leaderboard pages in a map from type to page number and answers from it before asking the
 * server. requestRankData either repeats the reply's event for a cached board or sends a request.
 * CreateRanking makes an empty page outside the cache; the look-ups see it once addData has stored
 * it.
 */
#include "app/models/player/model_RankingManager.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/models/player/model_user.h"
#include "app/net/ArenaMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"

namespace app {

void ranking::addData(const rankingRecord* record) {
    if (!record)
        return;
    RecordPool.push_back(*record);
    ++RankingSum;
}

// The pointer leads into the page's vector, so it must not be kept across a later addData or
// ClearData on that page.
const rankingRecord* ranking::getRankingData(int64_t index) const {
    if (index < 1 || index > int64_t(RecordPool.size()))
        return nullptr;
    return &RecordPool[size_t(index - 1)];
}

void ranking::ClearData() {
    RecordPool.clear();
    RankingSum = 0;
}

void model_RankingManager::requestRankData(int64_t type) {
    // Page 1 stands for the whole board: 23 entries cached as three pages fire [type, 3].
    if (getRanking(type, 1)) {
        dispatchGlobaleEvent("netMsg", std::to_string(MSG_MS2C_RANK_RE),
                             Value::list({Value(type), Value(pageCount(type))}));
        return;
    }
    msgwire::sendRequest(MSG_C2MS_GET_RANK, msgwire::C2MS_GetRank{type, 1});
}

ranking* model_RankingManager::getRanking(int64_t type, int64_t page) {
    auto t = RecordPool.find(type);
    if (t == RecordPool.end())
        return nullptr;
    auto p = t->second.find(page);
    return p == t->second.end() ? nullptr : p->second.get();
}

std::shared_ptr<ranking> model_RankingManager::CreateRanking(int64_t type, int64_t page) const {
    auto r = std::make_shared<ranking>();
    r->setRankingType(type, page);
    return r;
}

void model_RankingManager::addData(std::shared_ptr<ranking> page) {
    if (!page)
        return;
    if (!isRankingType(page->RankingType)) {
        engine::logWarn("ranking", "a leaderboard of type ", page->RankingType, " has no place in the cache");
        return;
    }
    // std::move is only a cast here; the pointer leaves `page` inside the assignment, after both
    // keys have been read from it.
    RecordPool[page->RankingType][page->CurrentPage] = std::move(page);
}

int64_t model_RankingManager::pageCount(int64_t type) const {
    auto t = RecordPool.find(type);
    if (t == RecordPool.end())
        return 0;
    int64_t n = 0;
    // Pages 1, 2 and 4 give 2.
    while (t->second.count(n + 1))
        ++n;
    return n;
}

// Matches by role name from page 1 up and stops at the first missing page. A find gives a number
// and a miss gives text, so callers must handle both.
Value model_RankingManager::getRankingOneselfLocation(int64_t type) const {
    auto t = RecordPool.find(type);
    if (t != RecordPool.end()) {
        const std::string& own = MAIN_PLAYER().getBaseAttr().getName();
        for (int64_t page = 1;; ++page) {
            auto p = t->second.find(page);
            if (p == t->second.end())
                break;
            for (const rankingRecord& r : p->second->RecordPool)
                if (r.roleName == own)
                    return Value(r.Ranking);
        }
    }
    return Value("100+");
}

void model_RankingManager::ClearData() {
    RecordPool.clear();
    // operator[] inserts an empty page map. Page 1 is then still missing, so the next request goes
    // to the server.
    for (int64_t type : {CONST_RANKING_POWER, CONST_RANKING_GRADE, CONST_RANKING_WEALTH})
        RecordPool[type];
}

} // namespace app
