// The development server's guilds, driven by bare native clients: the seeded guilds, the list with
// the asking role's applications, the creation's refusals in order and its success, the
// application by name and its withdrawal by GUID, the open guild admitting at once, a role moved
// in or out pushed to its connections, the guild information, the guilds kept in the state file
// (an older file seeding them), and --role-level.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/net/GuildMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/net/RoleMsgs.h"
#include "app/public/catalogues.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "server/DevServer.h"
#include "server/EquipState.h"
#include "server/GuildRoutes.h"
#include "server/LoginGame.h"
#include "server/Usage.h"
#include "support/EngineFixture.h"
#include "support/ServerPeer.h"

namespace {

namespace mw = app::msgwire;
using devserver::Role;

// settle() waits until everything sent before it has been answered.
class Peer : public testsupport::ServerPeer {
public:
    using ServerPeer::ServerPeer;
    void settle() { roundTrip(app::MSG_C2MS_GET_GUILD_LIST, app::MSG_MS2C_GET_GUILD_LIST); }
};

// One development server with its accounts, and the clients connected to it. users holds the user
// ids in the order online() made them, so role(0) is the role of the first online() call; peers
// grows with connect() too, so the two indices part once a user has a second connection. A test
// that needs a state file or an option calls stop() and start() again.
class GuildServer : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void start(const std::string& stateFile = {}, int64_t roleLevel = 0, bool redPiece = false) {
        app::loadCatalogues();
        server = std::make_unique<devserver::DevServer>();
        devserver::LoginGameOptions options;
        options.stateFile = stateFile;
        options.roleLevel = roleLevel;
        options.redPiece = redPiece;
        // A clock that stands still, so the server's time is the same throughout a test and after
        // each restart.
        options.serverClock = [] { return int64_t(1'800'000'000); };
        login = std::make_unique<devserver::LoginGame>(*server, options);
        ASSERT_TRUE(server->start());
    }
    // The clients close first, and the login goes before the server it was built on. users is not
    // cleared, so after start(file) role(i) still finds the users saved in that file.
    void stop() {
        peers.clear();
        server->stop();
        login.reset();
        server.reset();
    }
    void TearDown() override {
        // server is null after a stop() that no start() followed, and stop() dereferences it.
        if (server)
            stop();
    }
    // The creation test reads its sums off these values: 600000 silver less the price of 500000
    // leaves 100000, and 600 yuanbao less 500 leaves 100. Level 30 is above the 24 that is
    // refused. With created set, the tests need not send a role creation first.
    static Role rich(Role r = {}) {
        r.created = true;
        r.level = 30;
        r.gold = 600000;
        r.yuanBao = 600;
        return r;
    }
    // A new account with this role, logged in on a connection of its own.
    Peer& online(const std::string& name, Role r = rich()) {
        const std::string account = "acc" + std::to_string(users.size());
        EXPECT_EQ(login->accounts().registerAccount(account, "pw-1"), engine::eLET_LoginNoError);
        const std::string user = *find(account);
        r.name = name;
        // The role is stored before connect(), so the login already works on it: the role level
        // and the red piece act on what is set here.
        login->accounts().setRole(user, r);
        users.push_back(user);
        return connect(user);
    }
    // Another connection of the user.
    Peer& connect(const std::string& user) {
        const std::string account = "acc" + std::to_string(peers.size());
        peers.push_back(
            std::make_unique<Peer>(server->msPort(), "guild-peer-" + account + std::to_string(peers.size())));
        // A token is issued anew for each connection, so one user can have several open. Waiting
        // for the role data means the login has been handled before a test goes on.
        peers.back()->send(
            app::MSG_C2MS_LOGIN_ValidateInfo,
            mw::C2MS_LoginValidateInfo{user, login->accounts().issueToken(user), login->acceptedVersion()});
        EXPECT_TRUE(peers.back()->wait(app::MSG_MS2C_ROLE_DATA_LOGIN));
        return *peers.back();
    }
    std::optional<std::string> find(const std::string& account) {
        int result = 0;
        return login->accounts().checkPassword(account, "pw-1", result);
    }
    Role role(size_t i) { return login->accounts().find(users[i])->role; }
    devserver::GuildBook book() { return login->accounts().guilds(); }
    mw::MS2C_GetGuildList list(Peer& p) {
        // Counted before sending, so the wait is for the reply to this request and not for an
        // earlier one with the same id: after two lists received, n is 3. This holds while no
        // earlier list request is still unanswered.
        const size_t n = p.count(app::MSG_MS2C_GET_GUILD_LIST) + 1;
        p.send(app::MSG_C2MS_GET_GUILD_LIST, mw::NoFields{});
        return p.reply<mw::MS2C_GetGuildList>(app::MSG_MS2C_GET_GUILD_LIST, n);
    }
    // The same counting for the requests whose body is one text. Which text it is depends on the
    // request: create() and join() send a guild's name, withdraw() its GUID.
    template <typename Reply>
    Reply ask(Peer& p, engine::MsgId request, engine::MsgId replyId, const std::string& text) {
        const size_t n = p.count(replyId) + 1;
        p.send(request, mw::C2MS_GuildText{text});
        return p.reply<Reply>(replyId, n);
    }
    mw::MS2C_GuildCreate create(Peer& p, const std::string& name) {
        return ask<mw::MS2C_GuildCreate>(p, app::MSG_C2MS_GUILD_CREATE, app::MSG_MS2C_GUILD_CREATE, name);
    }
    mw::MS2C_GuildJoin join(Peer& p, const std::string& name) {
        return ask<mw::MS2C_GuildJoin>(p, app::MSG_C2MS_GUILD_JOIN, app::MSG_MS2C_GUILD_JOIN, name);
    }
    mw::MS2C_QuxiaoShenqing withdraw(Peer& p, const std::string& guid) {
        return ask<mw::MS2C_QuxiaoShenqing>(p, app::MSG_C2MS_QUXIAO_SHENQING, app::MSG_MS2C_QUXIAO_SHENQING, guid);
    }
    mw::MS2C_GuildGetInfo info(Peer& p) {
        const size_t n = p.count(app::MSG_MS2C_GUILD_GETINFO) + 1;
        p.send(app::MSG_C2MS_GUILD_GETINFO, mw::NoFields{});
        return p.reply<mw::MS2C_GuildGetInfo>(app::MSG_MS2C_GUILD_GETINFO, n);
    }

    std::unique_ptr<devserver::DevServer> server;
    std::unique_ptr<devserver::LoginGame> login;
    std::vector<std::unique_ptr<Peer>> peers;
    std::vector<std::string> users;
    testsupport::TempDir tmp;
};

} // namespace

TEST_F(GuildServer, TwelveRobotGuildsEveryPostHeldTheFirstOpen) {
    const devserver::GuildBook b = book();
    ASSERT_EQ(b.guilds.size(), devserver::kSeededGuilds);
    size_t withApplicants = 0;
    for (size_t i = 0; i < b.guilds.size(); ++i) {
        const devserver::ServerGuild& g = b.guilds[i];
        SCOPED_TRACE(g.name);
        // Later tests lean on this: guilds[0] admits at once, while guilds[1] takes an
        // application.
        EXPECT_EQ(g.open, i == 0);
        std::set<int64_t> posts;
        size_t offline = 0;
        for (const devserver::GuildPerson& p : g.members) {
            posts.insert(p.post);
            // A lastLogin other than 0 is counted as offline. The two comparisons after this loop
            // ask for at least one offline member and at least one with 0 in each guild.
            offline += p.lastLogin != 0;
            EXPECT_TRUE(p.user.empty()) << "robots";
        }
        EXPECT_EQ(posts, (std::set<int64_t>{1, 2, 3, 4}));
        EXPECT_GT(offline, 0u);
        EXPECT_LT(offline, g.members.size());
        EXPECT_EQ(g.sciences, std::vector<int64_t>(12, 0));
        withApplicants += !g.applicants.empty();
    }
    EXPECT_GT(withApplicants, 0u);
    EXPECT_LT(withApplicants, b.guilds.size());

    Peer& p = online("刘备");
    const mw::MS2C_GetGuildList l = list(p);
    ASSERT_EQ(l.guildList.size(), devserver::kSeededGuilds);
    EXPECT_EQ(l.guildList[0].name, b.guilds[0].name);
    EXPECT_EQ(l.guildList[0].managerName, b.guilds[0].leader);
    EXPECT_EQ(l.guildList[0].memberCurNum, int64_t(b.guilds[0].members.size()));
    EXPECT_EQ(l.guildList[0].memberMaxNum, 20) << "level 1's cap";
}

TEST_F(GuildServer, CreationIsRefusedInOrderThenSpendsBothPrices) {
    struct Case {
        const char* what;
        std::function<void(Role&)> set;
        std::string name;
        int64_t result;
    };
    const std::string taken = book().guilds[3].name;
    // The first four rows break more than one condition, and the code returned shows which is
    // checked first: guild, level, silver, yuanbao, then the name. The first role is also at level
    // 1 with no silver, yet the guild decides. 499999 and 499 are one short of the prices. Rows
    // without a set function keep rich(), so the name alone is refused.
    const Case cases[] = {
        {"in a guild, and poor and low", [](Role& r) { r.guildGuid = "{G}", r.level = 1, r.gold = 0; }, "",
         app::eGUILD_HadGuild},
        {"low, and poor", [](Role& r) { r.level = 24, r.gold = 0; }, "", app::eGUILD_NoenoughLevel},
        {"no silver, no yuanbao", [](Role& r) { r.gold = 499999, r.yuanBao = 0; }, "", app::eGUILD_NoenoughGold},
        {"no yuanbao, a bad name", [](Role& r) { r.yuanBao = 499; }, "", app::eGUILD_NoenoughYuanBao},
        {"an empty name", {}, "", app::eGUILD_ErrorName},
        {"seven characters", {}, "一二三四五六七", app::eGUILD_ErrorName},
        {"a name taken", {}, taken, app::eGUILD_CreateFalse},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        Role r = rich();
        if (c.set)
            c.set(r);
        Peer& p = online("r" + std::to_string(i), r);
        const mw::MS2C_GuildCreate reply = create(p, c.name);
        EXPECT_EQ(reply.result, c.result);
        EXPECT_EQ(role(i).gold, r.gold) << "nothing spent";
        EXPECT_EQ(role(i).yuanBao, r.yuanBao);
    }
    EXPECT_EQ(book().guilds.size(), devserver::kSeededGuilds);

    Peer& p = online("刘备");
    // The seven refused accounts come before this one, so its index is 7.
    const size_t me = users.size() - 1;
    const mw::MS2C_GuildCreate reply = create(p, "六个字的名");
    ASSERT_EQ(reply.result, app::eGUILD_CreateSuccess);
    EXPECT_EQ(reply.body.post, 1);
    EXPECT_EQ(role(me).gold, 100000);
    EXPECT_EQ(role(me).yuanBao, 100);
    EXPECT_EQ(role(me).guildGuid, reply.body.guildGUID);
    EXPECT_EQ(role(me).guildPost, 1);
    const devserver::GuildBook b = book();
    ASSERT_EQ(b.guilds.size(), devserver::kSeededGuilds + 1);
    EXPECT_EQ(b.guilds.back().guid, reply.body.guildGUID);
    EXPECT_EQ(b.guilds.back().leader, "刘备");
    ASSERT_EQ(b.guilds.back().members.size(), 1u);
    EXPECT_EQ(b.guilds.back().members[0].post, 1);
    // The reply brings the guild; the currencies come as pushes, the guild id not.
    p.settle();
    // The list's round trip above has let the pushes arrive, without which the zero for the guild
    // id would prove nothing. The ids are taken from the creation's reply on, so earlier messages
    // are not counted.
    const auto after = p.idsFrom(app::MSG_MS2C_GUILD_CREATE);
    EXPECT_EQ(std::count(after.begin(), after.end(), app::MSG_MS2C_ROLE_UPDATA_GOLD), 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), app::MSG_MS2C_ROLE_UPDATA_YUANBAO), 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), app::MSG_MS2C_ROLE_UPDATA_GUILDID), 0);
    EXPECT_EQ(create(p, "再一个").result, app::eGUILD_HadGuild);

    const mw::MS2C_GuildGetInfo i = info(p);
    ASSERT_EQ(i.result, app::eGUILD_FindSucced);
    EXPECT_EQ(i.body.name, "六个字的名");
    EXPECT_EQ((std::array{i.body.lv, i.body.curMemberNum, i.body.maxMemberNum}), (std::array<int64_t, 3>{1, 1, 20}));
    EXPECT_EQ(i.body.systemMsgList.size(), 1u);
}

