// The development server's campaign challenge over a real connection: a level of its campaign
// fights and answers the stars of the fight; a campaign or level the shipped table lacks, or a
// level outside its campaign, answers 0 with a log line; an unknown assist GUID is logged and the
// fight goes on; a malformed request is logged and unanswered. The stars of a report: 0 lost, 3
// none fallen, 2 one, 1 more.
#include <gtest/gtest.h>

#include "app/net/CampaignMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/net/RoleMsgs.h"
#include "app/public/catalogues.h"
#include "app/public/msg_legacy.h"
#include "engine/base/Log.h"
#include "server/BattleSim.h"
#include "server/CampaignRoutes.h"
#include "server/TeamBattle.h"
#include "support/HandWrittenMessage.h"
#include "tests/server/ModeServerFixture.h"
#include "tests/server/ServerTablesFixture.h"

namespace {

namespace mw = app::msgwire;

// Puts a development server with its login and campaign routes on one side and a logged-in peer on
// the other, so that a test only has to send challenges and read their stars. SetUp builds the
// routes and sets the attacking side before the server starts, then makes the account and its role
// and logs the peer in; challenge() uses that connection. TearDown takes things down in the
// opposite order.
class CampaignServer : public ::testing::Test {
protected:
    void SetUp() override {
        app::loadCatalogues();
        server = std::make_unique<devserver::DevServer>();
        devserver::LoginGameOptions options;
        options.seed = 5;
        login = std::make_unique<devserver::LoginGame>(*server, options);
        campaign = std::make_unique<devserver::CampaignRoutes>(*server, *login, servertest::shippedMonsters());
        devserver::SimTeam strong;
        for (int64_t pos = 1; pos <= 9; ++pos) { // a full field: every enemy falls well within 30 bouts
            devserver::SimUnit hero;
            hero.actorID = 100002;
            hero.pos = pos;
            // Set this high so that none of the side falls as well: the won fights below expect 3
            // stars, and one fallen hero would bring 2.
            hero.maxHp = hero.atk = 10'000'000;
            strong.starters.push_back(hero);
        }
        // The team is captured by value because the local one ends with SetUp, long before a fight
        // asks for it. The session is ignored, so whoever attacks does so with this team.
        devserver::setTeamBattleSide(*server, [strong](const devserver::Session&) { return strong; });
        ASSERT_TRUE(server->start());
        ASSERT_EQ(login->accounts().registerAccount("sunce", "pw"), engine::eLET_LoginNoError);
        int result = 0;
        user = *login->accounts().checkPassword("sunce", "pw", result);
        devserver::Role r;
        r.created = true;
        r.name = "孙策";
        r.guid = "{21212121-3434-5656-7878-909090909022}";
        login->accounts().setRole(user, r);
        peer = std::make_unique<servertest::Peer>(server->msPort(), "campaign");
        // A token issued for this very user and the version the server itself accepts get the
        // login through; waiting for the role data keeps a test from challenging before the login
        // is done.
        peer->send(app::MSG_C2MS_LOGIN_ValidateInfo,
                   mw::C2MS_LoginValidateInfo{user, login->accounts().issueToken(user), login->acceptedVersion()});
        ASSERT_TRUE(peer->wait(app::MSG_MS2C_ROLE_DATA_LOGIN));
    }
    // The client goes first and the server stops before the routes and the login are destroyed, so
    // no request can arrive for objects that are gone.
    void TearDown() override {
        peer.reset();
        devserver::setTeamBattleSide(*server, {});
        server->stop();
        campaign.reset();
        login.reset();
    }
    // Asks for the answer after those already received, so an earlier one is not taken for this
    // one: the first call waits for answer 1, the second for answer 2.
    int64_t challenge(mw::C2MS_InstancingBegin q) {
        const size_t n = peer->count(app::MSG_MS2C_INSTANCING_RESULT) + 1;
        peer->send(app::MSG_C2MS_INSTANCING_BEGIN, q);
        return peer->reply<mw::MS2C_InstancingResult>(app::MSG_MS2C_INSTANCING_RESULT, n).stars;
    }

