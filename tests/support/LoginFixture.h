#pragma once
// The client's start-up road headless on the manual clock, its game modules loaded, pointed by
// its deployment settings at an in-process development server with the login installed. Frames
// run on the manual clock while the test waits on the wall clock for the server's thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "app/MyApp.h"
#include "app/Startup.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/commonLib/GlobalUpdate.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/models/Data_Login.h"
#include "app/models/DeploySettings.h"
#include "app/models/GameModel.h"
#include "app/models/TimeSync.h"
#include "app/models/model_bossManager.h"
#include "app/net/LoginFlow.h"
#include "app/net/MessageLogic.h"
#include "app/net/SocketTcp.h"
#include "app/net/init.h"
#include "app/shell/ShellFixture.h"
#include "app/tools/TIME_HELPER.h"
#include "app/update/ManageResUpdate.h"
#include "app/views/GameWorldScene.h"
#include "app/views/inithero/InitHeroScene.h"
#include "app/views/inithero/UI_InviHero.h"
#include "app/views/loginview/LoginScene.h"
#include "engine/core/TouchTesting.h"
#include "server/DevServer.h"
#include "server/LoginGame.h"
#include "support/PromptRecorders.h"

namespace logintest {

using namespace std::chrono_literals;
using devserver::Side;

// A bus event as a listener heard it.
struct Heard {
    std::string name;
    app::Value payload;
};

class LoginTest : public testsupport::ShellTest {
public:
    void SetUp() override {
        ShellTest::SetUp();
        serverClock = 1'800'000'000;
        devserver::LoginGameOptions options;
        options.serverClock = [this] { return serverClock.load(); };
        options.stateFile = loginStateFile;
        adjustServer(options);
        loginGame = std::make_unique<devserver::LoginGame>(server, options);
        ASSERT_TRUE(server.start());
        bootClient();
    }
    void TearDown() override {
        if (heartbeatPace_)
            director()->getScheduler()->unschedule(heartbeatPace_);
        heartbeatPace_ = 0;
        // The server logs from its own thread on the Director's clock: it stops first; the timer
        // and the connection go before their scheduler.
        server.stop();
        ShellTest::TearDown();
    }

    // Where a suite sets the server up its own way (a state file).
    virtual void adjustServer(devserver::LoginGameOptions&) {}

    // The client as it starts, pointed at the server, past the logo on the update scene, with the
    // game's modules loaded by the update's loading stage.
    void bootClient() {
        testsupport::recordPrompts();
        app::DeploySettings deploy;
        deploy.loginHost = "127.0.0.1";
        deploy.loginPort = server.lsPort();
        deploy.serverEntry = {"一区 群雄逐鹿", "127.0.0.1", server.msPort(), 4, 10000};
        app::setDeploySettings(deploy);

        ASSERT_TRUE(app::runStartup());
        // The resource version of a client without updates (start-up sets the module's own).
        app::GAME_CURRENT_VERSION_INFO_NAME() = devserver::kNoResourceVersion;
        app::ManageResUpdate().LoadingScripte();
        // Past the logo, so that no scene change of the start-up road falls into a test.
        director()->advance(7.0);
        ASSERT_EQ(runningScene(), "VersionCheckScene");
    }

    // The role-creation screen, while its scene runs.
    static app::UI_InviHero* roleScreen() {
        auto* scene = app::APP ? dynamic_cast<app::InitHeroScene*>(app::APP->getCurScene()) : nullptr;
        return scene && scene->getLogic() ? scene->getLogic()->inviHeroUI() : nullptr;
    }

    // The role-creation screen's "确定" pressed with what it shows; true once the loading scene
    // has asked for the initial data.
    bool confirmRoleCreation() {
        app::UI_InviHero* screen = roleScreen();
        engine::Node* ok = screen ? screen->layoutNode("ok") : nullptr;
        if (!ok)
            return false;
        const size_t batches = initialBatches();
        engine::injectTouch(engine::worldCenterOf(*ok));
        return loadingSceneAsked(batches);
    }

    // Records the bus events of `module` / `event`.
    void listen(const std::string& module, const std::string& event) {
        listeners.push_back(
            app::createGlobalEventListener(module, event, [this, module, event](engine::EventCustom& e) {
                heard.push_back({module + "_" + event, app::usedata(e)});
            }));
    }
    size_t heardCount(const std::string& name) const {
        size_t n = 0;
        for (const Heard& h : heard)
            n += h.name == name;
        return n;
    }

