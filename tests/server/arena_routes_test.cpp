// The development server's arena, driven by bare native clients: the ladder and its targets, the
// challenge and its refusals, the day's counts reset at the server's midnight, extra challenges,
// the shop, the ranking pages, the rank kept in the state file, the player information that
// the client's reader takes, and the power board over roles and robots.
#include <gtest/gtest.h>

#include "app/commonLib/serialize.h"
#include "app/models/Data_Battle.h"
#include "app/models/Data_Battle_Msg.h"
#include "app/models/player/model_hero.h"
#include "app/net/ArenaMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/public/HeroPower.h"
#include "app/public/catalogues.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "app/public/init.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/views/gameWorld/arena/ArenaRows.h"
#include "server/ArenaRoutes.h"
#include "server/DevServer.h"
#include "server/ItemStore.h"
#include "server/LoginGame.h"
#include "server/TeamBattle.h"
#include "support/EngineFixture.h"
#include "support/ServerPeer.h"

namespace {

namespace mw = app::msgwire;
using namespace std::chrono_literals;
// Noon of a whole UTC day: 1'800'000'000 / 86400 is 20833, whose midnight is 1'799'971'200, and
// 43200 more gives 1'800'014'400. Adding another 43200 reaches day 20834.
constexpr int64_t kNoon = 1'800'000'000 / 86400 * 86400 + 43200;

using Peer = testsupport::ServerPeer;

// Runs a server in-process with the login and arena routes and a clock the test sets. online()
// appends to `users` and `peers` together, so an index names the same role in both, in the order
// of the calls.
class ArenaServer : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void start(const std::string& stateFile = {}) {
        app::loadCatalogues();
        server = std::make_unique<devserver::DevServer>();
        devserver::LoginGameOptions options;
        options.stateFile = stateFile;
        options.serverClock = [this] { return clock.load(); };
        login = std::make_unique<devserver::LoginGame>(*server, options);
        devserver::ArenaOptions arenaOptions;
        arenaOptions.seed = 5;
        arenaOptions.serverClock = [this] { return clock.load(); };
        // The arena routes hold on to the server and the login game, so they are built after both.
        // They are in place before start(), when clients can begin to connect.
        arena = std::make_unique<devserver::ArenaRoutes>(*server, *login, arenaOptions);
        ASSERT_TRUE(server->start());
    }
    // The clients go first, then the server stops, and then the routes are destroyed in the
    // reverse order of their making, so no request can reach a destroyed object. `users` is kept,
    // for tests that look up a role after a restart.
    void stop() {
        peers.clear();
        server->stop();
        arena.reset();
        login.reset();
        server.reset();
    }
    void TearDown() override {
        // stop() leaves `server` null, so a test that has stopped it without starting again is not
        // stopped twice.
        if (server)
            stop();
    }
    // A role of its own, logged in on a bare connection.
    Peer& online(const std::string& name, const std::function<void(devserver::Role&)>& set = {}) {
        // The account's number is the count of connections: acc0, acc1 and so on. stop() clears
        // `peers`, so after a restart on the same state file the next call would ask for acc0
        // again.
        const std::string account = "acc" + std::to_string(peers.size());
        EXPECT_EQ(login->accounts().registerAccount(account, "pw-1"), engine::eLET_LoginNoError);
        int result = 0;
        // The password check turns the account name into the user id that the later calls take. It
        // is dereferenced without a test, so the registration above has to have succeeded.
        const std::string user = *login->accounts().checkPassword(account, "pw-1", result);
        devserver::Role r;
        r.created = true;
        r.name = name;
        // `set` runs after the basic fields and before the role is stored, so it may override them
        // and the login already sees its changes.
        if (set)
            set(r);
        login->accounts().setRole(user, r);
        users.push_back(user);
        peers.push_back(std::make_unique<Peer>(server->msPort(), "arena-peer-" + account));
        peers.back()->send(
            app::MSG_C2MS_LOGIN_ValidateInfo,
            mw::C2MS_LoginValidateInfo{user, login->accounts().issueToken(user), login->acceptedVersion()});
        // The role data marks the end of the login; a test may send its own requests from here on.
        EXPECT_TRUE(peers.back()->wait(app::MSG_MS2C_ROLE_DATA_LOGIN));
        return *peers.back();
    }
    // Returns a copy taken at the time of the call, so a test calls it again after each change it
    // wants to see.
    devserver::Role role(size_t i) { return login->accounts().find(users[i])->role; }

