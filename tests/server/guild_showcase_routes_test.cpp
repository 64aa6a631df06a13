// The development server's guild showcase, yuanbao bid and city-war hint, driven by bare native
// clients: the first ten guilds in the showcase; a bid refused outside a guild, for a float field or
// an amount below 1, above the yuanbao, a whole amount up to the yuanbao spent with its push, a bid
// without a number ignored; "jt_jgcs" on while a guild member has attacks left today.
#include <gtest/gtest.h>

#include "app/net/ActivitorMsgs.h"
#include "app/net/GuildMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/net/RoleMsgs.h"
#include "app/public/catalogues.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "server/DevServer.h"
#include "server/GuildRoutes.h"
#include "server/LoginGame.h"
#include "server/ShopDraws.h"
#include "support/ServerPeer.h"

namespace {

namespace mw = app::msgwire;
using devserver::Role;

constexpr int64_t kNow = 1'800'000'000;

using Peer = testsupport::ServerPeer;

// One server, one account and one connection. The tests change the role or its guild through
// login->accounts() and login->guilds(), then ask over the connection, so the replies show what a
// client is told.
class GuildShowcaseServer : public ::testing::Test {
protected:
    void SetUp() override {
        app::loadCatalogues();
        server = std::make_unique<devserver::DevServer>();
        devserver::LoginGameOptions options;
        // Reads the fixture's now at each call, so a test can move the server's time by changing
        // it.
        options.serverClock = [this] { return now; };
        login = std::make_unique<devserver::LoginGame>(*server, options);
        ASSERT_TRUE(server->start());
    }
    void TearDown() override {
        peer.reset();
        server->stop();
        login.reset();
        server.reset();
    }
    // One account with this role, logged in.
    Peer& online(Role r) {
        // The account name is fixed, so a test can call this once. created, name and level are
        // overwritten below; the rest of the role, such as its yuanbao, stays as the test gave it.
        EXPECT_EQ(login->accounts().registerAccount("acc", "pw-1"), engine::eLET_LoginNoError);
        int result = 0;
        user = login->accounts().checkPassword("acc", "pw-1", result).value_or("");
        r.created = true;
        r.name = "孙权";
        r.level = 30;
        login->accounts().setRole(user, r);
        peer = std::make_unique<Peer>(server->msPort(), "showcase-peer");
        peer->send(app::MSG_C2MS_LOGIN_ValidateInfo,
                   mw::C2MS_LoginValidateInfo{user, login->accounts().issueToken(user), login->acceptedVersion()});
        EXPECT_TRUE(peer->wait(app::MSG_MS2C_ROLE_DATA_LOGIN));
        return *peer;
    }
    int64_t bid(const engine::CSendMsg& m) {
        // The wait is for one reply more than those already received. A bid that gets no answer
        // has to be sent without this helper, as the wait would find nothing.
        const size_t n = peer->count(app::MSG_MS2C_YUANBAO_JINGBIAO) + 1;
        peer->send(m);
        return peer->reply<mw::ResultReply>(app::MSG_MS2C_YUANBAO_JINGBIAO, n).result;
    }
    // The overload picks the type of the field: int64_t writes an integer, double a float. Calls
    // cast whole amounts, since a plain int would convert to either and be ambiguous.
    static engine::CSendMsg bidOf(int64_t amount) {
        engine::CSendMsg m(app::MSG_C2MS_YUANBAO_JINGBIAO);
        m.WriteInt(amount);
        return m;
    }
    static engine::CSendMsg bidOf(double amount) {
        engine::CSendMsg m(app::MSG_C2MS_YUANBAO_JINGBIAO);
        m.WriteFloat(amount);
        return m;
    }
    int64_t hint(const char* id) {
        const size_t n = peer->count(app::MSG_MS2C_GAME_HINT) + 1;
        peer->send(app::MSG_C2MS_GET_GAME_HINT, mw::NoFields{});
        const mw::MS2C_GameHint h = peer->reply<mw::MS2C_GameHint>(app::MSG_MS2C_GAME_HINT, n);
        // The reply carries flags without names; their order is that of kGameHintTipIds. An
        // unknown id fails the test and gives -1, which equals neither 0 nor 1.
        for (size_t i = 0; i < mw::kGameHintTipIds.size(); ++i)
            if (mw::kGameHintTipIds[i] == id)
                return h.flags[i];
        ADD_FAILURE() << id;
        return -1;
    }
    Role role() { return login->accounts().find(user)->role; }
    std::string openGuild() { return login->accounts().guilds().guilds.front().guid; }

