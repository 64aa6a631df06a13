// The development server's login, driven by a bare native client: the login server's four
// validation layouts and the registration, the game server's checks and role creation, the
// initial requests, the state file, and the fault switches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/net/ActivitorMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/net/RoleMsgs.h"
#include "app/public/catalogues.h"
#include "engine/net/NetTestPeer.h"
#include "server/DevServer.h"
#include "server/EquipState.h"
#include "server/HeroTables.h"
#include "server/LoginGame.h"
#include "server/Transcript.h"
#include "server/Usage.h"
#include "support/EngineFixture.h"
#include "support/HandWrittenMessage.h"

using namespace nettest;
using devserver::Side;
namespace mw = app::msgwire;

namespace {

// A new role's silver: its own, and the silver of one awakening of the template whose fragments
// it was given enough of to merge and awaken, and of one skill level.
int64_t newRoleSilver(const devserver::Role& role) {
    // The expected sum is worked out from the shipped tables and the role's own fragments, so a
    // change to the tables does not break the tests. A template counts when its stack covers
    // merging and awakening together: with unite 10 and wake_tile_num 20, a stack of 30 adds its
    // silver and one of 29 adds none. Ids that are no hero template are passed over.
    const devserver::HeroTables& t = devserver::shippedHeroTables();
    int64_t extra = 0;
    for (const auto& [id, count] : role.holdings.fragments)
        if (const devserver::HeroTemplate* tpl = t.hero(id); tpl && count >= tpl->unite + tpl->wake_tile_num)
            extra += tpl->wake_gold + t.skillSteps.at(1).gold;
    // Without this check a role given too few fragments would lower the expected sum along with
    // the pushed one, and the comparison in the callers could still hold.
    EXPECT_GT(extra, 0) << "fragments enough to merge and awaken";
    return devserver::kNewRoleSilver + extra;
}

// One dialled connection and what it received.
class Client {
public:
    // The constructor polls until the Connect message is in the inbox, so a test can send straight
    // after it. It does not fail when the dial is refused or the poll runs out; connected() tells
    // the outcome.
    Client(int port, const std::string& name) : inbox_(name) {
        tcp_ = engine::CTcpClient::createWithScript("127.0.0.1", port, inbox_.name());
        tcp_->ChangeToConnectState();
        pollUntil(*tcp_, [&] { return inbox_.count(engine::eNetMsg_Connect) == 1; });
    }
    // An arrived Connect message is not enough: its first field must be 0. An empty inbox or
    // another first message also counts as not connected.
    bool connected() {
        return !inbox_.got.empty() && inbox_.got[0].GetType() == engine::eNetMsg_Connect && firstField(0) == 0;
    }
    template <typename T> void send(engine::MsgId id, T fields) { tcp_->SendMsg(mw::encode(id, std::move(fields))); }
    void send(const engine::CSendMsg& msg) { tcp_->SendMsg(msg); }
    // The `n`th message of `id` (from 1), once it is there.
    std::optional<engine::CRecvMsg> wait(engine::MsgId id, size_t n = 1, std::chrono::milliseconds timeout = 2000ms) {
        // The poll drives the connection while it waits, so messages arrive only inside calls like
        // this one. A timeout gives nullopt rather than a test failure, which lets a test assert
        // that a reply does not come.
        if (!pollUntil(
                *tcp_, [&] { return inbox_.count(id) >= n; }, timeout))
            return std::nullopt;
        // The inbox is walked in order of arrival, and n goes down only on a message of the wanted
        // id, because the type is compared first. With n = 2 the first match leaves 1 and the
        // second is returned. Nothing is taken out, so the same message can be asked for again.
        for (auto& m : inbox_.got)
            if (m.GetType() == id && --n == 0)
                return m;
        return std::nullopt;
    }
    // The caller may pass a partly filled value, for messages whose layout depends on something
    // known beforehand, such as the login type. A missing or undecodable message is recorded as a
    // failure, and the test goes on with whatever the value then holds.
    template <typename T> T decoded(engine::MsgId id, T into = {}, size_t n = 1) {
        auto m = wait(id, n);
        EXPECT_TRUE(m.has_value()) << app::msgName(id);
        if (m) {
            EXPECT_TRUE(mw::decode(*m, into)) << app::msgName(id);
        }
        return into;
    }
    size_t count(engine::MsgId id) { return inbox_.count(id); }
    size_t received() const { return inbox_.got.size(); }
    // The condition is never true, so this polls for the whole time given. Tests call it before
    // checking that something did not arrive, since a count read at once could merely be early.
    void settle(std::chrono::milliseconds t = 100ms) {
        pollUntil(
            *tcp_, [] { return false; }, t);
    }

private:
    // Reads from a copy, so that the message kept in the inbox is not the one being read and the
    // question can be asked again.
    int64_t firstField(size_t i) {
        engine::CRecvMsg m = inbox_.got[i];
        return m.ReadIntData();
    }
    // The inbox is declared before the connection because the connection is created with the
    // inbox's name. Members are destroyed in reverse, so the connection goes first.
    Inbox inbox_;
    std::shared_ptr<engine::CTcpClient> tcp_;
};

class LoginGameTest : public ::testing::Test {
protected:
    void SetUp() override { start({}); }
    // Builds a fresh server and login game. Tests call it again to restart with other options, and
    // stop the running server first. What a restart keeps is what the state file in the options
    // holds; without one the accounts start empty.
    void start(devserver::LoginGameOptions options) {
        // A fixed clock replaces whatever the caller's options hold, so that the time reply can be
        // compared exactly.
        options.serverClock = [] { return int64_t(1'800'000'000); };
        server = std::make_unique<devserver::DevServer>();
        // The login game is attached before the server starts, so no connection can arrive while
        // there is nothing to handle it.
        login = std::make_unique<devserver::LoginGame>(*server, options);
        ASSERT_TRUE(server->start());
    }
    void TearDown() override {
        if (server)
            server->stop();
    }
    // The running test's name and a counter give each connection an inbox name of its own: the
    // third client of FaultSwitches is FaultSwitches3.
    std::string clientName() {
        return ::testing::UnitTest::GetInstance()->current_test_info()->name() + std::to_string(++clients_);
    }
    // A validation at the login server; the reply as decoded for that login type.
    mw::LS2C_LoginToken validate(const mw::C2LS_LoginValidateInfo& v, uint32_t* fields = nullptr) {
        // Each validation uses a connection of its own, closed when this function returns. The
        // account and its token live on in the server.
        Client ls(server->lsPort(), clientName());
        ls.send(app::MSG_C2LS_LOGIN_ValidateInfo, v);
        auto m = ls.wait(app::MSG_LS2C_LOGIN_TOKEN);
        mw::LS2C_LoginToken out;
        // The login type is set before decoding because the reply's layout depends on it: types 6
        // and 7 carry one field more than the others.
        out.loginType = v.login_type;
        // The count is written only when a reply came. A caller that starts it at 0 therefore sees
        // a missing reply as a wrong count.
        if (m && fields)
            *fields = m->fieldCount();
        if (m) {
            EXPECT_TRUE(mw::decode(*m, out));
        }
        return out;
    }
    mw::LS2C_LoginToken ownLogin(const std::string& account, const std::string& password) {
        mw::C2LS_LoginValidateInfo v;
        v.account = account;
        v.password = password;
        return validate(v);
    }
    std::unique_ptr<devserver::DevServer> server;
    std::unique_ptr<devserver::LoginGame> login;
    testsupport::TempDir tmp;
    int clients_ = 0;
};

} // namespace

TEST_F(LoginGameTest, TheLoginServerAcceptsEachLayoutAndRefusesWhatDoesNotCheck) {
    ASSERT_EQ(login->accounts().registerAccount("liubei", "pw-1"), engine::eLET_LoginNoError);
    struct Case {
        const char* what;
        mw::C2LS_LoginValidateInfo v;
        int result;
        uint32_t fields;
    };
    // Places the two texts in the fields that the login type uses: type 0 in account and password,
    // type 4 in member id and token, types 6 and 7 the first text as token, and any other type the
    // first text as device GUID. Where only one text is used, the second is dropped.
    auto make = [](int type, std::string a, std::string b) {
        mw::C2LS_LoginValidateInfo v;
        v.login_type = type;
        if (type == 0)
            v.account = a, v.password = b;
        else if (type == 4)
            v.menberid = a, v.token = b;
        else if (type == 6 || type == 7)
            v.token = a;
        else
            v.phoneGuid = a;
        return v;
    };
    // The last number is the reply's field count: a refusal has the result alone, an accepted
    // login has 3 fields, and types 6 and 7 have a fourth for the channel's text.
    const std::vector<Case> cases = {
        {"own account", make(0, "liubei", "pw-1"), engine::eLET_LoginNoError, 3},
        {"wrong password", make(0, "liubei", "pw-2"), engine::eLET_ErroreMailOrPassword, 1},
        {"no such account", make(0, "nobody", "pw-1"), engine::eLET_NoAccount, 1},
        {"phone", make(1, "{guid-1}", ""), engine::eLET_LoginNoError, 3},
        {"Dangle", make(4, "member-1", "tok"), engine::eLET_LoginNoError, 3},
        {"Dangle without a token", make(4, "member-1", ""), engine::eLET_NoAccount, 1},
        {"360 names its user", make(6, "qh-token", ""), engine::eLET_LoginNoError, 4},
        {"UC names the account", make(7, "uc-token", ""), engine::eLET_LoginNoError, 4},
        {"UC without a token", make(7, "", ""), engine::eLET_NoAccount, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint32_t fields = 0;
        const mw::LS2C_LoginToken r = validate(c.v, &fields);
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(fields, c.fields);
        if (c.result != engine::eLET_LoginNoError)
            continue;
        EXPECT_EQ(r.token.size(), 32u);
        EXPECT_TRUE(login->accounts().tokenMatches(r.userID, r.token));
        if (c.v.login_type == 7) {
            EXPECT_EQ(r.channelField, "uc:uc-token");
        } else if (c.v.login_type == 6) {
            EXPECT_EQ(r.channelField, "qh" + r.userID);
        }
    }
    EXPECT_EQ(validate(make(1, "{guid-1}", "")).userID, validate(make(1, "{guid-1}", "")).userID)
        << "a device keeps its account";
    // The two logins run from left to right, each complete before the next, so the first token is
    // the replaced one. Each reply is checked against the store only afterwards.
    const mw::LS2C_LoginToken first = ownLogin("liubei", "pw-1"), second = ownLogin("liubei", "pw-1");
    EXPECT_FALSE(login->accounts().tokenMatches(first.userID, first.token)) << "a new login replaces the token";
    EXPECT_TRUE(login->accounts().tokenMatches(second.userID, second.token));
}

TEST_F(LoginGameTest, RegistrationAnswersWithItsResultAlone) {
    struct Case {
        std::string account, password;
        int result;
    };
    // The order matters: the second entry is refused because the first has just registered the
    // same name. The other two have a fresh or empty name, so each meets only its own refusal.
    for (const Case& c :
         {Case{"zhangfei", "pw", engine::eLET_LoginNoError}, Case{"zhangfei", "pw", engine::eLET_RepeatAccount},
          Case{"guanyu", "", engine::eLET_ErrorPassWordLenth}, Case{"", "pw", engine::eLET_NoAccount}}) {
        Client ls(server->lsPort(), clientName());
        ls.send(app::MSG_C2LS_LOGIN_Register, mw::C2LS_LoginRegister{c.account, c.password});
        auto m = ls.wait(app::MSG_LS2C_LOGIN_Register);
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->fieldCount(), 1u);
        EXPECT_EQ(m->ReadIntData(), c.result) << c.account;
    }
    // The refused second registration must leave the account usable with the password it was first
    // given.
    EXPECT_EQ(ownLogin("zhangfei", "pw").result, engine::eLET_LoginNoError);
}

TEST_F(LoginGameTest, TheGameServerChecksTokenAndVersionThenSendsTheRoleDataAndCreatesRoles) {
    ASSERT_EQ(login->accounts().registerAccount("liubei", "pw"), engine::eLET_LoginNoError);
    const mw::LS2C_LoginToken t = ownLogin("liubei", "pw");
    struct Case {
        const char* what;
        std::string token, version;
        int result;
    };
    // Each case has one wrong value: the stale token comes with the accepted version, and the
    // wrong version with the valid token. The result therefore shows which check refused it.
    for (const Case& c : {Case{"a stale token", "0000", "1.0.0.0.0.6", engine::eLET_LoginOutTime},
                          Case{"another version", t.token, "1.0.0.0.0.7", engine::eLET_VersionErr}}) {
        Client ms(server->msPort(), clientName());
        ms.send(app::MSG_C2MS_LOGIN_ValidateInfo, mw::C2MS_LoginValidateInfo{t.userID, c.token, c.version});
        EXPECT_EQ(ms.decoded<mw::ResultReply>(app::MSG_MS2C_LOGIN_ValidateInfo).result, c.result) << c.what;
        // Role data would follow the validation reply, so its absence can be judged only after
        // some more polling.
        ms.settle(50ms);
        EXPECT_EQ(ms.count(app::MSG_MS2C_ROLE_DATA_LOGIN), 0u) << c.what;
    }

    // The token is the one the version case has already sent. A login refused for its version must
    // not use it up.
    Client ms(server->msPort(), clientName());
    ms.send(app::MSG_C2MS_LOGIN_ValidateInfo, mw::C2MS_LoginValidateInfo{t.userID, t.token, "1.0.0.0.0.6"});
    EXPECT_EQ(ms.decoded<mw::ResultReply>(app::MSG_MS2C_LOGIN_ValidateInfo).result, engine::eLET_LoginNoError);
    const auto role = ms.decoded<mw::MS2C_RoleDataLogin>(app::MSG_MS2C_ROLE_DATA_LOGIN);
    EXPECT_EQ(role.roleChosen, 0) << "a new account";

    ms.send(app::MSG_C2MS_ROLE_GET_RANDOM_NAME, mw::IntRequest{10});
    const auto names = ms.decoded<mw::MS2C_RandomNames>(app::MSG_MS2C_RANDOM_NAME_REPLY);
    // Has to stop the test when it fails, because the first of these names is used below for the
    // creation, for the taken name and for the next login.
    ASSERT_EQ(names.names.size(), 10u);
    ms.send(app::MSG_C2MS_ROLE_CREATE_ROLE, mw::C2MS_CreateRole{100101, names.names[0]});
    EXPECT_EQ(ms.decoded<mw::ResultReply>(app::MSG_MS2C_CREATE_ROLE_REPLY).result, app::eRI_Success);
    EXPECT_EQ(ms.decoded<mw::RoleValue>(app::MSG_MS2C_ROLE_UPDATA_LEVEL).value, devserver::kNewRoleLevel);
    EXPECT_EQ(ms.decoded<mw::RoleValue>(app::MSG_MS2C_ROLE_UPDATA_EXP).value, 0);
    EXPECT_EQ(ms.decoded<mw::RoleValue>(app::MSG_MS2C_ROLE_UPDATA_GOLD).value,
              newRoleSilver(login->accounts().find(t.userID)->role));
    // The friend limit of the new role, which the role data without a role did not carry.
    EXPECT_EQ(ms.decoded<mw::RoleValue>(app::MSG_MS2C_ROLE_UPDATA_FRIENDLIMIT).value, devserver::kNewRoleFriendsCaps);
    // The first peerage title, the peerage table's first row.
    EXPECT_EQ(ms.decoded<mw::RolePeerage>(app::MSG_MS2C_ROLE_UPDATA_PEERAGE_INFO).title, 1);
    ms.settle(50ms);
    EXPECT_EQ(ms.count(app::MSG_MS2C_ROLE_DATA_LOGIN), 1u) << "no second role data after a creation";
    // The connection already has a role, so the new name does not matter and the creation is
    // refused. The answer is the second creation reply on this connection, hence the 2.
    ms.send(app::MSG_C2MS_ROLE_CREATE_ROLE, mw::C2MS_CreateRole{100101, "二号"});
    EXPECT_EQ(ms.decoded<mw::ResultReply>(app::MSG_MS2C_CREATE_ROLE_REPLY, {}, 2).result, app::eRI_ErrorRoleID);

    // Another account: the name is taken; an empty one is refused.
    ASSERT_EQ(login->accounts().registerAccount("guanyu", "pw"), engine::eLET_LoginNoError);
    const mw::LS2C_LoginToken t2 = ownLogin("guanyu", "pw");
    Client other(server->msPort(), clientName());
    // The three requests go out without waiting for answers and rely on being handled in order.
    // The two creation replies are then told apart by position: the first for the taken name, the
    // second for the empty one.
    other.send(app::MSG_C2MS_LOGIN_ValidateInfo, mw::C2MS_LoginValidateInfo{t2.userID, t2.token, "1.0.0.0.0.6"});
    other.send(app::MSG_C2MS_ROLE_CREATE_ROLE, mw::C2MS_CreateRole{100101, names.names[0]});
    other.send(app::MSG_C2MS_ROLE_CREATE_ROLE, mw::C2MS_CreateRole{100101, ""});
    EXPECT_EQ(other.decoded<mw::ResultReply>(app::MSG_MS2C_CREATE_ROLE_REPLY).result, app::eRI_ReName);
    EXPECT_EQ(other.decoded<mw::ResultReply>(app::MSG_MS2C_CREATE_ROLE_REPLY, {}, 2).result, app::eRI_IllegalName);

    // The next login brings the role.
    const mw::LS2C_LoginToken again = ownLogin("liubei", "pw");
    Client next(server->msPort(), clientName());
    next.send(app::MSG_C2MS_LOGIN_ValidateInfo, mw::C2MS_LoginValidateInfo{again.userID, again.token, "1.0.0.0.0.6"});
    const auto back = next.decoded<mw::MS2C_RoleDataLogin>(app::MSG_MS2C_ROLE_DATA_LOGIN);
    EXPECT_EQ(back.roleChosen, 1);
    EXPECT_EQ(back.name, names.names[0]);
    EXPECT_EQ(back.level, devserver::kNewRoleLevel);
}

TEST_F(LoginGameTest, InitialRequestsTimeHintsAndTheEndOfTheBatch) {
    // The first and last of the 19 flags are set, so a list that is shifted, reversed only in part
    // or cut short does not compare equal.
    std::array<int64_t, 19> flags{};
    flags[0] = flags[18] = 1;
    login->setHintFlags(flags);
    // No login is validated on this connection; the requests below are answered all the same, with
    // the data of no role.
    Client ms(server->msPort(), clientName());
    for (engine::MsgId id :
         {app::MSG_C2MS_GET_BACKPACK, app::MSG_C2MS_ITEMS_GET, app::MSG_C2MS_GET_WAR_DATA, app::MSG_C2MS_GET_TEAM_DATA,
          app::MSG_C2MS_VIP_GET_INFO, app::MSG_C2MS_EQUIPS_GETLIST, app::MSG_C2MS_INTERACT_INIT})
        ms.send(engine::CSendMsg(id));
    // The number is the client's own time, which the reply has to return unchanged beside the
    // server's fixed clock.
    ms.send(app::MSG_C2MS_LOGIN_GET_TIME, mw::IntRequest{1234});
    ms.send(engine::CSendMsg(app::MSG_C2MS_GET_GAME_HINT));
    ms.send(engine::CSendMsg(app::MSG_C2MS_INIT_END));
    struct Reply {
        engine::MsgId id;
        uint32_t fields;
    };
    // Waiting by id leaves the order of the replies open; what is checked is that each arrives
    // with its number of fields. The reply that ends the batch has none.
    for (Reply r :
         {Reply{app::MSG_MS2C_BACKPACK, 1}, Reply{app::MSG_MS2C_ITEMS_DATA, 1}, Reply{app::MSG_MS2C_WAR_DATA_UPDATE, 2},
          Reply{app::MSG_MS2C_TEAM_DATA, 365}, Reply{app::MSG_MS2C_VIP_INFO, 15}, Reply{app::MSG_MS2C_EQUIPS_LIST, 2},
          Reply{app::MSG_MS2C_INTERACT_INIT, 1}, Reply{app::MSG_MS2C_INIT_RETURN, 0}}) {
        auto m = ms.wait(r.id);
        ASSERT_TRUE(m.has_value()) << app::msgName(r.id);
        EXPECT_EQ(m->fieldCount(), r.fields) << app::msgName(r.id);
    }
    const auto time = ms.decoded<mw::MS2C_LoginTime>(app::MSG_MS2C_LOGIN_TIME);
    EXPECT_EQ(time.clientTime, 1234);
    EXPECT_EQ(time.serverTime, 1'800'000'000);
    EXPECT_EQ(ms.decoded<mw::MS2C_GameHint>(app::MSG_MS2C_GAME_HINT).flags, flags);
}

TEST_F(LoginGameTest, AccountsAndRolesSurviveInTheStateFileWithoutAPlainPassword) {
    const std::string state = tmp.file("accounts.json");
    // SetUp has already started a server without a state file. It is stopped and replaced by one
    // that keeps its accounts in the file.
    server->stop();
    devserver::LoginGameOptions options;
    options.stateFile = state;
    start(options);
    ASSERT_EQ(login->accounts().registerAccount("liubei", "pw-Secret-5"), engine::eLET_LoginNoError);
    const std::string user = ownLogin("liubei", "pw-Secret-5").userID;
    // The fields are given values that a new Role does not have, so a field lost on the way
    // through the file shows as a difference after the restart.
    devserver::Role role;
    role.created = true;
    role.name = "刘备";
    role.guildGuid = "{77777777-0000-4000-8000-000000000001}";
    role.signature = "桃园结义";
    role.titleExpToday = 12;
    role.draws = {{1, 100104, 1, 1}, {2, 100106, 0, 5}};
    ASSERT_TRUE(login->accounts().setRole(user, role));
    // The file is read while the server is still running, so the account must have been written by
    // the time the calls above return, not only at shutdown.
    std::stringstream text;
    text << std::ifstream(state).rdbuf();
    EXPECT_EQ(text.str().find("pw-Secret-5"), std::string::npos);

    server->stop();
    start(options);
    EXPECT_EQ(ownLogin("liubei", "pw-Secret-5").result, engine::eLET_LoginNoError);
    EXPECT_EQ(ownLogin("liubei", "pw-Secret-6").result, engine::eLET_ErroreMailOrPassword);
    const devserver::Role back = login->accounts().find(user)->role;
    EXPECT_EQ(back.name, "刘备");
    EXPECT_EQ(back.guildGuid, role.guildGuid);
    EXPECT_EQ(back.signature, role.signature);
    EXPECT_EQ(back.titleExpToday, 12);
    EXPECT_EQ(back.draws, role.draws);

    // A damaged file is set aside; the server starts without accounts.
    server->stop();
    // The unfinished JSON replaces the whole file. The temporary stream is closed at the end of
    // this statement, so the text is on disk before the server starts and reads it.
    std::ofstream(state) << "{\"accounts\": [";
    start(options);
    EXPECT_EQ(login->accounts().size(), 0u);
    // The damaged text is kept under a second name, so starting without accounts does not destroy
    // it.
    EXPECT_TRUE(std::filesystem::exists(state + ".corrupt"));
}

TEST_F(LoginGameTest, TheLatestLoginsTokenSurvivesARestartOnTheStateFileAndNoneInTheClear) {
    const std::string state = tmp.file("accounts.json");
    server->stop();
    devserver::LoginGameOptions options;
    options.stateFile = state;
    start(options);
    ASSERT_EQ(login->accounts().registerAccount("liubei", "pw-Secret-5"), engine::eLET_LoginNoError);
    const mw::LS2C_LoginToken earlier = ownLogin("liubei", "pw-Secret-5");
    const mw::LS2C_LoginToken latest = ownLogin("liubei", "pw-Secret-5");
    // The cases below expect opposite results for the two tokens, which makes sense only if they
    // differ.
    ASSERT_NE(earlier.token, latest.token);
    std::stringstream text;
    text << std::ifstream(state).rdbuf();
    EXPECT_EQ(text.str().find(latest.token), std::string::npos);
    // Finding the hash's key shows that the file was really read and holds something for the
    // token, so the missing plain token above is not just the result of an empty text.
    EXPECT_NE(text.str().find("tokenHash"), std::string::npos);

    server->stop();
    start(options); // a new server on the same file
    struct Case {
        const char* what;
        std::string userID, token;
        int result;
    };
    // After the restart the server has only the stored hash to compare with. The valid token
    // passes for its own user alone: with another user's id it gets the same answer as a wrong or
    // empty token.
    for (const Case& c :
         {Case{"the latest login's token", latest.userID, latest.token, engine::eLET_LoginNoError},
          Case{"an earlier login's token", latest.userID, earlier.token, engine::eLET_LoginOutTime},
          Case{"an unknown token", latest.userID, "00112233445566778899aabbccddeeff", engine::eLET_LoginOutTime},
          Case{"an empty token", latest.userID, "", engine::eLET_LoginOutTime},
          Case{"another user's id", "100999", latest.token, engine::eLET_LoginOutTime}}) {
        Client ms(server->msPort(), clientName());
        ms.send(app::MSG_C2MS_LOGIN_ValidateInfo, mw::C2MS_LoginValidateInfo{c.userID, c.token, "1.0.0.0.0.6"});
        EXPECT_EQ(ms.decoded<mw::ResultReply>(app::MSG_MS2C_LOGIN_ValidateInfo).result, c.result) << c.what;
    }
}

namespace {
// Gives every field of a message a value of its own, in wire order: two items to each list.
struct FillArchive {
    // One counter serves numbers and texts alike, so no two fields get the same value: a text
    // visited first becomes "text 1" and a number after it 2. Two fields swapped in the file would
    // therefore show.
    int64_t next = 1;
    void value(int64_t& v) { v = next++; }
    void value(std::string& v) { v = "text " + std::to_string(next++); }
    // Two items rather than one, so that the order of a list is tested as well as its content. The
    // unnamed second parameter only accepts what Serialize passes and is not used.
    template <typename T> void list(std::vector<T>& items, uint32_t = 1) {
        items.resize(2);
        for (T& item : items)
            item.Serialize(*this);
    }
};
} // namespace

TEST_F(LoginGameTest, EveryFieldOfTheRoleDataSurvivesTheStateFile) {
    const std::string state = tmp.file("accounts.json");
    server->stop();
    devserver::LoginGameOptions options;
    options.stateFile = state;
    start(options);
    // Obtains an account straight from the store, without a login, since only the stored role
    // matters here.
    const std::string user = login->accounts().channelAccount("phone:1");
    devserver::Role role;
    FillArchive fill;
    role.Serialize(fill);
    // Set after the filling so that these values stand: the role must count as created, and the
    // template id is compared by name after the restart.
    role.created = true;
    role.heroTemplateId = 100104;
    ASSERT_TRUE(login->accounts().setRole(user, role));

    server->stop();
    start(options);
    const devserver::Role back = login->accounts().find(user)->role;
    EXPECT_TRUE(back.created);
    EXPECT_EQ(back.heroTemplateId, 100104);
    // Both roles are encoded as the login message and compared byte by byte. A field added to the
    // role data is thus covered without a check of its own, as the archive fills it and the frame
    // carries it.
    const auto frame = [](const devserver::Role& r) {
        const engine::CSendMsg m = mw::encode(app::MSG_MS2C_ROLE_DATA_LOGIN, devserver::roleDataLogin(r));
        const std::span<const uint8_t> bytes = m.frame();
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    };
    EXPECT_EQ(frame(back), frame(role)) << "a field of the role data that the state file does not keep";
}

TEST_F(LoginGameTest, VersionTextAcceptedFromTheResourceVersionOrAny) {
    EXPECT_EQ(login->acceptedVersion(), "1.0.0.0.0.6") << "no resource version served";
    struct Case {
        bool any;
        std::string resource;
        std::string sent;
        int result;
    };
    // The accepted text is the resource version behind "1.0.0.": resource 0.1.2 gives 1.0.0.0.1.2.
    // Serving one replaces the default, so the second case, which sends the default text, is
    // refused. With any version allowed the text is not looked at.
    for (const Case& c : {Case{false, "0.1.2", "1.0.0.0.1.2", engine::eLET_LoginNoError},
                          Case{false, "0.1.2", "1.0.0.0.0.6", engine::eLET_VersionErr},
                          Case{true, "", "whatever", engine::eLET_LoginNoError}}) {
        server->stop();
        devserver::LoginGameOptions options;
        options.anyVersion = c.any;
        options.resourceVersion = c.resource;
        start(options);
        // Each round starts a server without a state file, so the account has to be registered
        // anew.
        login->accounts().registerAccount("a", "b");
        const mw::LS2C_LoginToken t = ownLogin("a", "b");
        Client ms(server->msPort(), clientName());
        ms.send(app::MSG_C2MS_LOGIN_ValidateInfo, mw::C2MS_LoginValidateInfo{t.userID, t.token, c.sent});
        EXPECT_EQ(ms.decoded<mw::ResultReply>(app::MSG_MS2C_LOGIN_ValidateInfo).result, c.result) << c.sent;
    }
}

TEST_F(LoginGameTest, FaultSwitches) {
    // Refused dials, and accepted again.
    ASSERT_TRUE(server->refuseConnections(Side::Game, true));
    // The temporary client has finished dialling when its constructor returns, so the answer can
    // be read directly and the connection is dropped at the end of the line.
    EXPECT_FALSE(Client(server->msPort(), clientName()).connected());
    ASSERT_TRUE(server->refuseConnections(Side::Game, false));
    EXPECT_TRUE(Client(server->msPort(), clientName()).connected());

    // Heartbeats unanswered, then answered.
    Client ms(server->msPort(), clientName());
    login->setAnswerHeartbeats(false);
    ms.send(engine::CSendMsg(app::MSG_C2MS_HEARTBEAT));
    // A short wait of its own, since the absence of an answer takes the full time to establish.
    EXPECT_FALSE(ms.wait(app::MSG_MS2C_HEARTBEAT_RE, 1, 200ms).has_value());
    login->setAnswerHeartbeats(true);
    ms.send(engine::CSendMsg(app::MSG_C2MS_HEARTBEAT));
    EXPECT_TRUE(ms.wait(app::MSG_MS2C_HEARTBEAT_RE).has_value());

    // A reply held back for its delay.
    server->delayReplies(app::MSG_MS2C_INIT_RETURN, 300ms);
    // The time is taken before the request goes out, so the measured span contains the whole
    // delay. Slow polling can only lengthen it, which is why only a lower bound is checked.
    const auto sent = std::chrono::steady_clock::now();
    ms.send(engine::CSendMsg(app::MSG_C2MS_INIT_END));
    ASSERT_TRUE(ms.wait(app::MSG_MS2C_INIT_RETURN).has_value());
    EXPECT_GE(std::chrono::steady_clock::now() - sent, 300ms);

    // Closed after its second message, once the reply to it is out.
    server->closeAfterMessages(Side::Game, 2);
    // Dialled after the switch is set. Three heartbeats go out but only two answers may come back:
    // the second is still answered before the close and the third is not.
    Client closing(server->msPort(), clientName());
    closing.send(engine::CSendMsg(app::MSG_C2MS_HEARTBEAT));
    closing.send(engine::CSendMsg(app::MSG_C2MS_HEARTBEAT));
    closing.send(engine::CSendMsg(app::MSG_C2MS_HEARTBEAT));
    ASSERT_TRUE(closing.wait(engine::eNetMsg_Discon).has_value());
    EXPECT_EQ(closing.count(app::MSG_MS2C_HEARTBEAT_RE), 2u);
}

TEST(LoginMessages, TheRoleDataAtLoginKeepsItsWireLayout) {
    app::loadCatalogues();
    mw::MS2C_RoleDataLogin role;
    // One draw is put in, so the layout below shows both the count and the four integers of a row.
    // With an empty list the row would go unchecked.
    role.draws = {{1, 2, 3, 4}};
    engine::CSendMsg sent = mw::encode(app::MSG_MS2C_ROLE_DATA_LOGIN, role);
    engine::CRecvMsg m = engine::CRecvMsg::fromSend(sent);
    std::string kinds;
    // The frame's first four bytes are left out, so that decoding begins at the first field. Each
    // field is noted as s for a string or i for an integer; with one draw the whole text has 38
    // letters.
    for (const auto& f : devserver::decodeFields(sent.frame().subspan(4), false))
        kinds += f.tag == engine::wire::Tag::String ? 's' : 'i';
    // guid, name; six integers; guild guid, post; signature; 21 integers; the draw count, one
    // draw of four; the guide mark.
    EXPECT_EQ(kinds, "ss" + std::string(6, 'i') + "si" + "s" + std::string(21, 'i') + "i" + "iiii" + "i");
    mw::MS2C_RoleDataLogin back;
    ASSERT_TRUE(mw::decode(m, back));
    EXPECT_EQ(back.draws.size(), 1u);
    EXPECT_EQ(back.draws[0].num, 4);

    // A count the rest of the message cannot hold is refused before anything is read.
    engine::CSendMsg lying(app::MSG_MS2C_RANDOM_NAME_REPLY);
    // The count promises a thousand million names while a single one follows. Decoding must fail
    // on the count itself, before a list of that size is prepared.
    lying.WriteInt(1'000'000'000);
    lying.WriteString("one");
    engine::CRecvMsg l = engine::CRecvMsg::fromSend(lying);
    mw::MS2C_RandomNames names;
    // A value set beforehand shows whether a failed decode has touched the target; an empty list
    // could not tell a cleared one from an untouched one.
    names.names = {"kept"};
    EXPECT_FALSE(mw::decode(l, names));
    EXPECT_EQ(names.names, std::vector<std::string>{"kept"}) << "nothing applied";
}

TEST(DevServerLoginCommandLine, StateFileAndAnyVersion) {
    std::string error;
    auto line = devserver::parseCommandLine({"--serve", "--state", "/tmp/s.json", "--any-version"}, error);
    ASSERT_TRUE(line.has_value()) << error;
    EXPECT_EQ(line->stateFile, "/tmp/s.json");
    EXPECT_TRUE(line->anyVersion);
    // The option stands last with no value after it, so parsing must fail and name the option in
    // the error text.
    EXPECT_FALSE(devserver::parseCommandLine({"--serve", "--state"}, error).has_value());
    EXPECT_EQ(error, "--state needs a file");
}

// ---------------------------------------------------------------- the role and its pushes

namespace {

// A game-server connection of a fresh own account, validated; its role data read.
std::unique_ptr<Client> loggedIn(LoginGameTest& t, devserver::LoginGame& login, devserver::DevServer& server,
                                 const std::string& account, const std::string& name) {
    // The result is not checked here; a failed registration would show later as a validation
    // without role data.
    login.accounts().registerAccount(account, "pw");
    mw::C2LS_LoginValidateInfo v;
    v.account = account;
    v.password = "pw";
    Client ls(server.lsPort(), name + "-ls");
    ls.send(app::MSG_C2LS_LOGIN_ValidateInfo, v);
    // The login type is passed in through the initial value, because the decoder needs it before
    // it reads the first field.
    const auto token = ls.decoded<mw::LS2C_LoginToken>(app::MSG_LS2C_LOGIN_TOKEN, [] {
        mw::LS2C_LoginToken t;
        t.loginType = 0;
        return t;
    }());
    auto ms = std::make_unique<Client>(server.msPort(), name + "-ms");
    ms->send(app::MSG_C2MS_LOGIN_ValidateInfo, mw::C2MS_LoginValidateInfo{token.userID, token.token, "1.0.0.0.0.6"});
    // Returns only once the role data is there, so whatever arrives later on this connection is
    // the result of what the test sends.
    EXPECT_TRUE(ms->wait(app::MSG_MS2C_ROLE_DATA_LOGIN).has_value());
    (void)t;
    return ms;
}

// Every role push a client received, by name, in order of arrival.
const std::vector<engine::MsgId>& rolePushIds() {
    // The ids stand in the order in which rolePushes sends them, and the case that changes every
    // value compares against this list directly. The friend limit's push is not among them and has
    // its own case, so a test that collects by this list does not see it.
    static const std::vector<engine::MsgId> ids = {
        app::MSG_MS2C_ROLE_UPDATA_LEVEL,         app::MSG_MS2C_ROLE_UPDATA_EXP,
        app::MSG_MS2C_ROLE_UPDATA_GOLD,          app::MSG_MS2C_ROLE_UPDATA_YUANBAO,
        app::MSG_MS2C_ROLE_UPDATA_HERO_SOUL,     app::MSG_MS2C_ROLE_UPDATA_GUILDID,
        app::MSG_MS2C_ROLE_UPDATA_GUILDPOSITION, app::MSG_MS2C_ROLE_UPDATA_BOSS,
        app::MSG_MS2C_ROLE_UPDATA_QUICK,         app::MSG_MS2C_ROLE_UPDATA_ARENA,
        app::MSG_MS2C_ROLE_UPDATA_PEERAGE_INFO,  app::MSG_MS2C_ROLE_UPDATA_SMELT_VALUE,
        app::MSG_MS2C_ROLE_UPDATE_MAPWAR_NUM,    app::MSG_MS2C_ROLE_UPDATE_GOLD_NUM,
        app::MSG_MS2C_ROLE_UPDATE_AD_GIFT_NUM,
    };
    return ids;
}

std::vector<std::string> pushNames(const std::vector<engine::CSendMsg>& pushes) {
    // Names are compared instead of ids so that a failing case prints which push is missing or
    // extra. Each message is turned into a received one to read its type.
    std::vector<std::string> names;
    for (const engine::CSendMsg& m : pushes)
        names.emplace_back(app::msgName(engine::CRecvMsg::fromSend(m).GetType()));
    return names;
}

} // namespace

TEST(RolePushes, OnePushPerChangedValueInTheirOrder) {
    app::loadCatalogues();
    using devserver::Role;
    struct Case {
        const char* what;
        std::function<void(Role&)> change;
        std::vector<std::string> pushes;
    };
    // Each case changes a default role and lists the pushes expected against an unchanged one. In
    // the second, experience is assigned before level and the level still comes first: the order
    // belongs to rolePushes, not to the changes.
    const std::vector<Case> cases = {
        {"nothing changed", [](Role&) {}, {}},
        {"experience and level: the level first",
         [](Role& r) { r.exp = 5, r.level = 2; },
         {"MSG_MS2C_ROLE_UPDATA_LEVEL", "MSG_MS2C_ROLE_UPDATA_EXP"}},
        {"one count of a pair", [](Role& r) { r.bossChallengeBought = 1; }, {"MSG_MS2C_ROLE_UPDATA_BOSS"}},
        {"guild and post",
         [](Role& r) { r.guildGuid = "{g}", r.guildPost = 1; },
         {"MSG_MS2C_ROLE_UPDATA_GUILDID", "MSG_MS2C_ROLE_UPDATA_GUILDPOSITION"}},
        {"peerage of the day", [](Role& r) { r.titleExpToday = 3; }, {"MSG_MS2C_ROLE_UPDATA_PEERAGE_INFO"}},
        {"every pushed value",
         [](Role& r) {
             // Fifteen fields for the fifteen ids of rolePushIds. Where a push carries two values,
             // such as a used and a bought count, one of them is enough to cause it.
             r.level = 2, r.exp = 1, r.gold = 1, r.yuanBao = 1, r.jianghun = 1, r.guildGuid = "{g}", r.guildPost = 1;
             r.bossChallengeUsed = 1, r.quickFightUsed = 1, r.arenaUsed = 1, r.title = 1, r.ronglianzhi = 1;
             r.cityWarAttacks = 1, r.goldBuy = 1, r.tuiguang = 1;
         },
         [] {
             std::vector<std::string> all;
             for (engine::MsgId id : rolePushIds())
                 all.emplace_back(app::msgName(id));
             return all;
         }()},
        {"the friend limit", [](Role& r) { r.friendsCaps = 9; }, {"MSG_MS2C_ROLE_UPDATA_FRIENDLIMIT"}},
        {"values without a push of their own",
         [](Role& r) {
             r.name = "x", r.draws = {{1, 2, 3, 4}};
         },
         {}},
    };
    for (const Case& c : cases) {
        Role after;
        c.change(after);
        EXPECT_EQ(pushNames(devserver::rolePushes(Role{}, after)), c.pushes) << c.what;
    }
    // The values pushed are the new ones.
    Role after;
    // Both counts of the pair change, yet a single push has to carry them, with 4 as used and 2 as
    // bought. Different numbers would reveal the two being swapped.
    after.cityWarAttacks = 4, after.cityWarAttacksBought = 2;
    engine::CRecvMsg m = engine::CRecvMsg::fromSend(devserver::rolePushes(Role{}, after).at(0));
    mw::RoleDayCount counts;
    ASSERT_TRUE(mw::decode(m, counts));
    EXPECT_EQ(counts.used, 4);
    EXPECT_EQ(counts.bought, 2);
}

TEST_F(LoginGameTest, AfterARoleCreationLevelExperienceAndSilverArePushedAndTheNextLoginCarriesTheWholeRole) {
    auto ms = loggedIn(*this, *login, *server, "liubei", clientName());
    ms->send(app::MSG_C2MS_ROLE_CREATE_ROLE, mw::C2MS_CreateRole{100104, "刘玄德"});
    EXPECT_EQ(ms->decoded<mw::ResultReply>(app::MSG_MS2C_CREATE_ROLE_REPLY).result, app::eRI_Success);
    const devserver::Role created = login->accounts().roles().back().second;
    EXPECT_EQ(ms->decoded<mw::RoleValue>(app::MSG_MS2C_ROLE_UPDATA_GOLD).value, newRoleSilver(created));
    ms->settle(50ms);
    // The ids are gathered in the list's order, one entry for each message received, not in order
    // of arrival. The comparison therefore checks which pushes came and that none came twice; the
    // RolePushes test covers the order.
    std::vector<engine::MsgId> got;
    for (engine::MsgId id : rolePushIds())
        for (size_t i = 0; i < ms->count(id); ++i)
            got.push_back(id);
    // The yuanbao of the first quick combat, the hero soul of one awakening that came with the
    // starting heroes, and the first peerage title.
    EXPECT_EQ(
        got, (std::vector<engine::MsgId>{app::MSG_MS2C_ROLE_UPDATA_LEVEL, app::MSG_MS2C_ROLE_UPDATA_EXP,
                                         app::MSG_MS2C_ROLE_UPDATA_GOLD, app::MSG_MS2C_ROLE_UPDATA_YUANBAO,
                                         app::MSG_MS2C_ROLE_UPDATA_HERO_SOUL, app::MSG_MS2C_ROLE_UPDATA_PEERAGE_INFO}));
    EXPECT_EQ(ms->decoded<mw::RoleValue>(app::MSG_MS2C_ROLE_UPDATA_YUANBAO).value, devserver::kNewRoleYuanbao);
    EXPECT_EQ(ms->count(app::MSG_MS2C_ROLE_DATA_LOGIN), 1u) << "no second role data";

    // Guide progress, then the next login.
    ms->send(app::MSG_C2MS_UPDATE_GUIDE_STEP, mw::IntRequest{1103});
    // Progress gets no answer to wait for, so the request is given time to be handled before the
    // next login reads the role.
    ms->settle(50ms);
    const mw::LS2C_LoginToken again = ownLogin("liubei", "pw");
    Client next(server->msPort(), clientName());
    next.send(app::MSG_C2MS_LOGIN_ValidateInfo, mw::C2MS_LoginValidateInfo{again.userID, again.token, "1.0.0.0.0.6"});
    const auto role = next.decoded<mw::MS2C_RoleDataLogin>(app::MSG_MS2C_ROLE_DATA_LOGIN);
    EXPECT_EQ(role.roleChosen, 1);
    EXPECT_EQ(role.name, "刘玄德");
    EXPECT_EQ(role.guid, login->accounts().find(again.userID)->role.guid);
    // A GUID has 36 characters, and the two braces make 38.
    EXPECT_EQ(role.guid.size(), 38u);
    EXPECT_GE(role.numId, 10'000'000);
    EXPECT_EQ(role.friendsCaps, devserver::kNewRoleFriendsCaps);
    EXPECT_EQ(role.equCaps, devserver::kNewRoleEquipCaps);
    EXPECT_EQ(role.guildGuid, "{00000000-0000-0000-0000-000000000000}");
    EXPECT_EQ(role.guideMark, 1103);
}

TEST_F(LoginGameTest, ANewRoleStartsAtTheFirstGuideAndKeepsTheProgressItSendsWithoutAnAnswer) {
    auto ms = loggedIn(*this, *login, *server, "liubei", clientName());
    EXPECT_EQ(ms->decoded<mw::MS2C_RoleDataLogin>(app::MSG_MS2C_ROLE_DATA_LOGIN).guideMark, 1)
        << "the role data before the role's creation carries the value the role will start at";
    ms->send(app::MSG_C2MS_ROLE_CREATE_ROLE, mw::C2MS_CreateRole{100104, "刘玄德"});
    // The silver push belongs to the creation, so its arrival shows that the role exists; the
    // pause after it lets the remaining pushes in.
    ASSERT_TRUE(ms->wait(app::MSG_MS2C_ROLE_UPDATA_GOLD).has_value());
    ms->settle(50ms);
    const std::string user = login->accounts().roles().back().first;
    EXPECT_EQ(login->accounts().find(user)->role.guideMark, 1);

    // The progress request as its table gives it: one integer, the whole value.
    const size_t before = ms->received();
    engine::LogCapture log(engine::LogLevel::Warn);
    ms->send(testsupport::written(app::MSG_C2MS_UPDATE_GUIDE_STEP, {102}));
    ms->settle(50ms);
    EXPECT_EQ(login->accounts().find(user)->role.guideMark, 102);
    // The refused value must leave the stored 102 in place and write one warning. The capture has
    // been open since before the accepted request, so the single line also shows that the accepted
    // one logged no warning.
    ms->send(testsupport::written(app::MSG_C2MS_UPDATE_GUIDE_STEP, {-3}));
    ms->settle(50ms);
    EXPECT_EQ(login->accounts().find(user)->role.guideMark, 102) << "a negative value is refused";
    EXPECT_EQ(log.count("guide progress"), 1u);
    EXPECT_EQ(ms->received(), before) << "no answer to either";

    // A role put in the store by hand logs in at the value it was given.
    ASSERT_EQ(login->accounts().registerAccount("caocao", "pw"), engine::eLET_LoginNoError);
    const mw::LS2C_LoginToken token = ownLogin("caocao", "pw");
    // The guide mark is left at its default of 0. setRole stores the role as it is, without the
    // start values a creation gives, so the login has to carry 0 and not 1.
    devserver::Role stored;
    stored.created = true;
    stored.name = "曹操";
    ASSERT_TRUE(login->accounts().setRole(token.userID, stored));
    Client next(server->msPort(), clientName());
    next.send(app::MSG_C2MS_LOGIN_ValidateInfo, mw::C2MS_LoginValidateInfo{token.userID, token.token, "1.0.0.0.0.6"});
    EXPECT_EQ(next.decoded<mw::MS2C_RoleDataLogin>(app::MSG_MS2C_ROLE_DATA_LOGIN).guideMark, 0);
}

TEST_F(LoginGameTest, AnAdvertGiftPushesThePremiumCurrencyAndTheCountUntilTheDaysGiftsAreGone) {
    auto ms = loggedIn(*this, *login, *server, "liubei", clientName());
    ms->send(engine::CSendMsg(app::MSG_C2MS_GET_AD_GIFT));
    ms->settle(50ms);
    EXPECT_EQ(ms->count(app::MSG_MS2C_ROLE_UPDATE_AD_GIFT_NUM), 0u) << "no role yet: nothing";

    ms->send(app::MSG_C2MS_ROLE_CREATE_ROLE, mw::C2MS_CreateRole{100104, "刘玄德"});
    ASSERT_TRUE(ms->wait(app::MSG_MS2C_ROLE_UPDATA_GOLD).has_value());
    // One request more than the day allows, sent without waiting. The extra one must change
    // nothing and get no push, which the counts at the end confirm.
    for (int64_t i = 1; i <= devserver::kAdGiftsPerDay + 1; ++i)
        ms->send(engine::CSendMsg(app::MSG_C2MS_GET_AD_GIFT));
    EXPECT_EQ(ms->decoded<mw::RoleValue>(app::MSG_MS2C_ROLE_UPDATE_AD_GIFT_NUM, {}, 1).value, 1);
    // The role's own yuanbao came as a push of its creation; the gifts' pushes follow.
    EXPECT_EQ(ms->decoded<mw::RoleValue>(app::MSG_MS2C_ROLE_UPDATA_YUANBAO, {}, 1).value, devserver::kNewRoleYuanbao);
    // The second yuanbao push is the first gift's: the starting amount plus one gift. It carries
    // the new total, not the amount added.
    EXPECT_EQ(ms->decoded<mw::RoleValue>(app::MSG_MS2C_ROLE_UPDATA_YUANBAO, {}, 2).value,
              devserver::kNewRoleYuanbao + devserver::kAdGiftYuanBao);
    EXPECT_EQ(ms->decoded<mw::RoleValue>(app::MSG_MS2C_ROLE_UPDATE_AD_GIFT_NUM, {}, devserver::kAdGiftsPerDay).value,
              devserver::kAdGiftsPerDay);
    // The last permitted gift has been seen by now; the pause gives a push for the extra request
    // the time to arrive if there were one.
    ms->settle(100ms);
    EXPECT_EQ(ms->count(app::MSG_MS2C_ROLE_UPDATE_AD_GIFT_NUM), size_t(devserver::kAdGiftsPerDay))
        << "none past the last";
    // One more than the gifts, for the yuanbao push that came with the role's creation.
    EXPECT_EQ(ms->count(app::MSG_MS2C_ROLE_UPDATA_YUANBAO), size_t(devserver::kAdGiftsPerDay) + 1);
}

TEST_F(LoginGameTest, TheSameSeedMakesTheSameRoles) {
    // Each call runs on a new server without a state file, so the account numbers begin again and
    // the only account is 100001. The role is returned by value, because the next call replaces
    // the store it came from.
    auto roleWith = [&](std::optional<uint64_t> seed) {
        server->stop();
        devserver::LoginGameOptions options;
        options.seed = seed;
        start(options);
        auto ms = loggedIn(*this, *login, *server, "liubei", clientName());
        ms->send(app::MSG_C2MS_ROLE_CREATE_ROLE, mw::C2MS_CreateRole{100104, "刘玄德"});
        EXPECT_TRUE(ms->wait(app::MSG_MS2C_ROLE_UPDATA_GOLD).has_value());
        return login->accounts().find("100001")->role;
    };
    // The three calls run from left to right, so the last server started is the one with seed 8,
    // which the seed check below relies on.
    const devserver::Role a = roleWith(7), b = roleWith(7), c = roleWith(8);
    EXPECT_EQ(a.guid, b.guid);
    EXPECT_EQ(a.numId, b.numId);
    EXPECT_NE(a.guid, c.guid);
    EXPECT_EQ(login->seed(), 8u);
    roleWith(std::nullopt);
    EXPECT_NE(login->seed(), 0u) << "a seed of its own, to be printed";
}

TEST(DevServerLoginCommandLine, SeedOption) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::optional<uint64_t> seed;
        std::vector<std::string> rest;
    };
    // A valid option is taken out of the arguments together with its value, wherever it stands,
    // and the rest stays for the ordinary parser. The largest accepted value is that of 64 bits; a
    // missing value, a sign or a trailing letter is refused.
    for (const Case& c :
         {Case{{"--serve", "--seed", "42"}, true, 42, {"--serve"}}, Case{{"--serve"}, true, std::nullopt, {"--serve"}},
          Case{{"--seed", "18446744073709551615", "--serve"}, true, UINT64_MAX, {"--serve"}},
          Case{{"--serve", "--seed"}, false, std::nullopt, {}}, Case{{"--seed", "-1"}, false, std::nullopt, {}},
          Case{{"--seed", "4x"}, false, std::nullopt, {}}}) {
        std::vector<std::string> args = c.args;
        std::optional<uint64_t> seed;
        std::string error;
        EXPECT_EQ(devserver::takeSeedOption(args, seed, error), c.ok) << c.args.back();
        // The remaining arguments and the seed are compared only on success. After a refusal just
        // the error text is fixed, the same for each kind of bad value.
        if (c.ok) {
            EXPECT_EQ(seed, c.seed);
            EXPECT_EQ(args, c.rest);
        } else {
            EXPECT_EQ(error, "--seed needs a whole number from 0 to 18446744073709551615");
        }
    }
}

// What the guides of a new role's walk find in its bag, whatever pieces the draw made: the merge
// of its fragments makes a piece of a better quality than each free piece of that type (so that a
// one-key dress takes the merged one), and a free piece of that type has a smelting value (the
// smelting guide's one-key choice finds it).
TEST(NewRoleSeed, TheMergeOutranksTheFreePieceOfItsTypeWhichStaysToSmelt) {
    const devserver::EquipTables& equips = devserver::shippedEquipTables();
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        devserver::Role r;
        r.created = true;
        r.level = devserver::kNewRoleLevel;
        // Each round has a generator of its own, so a failure can be repeated from the seed in its
        // message without the rounds before it.
        std::mt19937_64 random(seed);
        devserver::seedNewRole(r, random, 1'700'000'000);
        // Must stop the test when it fails, as the next line reads the first entry of the map. One
        // entry also means that there is just one merge to compare with.
        ASSERT_EQ(r.equipment.fragments.size(), 1u) << "seed " << seed;
        const auto [fragmentId, count] = *r.equipment.fragments.begin();
        const devserver::EquipTemplate& merged = equips.equips.at(fragmentId);
        EXPECT_EQ(count, merged.tile_num) << "seed " << seed << ": the fragments of one merge";
        bool smeltable = false;
        for (const devserver::ServerEquip& e : r.equipment.pieces) {
            const devserver::EquipTemplate& tpl = equips.equips.at(e.id);
            // Only free pieces of the merged type matter: others never compete for that slot, and
            // a worn piece is not there to be smelted. wornAt gives a negative first value for a
            // piece nobody wears.
            if (tpl.type != merged.type || r.equipment.wornAt(e.guid).first >= 0)
                continue;
            EXPECT_GT(merged.quality, tpl.quality) << "seed " << seed << ": the merge against piece " << e.id;
            smeltable = smeltable || tpl.smelt_value > 0;
        }
        // This also fails when the bag has no free piece of that type at all, so the quality
        // comparison in the loop cannot pass by never having run.
        EXPECT_TRUE(smeltable) << "seed " << seed << ": no free piece of type " << merged.type << " to smelt";
    }
}