    // Atomic because the server's callbacks read it while the test may be setting it.
    std::atomic<int64_t> clock{kNoon};
    std::unique_ptr<devserver::DevServer> server;
    std::unique_ptr<devserver::LoginGame> login;
    std::unique_ptr<devserver::ArenaRoutes> arena;
    // Held by pointer so that a Peer& from online() stays valid when later calls make the vector
    // grow.
    std::vector<std::unique_ptr<Peer>> peers;
    std::vector<std::string> users;
    testsupport::TempDir tmp;
};

std::vector<int64_t> ranksOf(const mw::MS2C_PvpRows& rows) {
    std::vector<int64_t> out;
    for (const mw::PvpRow& r : rows.rows)
        out.push_back(r.rank);
    return out;
}

} // namespace

TEST_F(ArenaServer, ARoleCreatedEntersTheLadderAtItsFootAndAnOlderOneAtItsFirstVisit) {
    online("刘备");
    EXPECT_EQ(login->accounts().registerAccount("fresh", "pw-1"), engine::eLET_LoginNoError);
    int result = 0;
    const std::string fresh = *login->accounts().checkPassword("fresh", "pw-1", result);
    // Connects by hand because online() stores a finished role, and this account has to create its
    // own through the server.
    Peer p(server->msPort(), "arena-peer-fresh");
    p.send(app::MSG_C2MS_LOGIN_ValidateInfo,
           mw::C2MS_LoginValidateInfo{fresh, login->accounts().issueToken(fresh), login->acceptedVersion()});
    ASSERT_TRUE(p.wait(app::MSG_MS2C_ROLE_DATA_LOGIN));
    p.send(app::MSG_C2MS_ROLE_CREATE_ROLE, mw::C2MS_CreateRole{100101, "新人"});
    ASSERT_TRUE(p.wait(app::MSG_MS2C_CREATE_ROLE_REPLY));
    EXPECT_EQ(login->accounts().find(fresh)->role.arenaRank, devserver::kArenaRobots + 1);
    // Two roles exist but the ladder has grown by one: 刘备 was stored directly and has not visited
    // the arena yet.
    EXPECT_EQ(arena->ladderSize(), devserver::kArenaRobots + 1);
    EXPECT_EQ(role(0).arenaRank, 0) << "a role of the state enters at its first visit";
}

TEST_F(ArenaServer, TheLadderAndItsTargets) {
    EXPECT_EQ(arena->ladderSize(), devserver::kArenaRobots);
    // A role gets five targets, taken nearest first from the ranks above and then filled from
    // those below. Rank 1 has nobody above, rank 3 has two, and rank 31 finds all five above.
    EXPECT_EQ(arena->targetsOf(1), (std::vector<int64_t>{2, 3, 4, 5, 6})) << "below, for the top";
    EXPECT_EQ(arena->targetsOf(3), (std::vector<int64_t>{2, 1, 4, 5, 6}));
    Peer& p = online("刘备");
    p.send(app::MSG_C2MS_PVP_GET_INFO, mw::NoFields{});
    EXPECT_EQ(p.reply<mw::MS2C_PvpInfo>(app::MSG_MS2C_PVP_INFO_RE).rank, devserver::kArenaRobots + 1);
    EXPECT_EQ(role(0).arenaRank, devserver::kArenaRobots + 1);
    p.send(app::MSG_C2MS_PVP_GET_TARGET, mw::NoFields{});
    const auto targets = p.reply<mw::MS2C_PvpRows>(app::MSG_MS2C_PVP_TARGET_RE);
    EXPECT_EQ(ranksOf(targets), (std::vector<int64_t>{30, 29, 28, 27, 26}));
    // Pages count from 1 and hold five rows, so page 2 starts at rank (2 - 1) * 5 + 1 = 6.
    p.send(app::MSG_C2MS_PVP_GET_RANK_INFO, mw::IntRequest{2});
    EXPECT_EQ(ranksOf(p.reply<mw::MS2C_PvpRows>(app::MSG_MS2C_PVP_RANK_INFO_RE)),
              (std::vector<int64_t>{6, 7, 8, 9, 10}));

    // The information reads with the client's reader, texts with quotes and line feeds too.
    const app::Value first = app::unserialize(targets.rows.at(0).info);
    EXPECT_EQ(first.get("owner_name").asText(), arena->nameAt(30));
    EXPECT_GT(first.get("fc").asInt(), 0);
    // The members are keyed from 1, not 0.
    EXPECT_EQ(first.get("members").get(1).get("battle_pos").asInt(), 1);
    EXPECT_GT(first.get("members").get(1).get("hero_img").get("hp").asInt(), 0);
    // A quote, a backslash, a line feed and a control byte must come back unchanged from writing
    // and reading; the empty list is a team without heroes.
    const app::Value odd =
        app::unserialize(devserver::serialisedValue(devserver::arenaPlayerInfo("a\"b\\c\nd\x01", {})));
    EXPECT_EQ(odd.get("owner_name").asText(), "a\"b\\c\nd\x01");
}

