#pragma once
// A role's road over real sockets on the manual clock, the shared tables loaded the way the client
// loads them: what the screens' road tests share. Each suite adds the server's routes its screen
// talks to, and the role it logs in with. Every test ends with the road's log check: its last frame
// drawn off screen, and any warning or error line it did not name (expectWarning) fails it.
#include "support/LoginFixture.h"
#include "tests/server/ServerTablesFixture.h"
#include "tests/support/RoadLogCheck.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/components/component_layerManager.h"
#include "app/models/GameModel.h"
#include "app/public/init.h"
#include "app/views/GameWorldScene.h"
#include "app/views/loginview/LoginScene.h"
#include "engine/core/TouchTesting.h"
#include "engine/ui/Text.h"
#include "server/BattleSim.h"
#include "server/OnhookRoutes.h"

namespace roadtest {

constexpr double kFrame = 1.0 / 30;
constexpr const char* kPassword = "pw-Secret-1";

class ScreenRoad : public logintest::LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        roadLog.start();
        // The screens' roads play no idle battle: where no route answers it, the lines saying so.
        roadLog.allowUnansweredIdleBattle();
        app::resetSharedTables();
        app::loadSharedTables();
    }
    // The server stops before the suite's routes go (they answer from its thread).
    void TearDown() override {
        roadLog.finish();
        server.stop();
        dropRoutes();
        onhook.reset();
        app::resetSharedTables();
        LoginTest::TearDown();
    }
    // Where a suite lets go of the routes it added, after the server has stopped.
    virtual void dropRoutes() {}

    // The idle routes holding the role's items and equipment; the idle battle itself unanswered.
    void routeIdleUnanswered() {
        onhook = std::make_unique<devserver::OnhookRoutes>(server, *loginGame, devserver::OnhookOptions{});
        devserver::BattleHooks hooks = onhook->battleHooks();
        hooks.beforeIdle = [](devserver::Session&, int64_t) { return false; };
        devserver::routeBattles(server, servertest::shippedMonsters(), 7, {}, hooks);
    }

    std::string user() { return userOf("liubei"); }

    static std::string text(engine::Node* root, std::string_view name) {
        auto* t = root ? root->findByNameAs<engine::ui::Text>(name) : nullptr;
        return t ? t->getString() : "<none>";
    }
    static engine::Node* layer(const char* id) {
        return app::APP->getCurScene()->getComponentAs<app::component_layerManager>("layerManager")->getLayer(id);
    }
    static engine::Node* notice() { return layer(app::LAYER_ID_NOTICE); }
    // The texts of the toasts on the notice layer, oldest first.
    static std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (auto& c : notice()->getChildren())
            if (c->getName() == "UI_Prompt_Bar")
                out.push_back(text(c.get(), "Text_1"));
        return out;
    }
    // The last view of that name on the notice layer, as a T.
    template <typename T> static T* onNotice(std::string_view name) {
        T* found = nullptr;
        for (auto& c : notice()->getChildren())
            if (c->getName() == name)
                found = dynamic_cast<T*>(c.get());
        return found;
    }

    // A warning or error line the case logs on purpose: the road's log check lets lines holding it
    // pass, and fails when none comes.
    void expectWarning(std::string line) { roadLog.expect(std::move(line)); }

    std::unique_ptr<devserver::OnhookRoutes> onhook;
    testsupport::RoadLogCheck roadLog;
};

} // namespace roadtest