    // Declared first and so destroyed last, after the login and the routes that were built on it.
    std::unique_ptr<devserver::DevServer> server;
    std::unique_ptr<devserver::LoginGame> login;
    std::unique_ptr<devserver::CampaignRoutes> campaign;
    std::unique_ptr<servertest::Peer> peer;
    std::string user;
};

} // namespace

TEST_F(CampaignServer, ALevelOfItsCampaignFightsAndOthersAnswerNoStar) {
    EXPECT_EQ(campaign->campaigns(), 2u);
    engine::LogCapture log(engine::LogLevel::Info);
    struct Case {
        int64_t group, level, stars;
    };
    // Level 101 exists but belongs to campaign 1, so 1001/101 fails on the pairing alone, while 5
    // is no campaign and 999 no level.
    for (const Case& c :
         {Case{1, 101, 3}, Case{1001, 10101, 3}, Case{1001, 101, 0}, Case{5, 101, 0}, Case{1, 999, 0}}) {
        SCOPED_TRACE(std::to_string(c.group) + "/" + std::to_string(c.level));
        mw::C2MS_InstancingBegin q;
        q.group = c.group;
        q.level = c.level;
        EXPECT_EQ(challenge(q), c.stars);
    }
    EXPECT_EQ(log.count("no such campaign, level or level of that campaign"), 3u);

    // With an assist player nobody knows: logged, the fight goes on.
    mw::C2MS_InstancingBegin helped;
    helped.group = 1;
    helped.level = 101;
    helped.assist = 2;
    helped.assistGuid = "{nobody}";
    EXPECT_EQ(challenge(helped), 3);
    EXPECT_EQ(log.count("a player unknown here"), 1u);
}

TEST_F(CampaignServer, AMalformedChallengeIsLoggedAndUnanswered) {
    engine::LogCapture log(engine::LogLevel::Warn);
    // In turn: the assist left out, the level as a string, a first field other than 2, and one
    // field too many after the GUID.
    const std::vector<std::vector<testsupport::Field>> bad = {
        {int64_t(2), int64_t(1), int64_t(101), int64_t(1)},
        {int64_t(2), int64_t(1), "101", int64_t(1), int64_t(0)},
        {int64_t(3), int64_t(1), int64_t(101), int64_t(1), int64_t(0)},
        {int64_t(2), int64_t(1), int64_t(101), int64_t(1), int64_t(0), "{A}", "{B}"},
    };
    for (const auto& fields : bad)
        peer->send(testsupport::written(app::MSG_C2MS_INSTANCING_BEGIN, fields));
    mw::C2MS_InstancingBegin good;
    good.group = 1;
    good.level = 101;
    // The good challenge follows the bad ones on the same connection, so its answer also shows
    // that the four before it have been dealt with.
    EXPECT_EQ(challenge(good), 3) << "the only answer is the good one's";
    EXPECT_EQ(peer->count(app::MSG_MS2C_INSTANCING_RESULT), 1u);
    EXPECT_EQ(log.count("MSG_C2MS_INSTANCING_BEGIN: not {2, campaign, level, 1, assist[, GUID]}"), 4u);
}

TEST(CampaignStars, TheFallenOfTheAttackingSideCount) {
    devserver::SimReport lost;
    lost.battleResult = 0;
    EXPECT_EQ(devserver::campaignStars(lost), 0);
    devserver::SimReport won;
    won.battleResult = 1;
    // Keys are side and seat, values the strength left. The enemy's 0 does not count against the
    // attackers, whose 100 and 50 still stand: 3 stars.
    won.innings = {{{{1, 1}, 100}, {{1, 2}, 50}, {{2, 1}, 0}}};
    EXPECT_EQ(devserver::campaignStars(won), 3);
    won.innings[0][{1, 2}] = 0;
    EXPECT_EQ(devserver::campaignStars(won), 2);
    // Less than zero is fallen too, and the fallen add up over the innings: one in the first and
    // one here make two, so 1 star.
    won.innings.push_back({{{1, 1}, -5}});
    EXPECT_EQ(devserver::campaignStars(won), 1);
}