    int64_t now = kNow;
    std::unique_ptr<devserver::DevServer> server;
    std::unique_ptr<devserver::LoginGame> login;
    std::unique_ptr<Peer> peer;
    std::string user;
};

TEST_F(GuildShowcaseServer, TheShowcaseIsTheFirstTenGuildsInTheGuildListUpdatesForm) {
    Peer& p = online(Role{});
    p.send(app::MSG_C2MS_GET_ZHANSHI_LIST, mw::NoFields{});
    const mw::MS2C_GuildBriefList list = p.reply<mw::MS2C_GuildBriefList>(app::MSG_MS2C_GET_ZHANSHI_LIST, 1);
    const devserver::GuildBook book = login->accounts().guilds();
    ASSERT_GT(book.guilds.size(), devserver::kGuildShowcaseGuilds);
    ASSERT_EQ(list.guildList.size(), devserver::kGuildShowcaseGuilds);
    for (size_t i = 0; i < list.guildList.size(); ++i) {
        EXPECT_EQ(list.guildList[i].guid, book.guilds[i].guid);
        EXPECT_EQ(list.guildList[i].name, book.guilds[i].name);
        EXPECT_EQ(list.guildList[i].faZhanDu, book.guilds[i].level);
        EXPECT_EQ(list.guildList[i].memberCurNum, int64_t(book.guilds[i].members.size()));
        EXPECT_GE(list.guildList[i].memberMaxNum, list.guildList[i].memberCurNum);
    }
}

TEST_F(GuildShowcaseServer, ABidIsAWholeAmountUpToTheYuanbaoFromAGuildMember) {
    Role r;
    r.yuanBao = 600;
    online(r);
    EXPECT_EQ(bid(bidOf(int64_t(10))), app::eGUILD_NoGuild);
    ASSERT_TRUE(login->guilds().moveIn(user, openGuild(), 4));
    struct Case {
        engine::CSendMsg msg;
        int64_t result;
    };
    // The balance is 600. 601.0 is whole in value but a float, and gets the same code as 2.5, not
    // the one for too little yuanbao that the integer 601 gets: the field's type is checked before
    // the balance.
    const Case refused[] = {
        {bidOf(int64_t(0)), app::eGUILD_CantJingpai},   {bidOf(int64_t(-5)), app::eGUILD_CantJingpai},
        {bidOf(2.5), app::eGUILD_CantJingpai},          {bidOf(601.0), app::eGUILD_CantJingpai},
        {bidOf(int64_t(601)), app::eGUILD_Yuanbaobuzu},
    };
    for (const Case& c : refused)
        EXPECT_EQ(bid(c.msg), c.result);
    EXPECT_EQ(role().yuanBao, 600) << "nothing spent on a refusal";
    const size_t pushes = peer->count(app::MSG_MS2C_ROLE_UPDATA_YUANBAO);
    EXPECT_EQ(bid(bidOf(int64_t(600))), app::eGUILD_Jingbiaochenggong);
    EXPECT_EQ(role().yuanBao, 0);
    EXPECT_EQ(peer->reply<mw::RoleValue>(app::MSG_MS2C_ROLE_UPDATA_YUANBAO, pushes + 1).value, 0);

    // No number at all: no reply; the next bid is answered as usual.
    engine::CSendMsg text(app::MSG_C2MS_YUANBAO_JINGBIAO);
    text.WriteString("100");
    peer->send(text);
    peer->send(app::MSG_C2MS_YUANBAO_JINGBIAO, mw::NoFields{});
    const size_t replies = peer->count(app::MSG_MS2C_YUANBAO_JINGBIAO);
    // Nothing is left of the 600, so even 1 is too much. The refusal still shows that the two
    // messages before it did not stop the server from answering.
    EXPECT_EQ(bid(bidOf(int64_t(1))), app::eGUILD_Yuanbaobuzu);
    EXPECT_EQ(peer->count(app::MSG_MS2C_YUANBAO_JINGBIAO), replies + 1);
}

TEST_F(GuildShowcaseServer, TheCityWarHintIsOnWhileAMemberHasAttacksLeftToday) {
    online(Role{});
    EXPECT_EQ(hint("jt_jgcs"), 0) << "in no guild";
    ASSERT_TRUE(login->guilds().moveIn(user, openGuild(), 4));
    EXPECT_EQ(hint("jt_jgcs"), 1);
    const int64_t today = devserver::serverDay(now);
    // Asked while no attack has been made yet, which gives the day's full number without writing
    // it into the test.
    const int64_t daily = devserver::cityWarAttacksLeft(role(), today);
    ASSERT_GT(daily, 0);
    // A copy of the stored role, taken after moveIn(), so writing it back keeps the guild.
    Role r = role();
    r.cityWarDay = today;
    r.cityWarAttacks = daily;
    ASSERT_TRUE(login->accounts().setRole(user, r));
    EXPECT_EQ(devserver::cityWarAttacksLeft(role(), today), 0);
    EXPECT_EQ(hint("jt_jgcs"), 0) << "every attack of the day made";
    // One bought on top of the day's number, with that whole number used, leaves 1.
    r.cityWarAttacksBought = 1;
    ASSERT_TRUE(login->accounts().setRole(user, r));
    EXPECT_EQ(hint("jt_jgcs"), 1) << "one bought";
    // Taken back, so that the new day alone can turn the hint on. cityWarDay then still names the
    // day before, and the attacks made on it no longer count.
    r.cityWarAttacksBought = 0;
    ASSERT_TRUE(login->accounts().setRole(user, r));
    now += 24 * 3600;
    EXPECT_EQ(hint("jt_jgcs"), 1) << "a new day";
    // The role still has attacks left here, so leaving the guild is what turns the hint off.
    ASSERT_TRUE(login->guilds().moveOut(user));
    EXPECT_EQ(hint("jt_jgcs"), 0);
}

} // namespace
