#pragma once
// A role's client logged in on a development server over real sockets, on the manual clock, with
// the boss, arena, friend, city-war and encounter battles routed, entered into the game world with
// no battle yet (the server leaves the idle requests unanswered), or, for a test whose
// withIdleRoutes() is true, with the server's idle routes answering them as the development
// server does. Bus events of the battlefield are recorded with the engine time they came at.
#include "support/LoginFixture.h"
#include "tests/server/ServerTablesFixture.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/components/component_appSceneManager.h"
#include "app/components/component_layerManager.h"
#include "app/models/Data_Battle.h"
#include "app/models/player/model_friendsManager.h"
#include "app/models/player/model_user.h"
#include "app/public/init.h"
#include "app/views/GameWorldScene.h"
#include "app/views/battlefield/UI_BattleResult.h"
#include "app/views/battlefield/battleshowLayer.h"
#include "app/views/battlefield/control_BattleModes.h"
#include "app/views/battlefield/control_Battlefield.h"
#include "app/views/battlefield/control_Combat.h"
#include "app/views/battlefield/control_zhandouui.h"
#include "app/views/battlefield/controller_battlefieldCut.h"
#include "server/ArenaRoutes.h"
#include "server/BattleSim.h"
#include "server/ModeBattleRoutes.h"
#include "server/OnhookRoutes.h"

namespace battlefieldtest {

using namespace std::chrono_literals;
inline constexpr double kFrame = 1.0 / 30;

struct Timed {
    std::string name;
    double at = 0;
    app::Value payload;
};

class BattlefieldTest : public logintest::LoginTest {
public:
    void SetUp() override {
        LoginTest::SetUp();
        app::resetSharedTables();
        app::loadSharedTables();
        routeModes();
        app::PVPQC.clear();
        app::FRIENDSQC.clear();
    }
    // The battle routes on the server, over the fixture's login.
    void routeModes() {
        devserver::BattleHooks hooks;
        if (withIdleRoutes()) {
            devserver::OnhookOptions onhookOptions;
            onhookOptions.serverClock = [this] { return serverClock.load(); };
            onhook = std::make_unique<devserver::OnhookRoutes>(server, *loginGame, onhookOptions);
            hooks = onhook->battleHooks();
        }
        hooks.beforeIdle = [this, idle = hooks.beforeIdle](devserver::Session& s, int64_t key) {
            ++idleRequests;
            if (swallowIdle.load() > 0) {
                --swallowIdle;
                return false;
            }
            return idle ? idle(s, key) : false;
        };
        hooks.beforeBoss = [this, boss = hooks.beforeBoss](devserver::Session& s, int64_t key) {
            return !swallowBoss.load() && (!boss || boss(s, key));
        };
        devserver::routeBattles(server, servertest::shippedMonsters(), servertest::kBattleRouteSeed, {}, hooks);
        modes = std::make_unique<devserver::ModeBattleRoutes>(server, *loginGame, devserver::ModeBattleOptions{});
        devserver::ArenaOptions arenaOptions;
        arenaOptions.seed = 11;
        arenaOptions.serverClock = [this] { return serverClock.load(); };
        arena = std::make_unique<devserver::ArenaRoutes>(server, *loginGame, arenaOptions);
    }
    void TearDown() override {
        server.stop();
        app::resetSharedTables();
        LoginTest::TearDown();
    }

    std::string user() {
        int result = 0;
        return loginGame->accounts().checkPassword("liubei", "pw-Secret-1", result).value_or("");
    }

    // Logs in with the role "刘备" and enters the game world; `editRole` changes the server's role
    // before the login.
    bool enterGameWorld(const std::function<void(devserver::Role&)>& editRole = {}) {
        useAccountWithRole();
        if (editRole && !loginGame->accounts().updateRole(user(), editRole))
            return false;
        recordScenes();
        return loginIntoGameWorld();
    }
    // The login of that role (again, after a logout) into the game world.
    bool loginIntoGameWorld() {
        if (!connectAndLoad())
            return false;
        // The timers may still tick from an earlier login: with the idle routes the stage progress
        // (reset at the logout) tells that this login's initial data came.
        if (!runUntil([this] {
                return app::GlobalDataUpdate().isTicking() &&
                       (!withIdleRoutes() || app::Data_Battle_Onhook().Open_Level != 0);
            }))
            return false;
        heartbeatAtGameWorld();
        if (!dynamic_cast<app::GameWorldScene*>(app::APP->getCurScene()))
            app::APP->toScene(app::SCENE_ID_GAMEWORLD);
        for (int i = 0; i < 90 && !app::battleShowManager().target_; ++i)
            director()->advance(kFrame);
        return app::battleShowManager().target_ != nullptr;
    }

