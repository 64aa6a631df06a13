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
#include "server/DevServer.h"
#include "server/ItemRoutes.h"
#include "server/LoginGame.h"
#include "server/ModeBattleRoutes.h"
#include "server/OnhookRoutes.h"
#include "support/EngineFixture.h"
#include "support/ServerPeer.h"
#include "tests/server/ServerTablesFixture.h"

namespace servertest {

namespace mw = app::msgwire;
inline constexpr int64_t kNoon = 1'800'000'000 / 86400 * 86400 + 43200;

// A role's bare game-server connection; wait(id, n) gives the `n`th message of `id`.
class Peer : public testsupport::ServerPeer {
public:
    Peer(int port, const std::string& name) : ServerPeer(port, name, Pick::Nth) {}
    // Sends the war-data request and waits for its idle figures: everything sent before has been
    // answered by then.
    void barrier() { EXPECT_TRUE(roundTrip(app::MSG_C2MS_GET_WAR_DATA, app::MSG_MS2C_WAR_UPDATE_HOOK_INFO)); }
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
        options.itemTables = itemTables;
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
        modeOptions.cityVolumes = cityVolumes;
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
    // The tables of a start of the test's own, set before start(); nullptr: the shipped ones.
    const std::map<int64_t, int64_t>* cityVolumes = nullptr; // the city war's
    const devserver::ItemTables* itemTables = nullptr;       // the item routes'

    std::unique_ptr<devserver::DevServer> server;
    std::unique_ptr<devserver::LoginGame> login;
    std::unique_ptr<devserver::OnhookRoutes> onhook;
    std::unique_ptr<devserver::ModeBattleRoutes> modes;
    std::vector<std::unique_ptr<Peer>> peers;
    std::vector<std::string> users;
    testsupport::TempDir tmp;
};

} // namespace servertest