TEST_F(ArenaServer, AChallengeAndItsRefusals) {
    // Sets the role's arena day to the clock's day, 20833, so that its first challenge is not also
    // a change of day.
    Peer& attacker = online("刘备", [](devserver::Role& r) { r.arenaDay = kNoon / 86400; });
    online("孙权");
    // A role not yet on the ladder joins at its foot when its rank is asked for, so the order of
    // these two calls matters: the defender takes 31 and the attacker 32. Swapped, the defender
    // would stand below the attacker.
    const int64_t defenderRank = arena->rankOf(users[1]);
    const int64_t own = arena->rankOf(users[0]);
    ASSERT_EQ(own, defenderRank + 1);

    // A rank that is not among the targets: the one code.
    attacker.send(app::MSG_C2MS_PVP_BEGIN, mw::C2MS_PvpBegin{1, 1});
    auto refused = attacker.wait(app::MSG_MS2C_PVP_PLAY_RESULT);
    ASSERT_TRUE(refused);
    // A refusal carries the code alone; an accepted challenge goes on with the outcome.
    EXPECT_EQ(refused->fieldCount(), 1u);
    EXPECT_EQ(refused->ReadIntData(), app::ePVP_TargetErr);

    attacker.send(app::MSG_C2MS_PVP_BEGIN, mw::C2MS_PvpBegin{defenderRank, 1});
    // The 2 counts the replies of this message on the connection, the refusal included; the waits
    // for 3 and 4 further down continue the count.
    auto fought = attacker.wait(app::MSG_MS2C_PVP_PLAY_RESULT, 2);
    ASSERT_TRUE(fought);
    EXPECT_EQ(fought->ReadIntData(), app::ePVP_Succed);
    const int64_t won = fought->ReadIntData();
    // One challenge is counted, so the refused one was free.
    EXPECT_EQ(attacker.reply<mw::MS2C_PvpPlayNum>(app::MSG_MS2C_PVP_PLAY_NUM_UDDATE).atttime, 1);
    EXPECT_TRUE(peers[1]->wait(app::MSG_MS2C_INTERACT_ADD));
    // The test does not fix who wins. A win swaps the two ranks, a defeat leaves both as they
    // were, and the tokens come either way.
    EXPECT_EQ(role(0).arenaRank, won ? defenderRank : own);
    EXPECT_EQ(role(1).arenaRank, won ? own : defenderRank);
    EXPECT_GT(devserver::heldItems(role(0), devserver::kArenaTokenItem), 0);

    // The notice list answers with the notice; a removal is echoed.
    peers[1]->send(app::MSG_C2MS_INTERACT_INIT, mw::NoFields{});
    EXPECT_EQ(peers[1]->reply<mw::MS2C_InteractInit>(app::MSG_MS2C_INTERACT_INIT).notices.size(), 1u);
    peers[1]->send(app::MSG_C2MS_INTERACT_DEL, mw::IntRequest{1});
    EXPECT_EQ(peers[1]->reply<mw::IntRequest>(app::MSG_MS2C_INTERACT_DEL).value, 1);
    peers[1]->send(app::MSG_C2MS_INTERACT_INIT, mw::NoFields{});
    EXPECT_TRUE(peers[1]->reply<mw::MS2C_InteractInit>(app::MSG_MS2C_INTERACT_INIT, 2).notices.empty());

    // No challenge left: refused until the server's midnight gives the day's again.
    login->accounts().updateRole(users[0], [](devserver::Role& r) { r.arenaUsed = devserver::kArenaChallengesADay; });
    // The fight may have moved the role, so its rank and targets are read again. The refusal moves
    // nobody, so the same target serves after midnight.
    const int64_t now = arena->rankOf(users[0]);
    const int64_t target = arena->targetsOf(now).front();
    attacker.send(app::MSG_C2MS_PVP_BEGIN, mw::C2MS_PvpBegin{target, 1});
    auto spent = attacker.wait(app::MSG_MS2C_PVP_PLAY_RESULT, 3);
    ASSERT_TRUE(spent);
    EXPECT_EQ(spent->ReadIntData(), app::ePVP_CantPlay);
    clock = kNoon + 43200; // midnight
    attacker.send(app::MSG_C2MS_PVP_BEGIN, mw::C2MS_PvpBegin{target, 1});
    auto again = attacker.wait(app::MSG_MS2C_PVP_PLAY_RESULT, 4);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ReadIntData(), app::ePVP_Succed);
    // The count is 1, not the day's limit plus one: the new day clears it before the challenge is
    // counted.
    EXPECT_EQ(role(0).arenaUsed, 1);
}

