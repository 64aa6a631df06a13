// The development server's hero state: a new role's starting heroes, the state file (with the
// files of an older server), and the hire price on the server clock.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>

#include <nlohmann/json.hpp>

#include "app/public/global_def.h"
#include "server/Accounts.h"
#include "server/HeroRoutes.h"
#include "server/HeroTables.h"
#include "support/EngineFixture.h"

namespace {

using devserver::HeroTemplate;

// Runs the seeding for three seeds on a role that has only a template id and 1000 gold, and checks
// rules that must hold whatever the draw gives, not the exact heroes.
TEST(DevServerHeroes, ANewRoleStartsWithItsHeroFourDrawnHeroesAndFragmentsToMergeAndAwaken) {
    const devserver::HeroTables& t = devserver::shippedHeroTables();
    ASSERT_FALSE(t.heroes.empty());
    for (uint64_t seed : {1u, 7u, 99u}) {
        SCOPED_TRACE(seed);
        devserver::Role r;
        r.heroTemplateId = 100104;
        r.gold = 1000;
        std::mt19937_64 random(seed);
        devserver::seedStartingHeroes(r, random, 5000, t);
        const auto& heroes = r.holdings.heroes;
        ASSERT_EQ(heroes.size(), 5u);
        EXPECT_EQ(heroes[0].templateId, 100104);
        std::set<int64_t> types;
        std::set<std::string> guids;
        for (const devserver::ServerHero& h : heroes) {
            // The type is the template id's last three digits, so 100104 has type 104. insert
            // reports false on a repeat, which makes the set a uniqueness check as it fills.
            EXPECT_TRUE(types.insert(h.templateId % 1000).second) << "one hero per type";
            EXPECT_TRUE(guids.insert(h.guid).second);
            EXPECT_EQ(h.skillLv, 0);
            EXPECT_EQ(h.acquired, 5000);
        }
        // Starts at 1 because entry 0 is the role's own hero, whose star is not part of the rule.
        for (size_t i = 1; i < heroes.size(); ++i) {
            const int64_t star = t.hero(heroes[i].templateId)->star;
            EXPECT_TRUE(star == 3 || star == 4) << heroes[i].templateId;
        }
        ASSERT_EQ(r.holdings.fragments.size(), 2u);
        int64_t mergeable = 0;
        for (const auto& [id, count] : r.holdings.fragments) {
            EXPECT_EQ(types.count(id % 1000), 0u) << "a type the role lacks";
            const HeroTemplate* tpl = t.hero(id);
            // Enough for both steps at once: the pieces that merge the hero plus those that awaken
            // it. The gold and jianghun for the rest must then match exactly, on top of the 1000
            // gold the role had.
            if (count >= tpl->unite + tpl->wake_tile_num) {
                mergeable = id;
                EXPECT_EQ(r.gold, 1000 + tpl->wake_gold + t.skillSteps.at(1).gold);
                EXPECT_EQ(r.jianghun, tpl->wake_JH);
            }
        }
        EXPECT_NE(mergeable, 0);
        // The same seed draws the same heroes.
        devserver::Role again;
        again.heroTemplateId = 100104;
        // A fresh generator is needed, since the first has moved on with its draws.
        std::mt19937_64 same(seed);
        devserver::seedStartingHeroes(again, same, 5000, t);
        EXPECT_EQ(again.holdings, r.holdings);
    }
}

TEST(DevServerHeroes, TheStateFileKeepsHeroesFragmentsAndHiresAndOlderFilesLoad) {
    testsupport::TempDir dir;
    const std::string file = dir.file("state.json");
    std::string user;
    devserver::HeroHoldings kept;
    {
        // This store ends with the block, so the comparison below can only see what a second store
        // read from the file.
        devserver::Accounts accounts(file);
        ASSERT_EQ(accounts.registerAccount("liubei", "pw"), engine::eLET_LoginNoError);
        int result = 0;
        user = *accounts.checkPassword("liubei", "pw", result);
        devserver::Role r;
        r.created = true;
        r.holdings.heroes = {{"{h}", 101002, 77, 1, 1, 3, 9}};
        r.holdings.fragments = {{100002, 12}};
        r.holdings.universalFragments = 4;
        r.holdings.nextHeroSerial = 6;
        r.holdings.hiredPlayer = "{other}";
        r.holdings.lastCollected = 1234;
        r.holdings.asHireling = {21000, 100, 3700, 3700};
        kept = r.holdings;
        accounts.setRole(user, r);
    }
    EXPECT_EQ(devserver::Accounts(file).find(user)->role.holdings, kept);

    // A file of an older server: no holdings at all.
    nlohmann::json doc;
    // The temporary stream closes at the end of the statement, before the same path is opened for
    // writing.
    std::ifstream(file) >> doc;
    doc["accounts"][0]["role"].erase("holdings");
    std::ofstream(file) << doc.dump();
    // The role is copied out because the temporary store is gone after this statement; a reference
    // into it would dangle.
    const devserver::Role older = devserver::Accounts(file).find(user)->role;
    EXPECT_TRUE(older.created);
    EXPECT_EQ(older.holdings, devserver::HeroHoldings{});
}

// Each full period takes a tenth off the price already reduced, not off the first one. From 20000
// six periods give 18000, 16200, 14580, 13122, 11809 and 10628; a seventh would give 9565, so the
// floor of 10000 is shown. A price of 9000 stays until the first full period, then becomes 10000.
TEST(DevServerHeroes, TheHirePriceFallsByATenthPerFullPeriodDownToTheFloor) {
    constexpr int64_t period = app::HIRE_REDUCE_SEC;
    struct Case {
        int64_t initial, elapsed, shown;
    };
    const Case cases[] = {
        {20000, 0, 20000},          {20000, period - 1, 20000},  {20000, period, 18000},   {20000, 6 * period, 10628},
        {20000, 7 * period, 10000}, {20000, 50 * period, 10000}, {20000, -100, 20000},     {12000, period, 10800},
        {12000, 2 * period, 10000}, {10000, 5 * period, 10000},  {9000, period - 1, 9000}, {9000, period, 10000},
    };
    // The hire is at 1000, so an elapsed time of -100 puts the clock at 900, before the hire; that
    // counts as no period passed.
    for (const Case& c : cases)
        EXPECT_EQ(int64_t(devserver::hireCurrentPrice(c.initial, 1000, 1000 + c.elapsed)), c.shown)
            << c.initial << " after " << c.elapsed;
}

} // namespace
