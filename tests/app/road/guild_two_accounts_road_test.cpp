// Two accounts over real sockets on the manual clock: the client's role (刘备, in no guild)
// applies by the guild list to the guild of another account's role (孙权, its leader, on a bare
// native connection); the leader sees the application and the red-dot hint, agrees, and the
// applicant's own-guild layer comes by the guild-id push, on "信息" with the leader's guild; the
// showcase lists the guilds and a bid is refused (a fraction) and then spent; the leader then
// expels it and the layer goes with the empty GUID.
#include "ScreenRoadFixture.h"

#include "app/config/ErrorDescribe.h"
#include "app/models/player/model_user.h"
#include "app/net/ActivitorMsgs.h"
#include "app/net/GuildMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/views/gameWorld/guild/controler_no_guild_main_layer.h"
#include "app/views/gameWorld/guild/guildSystem.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_bidding_node.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_info_node.h"
#include "app/views/gameWorld/guild/owner_guild/controler_owner_guild_juntuan_zhanshi_node.h"
#include "app/views/gameWorld/guild/owner_guild/controler_owner_guild_main_layer.h"
#include "engine/net/NetTestPeer.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"

namespace {

namespace mw = app::msgwire;

constexpr const char* kGuildGuid = "{6C000000-0000-4000-8000-0000000000F2}";
constexpr const char* kGuildName = "江东";
constexpr const char* kLeaderGuid = "{6E100000-0000-4000-8000-0000000000D1}";

// The leader's client: a bare native connection that logs in and sends guild requests.
class LeaderPeer {
public:
    explicit LeaderPeer(int port) : inbox_("guild-leader-peer") {
        tcp_ = engine::CTcpClient::createWithScript("127.0.0.1", port, inbox_.name());
        tcp_->ChangeToConnectState();
        nettest::pollUntil(*tcp_, [&] { return inbox_.count(engine::eNetMsg_Connect) == 1; });
    }
    template <typename T> void send(engine::MsgId id, T fields) { tcp_->SendMsg(mw::encode(id, std::move(fields))); }
    bool wait(engine::MsgId id, size_t n = 1) {
        return nettest::pollUntil(
            *tcp_, [&] { return inbox_.count(id) >= n; }, std::chrono::milliseconds(5000));
    }
    // The newest message of that id, decoded.
    template <typename T> T last(engine::MsgId id) {
        T out;
        for (auto it = inbox_.got.rbegin(); it != inbox_.got.rend(); ++it)
            if (it->GetType() == id) {
                engine::CRecvMsg m = *it;
                EXPECT_TRUE(mw::decode(m, out)) << app::msgName(id);
                break;
            }
        return out;
    }
    template <typename T> T ask(engine::MsgId request, engine::MsgId reply, auto fields) {
        const size_t n = inbox_.count(reply) + 1;
        send(request, fields);
        EXPECT_TRUE(wait(reply, n)) << app::msgName(reply);
        return last<T>(reply);
    }
    int64_t hint(std::string_view id) {
        const mw::MS2C_GameHint h =
            ask<mw::MS2C_GameHint>(app::MSG_C2MS_GET_GAME_HINT, app::MSG_MS2C_GAME_HINT, mw::NoFields{});
        for (size_t i = 0; i < mw::kGameHintTipIds.size(); ++i)
            if (mw::kGameHintTipIds[i] == id)
                return h.flags[i];
        return -1;
    }

private:
    nettest::Inbox inbox_;
    std::shared_ptr<engine::CTcpClient> tcp_;
};

class GuildTwoAccountsRoad : public roadtest::ScreenRoad {
protected:
    void SetUp() override {
        ScreenRoad::SetUp();
        routeIdleUnanswered();
    }
    void dropRoutes() override { leader.reset(); }

