#pragma once
// The login road up to the loading scene against the in-process development server, which also
// fights (the first idle record of the initial batch), with the shared tables loaded.
#include <fstream>
#include <memory>
#include <string>

#include "app/manager/ManagerBattleRes.h"
#include "app/manager/init.h"
#include "app/models/Data_Battle.h"
#include "app/public/init.h"
#include "app/views/loadres/LoadScene.h"
#include "app/views/loadres/event_loadres.h"
#include "server/BattleSim.h"
#include "support/LoginFixture.h"
#include "tests/server/ServerTablesFixture.h"

namespace loadrestest {

using namespace logintest;

class LoadResTest : public LoginTest {
public:
    void SetUp() override {
        LoginTest::SetUp();
        listen("models_loadres", "update_logic_schedule");
    }
    void TearDown() override {
        loadScene.reset();
        LoginTest::TearDown();
    }

    // Logs in until the loading scene is the current scene (its entering fade just begun).
    bool reachLoadScene() {
        useAccountWithRole();
        recordScenes();
        app::Msg_Logic().ConnectLS_Logic();
        if (!runUntil([&] { return !scenes.empty(); }))
            return false;
        EXPECT_EQ(scenes, std::vector<std::string>{app::SCENE_ID_GAMEWORLD_RES_LOADING});
        app::ViewBase* current = app::APP->getCurScene();
        if (current)
            loadScene = std::dynamic_pointer_cast<app::LoadScene>(current->shared_from_this());
        return loadScene != nullptr;
    }
    app::event_loadres& logic() { return *loadScene->eventLogic(); }
    // Frames until the loading scene's logic is at `stage` or beyond.
    bool untilStage(app::event_loadres::Stage stage, std::chrono::milliseconds timeout = 3000ms) {
        return runUntil([&] { return int(logic().stage()) >= int(stage); }, timeout);
    }
    bool asked(const std::string& scene) const {
        return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
    }
    // The game-server requests after the validation, by name.
    std::vector<std::string> requestsAfterValidation() const {
        std::vector<std::string> out;
        bool validated = false;
        for (const auto& e : server.transcript()) {
            if (e.side != Side::Game || e.direction != devserver::TranscriptEntry::Direction::In)
                continue;
            if (validated && e.name != "MSG_C2MS_HEARTBEAT")
                out.push_back(e.name);
            validated = validated || e.name == "MSG_C2MS_LOGIN_ValidateInfo";
        }
        return out;
    }
    size_t targetsHeard(double target) const {
        size_t n = 0;
        for (const Heard& h : heard)
            n += h.name == "models_loadres_update_logic_schedule" && h.payload.get(1).asNumber() == target;
        return n;
    }
    // A later toast than any before the call: what the player was last shown.
    std::string lastToast() const {
        for (auto it = testsupport::shownPrompts().rbegin(); it != testsupport::shownPrompts().rend(); ++it)
            if (it->kind == "bar")
                return it->text;
        return "";
    }

    std::shared_ptr<app::LoadScene> loadScene;
};

} // namespace loadrestest