TEST_F(ArenaServer, ExtraChallengesAndTheShop) {
    // The two purchases take 100 of the 120 yuanBao together, and the remaining 20 do not pay for
    // a third. The refused one changes neither the money nor the count.
    Peer& p = online("刘备", [](devserver::Role& r) {
        r.yuanBao = 120;
        r.items[devserver::kArenaTokenItem] = 10;
        r.arenaDay = kNoon / 86400;
    });
    // Replies are told apart by their ordinal, so the counter rises with each request. The shop
    // below has its own, because its replies have another message id.
    size_t n = 0;
    auto buy = [&] {
        p.send(app::MSG_C2MS_PVP_BUY_PLAY_NUM, mw::NoFields{});
        return p.reply<mw::ResultReply>(app::MSG_MS2C_PVP_BUY_PLAY_NUM_RE, ++n).result;
    };
    EXPECT_EQ(buy(), app::ePVP_Succed);
    EXPECT_EQ(buy(), app::ePVP_Succed);
    EXPECT_EQ(buy(), app::ePVP_NoEnoughtYB);
    EXPECT_EQ((std::array{role(0).yuanBao, role(0).arenaBought}), (std::array<int64_t, 2>{20, 2}));
    // With money to spare, the limit is the one reason left to refuse.
    login->accounts().updateRole(users[0], [](devserver::Role& r) {
        r.yuanBao = 1000;
        r.arenaBought = devserver::kArenaExtraLimit;
    });
    EXPECT_EQ(buy(), app::ePVP_BuyLimit);

    size_t m = 0;
    auto shop = [&](int64_t id) {
        p.send(app::MSG_C2MS_PVP_BUY_GOODS, mw::IntRequest{id});
        return p.reply<mw::ResultReply>(app::MSG_MS2C_PVP_BUY_GOODS, ++m).result;
    };
    // Good 9 does not exist. Good 3 costs more than the 10 tokens held and must be tried before
    // good 1, which takes 8 and leaves 2.
    EXPECT_EQ(shop(9), app::ePVP_NoGoods);
    EXPECT_EQ(shop(3), app::ePVP_NoEnoughtSJL);
    EXPECT_EQ(shop(1), app::ePVP_Succed);
    EXPECT_EQ(devserver::heldItems(role(0), devserver::kArenaTokenItem), 2);
}