    static devserver::Role role(const std::string& name, const std::string& guid, int64_t numId) {
        devserver::Role r;
        r.created = true;
        r.name = name;
        r.level = 25;
        r.gold = 100'000;
        r.yuanBao = 600;
        r.numId = numId;
        r.guid = guid;
        r.heroTemplateId = 100002;
        return r;
    }
    // 孙权's account, leader of 江东 (put second in the guild list, behind the open guild).
    void makeLeader() {
        ASSERT_EQ(loginGame->accounts().registerAccount("sunquan", roadtest::kPassword), engine::eLET_LoginNoError);
        leaderUser = userOf("sunquan");
        devserver::Role r = role("孙权", kLeaderGuid, 7302);
        r.guildGuid = kGuildGuid;
        r.guildPost = 1;
        ASSERT_TRUE(loginGame->accounts().setRole(leaderUser, r));
        const std::string me = leaderUser;
        loginGame->accounts().changeGuilds([&](devserver::GuildBook& book, const devserver::Accounts::RoleOf&) {
            devserver::ServerGuild g;
            g.guid = kGuildGuid;
            g.name = kGuildName;
            g.leader = "孙权";
            g.declaration = "坐断东南";
            g.level = 2;
            g.sciences.assign(12, 0);
            devserver::GuildPerson self;
            self.user = me;
            self.guid = kLeaderGuid;
            self.name = "孙权";
            self.post = 1;
            self.level = 25;
            g.members.push_back(self);
            book.guilds.insert(book.guilds.begin() + std::min<size_t>(1, book.guilds.size()), g);
        });
        leader = std::make_unique<LeaderPeer>(server.msPort());
        leader->send(app::MSG_C2MS_LOGIN_ValidateInfo,
                     mw::C2MS_LoginValidateInfo{leaderUser, loginGame->accounts().issueToken(leaderUser),
                                                loginGame->acceptedVersion()});
        ASSERT_TRUE(leader->wait(app::MSG_MS2C_ROLE_DATA_LOGIN));
    }
    static app::guildSystem* system() { return app::guildSystemInstance(); }
    static app::controler_no_guild_main_layer* noGuild() {
        return system() ? dynamic_cast<app::controler_no_guild_main_layer*>(system()->guildLayer()) : nullptr;
    }
    static app::controler_owner_guild_main_layer* own() {
        return system() ? dynamic_cast<app::controler_owner_guild_main_layer*>(system()->guildLayer()) : nullptr;
    }
    // The no-guild list's row of that guild, once its rows are made.
    static engine::Node* guildRow(const std::string& name) {
        auto* list = noGuild() ? noGuild()->getView()->findByNameAs<engine::ui::ListView>("ListView") : nullptr;
        for (size_t i = 0; list && i < list->getItemCount(); ++i)
            if (text(list->getItem(long(i)), "name") == name)
                return list->getItem(long(i));
        return nullptr;
    }
    const devserver::ServerGuild* serverGuild() {
        book = loginGame->accounts().guilds();
        return book.byGuid(kGuildGuid);
    }

