// The development server's rules over the shared guild table: the last level, the draw groups'
// bounds by the science bonus, a restock's five ids, the race awards as new lists, and a goods id
// without a row answered by row 26 with one log line per call.
#include <gtest/gtest.h>

#include <random>

#include "engine/base/Log.h"
#include "server/GuildTables.h"

namespace {
const devserver::GuildTables& t() {
    return devserver::shippedGuildTables();
}
} // namespace

TEST(GuildServerTables, LevelsPostsAndTheLastLevel) {
    struct Case {
        int64_t level;
        bool max;
    };
    for (const Case& c : {Case{-1, true}, Case{10, true}, Case{11, true}, Case{9, false}, Case{1, false}})
        EXPECT_EQ(t().isMaxLevel(c.level), c.max) << c.level;
    EXPECT_EQ(t().nextexp(1), 7000);
    EXPECT_EQ(t().nextexp(10), -1);
    EXPECT_EQ(t().maxmember(4), 70);
    EXPECT_EQ(t().postSeats(3), 6);
    EXPECT_EQ(t().postSeats(4), 999);
    EXPECT_EQ(t().initialSciences(), std::vector<int64_t>(12, 0));
}

TEST(GuildServerTables, TheDrawLandsInItsGroupByTheRunningSum) {
    EXPECT_EQ(t().weights(0), (std::vector<int64_t>{50, 400, 550}));
    EXPECT_EQ(t().weights(0.1), (std::vector<int64_t>{150, 350, 500}));
    EXPECT_EQ(t().weights(0.01), (std::vector<int64_t>{60, 395, 545}));
    struct Case {
        int64_t r;
        size_t group;
    };
    const std::vector<int64_t> w = t().weights(0);
    for (const Case& c : {Case{1, 0}, Case{50, 0}, Case{51, 1}, Case{450, 1}, Case{451, 2}, Case{1000, 2}})
        EXPECT_EQ(t().groupOf(w, c.r), c.group) << c.r;
    // A draw of r takes a position in its group: the first r of group 2 and its first goods.
    std::vector<int64_t> draws = {51, 0};
    size_t next = 0;
    EXPECT_EQ(t().drawGoods(0, [&](int64_t, int64_t) { return draws[next++]; }), 12);
}

TEST(GuildServerTables, ARestockGivesFiveIdsAmongTheGoods) {
    std::mt19937_64 random(3);
    auto uniform = [&](int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(random); };
    for (int i = 0; i < 200; ++i) {
        const std::vector<int64_t> ids = t().restock(i % 2 ? 0.1 : 0, uniform);
        ASSERT_EQ(ids.size(), 5u);
        for (int64_t id : ids) {
            EXPECT_GE(id, 1);
            EXPECT_LE(id, 41);
        }
    }
}

TEST(GuildServerTables, RaceAwardsAreNewListsFifteensFirst) {
    std::vector<int64_t> first = t().raceAward(1);
    EXPECT_EQ(first.size(), 14u);
    EXPECT_EQ(std::vector<int64_t>(first.begin(), first.begin() + 8), std::vector<int64_t>(8, 15));
    EXPECT_EQ(std::vector<int64_t>(first.begin() + 8, first.begin() + 11), std::vector<int64_t>(3, 23));
    EXPECT_EQ(std::vector<int64_t>(first.begin() + 11, first.end()), std::vector<int64_t>(3, 37));
    EXPECT_EQ(t().raceAward(109), (std::vector<int64_t>{15, 15}));
    first.clear();
    EXPECT_EQ(t().raceAward(1).size(), 14u) << "a caller's change leaves the table";
    EXPECT_TRUE(t().raceAward(103).empty());
}

TEST(GuildServerTables, AGoodsIdWithoutARowGivesRow26AndALogLine) {
    const devserver::GuildGoods& fallback = t().goodsRow(26);
    for (int64_t id : {0, 42}) {
        engine::LogCapture log(engine::LogLevel::Warn);
        EXPECT_EQ(&t().goodsRow(id), &fallback);
        EXPECT_EQ(t().goodsRow(id).name, fallback.name);
        EXPECT_EQ(log.count("军团商品ID查找错误: " + std::to_string(id)), 2u) << "one line per call";
    }
    engine::LogCapture log(engine::LogLevel::Warn);
    EXPECT_EQ(t().goodsRow(1).name, "招募令-魏");
    EXPECT_EQ(log.count("军团商品ID查找错误"), 0u);
}