TEST_F(ArenaServer, TheRankIsKeptInTheStateFile) {
    // SetUp has already started a server without a state file; it has to be gone before one with
    // the file takes its place.
    stop();
    const std::string file = tmp.file("state.json");
    start(file);
    Peer& p = online("刘备");
    p.send(app::MSG_C2MS_PVP_GET_INFO, mw::NoFields{});
    const int64_t rank = p.reply<mw::MS2C_PvpInfo>(app::MSG_MS2C_PVP_INFO_RE).rank;
    // Copied because `users` is cleared before the restart, while the id remains valid in the
    // state file.
    const std::string user = users[0];
    stop();
    users.clear();
    start(file);
    EXPECT_EQ(arena->rankOf(user), rank);
    EXPECT_EQ(arena->nameAt(rank), "刘备");
    // Still one more than the robots: asking for the rank after the restart found the stored place
    // and did not add the role again.
    EXPECT_EQ(arena->ladderSize(), devserver::kArenaRobots + 1);
}

// The challenger fights with team 1 as it stands; a role whose team 1 holds no hero on the field
// fights with the default team.
TEST_F(ArenaServer, TheChallengerFightsTeamOneAsItStands) {
    // The team refers to the hero by its guid, so the hero and the position must carry the same
    // one. A war place of 1 puts the hero on the field.
    auto withGuanYu = [](devserver::Role& r) {
        devserver::ServerHero h;
        h.guid = "{B0000000-0000-4000-8000-000000000108}";
        h.templateId = 100108;
        r.holdings.heroes.push_back(h);
        r.equipment.teams[0].formation = 1;
        r.equipment.teams[0].positions[0].hero = h.guid;
        r.equipment.teams[0].positions[0].warPlace = 1;
    };
    online("关羽", withGuanYu);
    online("孙权");
    using Side = std::vector<std::pair<int64_t, int64_t>>;
    // Reduces a side to pairs of hero and position, so that a team from the server and one from a
    // battle record can be compared whatever their other figures.
    auto sideOf = [](const std::vector<devserver::SimUnit>& units) {
        Side out;
        for (const devserver::SimUnit& u : units)
            out.emplace_back(u.actorID, u.pos);
        return out;
    };
    const std::optional<devserver::SimTeam> teamOne = devserver::teamOneSide(role(0));
    ASSERT_TRUE(teamOne);
    const Side guanYu = sideOf(teamOne->starters);
    ASSERT_EQ(guanYu.size(), 1u);
    EXPECT_EQ(guanYu[0].first, 100108);
    const Side fallback = sideOf(devserver::defaultPlayerTeam().starters);
    // The two cases prove something only while the hero's team differs from the default one.
    ASSERT_NE(guanYu, fallback);
    for (const auto& [who, expected] : {std::pair{size_t(0), guanYu}, std::pair{size_t(1), fallback}}) {
        SCOPED_TRACE(who == 0 ? "team 1" : "empty team 1");
        const int64_t target = arena->targetsOf(arena->rankOf(users[who])).front();
        peers[who]->send(app::MSG_C2MS_PVP_BEGIN, mw::C2MS_PvpBegin{target, 1});
        auto fought = peers[who]->wait(app::MSG_MS2C_PVP_PLAY_RESULT);
        ASSERT_TRUE(fought);
        ASSERT_EQ(fought->ReadIntData(), app::ePVP_Succed);
        // Fields are read in order, and the battle record begins after this one. Leaving out the
        // read would start the parser one field too early.
        fought->ReadIntData(); // won or lost
        app::RecordError error;
        const app::BattleRecordPtr record =
            app::model_msg::parseBattleRecord(*fought, app::model_battle::CONST_BATTLE_TYPE_JJC, "", &error);
        ASSERT_TRUE(record) << error.field << ": " << error.why;
        ASSERT_EQ(record->attackcamp.size(), 1u);
        Side side;
        for (const app::BattleActorData& a : record->attackcamp.front().FirstList)
            side.emplace_back(a.actorID, a.pos);
        EXPECT_EQ(side, expected);
    }
}

namespace {

// Where `id` first stands in `ids`, or the size when it does not.
size_t placeOf(const std::vector<engine::MsgId>& ids, engine::MsgId id) {
    // The size as the answer for a missing id makes both kinds of check work: in {A, R} a missing
    // push gives 2, which is not below R's place 1 and fails EXPECT_LT, while a comparison with
    // the size proves absence.
    return size_t(std::find(ids.begin(), ids.end(), id) - ids.begin());
}

} // namespace

