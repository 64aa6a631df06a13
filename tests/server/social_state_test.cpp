// The development server keeps a role's missions, applicants and sign-in in the state file: they
// come back after a restart, and a file that lacks them (an older server's) or holds broken
// entries gives a role with nothing seeded rather than a refused file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/Accounts.h"
#include "support/EngineFixture.h"

namespace {

TEST(SocialState, MissionsApplicantsAndSignInSurviveARestart) {
    testsupport::TempDir tmp;
    const std::string file = tmp.file("state.json");
    std::string user;
    devserver::SocialHoldings held;
    held.seeded = true;
    held.missions = {{3, 0}, {1, 7}};
    devserver::SeededFriend a;
    a.guid = "{A}";
    a.name = "吕子明";
    a.level = 11;
    a.vip = 2;
    a.power = 1800;
    a.captain = 10003;
    a.online = 1;
    held.applicants = {a};
    held.signIns = 4;
    held.makeUps = 2;
    held.lastSignDay = 20833;
    {
        devserver::Accounts accounts(file);
        ASSERT_EQ(accounts.registerAccount("lumeng", "pw-1"), engine::eLET_LoginNoError);
        int result = 0;
        user = *accounts.checkPassword("lumeng", "pw-1", result);
        devserver::Role r;
        r.created = true;
        r.name = "吕蒙";
        r.social = held;
        ASSERT_TRUE(accounts.setRole(user, r));
    }
    devserver::Accounts again(file);
    ASSERT_TRUE(again.find(user));
    EXPECT_EQ(again.find(user)->role.social, held);
}

TEST(SocialState, MissingOrBrokenEntriesKeepTheDefaults) {
    const nlohmann::json cases[] = {
        nlohmann::json::object(),
        nlohmann::json::array(),
        {{"seeded", true}, {"missions", {{1}, {"2", 3}, {4, 5}}}, {"applicants", {7, {{"guid", "{B}"}}}}},
    };
    const devserver::SocialHoldings none = devserver::socialFrom(cases[0]);
    EXPECT_FALSE(none.seeded);
    EXPECT_EQ(none.lastSignDay, -1) << "never signed in";
    EXPECT_EQ(devserver::socialFrom(cases[1]), none);
    const devserver::SocialHoldings partial = devserver::socialFrom(cases[2]);
    ASSERT_EQ(partial.missions.size(), 1u);
    EXPECT_EQ(partial.missions[0].id, 4);
    ASSERT_EQ(partial.applicants.size(), 1u);
    EXPECT_EQ(partial.applicants[0].guid, "{B}");
}

} // namespace
