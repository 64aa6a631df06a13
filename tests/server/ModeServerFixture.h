#pragma once
// A development server with the idle battle and the mode battles on bare native connections, on
// a manual server clock, with an attacking team a test makes strong (every fight won) or weak
// (every fight lost).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/net/LoginMsgs.h"
#include "app/net/MsgArchive.h"
#include "app/public/catalogues.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "engine/net/NetTestPeer.h"
#include "server/DevServer.h"
#include "server/LoginGame.h"
#include "server/ModeBattleRoutes.h"
#include "server/OnhookRoutes.h"
#include "support/EngineFixture.h"
#include "tests/server/ServerTablesFixture.h"

namespace servertest {

namespace mw = app::msgwire;
inline constexpr int64_t kNoon = 1'800'000'000 / 86400 * 86400 + 43200;

// A role's bare game-server connection; what it got, in arrival order.
class Peer {
public:
    Peer(int port, const std::string& name) : inbox_(name) {
        tcp_ = engine::CTcpClient::createWithScript("127.0.0.1", port, inbox_.name());
        tcp_->ChangeToConnectState();
        nettest::pollUntil(*tcp_, [&] { return inbox_.count(engine::eNetMsg_Connect) == 1; });
    }
    template <typename T> void send(engine::MsgId id, T fields) { tcp_->SendMsg(mw::encode(id, std::move(fields))); }
    void sendRaw(const engine::CSendMsg& m) { tcp_->SendMsg(m); }
    // The `n`th message of `id` (1 up), once it is there.
    std::optional<engine::CRecvMsg> wait(engine::MsgId id, size_t n = 1) {
        if (!nettest::pollUntil(*tcp_, [&] { return inbox_.count(id) >= n; }))
            return std::nullopt;
        size_t seen = 0;
        for (const engine::CRecvMsg& m : inbox_.got)
            if (m.GetType() == id && ++seen == n)
                return m;
        return std::nullopt;
    }
    template <typename T> T reply(engine::MsgId id, size_t n = 1) {
        T out;
        auto m = wait(id, n);
        EXPECT_TRUE(m) << app::msgName(id);
        if (m) {
            EXPECT_TRUE(mw::readWhole(*m, out)) << app::msgName(id);
            EXPECT_EQ(m->remainingFields(), 0u) << app::msgName(id);
        }
        return out;
    }
    size_t count(engine::MsgId id) const { return inbox_.count(id); }
    // The ids of what came since `mark` (a size of got()), the connection notice left out.
    std::vector<engine::MsgId> since(size_t mark) const {
        std::vector<engine::MsgId> ids;
        for (size_t i = mark; i < inbox_.got.size(); ++i)
            if (inbox_.got[i].GetType() != engine::eNetMsg_Connect)
                ids.push_back(inbox_.got[i].GetType());
        return ids;
    }
    size_t mark() const { return inbox_.got.size(); }
    // Sends the war-data request and waits for its idle figures: everything sent before has been
    // answered by then (the server answers in order).
    void barrier() {
        const size_t n = count(app::MSG_MS2C_WAR_UPDATE_HOOK_INFO) + 1;
        send(app::MSG_C2MS_GET_WAR_DATA, mw::NoFields{});
        EXPECT_TRUE(wait(app::MSG_MS2C_WAR_UPDATE_HOOK_INFO, n));
    }

private:
    nettest::Inbox inbox_;
    std::shared_ptr<engine::CTcpClient> tcp_;
};

class ModeServer : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void start(const std::string& stateFile = {}, std::optional<int64_t> away = {}) {
        app::loadCatalogues();
        server = std::make_unique<devserver::DevServer>();
        devserver::LoginGameOptions options;
        options.stateFile = stateFile;
        options.serverClock = [this] { return clock.load(); };
        options.seed = 11;
        login = std::make_unique<devserver::LoginGame>(*server, options);
        devserver::OnhookOptions onhookOptions;
        onhookOptions.serverClock = [this] { return clock.load(); };
        onhookOptions.away = away;
        onhook = std::make_unique<devserver::OnhookRoutes>(*server, *login, onhookOptions);
        auto teams = [this] { return std::vector<devserver::SimTeam>{attacker()}; };
        devserver::routeBattles(*server, shippedMonsters(), 7, teams, onhook->battleHooks());
        devserver::ModeBattleOptions modeOptions;
        modeOptions.seed = 3;
        modeOptions.playerTeams = teams;
        modeOptions.away = away;
        modes = std::make_unique<devserver::ModeBattleRoutes>(*server, *login, modeOptions);
        addRoutes();
        ASSERT_TRUE(server->start());
    }
    // Where a suite installs routes of its own beside these, before the server starts; they go
    // in dropRoutes, after it has stopped.
    virtual void addRoutes() {}
    virtual void dropRoutes() {}
    void stop() {
        peers.clear();
        server->stop();
        dropRoutes();
        modes.reset();
        onhook.reset();
        login.reset();
        server.reset();
    }
    void TearDown() override {
        if (server)
            stop();
    }
    devserver::SimTeam attacker() const {
        devserver::SimTeam t = devserver::defaultPlayerTeam();
        for (devserver::SimUnit& u : t.starters) {
            u.maxHp = strong ? 10'000'000 : 1;
            u.atk = strong ? 10'000'000 : 1;
        }
        for (devserver::SimUnit& u : t.substitutes)
            u.maxHp = u.atk = strong ? 10'000'000 : 1;
        return t;
    }
    // A new account with a created role.
    std::string account(const std::function<void(devserver::Role&)>& set = {}) {
        const std::string name = "acc" + std::to_string(users.size());
        EXPECT_EQ(login->accounts().registerAccount(name, "pw-1"), engine::eLET_LoginNoError);
        int result = 0;
        const std::string user = *login->accounts().checkPassword(name, "pw-1", result);
        devserver::Role r;
        r.created = true;
        r.name = "角色" + std::to_string(users.size());
        r.guid = "{0000000" + std::to_string(users.size()) + "-0000-0000-0000-000000000001}";
        r.yuanBao = 1000;
        if (set)
            set(r);
        login->accounts().setRole(user, r);
        users.push_back(user);
        return user;
    }
    // The user logged in on a new connection, through the end of its initial data.
    Peer& online(const std::string& user) {
        peers.push_back(std::make_unique<Peer>(server->msPort(), "mode-peer-" + std::to_string(peers.size())));
        Peer& p = *peers.back();
        p.send(app::MSG_C2MS_LOGIN_ValidateInfo,
               mw::C2MS_LoginValidateInfo{user, login->accounts().issueToken(user), login->acceptedVersion()});
        EXPECT_TRUE(p.wait(app::MSG_MS2C_ROLE_DATA_LOGIN));
        p.send(app::MSG_C2MS_INIT_END, mw::NoFields{});
        EXPECT_TRUE(p.wait(app::MSG_MS2C_INIT_RETURN));
        return p;
    }
    devserver::Role role(const std::string& user) { return login->accounts().find(user)->role; }
    void edit(const std::string& user, const std::function<void(devserver::Role&)>& change) {
        login->accounts().updateRole(user, change);
    }

    std::atomic<int64_t> clock{kNoon};
    std::atomic<bool> strong{true};
    std::unique_ptr<devserver::DevServer> server;
    std::unique_ptr<devserver::LoginGame> login;
    std::unique_ptr<devserver::OnhookRoutes> onhook;
    std::unique_ptr<devserver::ModeBattleRoutes> modes;
    std::vector<std::unique_ptr<Peer>> peers;
    std::vector<std::string> users;
    testsupport::TempDir tmp;
};

} // namespace servertest