// What a fight and a purchase change is pushed before their reply, so that what the reply redraws
// reads the new counts; the purchase gives its goods by the fragment push of their kind; the fight
// sends no gain notice (its own rewards make its popup).
TEST_F(ArenaServer, TheFightsAndThePurchasesPushesComeBeforeTheirReply) {
    Peer& p = online("刘备", [](devserver::Role& r) {
        r.items[devserver::kArenaTokenItem] = 100;
        r.arenaDay = kNoon / 86400;
    });
    const int64_t target = arena->targetsOf(arena->rankOf(users[0])).front();
    size_t from = p.mark();
    p.send(app::MSG_C2MS_PVP_BEGIN, mw::C2MS_PvpBegin{target, 1});
    // Waits for the counts, which are sent after the result, so that the list taken next holds the
    // whole fight. The result's own place is then checked against the size, since a missing result
    // would make the later comparisons meaningless.
    ASSERT_TRUE(p.wait(app::MSG_MS2C_PVP_PLAY_NUM_UDDATE));
    std::vector<engine::MsgId> ids = p.since(from);
    const size_t reply = placeOf(ids, app::MSG_MS2C_PVP_PLAY_RESULT);
    ASSERT_LT(reply, ids.size());
    EXPECT_LT(placeOf(ids, app::MSG_MS2C_ITEMS_ADD), reply) << "the tokens";
    EXPECT_LT(placeOf(ids, app::MSG_MS2C_ROLE_UPDATA_GOLD), reply) << "the silver";
    EXPECT_EQ(placeOf(ids, app::MSG_MS2C_GET_NOTICE), ids.size()) << "no gain notice";
    const int64_t tokens = devserver::heldItems(role(0), devserver::kArenaTokenItem);
    EXPECT_GT(tokens, 100);

    struct Case {
        int64_t good;
        engine::MsgId push; // the fragment push of the good's kind
        int64_t fragment;   // the fragment id it carries
    };
    // The two goods are of different kinds: the fragment of the first ends up in the role's
    // holdings, that of the second in its equipment.
    const Case cases[] = {{1, app::MSG_MS2C_PIECE_UPDATE, 100004}, {3, app::MSG_MS2C_EQUIPS_PIECE_UPDATE, 120011}};
    size_t bought = 0;
    int64_t left = tokens;
    for (const Case& c : cases) {
        SCOPED_TRACE("good " + std::to_string(c.good));
        from = p.mark();
        p.send(app::MSG_C2MS_PVP_BUY_GOODS, mw::IntRequest{c.good});
        // Waiting for the reply first ensures that whatever was pushed before it has arrived when
        // the list is taken.
        EXPECT_EQ(p.reply<mw::ResultReply>(app::MSG_MS2C_PVP_BUY_GOODS, ++bought).result, app::ePVP_Succed);
        ids = p.since(from);
        const size_t answer = placeOf(ids, app::MSG_MS2C_PVP_BUY_GOODS);
        EXPECT_LT(placeOf(ids, app::MSG_MS2C_ITEMS_DEL), answer) << "the spending";
        EXPECT_LT(placeOf(ids, c.push), answer) << "the goods";
        std::optional<engine::CRecvMsg> push = p.last(c.push);
        ASSERT_TRUE(push);
        mw::IdCount got;
        ASSERT_TRUE(mw::decode(*push, got));
        EXPECT_EQ((std::array{got.id, got.count}), (std::array<int64_t, 2>{c.fragment, 1}));
        // The price comes from the shop's own table, so the balance is followed across both
        // purchases without fixed figures.
        left -= devserver::arenaGoods().at(c.good).price;
        EXPECT_EQ(devserver::heldItems(role(0), devserver::kArenaTokenItem), left);
    }
    EXPECT_EQ(role(0).holdings.fragments.at(100004), 1);
    EXPECT_EQ(role(0).equipment.fragments.at(120011), 1);

    // A refusal pushes nothing.
    login->accounts().updateRole(users[0], [](devserver::Role& r) { r.items[devserver::kArenaTokenItem] = 1; });
    from = p.mark();
    p.send(app::MSG_C2MS_PVP_BUY_GOODS, mw::IntRequest{3});
    EXPECT_EQ(p.reply<mw::ResultReply>(app::MSG_MS2C_PVP_BUY_GOODS, ++bought).result, app::ePVP_NoEnoughtSJL);
    // The whole list is compared, so any push besides the refusal itself fails the test.
    EXPECT_EQ(p.since(from), std::vector<engine::MsgId>{app::MSG_MS2C_PVP_BUY_GOODS});
}

