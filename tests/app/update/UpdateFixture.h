#pragma once
// The client's start-up road against a development update server on 127.0.0.1, on the manual
// clock, with the update scene's prompts recorded so that a test can read and answer them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "../shell/ShellFixture.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/components/component_appSceneManager.h"
#include "app/config/ErrorDescribe.h"
#include "app/config/ResFrameConfig.h"
#include "app/config/textureConfig.h"
#include "app/net/init.h"
#include "app/public/init.h"
#include "app/update/EndApplication.h"
#include "app/update/ManageResUpdate.h"
#include "app/update/UpdatePrompts.h"
#include "app/update/UpdateSettings.h"
#include "app/views/VersionCheckScene.h"
#include "build_paths.h"
#include "engine/core/MainThread.h"
#include "engine/crypto/Signature.h"
#include "engine/platform/HostBridge.h"
#include "server/UpdateServer.h"
#include "tools/scenario/UpdateScenario.h"

namespace testsupport {

namespace fs = std::filesystem;

inline std::string readFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline std::string testKeyFile(const char* name) {
    std::string text = readFileBytes(std::string(CLIENT_TEST_FIXTURES) + "/keys/" + name);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

class UpdateTest : public ShellTest {
public:
    void SetUp() override {
        ShellTest::SetUp();
        seed = *engine::parseSecretSeed(testKeyFile("test_ed25519.key"));
        serverRoot = tmp.path() + "/server";
        fs::create_directories(serverRoot);
        server = std::make_unique<devserver::UpdateServer>(devserver::UpdateServer::Options{serverRoot, 0});
        ASSERT_TRUE(server->start());
        pointAt(server->baseUrl());
        prompts = updatePrompts;
    }

    void TearDown() override {
        app::resetProcess(); // the client's transfers stop before their server does
        server->stop();
        ShellTest::TearDown();
    }

    // Every channel's base address; time-outs long enough for a loaded machine unless a test
    // shortens them.
    void pointAt(const std::string& base, double fetchTimeout = 120) {
        app::UpdateSettings s;
        s.baseBySign.fill(base);
        s.ServerSign = 3;
        s.publicKeyHex = testKeyFile("test_ed25519.key.pub");
        s.fetchTimeoutSeconds = fetchTimeout;
        s.stallTimeout = std::chrono::milliseconds(5000);
        app::setUpdateSettings(s);
    }

    std::string channel() const { return serverRoot + "/uc/"; }
    std::string writable() const { return tmp.path() + "/writable/"; }
    std::string updateFolder() const { return writable() + "updatefile/"; }

    void build(const updatescenario::Scenario& s) {
        std::string error;
        ASSERT_TRUE(updatescenario::writeScenario(s, serverRoot, server->baseUrl(), seed, &error)) << error;
    }
    // Replaces a served file and signs it.
    void putSigned(const std::string& relative, const std::string& bytes) {
        std::string error;
        ASSERT_TRUE(updatescenario::putSigned(channel() + relative, bytes, seed, &error)) << error;
    }

    // Starts the client and records what the update scene reports.
    void boot() {
        auto* dispatcher = app::GLOBAL_EVENT_DISPTACHER();
        app::createGlobalEventListener("models_update", "handler_check_result", [this](engine::EventCustom& e) {
            results.push_back(int(app::usedata(e).get(1).asNumber(-1)));
            resultSteps.push_back(int(app::usedata(e).get(2).asNumber(0)));
        });
        app::createGlobalEventListener("downprogress", "update_progress", [this](engine::EventCustom& e) {
            progressTexts.insert(app::usedata(e).get(1).asText(""));
        });
        dispatcher->addCustomEventListener(app::EVENT_SCENE_TRANSITION_BEFORE, [this](engine::EventCustom& e) {
            scenes.push_back(app::usedata(e).get("inSceneID").asText(""));
        });
        ASSERT_TRUE(app::runStartup());
        outsideBefore = filesOutsideUpdateFolder();
    }

    // Runs frames until `done` holds, as the frame loop would, with the transfers on real time.
    bool pumpUntil(const std::function<bool()>& done, double realSeconds = 20) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (std::chrono::steady_clock::now() < end) {
            if (done())
                return true;
            director()->advanceFrames(1);
            if (engine::MainThreadQueue::pending() == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Until the check ends in a prompt or in the login scene.
    bool pumpToRest(double realSeconds = 20) {
        return pumpUntil([this] { return loginAsked() || prompts->openOperate() != nullptr; }, realSeconds);
    }
    bool loginAsked() const { return std::find(scenes.begin(), scenes.end(), app::SCENE_ID_LOGIN) != scenes.end(); }
    std::string openMark() const { return prompts->openOperate() ? prompts->openOperate()->prompt.mark : ""; }

    // The resource version the update folder names now.
    std::string resourceVersion() const {
        const fs::path file = updateFolder() + "version.script";
        if (!fs::exists(file))
            return app::DEFAULT_RESOURCE_VERSION;
        return app::readResourceVersion(readFileBytes(file), "test").value_or("unreadable");
    }

    // Every file of the test's folder outside the update folder and the server's tree.
    std::set<std::string> filesOutsideUpdateFolder() const {
        std::set<std::string> out;
        for (auto& e : fs::recursive_directory_iterator(tmp.path())) {
            const std::string p = e.path().string();
            if (p.starts_with(serverRoot) || p.starts_with(updateFolder()))
                continue;
            if (e.is_regular_file())
                out.insert(p);
        }
        return out;
    }

    engine::SecretSeed seed{};
    std::string serverRoot;
    std::unique_ptr<devserver::UpdateServer> server;
    std::shared_ptr<RecordingUpdatePrompts> prompts;
    std::vector<int> results;
    std::vector<int> resultSteps;
    std::set<std::string> progressTexts;
    std::vector<std::string> scenes;
    std::set<std::string> outsideBefore;
};

} // namespace testsupport
