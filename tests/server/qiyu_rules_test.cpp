// The development server's encounter rules: the drop packages and each result's weighted draw,
// the boss stages by level band, the prices and prizes fixed when an encounter is made, and the
// encounters a time away brings at login, capped at ten held.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "app/public/global_def.h"
#include "build_paths.h"
#include "server/QiyuRules.h"
#include "tests/server/ModeServerFixture.h"

namespace {

namespace mw = app::msgwire;

// Parsing runs with exceptions off, so a missing or broken file gives a value that is not an array
// and the set comes back empty. The caller has to check for that, or a failed read would look like
// a table without items.
std::set<int64_t> shippedItems() {
    std::ifstream in(std::string(CLIENT_BUNDLE_DIR) + "/src/public/ItemsConfig.json");
    const nlohmann::json rows = nlohmann::json::parse(in, nullptr, false);
    std::set<int64_t> ids;
    if (rows.is_array())
        for (const nlohmann::json& r : rows)
            ids.insert(r.value("id", int64_t(0)));
    return ids;
}

TEST(QiyuRules, EveryPackageGivesOneRewardOfAnExistingItemOrCurrency) {
    const std::set<int64_t> items = shippedItems();
    ASSERT_FALSE(items.empty());
    // The package numbers run without a gap from 50001 to 50024. The two checks after the loop pin
    // both ends, since 50000 and 50025 must give no value.
    for (int64_t package = 50001; package <= 50024; ++package) {
        SCOPED_TRACE(package);
        const std::optional<mw::GainWire> r = devserver::qiyuPackage(package);
        ASSERT_TRUE(r);
        EXPECT_GT(r->num, 0);
        // Only an item's ID can be looked up in the shipped table. A reward of another type must
        // be one of the two currencies named here.
        if (r->type_ == app::eDT_Item)
            EXPECT_TRUE(items.contains(r->ID)) << r->ID;
        else
            EXPECT_TRUE(r->type_ == app::eDT_YuanBao || r->type_ == app::eDT_JiangHun) << r->type_;
    }
    EXPECT_FALSE(devserver::qiyuPackage(50000));
    EXPECT_FALSE(devserver::qiyuPackage(50025));
}

TEST(QiyuRules, EachResultDrawsAmongItsOwnPackagesByWeight) {
    struct Case {
        int64_t result;
        size_t entries;
        int64_t weights;
    };
    // Each case holds the result's number, its count of entries and the sum of their odds. A
    // package added, dropped or reweighted in a result's list therefore shows up here.
    for (const Case& c : {Case{1, 15, 112}, Case{2, 3, 10}, Case{3, 1, 1}, Case{4, 2, 51}, Case{5, 3, 3},
                          Case{6, 15, 112}, Case{7, 1, 1}, Case{8, 5, 10}}) {
        SCOPED_TRACE(c.result);
        const auto& drops = devserver::qiyuResultDrops(c.result);
        ASSERT_EQ(drops.size(), c.entries);
        int64_t sum = 0;
        // Prizes are told apart by type and ID only, without the amount. Two packages giving
        // different amounts of the same thing count as one, so this set can be smaller than the
        // list of entries.
        std::set<std::pair<int64_t, int64_t>> possible;
        for (const devserver::QiyuDropEntry& e : drops) {
            sum += e.odds;
            const mw::GainWire g = *devserver::qiyuPackage(e.package);
            possible.insert({g.type_, g.ID});
        }
        EXPECT_EQ(sum, c.weights);
        // The generator is seeded with the result's number, so a run repeats. This matters for
        // rare entries: one with odds 1 in 112 would be missing from 400 even draws about 3 times
        // in 100.
        std::mt19937_64 random(c.result);
        std::set<std::pair<int64_t, int64_t>> drawn;
        for (int i = 0; i < 400; ++i) {
            const std::optional<mw::GainWire> g = devserver::drawQiyuPrize(c.result, 20, random);
            ASSERT_TRUE(g);
            EXPECT_TRUE(possible.contains({g->type_, g->ID})) << g->type_ << " " << g->ID;
            drawn.insert({g->type_, g->ID});
        }
        // Comparing sizes is enough, because each drawn prize was already found among the possible
        // ones.
        EXPECT_EQ(drawn.size(), possible.size()) << "every package comes up in 400 draws";
    }
    std::mt19937_64 random(1);
    // An empty drop list does not mean that there is no prize: result 9 has no entries and still
    // pays 100,000 gold. Results 99 and 0 give nothing at all.
    EXPECT_EQ(devserver::drawQiyuPrize(9, 20, random), (mw::GainWire{app::eDT_Gold, 0, 0, 100'000}));
    EXPECT_TRUE(devserver::qiyuResultDrops(9).empty());
    EXPECT_FALSE(devserver::drawQiyuPrize(99, 20, random));
    EXPECT_FALSE(devserver::drawQiyuPrize(0, 20, random));
}

TEST(QiyuRules, BossStagesComeFromTheLevelsBand) {
    struct Case {
        int64_t level, band;
    };
    std::mt19937_64 random(2);
    // A band covers five levels and is level / 5 + 1 in whole numbers: 4 gives 1, 5 gives 2 and
    // 199 gives 40. The cases sit on both sides of the band edges.
    for (const Case& c : {Case{0, 1}, Case{4, 1}, Case{5, 2}, Case{9, 2}, Case{195, 40}, Case{199, 40}}) {
        SCOPED_TRACE(c.level);
        std::set<int64_t> stages;
        for (int i = 0; i < 200; ++i)
            stages.insert(devserver::qiyuStage(c.level, random));
        // A band has six stages, 100 apart. Band 2 is 200002, 200102 and so on to 200502, and the
        // 200 draws must meet all six and no other.
        std::set<int64_t> band;
        for (int64_t k = 0; k < 6; ++k)
            band.insert(200000 + 100 * k + c.band);
        EXPECT_EQ(stages, band);
    }
    // By the formula these levels would fall in bands 41 and 51. They get the first stage of band
    // 1 instead, whatever the generator gives.
    for (int64_t level : {200, 250})
        EXPECT_EQ(devserver::qiyuStage(level, random), 200001) << level;
}

// Prices, stages and prizes are fixed at the making: the kinds with two choices but a decline
// keep two prizes, the others one; a challenge's price is a cost factor times its opponent's level.
TEST(QiyuRules, AnEncounterKeepsItsPricePrizesAndStageFromItsMaking) {
    std::mt19937_64 random(9);
    const std::set<int64_t> factors(std::begin(devserver::PK_Lose_Cost_Tab), std::end(devserver::PK_Lose_Cost_Tab));
    for (int64_t kind = 1; kind <= 13; ++kind) {
        SCOPED_TRACE(kind);
        const devserver::SeededEncounter e = devserver::makeEncounter(kind, 30, {}, random);
        EXPECT_EQ(e.id, kind);
        EXPECT_EQ(e.prizes.size(), kind == 6 || kind == 8 || kind == 9 ? 2u : 1u);
        if (kind == 10 || kind == 11) {
            // The last two digits of a stage are its band, so level 30 must give 30 / 5 + 1 = 7.
            EXPECT_EQ(e.stage % 100, 30 / 5 + 1);
            EXPECT_EQ(e.count, 0);
        }
        if (kind == 12 || kind == 13) {
            EXPECT_EQ(e.type_, app::eDT_Gold);
            // This has to stop the test when it fails, since the next lines divide by the level.
            ASSERT_GT(e.level, 0);
            EXPECT_EQ(e.count % e.level, 0);
            EXPECT_TRUE(factors.contains(e.count / e.level)) << e.count << " at level " << e.level;
            // The prize grows with the player's own level, 30, while the price above follows the
            // opponent's level.
            EXPECT_EQ(e.prizes[0], (devserver::EncounterPrize{app::eDT_Gold, 0, 0, 30 * devserver::kQiyuWinSilver}));
        }
        if (kind == 4) {
            EXPECT_EQ(e.count, 30 * 100000);
        }
        // Choices are numbered from 1 and the prizes from 0, so choice 2 reads prizes[1]. The
        // prize handed out must equal the kept one in every field, although a generator is passed
        // in as well.
        for (int64_t choice = 1; choice <= int64_t(e.prizes.size()); ++choice) {
            const devserver::EncounterPrize& kept = e.prizes[size_t(choice - 1)];
            EXPECT_EQ(devserver::encounterPrize(e, choice, 1, 30, random),
                      (mw::GainWire{kept.type_, kept.id, kept.lv, kept.num}));
        }
    }
}

// A robot opponent stands within the player levels, 1 to 200, at either end of them.
TEST(QiyuRules, ARobotOpponentStandsWithinThePlayerLevels) {
    std::mt19937_64 random(4);
    for (const int64_t level : {1, 2, 198, 200}) {
        SCOPED_TRACE(level);
        std::set<int64_t> seen;
        for (int i = 0; i < 200; ++i) {
            const devserver::SeededEncounter e = devserver::makeEncounter(12, level, {}, random);
            EXPECT_GE(e.level, 1);
            EXPECT_LE(e.level, devserver::kQiyuRobotTopLevel);
            EXPECT_EQ(e.count % e.level, 0) << "the price follows the held level";
            seen.insert(e.level);
        }
        // At the top level the opponents must include both the bound itself and one five levels
        // below. At level 1 the same holds upwards, with 1 and 6.
        if (level == 200) {
            EXPECT_TRUE(seen.contains(200) && seen.contains(195));
        }
        if (level == 1) {
            EXPECT_TRUE(seen.contains(1) && seen.contains(6));
        }
    }
}

TEST(QiyuRules, TimeAwayBringsOneChanceAMinuteUpToTenHeld) {
    std::mt19937_64 random(4);
    EXPECT_EQ(devserver::qiyuAwayDrops(0, 0, random), 0);
    EXPECT_EQ(devserver::qiyuAwayDrops(59, 0, random), 0) << "no whole minute";
    EXPECT_EQ(devserver::qiyuAwayDrops(-600, 0, random), 0);
    // Thirty days are 43,200 whole minutes, far more chances than the list has room for, so the
    // result is the room left: 10 - 3 = 7.
    EXPECT_EQ(devserver::qiyuAwayDrops(30 * 86400, 3, random), 7) << "a month away fills the list";
    EXPECT_EQ(devserver::qiyuAwayDrops(30 * 86400, 10, random), 0);
    // A list already past ten gives 0 and not a negative number.
    EXPECT_EQ(devserver::qiyuAwayDrops(30 * 86400, 12, random), 0);
    // The 200 runs of 120 minutes make 24,000 chances. At about one in 120 that is some 200
    // encounters, and the bounds leave wide room on both sides.
    int64_t total = 0;
    for (int i = 0; i < 200; ++i)
        total += devserver::qiyuAwayDrops(120 * 60, 0, random);
    EXPECT_GT(total, 100) << "about one in two hours";
    EXPECT_LT(total, 330);
}

class QiyuAway : public servertest::ModeServer {
protected:
    // The time is counted back from the fixture's noon, not from the real clock, so the length of
    // the absence does not depend on when the test runs.
    static constexpr int64_t kNoonMonthAgo = servertest::kNoon - 30 * 86400;
};

// At login the time since the role was last seen brings its encounters, at most ten held, and
// they stay in the state.
TEST_F(QiyuAway, ALoginAfterAMonthAwayFillsTheListToTen) {
    // This role's lastSeen is left unset, so the login has no absence to count and the role keeps
    // just the encounters it was seeded with.
    const std::string fresh = account([](devserver::Role& r) { r.level = 20; });
    const std::string back = account([](devserver::Role& r) {
        r.level = 20;
        r.idle.lastSeen = kNoonMonthAgo;
    });
    online(fresh);
    EXPECT_EQ(role(fresh).modes.encounters.size(), size_t(devserver::kSeededEncounters)) << "never seen before";
    online(back);
    // A copy is taken, because the second login below is compared with what was held before it.
    const std::vector<devserver::SeededEncounter> held = role(back).modes.encounters;
    ASSERT_EQ(held.size(), size_t(devserver::kQiyuMax));
    for (const devserver::SeededEncounter& e : held)
        EXPECT_FALSE(e.prizes.empty()) << e.id;
    // A login just after brings nothing more, and nothing past ten.
    online(back);
    // Whole encounters are compared, so a login that remade their prices or prizes would fail here
    // even with the count still at ten.
    EXPECT_EQ(role(back).modes.encounters, held);
}

} // namespace