TEST_F(ArenaServer, ARankingPagePastTheLadderIsEmpty) {
    Peer& p = online("刘备");
    // The visit puts the role on the ladder at rank 31, which gives page 7 its one row.
    p.send(app::MSG_C2MS_PVP_GET_INFO, mw::NoFields{});
    ASSERT_EQ(p.reply<mw::MS2C_PvpInfo>(app::MSG_MS2C_PVP_INFO_RE).rank, devserver::kArenaRobots + 1);
    struct Case {
        int64_t page;
        std::vector<int64_t> ranks;
    };
    // With five rows a page, page 7 starts at 6 * 5 + 1 = 31, the last rank, and page 8 at 36. For
    // 2^62 that product no longer fits 64 bits, so the page must be bounded before it is
    // multiplied.
    const Case cases[] = {
        {7, {31}}, {8, {}}, {1000, {}}, {1001, {}}, {int64_t(1) << 62, {}},
    };
    size_t n = 0;
    for (const Case& c : cases) {
        p.send(app::MSG_C2MS_PVP_GET_RANK_INFO, mw::IntRequest{c.page});
        EXPECT_EQ(ranksOf(p.reply<mw::MS2C_PvpRows>(app::MSG_MS2C_PVP_RANK_INFO_RE, ++n)), c.ranks)
            << "page " << c.page;
    }
}

namespace {

// A role's team 1 of known heroes: each (template, skill level, strength level) on the field in
// its order, then one more on the bench.
std::function<void(devserver::Role&)> withTeam(int64_t level, std::vector<std::array<int64_t, 3>> field,
                                               std::array<int64_t, 3> bench) {
    // Captures by copy, because the returned function runs after the arguments are gone.
    return [=](devserver::Role& r) {
        r.level = level;
        r.equipment.teams[0].formation = 1;
        std::vector<std::array<int64_t, 3>> heroes = field;
        // The bench hero has to be added last: the loop tells it from the field by its index
        // alone.
        heroes.push_back(bench);
        for (size_t k = 0; k < heroes.size(); ++k) {
            devserver::ServerHero h;
            // The index becomes the last digit of the guid, which keeps its proper length for up
            // to ten heroes.
            h.guid = "{B0000000-0000-4000-8000-00000000010" + std::to_string(k) + "}";
            h.templateId = heroes[k][0];
            h.skillLv = heroes[k][1];
            h.occupatpower = heroes[k][2];
            r.holdings.heroes.push_back(h);
            r.equipment.teams[0].positions[k].hero = h.guid;
            // Field heroes get places 1, 2, 3 and so on, and the last hero gets 7. Three on the
            // field and one on the bench give 1, 2, 3 and 7.
            r.equipment.teams[0].positions[k].warPlace = k + 1 < heroes.size() ? int64_t(k + 1) : 7;
        }
    };
}

} // namespace

