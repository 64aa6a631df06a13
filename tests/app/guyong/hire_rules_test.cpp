// The hire rules as tables: prices over the periods, the next cut, the protection, the countdown
// and the texts and bars the panels show.
#include <gtest/gtest.h>

#include "app/public/global_def.h"
#include "app/views/gameWorld/guyong/guyongSystem.h"

namespace {

using app::hire::Countdown;
// Every rule here takes the time as an argument, so a fixed now makes each case exact; start times
// are written as kNow minus the seconds gone by.
constexpr int64_t kNow = 1'000'000;
// The literal 21600 and 05:59:59 in the cases below hold only while this period is six hours.
constexpr int64_t kPeriod = app::HIRE_REDUCE_SEC;

TEST(HireRules, PricesFallByATenthPerFullPeriodDownToTheFloor) {
    struct Case {
        int64_t initial;
        // Whole coins: 13122 falls to 11809.8, which is listed as 11809. The seventh cut would
        // give about 9565, so the floor of 10000 takes over.
        std::vector<int64_t> shown; // after 0, 1, ... 8 full periods
    };
    const Case cases[] = {
        {20000, {20000, 18000, 16200, 14580, 13122, 11809, 10628, 10000, 10000}},
        {12000, {12000, 10800, 10000, 10000, 10000, 10000, 10000, 10000, 10000}},
        {10000, {10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000}},
    };
    for (const Case& c : cases)
        for (int64_t k = 0; k <= 8; ++k) {
            // At the cut and just before the next one.
            for (int64_t extra : {int64_t(0), kPeriod - 1}) {
                // After eight full periods only the moment of the cut itself is checked.
                if (k == 8 && extra)
                    continue;
                const double price = app::hire::currentPrice(c.initial, kNow - k * kPeriod - extra, kNow);
                EXPECT_EQ(int64_t(std::floor(price)), c.shown[size_t(k)])
                    << c.initial << " after " << k << " +" << extra;
            }
        }
    EXPECT_EQ(app::hire::currentPrice(20000, kNow + 100, kNow), 20000) << "no cut before the cuts begin";
    EXPECT_EQ(app::hire::currentPrice(8000, kNow - 1, kNow), 8000) << "below the floor, unchanged in the first period";
    // The floor applies once a cut has counted, so a price that began below it rises: 8000 would
    // fall to 7200 and becomes 10000.
    EXPECT_EQ(app::hire::currentPrice(8000, kNow - kPeriod, kNow), 10000);
}

TEST(HireRules, TheNextCutAndTheProtection) {
    struct Case {
        int64_t elapsed, next, cuts;
    };
    // The second on which a cut falls already belongs to the next period, so 21600 gone leaves
    // 21600 to go. Cuts that begin in 100 seconds give a negative elapsed time and 100 + 21600 to
    // the first cut.
    for (const Case& c : {Case{21599, 1, 0}, Case{21600, 21600, 1}, Case{-100, 21700, 0}, Case{0, 21600, 0}}) {
        EXPECT_EQ(app::hire::cutElapsed(kNow - c.elapsed, kNow), c.elapsed);
        EXPECT_EQ(app::hire::nextCutRemain(kNow - c.elapsed, kNow), c.next) << c.elapsed;
        EXPECT_EQ(app::hire::currentPrice(20000, kNow - c.elapsed, kNow), c.cuts ? 18000 : 20000) << c.elapsed;
    }
    EXPECT_FALSE(app::hire::isProtected(kNow, kNow)) << "coolTime equal to now";
    EXPECT_EQ(app::hire::protectRemain(kNow, kNow), 0);
    EXPECT_TRUE(app::hire::isProtected(kNow + 1, kNow));
    EXPECT_EQ(app::hire::protectRemain(kNow - 50, kNow), 0) << "never below 0";
    EXPECT_EQ(app::hire::hiredSeconds(kNow - 90061, kNow), 90061);
}

TEST(HireRules, TheCountdownNeverShowsZeroAndTurnsToThePriceCut) {
    Countdown c = Countdown::start(kNow + 5, kNow + 5, kNow);
    ASSERT_EQ(c.phase, Countdown::Phase::Protection);
    EXPECT_EQ(c.count, 5);
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        c.tick();
        shown.push_back(app::hire::clockText(c.count));
    }
    // The fifth tick would reach 0; it moves to the price cut instead and has already used one
    // second of it, hence 05:59:59 and not 06:00:00.
    EXPECT_EQ(shown, (std::vector<std::string>{"00:00:04", "00:00:03", "00:00:02", "00:00:01", "05:59:59"}));
    EXPECT_EQ(c.phase, Countdown::Phase::PriceCut);
    c.count = 1;
    c.tick();
    EXPECT_EQ(c.count, kPeriod - 1) << "a price-cut count starts again";
    EXPECT_EQ(Countdown::start(kNow, kNow - 3 * 3600, kNow).phase, Countdown::Phase::PriceCut);
    // The cuts began three hours ago, so three of the six hours remain.
    EXPECT_EQ(Countdown::start(kNow, kNow - 3 * 3600, kNow).count, 3 * 3600);
}

TEST(HireRules, TextsAndBars) {
    EXPECT_EQ(app::hire::clockText(1800), "00:30:00");
    EXPECT_EQ(app::hire::clockText(25 * 3600 + 61), "01:01:01") << "hours wrap at 24";
    // Days are split off here, where clockText drops them, and the odd second is left out.
    EXPECT_EQ(app::hire::durationText(90061), "1天1小时1分");
    EXPECT_EQ(app::hire::durationText(59), "0天0小时0分");
    struct Bar {
        int64_t count, full;
        int percent;
    };
    // The bar shows the share already gone: 1800 left of 3600 is 50. More left than the full span
    // stays at 0, and one second left of 3600 (99.97) shows as 100.
    for (const Bar& b : {Bar{1800, 3600, 50}, Bar{3 * 3600, kPeriod, 50}, Bar{3600, 3600, 0}, Bar{0, 3600, 100},
                         Bar{3600 + 7200, 3600, 0}, Bar{1, 3600, 100}})
        EXPECT_EQ(app::hire::barPercent(b.count, b.full), b.percent) << b.count << "/" << b.full;
}

} // namespace
