#include <gtest/gtest.h>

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
    EXPECT_EQ(TIME_HELPER::timeBySecond(90061), (TIME_HELPER::DayHourMinute{1, 1, 1}));
    EXPECT_EQ(TIME_HELPER::timeBySecond(59), (TIME_HELPER::DayHourMinute{0, 0, 0}));
    EXPECT_EQ(TIME_HELPER::secondToTime(90061), (TIME_HELPER::ClockTime{1, 1, 1, 90061}));
    EXPECT_EQ(TIME_HELPER::secondToTime_1(90061), (TIME_HELPER::ClockTime{25, 1, 1, 90061}));
    EXPECT_EQ(TIME_HELPER::timeToSecondInHourRange(1, 2, 3), 3723);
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
    std::vector<Hero> heroes = {{&soldier, 50, 'D'}, {&guan, 10, 'B'}, {&zhang, 10, 'A'}, {&guan, 9, 'C'}};
    MySort::teamPro(heroes, [](const Hero& h) { return h.tag == 'A' || h.tag == 'C'; });
    std::string order;
    for (auto& h : heroes)
        order += h.tag;
    // Sorted A (zhang > guan by name), B, C, D; A and C are in the team and come first.
    EXPECT_EQ(order, "ACBD");
    Hero same1{&guan, 10, 'x'}, same2{&guan, 10, 'y'};
    EXPECT_FALSE(SortRule::defaultSortrule(same1, same2));
    EXPECT_FALSE(SortRule::defaultSortrule(same2, same1));
}