// The power board values every entry by the one power the client shows: a role by its team 1's
// field, each hero as the client's hero record computes it from its own tables; a robot by the
// heroes its arena information shows, through the same function, the figure its arena row
// carries. A level-1 role of four heroes stands below the strongest robots, not above them.
TEST_F(ArenaServer, ThePowerBoardValuesRolesAndRobotsByTheOneShownPower) {
    app::loadSharedTables(); // the client's hero and profession tables, for its own hero records
    const std::vector<std::array<int64_t, 3>> veteran = {{100004, 2, 0}, {100118, 1, 1}, {100147, 3, 0}};
    const std::vector<std::array<int64_t, 3>> recruit = {
        {100004, 1, 0}, {100145, 1, 0}, {100003, 1, 0}, {100118, 1, 0}};
    // The bench heroes are left out of the lists given to clientPower, so a board that counted the
    // bench would show a different figure.
    online("曹操", withTeam(60, veteran, {100102, 1, 0}));
    online("新兵", withTeam(1, recruit, {100125, 1, 0}));
    auto clientPower = [](int64_t level, const std::vector<std::array<int64_t, 3>>& field) {
        int64_t sum = 0;
        for (const auto& [id, skill, strength] : field) {
            app::hero h;
            h.setTempleateID(int(id));
            h.skillLv = int(skill);
            h.occupatpower = int(strength);
            sum += h.getPower(level);
        }
        return sum;
    };
    std::map<std::string, int64_t> expected = {{"曹操", clientPower(60, veteran)}, {"新兵", clientPower(1, recruit)}};

    // Every robot's arena row, as the client reads it.
    Peer& p = online("看客");
    // 30 robots at five a page make six pages. They are asked for in order, so the page number is
    // also the ordinal of its reply.
    for (int64_t page = 1; page <= devserver::kArenaRobots / devserver::kArenaPerPage; ++page) {
        p.send(app::MSG_C2MS_PVP_GET_RANK_INFO, mw::IntRequest{page});
        for (const mw::PvpRow& row : p.reply<mw::MS2C_PvpRows>(app::MSG_MS2C_PVP_RANK_INFO_RE, size_t(page)).rows) {
            const app::Value info = app::unserialize(row.info);
            const app::arena::RowInfo shown = app::arena::readRowInfo(info);
            int64_t sum = 0;
            const app::Value members = info.get("members");
            // Without members the sum would be 0 and the comparison below would say nothing about
            // the heroes.
            ASSERT_GT(members.length(), 0u) << shown.name;
            for (size_t k = 1; k <= members.length(); ++k) {
                const app::Value hero = members.get(int64_t(k)).get("hero_img");
                sum += app::heroPowerOf({.hp = hero.get("hp").asNumber(),
                                         .atk = hero.get("atk").asNumber(),
                                         .pdef = hero.get("pdef").asNumber(),
                                         .mdef = hero.get("mdef").asNumber(),
                                         .hit = hero.get("hit").asNumber(),
                                         .crit = hero.get("crit").asNumber(),
                                         .critDamage = hero.get("crit_damage").asNumber(),
                                         .miss = hero.get("miss").asNumber(),
                                         .skillLv = hero.get("skill_lv").asInt()});
            }
            EXPECT_EQ(int64_t(shown.fc), sum) << shown.name << ": the row's power is its heroes' shown power";
            expected[shown.name] = int64_t(shown.fc);
        }
    }
    // The map is keyed by name, so two robots with one name would share an entry and the total
    // would fall short of 30 + 2.
    ASSERT_EQ(expected.size(), size_t(devserver::kArenaRobots + 2));

    p.send(app::MSG_C2MS_GET_RANK, mw::C2MS_GetRank{app::RT_FC, 1});
    const mw::MS2C_RankRe board = p.reply<mw::MS2C_RankRe>(app::MSG_MS2C_RANK_RE);
    std::vector<std::pair<std::string, int64_t>> got, byMeasure;
    // The viewer is a role too and may stand on the board, but has no expected figure, so it is
    // left out.
    for (const mw::RankEntry& e : board.entries)
        if (e.name != "看客")
            got.emplace_back(e.name, e.power);
    for (const auto& [name, power] : expected)
        byMeasure.emplace_back(name, power);
    // The map hands over its entries in name order and the stable sort keeps that order among
    // equal powers, so the board has to settle ties by name as well.
    std::stable_sort(byMeasure.begin(), byMeasure.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    EXPECT_EQ(got, byMeasure);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front().first, "曹操");
    auto placeOf = [&](const std::string& name) {
        return std::find_if(got.begin(), got.end(), [&](const auto& e) { return e.first == name; }) - got.begin();
    };
    // A greater place is further down the board. Both names were in the list compared above, so
    // neither place is the end of it.
    EXPECT_GT(placeOf("新兵"), placeOf("擂台守将1")) << "the level-1 role below the level-59 guard";
    // Drops the client tables loaded at the start, so that later tests in the process do not find
    // them loaded.
    app::resetSharedTables();
}
