/*
 * Answers questions about hero levels and experience from one in-memory table, a function-local
 * static that the load function fills and the reset empties. Look-ups and sums share one row
 * finder, so before a load a look-up yields nothing and a sum yields 0. Splitting experience into
 * heroes uses fixed worths and needs no table.
 */
#include "app/public/cardLvUpNeedExpConfig.h"

#include <utility>

#include "app/public/TableFile.h"

namespace app {

namespace {
std::map<int, CardLvRow>& rows() {
    static std::map<int, CardLvRow> table;
    return table;
}

const CardLvRow* row(int level) {
    auto it = rows().find(level);
    return it == rows().end() ? nullptr : &it->second;
}
} // namespace

const std::map<int, CardLvRow>& cardLvUpNeedExpConfig() {
    return rows();
}

std::optional<int> cardLvUpNeedExpConfig_LvUpNeedExp(int level) {
    const CardLvRow* r = row(level);
    return r ? std::optional<int>(r->needExp) : std::nullopt;
}

std::optional<int> cardLvDownExpConfig_zongExp(int level) {
    const CardLvRow* r = row(level);
    return r ? std::optional<int>(r->zongExp) : std::nullopt;
}

long long cardLvUpNeedExpConfig_computeFromToDestLvNeedExp(int beginLv, int destLv) {
    long long sum = 0;
    // The top level's -1 and levels without a row add nothing, so they cannot lower the sum.
    for (int lv = beginLv; lv < destLv; ++lv)
        if (const CardLvRow* r = row(lv); r && r->needExp > 0)
            sum += r->needExp;
    return sum;
}

// With needs of 100 and 150 at levels 1 and 2 and 200 at level 3, 300 experience from level 1
// reaches level 3 and leaves 50.
int cardLvUpNeedExpConfig_computeToLv(int beginLv, long long exp) {
    int result = beginLv;
    // A level whose needExp is not positive (the top level's -1) has no next level.
    for (int lv = beginLv;; ++lv) {
        const CardLvRow* r = row(lv);
        if (!r || r->needExp <= 0 || exp < r->needExp)
            break;
        exp -= r->needExp;
        result = lv + 1;
    }
    return result;
}

long long cardLvUpNeedExpConfig_computeRemainExp(int beginLv, int endLv, long long exp) {
    return exp - cardLvUpNeedExpConfig_computeFromToDestLvNeedExp(beginLv, endLv);
}

// 265000 gives one hero of each kind and drops 5000; zero or negative experience gives an empty
// map.
std::map<int, long long> ExpChaifen_ExpCard(long long exp) {
    // Experience heroes from the largest down, with the experience each one is worth.
    static constexpr std::pair<int, long long> kCards[] = {{50501, 200000}, {40501, 50000}, {30501, 10000}};
    std::map<int, long long> cards;
    for (auto [hero, worth] : kCards) {
        if (long long n = exp / worth; n > 0) {
            cards[hero] = n;
            exp %= worth;
        }
    }
    return cards;
}

void cardLvUpNeedExpConfig_load() {
    tables::loadTable("cardLvUpNeedExpConfig", rows(), [](tables::RowReader& r, int) {
        return CardLvRow{r.integer("needExp"), r.integer("zongExp")};
    });
}

void cardLvUpNeedExpConfig_reset() {
    rows().clear();
}

} // namespace app
