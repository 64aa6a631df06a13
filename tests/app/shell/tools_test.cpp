/*
 * Checks an object-owned counter, a set of time conversions and the order in which heroes are
 * listed. The conversions are tried first on ordinary durations, then at both ends of the 64-bit
 * range. The offset between client and server clock is the global g_time, so the tests that set it
 * put it back to 0 at their end.
 */
#include <gtest/gtest.h>

#include <limits>
#include <tuple>

#include "app/tools/CEnumCreator.h"
#include "app/tools/SortRule.h"
#include "app/tools/TIME_HELPER.h"

using namespace app;

TEST(Tools, EnumCountersStartAtOneEach) {
    CEnumCreator a;
    EXPECT_EQ(a.GetEnumVale(), 1);
    EXPECT_EQ(a.GetEnumVale(), 2);
    CEnumCreator b;
    EXPECT_EQ(b.GetEnumVale(), 1);
}

TEST(Tools, TimeConversions) {
    // 90061 is 86400 + 3600 + 60 + 1: one day, one hour, one minute and one second. timeBySecond
    // drops the seconds, so 59 gives all zeros; secondToTime_1 keeps the day inside the hours and
    // gives 25.
    EXPECT_EQ(TIME_HELPER::timeBySecond(90061), (TIME_HELPER::DayHourMinute{1, 1, 1}));
    EXPECT_EQ(TIME_HELPER::timeBySecond(59), (TIME_HELPER::DayHourMinute{0, 0, 0}));
    EXPECT_EQ(TIME_HELPER::secondToTime(90061), (TIME_HELPER::ClockTime{1, 1, 1, 90061}));
    EXPECT_EQ(TIME_HELPER::secondToTime_1(90061), (TIME_HELPER::ClockTime{25, 1, 1, 90061}));
    EXPECT_EQ(TIME_HELPER::timeToSecondInHourRange(1, 2, 3), 3723);
    // The two largest units are shown and the rest is cut off: 183600 is 2 days (172800) plus
    // 10800 seconds, or 3 hours. Below an hour there are just minutes, raised to 1 when there is
    // no full one.
    const std::pair<int64_t, const char*> texts[] = {{0, "1分"},          {59, "1分"},        {60, "1分"},
                                                     {3599, "59分"},      {3600, "1小时0分"}, {86400, "1天0小时"},
                                                     {183600, "2天3小时"}};
    for (auto& [s, text] : texts)
        EXPECT_EQ(TIME_HELPER::getTimeDesByMax(s), text) << s;

    g_time = 0;
    EXPECT_EQ(TIME_HELPER::clientTimeToServerTime(1000), 1000);
    g_time = -25;
    EXPECT_EQ(TIME_HELPER::clientTimeToServerTime(1000), 975);
    g_time = 0;
}

// Any 64-bit value, as a server reply may carry it: the divisions exact at both ends of the range
// (no product of the quotient taken back), sums and products stopped at the range's end.
TEST(Tools, TimeConversionsTakeEvery64BitValue) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
    struct Case {
        int64_t s;
        TIME_HELPER::ClockTime wrapped, unwrapped;
        TIME_HELPER::DayHourMinute dhm;
        const char* text;
    };
    // Division rounds down, so the remainders do not go negative: -1 is day -1 plus 86399 seconds,
    // which reads 23:59:59.
    const Case cases[] = {
        {kMax,
         {15, 30, 7, kMax},
         {2562047788015215, 30, 7, kMax},
         {106751991167300, 15, 30},
         "106751991167300天15小时"},
        {kMin, {8, 29, 52, kMin}, {-2562047788015216, 29, 52, kMin}, {-106751991167301, 8, 29}, "8小时29分"},
        {kMin + 1,
         {8, 29, 53, kMin + 1},
         {-2562047788015216, 29, 53, kMin + 1},
         {-106751991167301, 8, 29},
         "8小时29分"},
        // Below zero the days are negative, so the text goes by the hours of the day rounded down to.
        {-1, {23, 59, 59, -1}, {-1, 59, 59, -1}, {-1, 23, 59}, "23小时59分"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(TIME_HELPER::secondToTime(c.s), c.wrapped);
        EXPECT_EQ(TIME_HELPER::secondToTime_1(c.s), c.unwrapped);
        EXPECT_EQ(TIME_HELPER::timeBySecond(c.s), c.dhm);
        EXPECT_EQ(TIME_HELPER::getTimeDesByMax(c.s), c.text);
    }
    const std::tuple<int64_t, int64_t, int64_t, int64_t> sums[] = {
        {kMax, 0, 0, kMax}, {kMin, 0, 0, kMin},         {0, kMax, 0, kMax},
        {0, 0, kMin, kMin}, {-1, 0, kMax, kMax - 3600}, {kMax / 3600, 0, 0, kMax / 3600 * 3600}};
    for (const auto& [h, m, s, total] : sums)
        EXPECT_EQ(TIME_HELPER::timeToSecondInHourRange(h, m, s), total) << h << " " << m << " " << s;
    // kMax - 10 + 100 would pass the end of the range by 90, so the result stays at kMax instead
    // of wrapping round.
    g_time = 100;
    EXPECT_EQ(TIME_HELPER::clientTimeToServerTime(kMax - 10), kMax);
    g_time = -100;
    EXPECT_EQ(TIME_HELPER::clientTimeToServerTime(kMin + 10), kMin);
    g_time = kMin;
    EXPECT_EQ(TIME_HELPER::clientTimeToServerTime(-1), kMin);
    g_time = 0;
}

namespace {
struct HeroTemplate {
    int star, zuida_star;
    const char* name;
};
struct Hero {
    const HeroTemplate* fixProperty;
    int curLv;
    char tag;
};
} // namespace

TEST(Tools, HeroOrderAndTeamFirst) {
    HeroTemplate guan{5, 6, "guan"}, zhang{5, 6, "zhang"}, soldier{3, 4, "bing"};
    // The soldier comes last despite level 50, so the template outranks the level; the level then
    // puts guan at 10 before guan at 9.
    std::vector<Hero> heroes = {{&soldier, 50, 'D'}, {&guan, 10, 'B'}, {&zhang, 10, 'A'}, {&guan, 9, 'C'}};
    MySort::teamPro(heroes, [](const Hero& h) { return h.tag == 'A' || h.tag == 'C'; });
    std::string order;
    for (auto& h : heroes)
        order += h.tag;
    // Sorted A (zhang > guan by name), B, C, D; A and C are in the team and come first.
    EXPECT_EQ(order, "ACBD");
    // Equal heroes must compare false both ways: std::sort needs a strict weak ordering, and its
    // behaviour is undefined without one.
    Hero same1{&guan, 10, 'x'}, same2{&guan, 10, 'y'};
    EXPECT_FALSE(SortRule::defaultSortrule(same1, same2));
    EXPECT_FALSE(SortRule::defaultSortrule(same2, same1));
}