    void record(const std::string& module, const std::string& event) {
        listeners.push_back(
            app::createGlobalEventListener(module, event, [this, module, event](engine::EventCustom& e) {
                timed.push_back({module + "_" + event, director()->getTime(), app::usedata(e)});
            }));
    }
    const Timed* first(const std::string& name, size_t from = 0) const {
        for (size_t i = from; i < timed.size(); ++i)
            if (timed[i].name == name)
                return &timed[i];
        return nullptr;
    }
    size_t countOf(const std::string& name) const {
        size_t n = 0;
        for (const Timed& t : timed)
            n += t.name == name;
        return n;
    }
    // Frames on the manual clock (no wall wait) until `done` or `seconds` of engine time.
    bool advanceUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& each = {}) {
        const double end = director()->getTime() + seconds;
        while (director()->getTime() < end) {
            if (done())
                return true;
            director()->advance(kFrame);
            if (each)
                each();
        }
        return done();
    }
    // Frames on the manual clock until `done` or `seconds`. While a request awaits its record
    // (the server answers on its own thread) or a switch loads its battle's textures (on the
    // loader's thread), each frame also lets some wall time pass, so that the game does not run
    // ahead of them and no watchdog or load limit runs out on a slow build.
    bool play(const std::function<bool()>& done, double seconds, const std::function<void()>& each = {}) {
        return advanceUntil(done, seconds, [&] {
            waitOnOtherThreads(false);
            if (each)
                each();
        });
    }
    // The same across a reconnect: while its login is under way each frame also lets some wall
    // time pass.
    bool playAcrossReconnect(const std::function<bool()>& done, double seconds) {
        return advanceUntil(done, seconds, [] { waitOnOtherThreads(true); });
    }
    static void waitOnOtherThreads(bool duringReconnect) {
        if (app::control_Battlefield().awaitingRecord())
            std::this_thread::sleep_for(std::chrono::milliseconds(33));
        else if (duringReconnect && app::Data_Login().ResumeConnect)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        else if (app::Control_BattlefieldCut().LogicState != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    size_t idleSent() const { return received("MSG_C2MS_WAR_GET_COMBAT_DATA").size(); }
    // The player watches the battle (the idle battle's hidden pause lets go).
    void touch() { app::dispatchGlobaleEvent("controler_mainpage_zhanyi1_layer", "zhanyi_touched"); }
    // The client messages of that name the server received, in order.
    std::vector<devserver::TranscriptEntry> received(const std::string& name) const {
        std::vector<devserver::TranscriptEntry> out;
        for (const devserver::TranscriptEntry& e : server.transcript())
            if (e.direction == devserver::TranscriptEntry::Direction::In && e.name == name)
                out.push_back(e);
        return out;
    }
    app::component_layerManager* layers() const {
        app::ViewBase* v = app::APP ? app::APP->getCurScene() : nullptr;
        return v ? v->getComponentAs<app::component_layerManager>("layerManager") : nullptr;
    }
    std::vector<app::UI_Battle_Award*> awards() const {
        std::vector<app::UI_Battle_Award*> out;
        if (auto* l = layers())
            if (engine::Node* notice = l->getLayer(app::LAYER_ID_NOTICE))
                for (const engine::NodePtr& c : notice->getChildren())
                    if (auto* a = dynamic_cast<app::UI_Battle_Award*>(c.get()))
                        out.push_back(a);
        return out;
    }
    int64_t team() { return app::MAIN_PLAYER().getTeamManager().getCurSelTeamIdx(); }

    // The server answers idle requests by its idle routes (else it leaves them unanswered).
    virtual bool withIdleRoutes() const { return false; }

    // The engine fixture's wait; with the idle routes on, a frame while a battle request waits
    // for its record keeps the wall's pace, so that a slow server (a sanitizer build on a loaded
    // machine) never lets the scheduler's 10 s watchdog send a second request meanwhile.
    bool runUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds timeout = std::chrono::milliseconds(10000)) {
        if (!withIdleRoutes())
            return logintest::LoginTest::runUntil(done, timeout);
        const auto end = std::chrono::steady_clock::now() + timeout * 3;
        while (std::chrono::steady_clock::now() < end) {
            if (done())
                return true;
            director()->advance(1.0 / 30);
            const bool awaiting = app::control_Battlefield().awaitingRecord();
            std::this_thread::sleep_for(std::chrono::milliseconds(awaiting ? 33 : 1));
        }
        return done();
    }

    // Boss fights routed again with the simulation's report of each kept in `reports`, idle
    // requests counted and left unanswered; `playerTeams` (when given) picks the player's side.
    void routeBossesKeepingReports(int64_t seed, std::function<std::vector<devserver::SimTeam>()> playerTeams = {}) {
        devserver::BattleHooks hooks;
        hooks.beforeIdle = [this](devserver::Session&, int64_t) {
            ++idleRequests;
            return false;
        };
        hooks.afterBoss = [this](devserver::Session&, int64_t, const devserver::SimReport& report, int64_t, int64_t) {
            std::lock_guard lock(reportMutex);
            reports.push_back(report);
        };
        devserver::routeBattles(server, servertest::shippedMonsters(), seed, std::move(playerTeams), hooks);
    }

    std::unique_ptr<devserver::OnhookRoutes> onhook;
    std::unique_ptr<devserver::ModeBattleRoutes> modes;
    std::unique_ptr<devserver::ArenaRoutes> arena;
    std::vector<Timed> timed;
    std::atomic<int> idleRequests{0};
    std::atomic<bool> swallowBoss{false};
    std::atomic<int> swallowIdle{0}; // the next n idle requests go unanswered
    std::mutex reportMutex;
    std::vector<devserver::SimReport> reports; // see routeBossesKeepingReports
};

} // namespace battlefieldtest