    std::string leaderUser;
    std::unique_ptr<LeaderPeer> leader;
    devserver::GuildBook book;
};

TEST_F(GuildTwoAccountsRoad, AnApplicantAdmittedByTheLeaderGetsTheLayerByThePushAndLosesItWhenExpelled) {
    ASSERT_NO_FATAL_FAILURE(makeLeader());
    ASSERT_TRUE(enterWithRole(role("刘备", "{6E100000-0000-4000-8000-0000000000D2}", 7301)));
    EXPECT_EQ(leader->hint("jt_sq"), 0) << "no applicant yet";

    // 刘备 applies to 江东 from the guild list.
    ASSERT_TRUE(engine::tapNodeByName("btn_juntuan"));
    ASSERT_TRUE(runUntil([] { return guildRow(kGuildName) != nullptr; }));
    advance(0.5);
    engine::Node* row = guildRow(kGuildName);
    tap(row->findByName("btn_join"));
    ASSERT_TRUE(runUntil([&] { return row->findByName("btn_cancel_join")->isVisible(); }));
    ASSERT_EQ(serverGuild()->applicants.size(), 1u);
    EXPECT_NE(noGuild(), nullptr) << "still the list: the guild admits by its leader";

    // The leader's connection sees the application and its hint, and agrees.
    EXPECT_EQ(leader->hint("jt_sq"), 1);
    const mw::MS2C_GuildApplyMembers applicants = leader->ask<mw::MS2C_GuildApplyMembers>(
        app::MSG_C2MS_GUILD_GET_APPLYMEMBER, app::MSG_MS2C_GUILD_GET_APPLYMEMBER, mw::NoFields{});
    ASSERT_EQ(applicants.body.verifyList.size(), 1u);
    EXPECT_EQ(applicants.body.verifyList[0].playerName, "刘备");
    const mw::MS2C_GuildInsertMember admitted = leader->ask<mw::MS2C_GuildInsertMember>(
        app::MSG_C2MS_GUILD_INSERT_MEMBER, app::MSG_MS2C_GUILD_INSERT_MEMBER, mw::C2MS_GuildText{"刘备"});
    EXPECT_EQ(admitted.result, app::eGUILD_InsertSuccess);
    EXPECT_EQ(leader->hint("jt_sq"), 0) << "no applicant left";

    // The push brings the own-guild layer, on "信息" with the leader's guild.
    ASSERT_TRUE(runUntil([] { return own() != nullptr; }));
    ASSERT_TRUE(runUntil([] { return text(own()->getView(), "guildName") == kGuildName; }));
    advance(0.5);
    EXPECT_TRUE(own()->getView()->isVisibleInTree());
    EXPECT_EQ(own()->tabList()->selectedIndex(), 1);
    EXPECT_EQ(app::MAIN_PLAYER().getGuild().getGUID(), kGuildGuid);
    EXPECT_EQ(app::MAIN_PLAYER().getGuild().getPost(), 4);
    EXPECT_EQ(text(own()->infoPanel()->getView(), "memberNum_value").substr(0, 2), "2/");

    // The showcase and a bid, answered by the server (nothing in play opens them: the layer's
    // answers to their events are called).
    own()->openShowcase();
    ASSERT_NE(own()->showcase(), nullptr);
    ASSERT_TRUE(runUntil([] { return own()->showcase()->listView()->getItemCount() == 10; }));
    EXPECT_EQ(text(own()->showcase()->listView()->getItem(1), "name"), kGuildName);
    EXPECT_EQ(text(own()->showcase()->listView()->getItem(1), "junTuanZhang_value"), "我是团长");
    own()->openBidding();
    ASSERT_NE(own()->bidding(), nullptr);
    own()->bidding()->amountField()->setString("2.5");
    tap(own()->bidding()->getView()->findByName("btn_ok"));
    ASSERT_TRUE(runUntil(
        [] { return !toasts().empty() && toasts().back() == app::getErrorDescribe(app::eGUILD_CantJingpai); }));
    EXPECT_NE(own()->bidding(), nullptr) << "a refused bid keeps the dialog";
    own()->bidding()->amountField()->setString("100");
    tap(own()->bidding()->getView()->findByName("btn_ok"));
    ASSERT_TRUE(runUntil([] { return own()->bidding() == nullptr; }));
    EXPECT_FALSE(own()->popupMask()->isVisible());
    ASSERT_TRUE(runUntil([] { return app::MAIN_PLAYER().getBaseAttr().getYuanBao() == 500; }));
    advance(0.5);
    EXPECT_EQ(toasts().back(), "竞价成功");

    // The leader expels it: the empty GUID takes the layer away.
    const mw::MS2C_GuildQuit expelled = leader->ask<mw::MS2C_GuildQuit>(
        app::MSG_C2MS_GUILD_MAKEMEMBER_QUITGUILD, app::MSG_MS2C_GUILD_MAKEMEMBER_QUITGUILD,
        mw::C2MS_GuildExpel{"刘备", "{6E100000-0000-4000-8000-0000000000D2}"});
    EXPECT_EQ(expelled.result, app::eGUILD_QuitSucced);
    ASSERT_TRUE(runUntil([] { return system()->guildLayer() == nullptr; }));
    EXPECT_FALSE(app::MAIN_PLAYER().getGuild().isInGuild());
    EXPECT_EQ(serverGuild()->members.size(), 1u);
    advance(0.5);
    EXPECT_EQ(system()->guildLayer(), nullptr);
}

} // namespace