    // The scene ids asked for since the call.
    void recordScenes() {
        listeners.push_back(app::GLOBAL_EVENT_DISPTACHER()->addCustomEventListener(
            app::EVENT_SCENE_TRANSITION_BEFORE,
            [this](engine::EventCustom& e) { scenes.push_back(app::usedata(e).get("inSceneID").asText()); }));
    }

    // An own account registered at the login server, used for the normal login.
    void useOwnAccount(const std::string& account = "liubei", const std::string& password = "pw-Secret-1") {
        ASSERT_EQ(loginGame->accounts().registerAccount(account, password), engine::eLET_LoginNoError);
        fillLogin(account, password);
    }
    // The login screen's own-account fields as the player fills them (the account not registered
    // here: a remembered one, or one the case registers its own way).
    static void fillLogin(const std::string& account, const std::string& password = "pw-Secret-1") {
        app::model_Login& login = app::Data_Login();
        login.login_type = 0;
        login.account = account;
        login.password = password;
        login.Logic_Operation = 1;
    }
    // The account "liubei" of useOwnAccount with the role "刘备", so that its login goes to the
    // loading scene.
    void useAccountWithRole() {
        useOwnAccount();
        int result = 0;
        const std::string user = loginGame->accounts().checkPassword("liubei", "pw-Secret-1", result).value_or("");
        devserver::Role role;
        role.created = true;
        role.guid = "{11111111-2222-3333-4444-555555555555}";
        role.name = "刘备";
        ASSERT_TRUE(loginGame->accounts().setRole(user, role));
    }

    // The whole login of an own account (without a role: role creation, where no loading scene
    // comes) up to the role data, then the initial requests as the loading scene sends them,
    // until the end of the batch has started the game timer.
    bool loginAndLoad() {
        recordScenes();
        useOwnAccount();
        app::Msg_Logic().ConnectLS_Logic();
        if (!runUntil([&] { return !scenes.empty(); }))
            return false;
        app::Msg_Logic().requestData();
        return runUntil([] { return app::GlobalDataUpdate().isTicking(); });
    }
    // The login from the login server on, until the loading scene has entered and sent the
    // initial requests. The requests are the loading scene's own: a test that sent them itself
    // would get a second batch whenever the server answers slower than the scene's entrance.
    bool connectAndLoad() {
        const size_t batches = initialBatches();
        const size_t seen = scenes.size();
        app::Msg_Logic().ConnectLS_Logic();
        return runUntil([&] { return scenes.size() > seen; }) && loadingSceneAsked(batches);
    }
    // Initial request batches the server has had the end of.
    size_t initialBatches() const {
        size_t n = 0;
        for (const devserver::TranscriptEntry& e : server.transcript())
            n += e.direction == devserver::TranscriptEntry::Direction::In && e.name == "MSG_C2MS_INIT_END";
        return n;
    }
    // Until the loading scene has sent its batch, `before` having been there before the login.
    bool loadingSceneAsked(size_t before) {
        return runUntil([&] { return initialBatches() > before; });
    }

    int lockCount() const { return app::GLOBAL_TOUCH_CONTROL().foreverControlCount; }

