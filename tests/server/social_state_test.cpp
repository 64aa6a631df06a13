// The development server keeps a role's missions, applicants, sign-in and mailbox in the state
// file: they come back after a restart, and a file that lacks them (an older server's) or holds
// broken entries gives a role with nothing seeded rather than a refused file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/commonLib/GlobalEvent.h"
#include "app/public/global_def.h"
#include "server/Accounts.h"
#include "server/DevServer.h"
#include "server/LoginGame.h"
#include "server/MailRoutes.h"
#include "support/EngineFixture.h"

namespace {

// Tests what a role's social record looks like after being written to the state file and read
// again, and how the mailbox is first filled. Accounts writes and reads the record, socialFrom
// turns one JSON value into holdings, and MailRoutes seeds the mails when a mailbox is first asked
// for. The restart tests close the first set of objects in an inner block and build a second set
// on the same file, so only the file can carry the state over. The broken-entry test calls
// socialFrom alone.
TEST(SocialState, MissionsApplicantsAndSignInSurviveARestart) {
    testsupport::TempDir tmp;
    const std::string file = tmp.file("state.json");
    std::string user;
    devserver::SocialHoldings held;
    held.seeded = true;
    // The ids are not in ascending order, so the comparison at the end would also notice a list
    // that came back sorted.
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
    held.mailSeeded = true;
    app::msgwire::MailRecord m;
    m.guid = "{M}";
    m.readTime = 5;
    m.sendGuid = "{S}";
    m.sendName = "孙权";
    m.iconId = 100104;
    m.adjunctType = 1;
    m.adjunctId = 10004;
    m.adjunctGrade = 2;
    m.adjunctNum = 3;
    m.sendTime = 1'800'000'000;
    // Text outside ASCII has to come back from the JSON file unchanged, here and in the names.
    m.content = "子明，速来";
    held.mails = {m};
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
    // The third value mixes bad entries with one good entry per list: a mission with one number,
    // one whose id is a string, then {4, 5}; an applicant that is a plain number; mails that are a
    // number, lack a GUID or have a numeric one.
    const nlohmann::json cases[] = {
        nlohmann::json::object(),
        nlohmann::json::array(),
        {{"seeded", true},
         {"missions", {{1}, {"2", 3}, {4, 5}}},
         {"applicants", {7, {{"guid", "{B}"}}}},
         {"mails", {8, {{"content", "no key"}}, {{"guid", 9}}, {{"guid", "{C}"}, {"adjunctNum", 1}}}}},
    };
    // An empty object gives the plain defaults, which then serve as the measure for the array
    // case.
    const devserver::SocialHoldings none = devserver::socialFrom(cases[0]);
    EXPECT_FALSE(none.seeded);
    EXPECT_EQ(none.lastSignDay, -1) << "never signed in";
    EXPECT_EQ(devserver::socialFrom(cases[1]), none);
    const devserver::SocialHoldings partial = devserver::socialFrom(cases[2]);
    // Bad entries are dropped one by one: {4, 5} is kept although two broken missions stand before
    // it.
    ASSERT_EQ(partial.missions.size(), 1u);
    EXPECT_EQ(partial.missions[0].id, 4);
    ASSERT_EQ(partial.applicants.size(), 1u);
    EXPECT_EQ(partial.applicants[0].guid, "{B}");
    // The flag is read from its own key and not inferred from the mails, of which one is loaded
    // here.
    EXPECT_FALSE(partial.mailSeeded);
    ASSERT_EQ(partial.mails.size(), 1u) << "a mail without its GUID is dropped";
    EXPECT_EQ(partial.mails[0].guid, "{C}");
    EXPECT_EQ(partial.mails[0].adjunctNum, 1);
    EXPECT_EQ(partial.mails[0].readTime, 0) << "unread";
}

// A new role's two mails are seeded once, at the first mailbox asked for, and kept in the state
// file: after a restart the same mailbox comes back, with what changed in it, rather than a new one.
TEST(SocialState, TheSeededMailboxIsKeptInTheStateFileAcrossARestart) {
    testsupport::TempDir tmp;
    devserver::LoginGameOptions options;
    // Both servers below use these options and therefore the same file.
    options.stateFile = tmp.file("state.json");
    std::string user, roleless;
    std::vector<app::msgwire::MailRecord> first;
    {
        devserver::DevServer server;
        devserver::LoginGame login(server, options);
        // Declared last, so destroyed first: the routes hold on to the login and the server built
        // before them.
        devserver::MailRoutes mail(server, login);
        ASSERT_EQ(login.accounts().registerAccount("lumeng", "pw-1"), engine::eLET_LoginNoError);
        ASSERT_EQ(login.accounts().registerAccount("nobody", "pw-2"), engine::eLET_LoginNoError);
        int result = 0;
        user = *login.accounts().checkPassword("lumeng", "pw-1", result);
        roleless = *login.accounts().checkPassword("nobody", "pw-2", result);
        devserver::Role r;
        r.created = true;
        r.name = "吕蒙";
        r.guid = "{21212121-3434-5656-7878-909090909011}";
        ASSERT_TRUE(login.accounts().setRole(user, r));
        // Storing a role seeds nothing; the flag changes only with the first mailboxOf call for
        // it.
        EXPECT_FALSE(login.accounts().find(user)->role.social.mailSeeded);

        EXPECT_TRUE(mail.mailboxOf(roleless).empty()) << "no role, no mailbox";
        EXPECT_FALSE(login.accounts().find(roleless)->role.social.mailSeeded);
        first = mail.mailboxOf(user);
        // The order of the seeded mails is fixed, and the checks below go by position: system mail
        // with attachment, player's letter, system mail without attachment, system mail with
        // items.
        ASSERT_EQ(first.size(), 4u);
        EXPECT_EQ(first[0].sendGuid, app::NULL_GUID) << "a system mail";
        EXPECT_GT(first[0].adjunctNum, 0) << "with its attachment";
        EXPECT_NE(first[1].sendGuid, app::NULL_GUID) << "a player's letter";
        EXPECT_EQ(first[1].adjunctNum, 0);
        EXPECT_NE(first[0].guid, first[1].guid);
        EXPECT_EQ(first[2].sendGuid, app::NULL_GUID) << "a system mail without attachment";
        EXPECT_EQ(first[2].adjunctNum, 0);
        EXPECT_EQ(first[3].sendGuid, app::NULL_GUID) << "a system mail with three items";
        EXPECT_EQ(first[3].adjunctType, app::eDT_Item);
        EXPECT_EQ(first[3].adjunctNum, 3);
        EXPECT_EQ(login.accounts().find(user)->role.social.mails, first) << "kept with the role";
        EXPECT_EQ(mail.mailboxOf(user), first) << "seeded once";
    }
    devserver::DevServer server;
    devserver::LoginGame login(server, options);
    ASSERT_TRUE(login.accounts().find(user));
    // Read before a MailRoutes exists on this server, so the mails cannot come from a new seeding.
    const devserver::SocialHoldings back = login.accounts().find(user)->role.social;
    EXPECT_TRUE(back.mailSeeded);
    EXPECT_EQ(back.mails, first) << "read back from the file";
    // A mail read before the next request stays read: the mailbox is not seeded again.
    login.accounts().updateRole(user, [](devserver::Role& r) { r.social.mails[0].readTime = 77; });
    devserver::MailRoutes mail(server, login);
    const auto again = mail.mailboxOf(user);
    ASSERT_EQ(again.size(), 4u);
    // 77 was set by hand above; a mailbox seeded again would not have it.
    EXPECT_EQ(again[0].readTime, 77);
    EXPECT_EQ(again[1], first[1]);
}

} // namespace