TEST_F(GuildServer, AnApplicationByNameAndItsWithdrawalByGuid) {
    Peer& p = online("刘备");
    const devserver::ServerGuild second = book().guilds[1];
    struct Step {
        const char* what;
        std::function<int64_t()> act;
        int64_t result;
        // The flag the guild list shows for the second guild once the step is done, refused or
        // not: a second application leaves it at 1, a second withdrawal at 0.
        int64_t isApply;
    };
    // The lambdas run in the loop below, not here, and each step starts from the state the one
    // before left, so the order of the rows matters.
    const Step steps[] = {
        {"an unknown name", [&] { return join(p, "无此军团").result; }, app::eGUILD_FindFalse, 0},
        {"applied", [&] { return join(p, second.name).result; }, app::eGUILD_ApplySucced, 1},
        {"applied twice", [&] { return join(p, second.name).result; }, app::eGUILD_Applied, 1},
        {"withdrawn", [&] { return withdraw(p, second.guid).result; }, app::eGUILD_QuxiaoSucced, 0},
        {"withdrawn twice", [&] { return withdraw(p, second.guid).result; }, app::eGUILD_QuxiaoFalse, 0},
        {"an unknown GUID", [&] { return withdraw(p, "{NONE}").result; }, app::eGUILD_QuxiaoFalse, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(s.act(), s.result);
        EXPECT_EQ(list(p).guildList[1].isApply, s.isApply);
        EXPECT_EQ(role(0).guildGuid, devserver::kNullGuid);
    }
    EXPECT_EQ(join(p, second.name).body.value, second.guid) << "the reply names the guild by GUID";
    EXPECT_EQ(info(p).result, app::eGUILD_NoGuild);

    // A full guild refuses.
    login->accounts().changeGuilds([&](devserver::GuildBook& b, const devserver::Accounts::RoleOf&) {
        // Fills the guild to its level's cap by repeating its last member, so the guild must have
        // at least one. changeGuilds() hands over the book itself, so the edit stays in it.
        devserver::ServerGuild& g = b.guilds[2];
        g.members.resize(size_t(devserver::shippedGuildTables().maxmember(g.level)), g.members.back());
    });
    EXPECT_EQ(join(p, book().guilds[2].name).result, app::eGUILD_FullMember);
}

TEST_F(GuildServer, TheOpenGuildAdmitsAtOnceWithTheGuildPushes) {
    Peer& p = online("刘备");
    const devserver::ServerGuild open = book().guilds[0];
    const mw::MS2C_GuildJoin reply = join(p, open.name);
    // The same code a mere application gets, so the result does not tell admission apart; the two
    // pushes, the role's guildGuid and the member count do.
    EXPECT_EQ(reply.result, app::eGUILD_ApplySucced);
    const auto id = p.reply<mw::RoleText>(app::MSG_MS2C_ROLE_UPDATA_GUILDID);
    const auto post = p.reply<mw::RoleValue>(app::MSG_MS2C_ROLE_UPDATA_GUILDPOSITION);
    EXPECT_EQ(id.value, open.guid);
    EXPECT_EQ(post.value, 4);
    EXPECT_EQ(p.idsFrom(app::MSG_MS2C_GUILD_JOIN).front(), app::MSG_MS2C_GUILD_JOIN) << "the reply first";
    EXPECT_EQ(role(0).guildGuid, open.guid);
    const devserver::ServerGuild now = book().guilds[0];
    EXPECT_EQ(now.members.size(), open.members.size() + 1);
    EXPECT_TRUE(now.applicants.empty() || !now.applied(users[0]));
    EXPECT_EQ(info(p).body.curMemberNum, int64_t(open.members.size() + 1));
    EXPECT_EQ(join(p, book().guilds[1].name).result, app::eGUILD_HadGuild);
}

TEST_F(GuildServer, MovingARoleInOrOutPushesToItsConnections) {
    Peer& first = online("刘备");
    Peer& second = connect(users[0]);
    const std::string guid = book().guilds[5].guid;
    // Called on the server directly, with no client request, so the messages awaited below are
    // pushes. Both clients belong to one user, and each must get its own.
    ASSERT_TRUE(login->guilds().moveIn(users[0], guid, 3));
    for (Peer* p : {&first, &second}) {
        EXPECT_EQ(p->reply<mw::RoleText>(app::MSG_MS2C_ROLE_UPDATA_GUILDID).value, guid);
        EXPECT_EQ(p->reply<mw::RoleValue>(app::MSG_MS2C_ROLE_UPDATA_GUILDPOSITION).value, 3);
    }
    EXPECT_EQ(role(0).guildPost, 3);
    // Membership is recorded twice, in the role and in the guild book, and the test looks at both
    // after each move.
    ASSERT_NE(book().ofMember(users[0]), nullptr);

    ASSERT_TRUE(login->guilds().moveOut(users[0]));
    // Waits for the second guild id message, since moving in already sent the first to each
    // connection.
    for (Peer* p : {&first, &second})
        EXPECT_EQ(p->reply<mw::RoleText>(app::MSG_MS2C_ROLE_UPDATA_GUILDID, 2).value, devserver::kNullGuid);
    EXPECT_EQ(book().ofMember(users[0]), nullptr);
    EXPECT_EQ(role(0).guildGuid, devserver::kNullGuid);
    EXPECT_FALSE(login->guilds().moveOut(users[0])) << "in no guild";
    // The role is in no guild now, so the unknown GUID is what refuses here; on the next line the
    // GUID exists and the user does not.
    EXPECT_FALSE(login->guilds().moveIn(users[0], "{NONE}", 4));
    EXPECT_FALSE(login->guilds().moveIn("nobody", guid, 4));
}

TEST_F(GuildServer, TheGuildsAreKeptInTheStateFileAndAnOlderFileSeedsThem) {
    stop();
    const std::string file = tmp.file("state.json");
    start(file);
    Peer& p = online("刘备");
    ASSERT_EQ(create(p, "蜀汉").result, app::eGUILD_CreateSuccess);
    join(p, "x");
    const devserver::GuildBook before = book();
    stop();
    start(file);
    EXPECT_EQ(book(), before);
    EXPECT_EQ(book().guilds.size(), devserver::kSeededGuilds + 1);
    stop();

    // A file of an older server: accounts without guilds.
    nlohmann::json doc;
    {
        std::ifstream in(file);
        doc = nlohmann::json::parse(in);
    }
    doc.erase("guilds");
    // The temporary stream closes at the end of this statement, so the text is written out before
    // start() reads the file.
    std::ofstream(file) << doc.dump();
    start(file);
    const devserver::GuildBook seeded = book();
    EXPECT_TRUE(seeded.seeded);
    EXPECT_EQ(seeded.guilds.size(), devserver::kSeededGuilds);
    EXPECT_EQ(login->accounts().size(), 1u) << "the accounts as they were";
}

TEST_F(GuildServer, RoleLevelRaisesALowRoleAtLoginAndKeepsIt) {
    stop();
    const std::string file = tmp.file("state.json");
    // The option is a floor and not a fixed level: 3 is raised to 25, while 40 stays 40.
    start(file, 25);
    Role low = rich();
    low.level = 3;
    online("低", low);
    Role high = rich();
    high.level = 40;
    online("高", high);
    EXPECT_EQ(role(0).level, 25);
    EXPECT_EQ(role(1).level, 40);
    // A role created in this run starts at the level too.
    EXPECT_EQ(login->accounts().registerAccount("fresh", "pw-1"), engine::eLET_LoginNoError);
    const std::string fresh = *find("fresh");
    Peer& p = connect(fresh);
    // Unlike the roles from online(), this one is made by the client's own request, after its
    // login. Waiting for the level push makes sure the request has been handled before the stored
    // role is read.
    p.send(app::MSG_C2MS_ROLE_CREATE_ROLE, mw::C2MS_CreateRole{100002, "新人"});
    EXPECT_EQ(p.reply<mw::RoleValue>(app::MSG_MS2C_ROLE_UPDATA_LEVEL).value, 25);
    EXPECT_EQ(login->accounts().find(fresh)->role.level, 25);
    stop();
    // Started without the role level, so the 25 can come from the file alone.
    start(file);
    EXPECT_EQ(login->accounts().find(users[0])->role.level, 25) << "kept in the state";

    struct Case {
        std::vector<std::string> args;
        bool ok;
        // The number expected from whichever option the loop tests: the role level in the first,
        // the silver in the second. The first also has a line without the option, which gives 0,
        // whereas an explicit 0 is refused.
        int64_t level;
    };
    for (const Case& c :
         {Case{{"--serve", "--role-level", "25"}, true, 25}, Case{{"--serve"}, true, 0},
          Case{{"--serve", "--role-level", "0"}, false, 0}, Case{{"--serve", "--role-level", "x"}, false, 0},
          Case{{"--serve", "--role-level"}, false, 0}}) {
        std::string error;
        auto line = devserver::parseCommandLine(c.args, error);
        EXPECT_EQ(bool(line), c.ok) << error;
        if (line) {
            EXPECT_EQ(line->roleLevel, c.level);
        }
    }
    for (const Case& c :
         {Case{{"--serve", "--role-silver", "1000000"}, true, 1000000},
          Case{{"--serve", "--role-silver", "0"}, false, 0}, Case{{"--serve", "--role-silver"}, false, 0}}) {
        std::string error;
        auto line = devserver::parseCommandLine(c.args, error);
        EXPECT_EQ(bool(line), c.ok) << error;
        if (line) {
            EXPECT_EQ(line->roleSilver, c.level);
        }
    }
}

namespace {
// The red pieces a role holds, by template id, and how many of them are worn.
std::pair<std::vector<int64_t>, int> redPieces(const Role& r) {
    std::pair<std::vector<int64_t>, int> out;
    for (const devserver::ServerEquip& e : r.equipment.pieces) {
        const devserver::EquipTemplate* tpl = devserver::shippedEquipTables().equip(e.id);
        // A piece whose id has no template is skipped. Quality 6 is what counts as red here, and
        // wornAt() gives a first value below 0 for a piece that is not worn.
        if (tpl && tpl->quality == 6) {
            out.first.push_back(e.id);
            out.second += r.equipment.wornAt(e.guid).first >= 0;
        }
    }
    return out;
}
} // namespace

TEST_F(GuildServer, RedPieceGivenAtLoginToARoleThroughItsGuidesThatHoldsNone) {
    stop();
    const std::string file = tmp.file("state.json");
    start(file, 0, true);
    Role through = rich();
    through.guideMark = 11; // every ordered guide run
    {
        // Opened before the login it watches and closed before the next ones, so the count is for
        // this role alone.
        engine::LogCapture log(engine::LogLevel::Info);
        online("过", through);
        EXPECT_EQ(log.count(" given the red piece 60011 "), 1u) << "the login's role is the one given the piece";
    }
    Role guided = rich();
    guided.guideMark = 8; // the dress guide still to run
    online("引", guided);
    Role holding = rich();
    holding.guideMark = 1111; // through, the hire and encounter guides shown
    devserver::ServerEquip red;
    red.guid = "{00000001-E0E0-4000-8000-000000000001}";
    red.id = 60024;
    holding.equipment.pieces.push_back(red);
    online("持", holding);
    using Red = std::pair<std::vector<int64_t>, int>;
    EXPECT_EQ(redPieces(role(0)), (Red{{60011}, 0})) << "the first red template that ranks up, unworn";
    EXPECT_EQ(redPieces(role(1)), (Red{{}, 0})) << "a guide to run keeps its road";
    EXPECT_EQ(redPieces(role(2)), (Red{{60024}, 0})) << "a red piece held already";
    // A second login gives no second piece, and the piece is kept in the state.
    connect(users[0]);
    EXPECT_EQ(redPieces(role(0)), (Red{{60011}, 0}));
    stop();
    // redPiece is off from here on, so the piece found next was saved and not given anew.
    start(file);
    EXPECT_EQ(redPieces(role(0)), (Red{{60011}, 0})) << "kept in the state";
    // Without the option nothing is given.
    Role other = rich();
    other.guideMark = 11;
    online("无", other);
    EXPECT_EQ(redPieces(role(3)), (Red{{}, 0}));

    for (const auto& [args, on] : {std::pair{std::vector<std::string>{"--serve", "--red-piece"}, true},
                                   std::pair{std::vector<std::string>{"--serve"}, false}}) {
        std::string error;
        auto line = devserver::parseCommandLine(args, error);
        ASSERT_TRUE(line) << error;
        EXPECT_EQ(line->redPiece, on);
    }
}

TEST(GuildNames, CountedInUtf8Characters) {
    // The count is in characters, not bytes: each of these two takes three bytes, so six bytes
    // give 2.
    EXPECT_EQ(devserver::utf8Chars("蜀汉"), 2u);
    EXPECT_EQ(devserver::utf8Chars("ab蜀"), 3u);
    EXPECT_EQ(devserver::utf8Chars(""), 0u);
    // A lead byte that announces three bytes, with one following. Cut short like this, the text
    // has no count, which differs from the 0 of an empty text.
    EXPECT_EQ(devserver::utf8Chars("\xe8\x9c"), std::nullopt);
}