    // The user id of an account registered with the password of useOwnAccount.
    std::string userOf(const std::string& account) {
        int result = 0;
        return loginGame->accounts().checkPassword(account, "pw-Secret-1", result).value_or("");
    }
    // From the login server on to a settled game world (its heartbeat stopped, the entrance over).
    bool reachGameWorld() {
        if (!connectAndLoad() || !inTheGameWorld())
            return false;
        advance(3.0);
        return true;
    }
    // After the loading scene's batch: the game timer started, its heartbeat stopped (or, with
    // keepHeartbeat, kept on the pace of heartbeatAtGameWorld), the game world's scene current
    // (its fade may still run).
    bool inTheGameWorld() {
        if (!runUntil([] { return app::GlobalDataUpdate().isTicking(); }))
            return false;
        heartbeatAtGameWorld();
        return runUntil([] { return dynamic_cast<app::GameWorldScene*>(app::APP->getCurScene()) != nullptr; },
                        std::chrono::milliseconds(30000));
    }
    // At the game world: the heartbeat stopped, so that frames run ahead of the wall clock with no
    // loss judged; or, with keepHeartbeat, kept: each heartbeat the manual clock sends waits (on
    // the wall clock) for the server to read it and, unless the server is silent, to answer it,
    // so that a heartbeat goes unanswered, and the link is judged lost, only where the server
    // stalls (silent, or not answering heartbeats), as in the game.
    void heartbeatAtGameWorld() {
        if (!keepHeartbeat) {
            app::GlobalDataUpdate().CloseGameTimer(app::CONST_UPDATA_TYPE_HEARTBEAT);
            return;
        }
        if (heartbeatPace_)
            return;
        heartbeatsSent_ = app::HeartBeatLogic;
        for (const devserver::TranscriptEntry& e : server.transcript()) {
            heartbeatsRead_ +=
                e.direction == devserver::TranscriptEntry::Direction::In && e.name == "MSG_C2MS_HEARTBEAT";
            heartbeatReplies_ +=
                e.direction == devserver::TranscriptEntry::Direction::Out && e.name == "MSG_MS2C_HEARTBEAT_RE";
        }
        heartbeatPace_ = director()->getScheduler()->scheduleUpdate([this](float) { paceHeartbeat(); }, this);
    }
    void paceHeartbeat() {
        const int sent = std::exchange(heartbeatsSent_, app::HeartBeatLogic);
        if (app::HeartBeatLogic <= sent || !app::hasGameTcp() || !app::gameTcp().isConnected)
            return;
        const auto count = [this](devserver::TranscriptEntry::Direction d, const char* name) {
            size_t n = 0;
            for (const devserver::TranscriptEntry& e : server.transcript())
                n += e.direction == d && e.name == name;
            return n;
        };
        using D = devserver::TranscriptEntry::Direction;
        const auto until = [](const std::function<bool()>& done) {
            const auto end = std::chrono::steady_clock::now() + 3s;
            while (!done() && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(1ms);
        };
        until([&] { return count(D::In, "MSG_C2MS_HEARTBEAT") > heartbeatsRead_; });
        if (!server.silent() && (!loginGame || loginGame->answersHeartbeats()))
            until([&] { return count(D::Out, "MSG_MS2C_HEARTBEAT_RE") > heartbeatReplies_; });
        heartbeatsRead_ = count(D::In, "MSG_C2MS_HEARTBEAT");
        heartbeatReplies_ = count(D::Out, "MSG_MS2C_HEARTBEAT_RE");
    }
    // The account registered with that role on the server, then the road to the game world.
    bool enterWithRole(const devserver::Role& role, const std::string& account = "liubei") {
        useOwnAccount(account);
        if (!loginGame->accounts().setRole(userOf(account), role))
            return false;
        recordScenes();
        return reachGameWorld();
    }
    // The game world left by a logout with whatever is open, the login scene settled.
    bool logout() {
        app::dispatchGlobaleEvent("gameCtrl", "logout");
        app::APP->toScene(app::SCENE_ID_LOGIN);
        const bool settled = runUntil([] {
            return dynamic_cast<app::LoginScene*>(app::APP->getCurScene()) &&
                   !engine::Director::getInstance()->isInTransition();
        });
        advance(0.5);
        return settled;
    }
    // Frames of the manual clock for that long of game time.
    void advance(double seconds) {
        const double end = director()->getTime() + seconds;
        while (director()->getTime() < end)
            director()->advance(kFrameSeconds);
    }
    // A touch at the node's centre, then a frame.
    static void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        engine::injectTouch(engine::worldCenterOf(*node));
        engine::Director::getInstance()->advance(kFrameSeconds);
    }
    static constexpr double kFrameSeconds = 1.0 / 30;

    devserver::DevServer server;
    std::unique_ptr<devserver::LoginGame> loginGame;
    std::atomic<int64_t> serverClock{0};
    // The heartbeat runs on in the game world (set before reaching it), see heartbeatAtGameWorld.
    bool keepHeartbeat = false;
    engine::SchedulerHandle heartbeatPace_ = 0;
    int heartbeatsSent_ = 0;
    size_t heartbeatsRead_ = 0, heartbeatReplies_ = 0; // in the transcript at the latest heartbeat
    // The login's state file (set before SetUp; empty: accounts in memory only).
    std::string loginStateFile;
    std::vector<Heard> heard;
    std::vector<std::string> scenes;
    std::vector<engine::ListenerId> listeners;
};

} // namespace logintest
