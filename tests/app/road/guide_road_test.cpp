// The guide value's road over real sockets, on the manual clock, against the development server
// with a state file: a new account creates its role and enters the game world at guide 1; the
// first guide's steps are finished as the screens' reactions will, and its saving step reaches
// the server once; a reconnect with the value saved leaves the guide where it was; the hire guide
// opens once, also across a restart.
#include "support/LoginFixture.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/effect/newbieguide/NewbieGuideConfig.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/views/GameWorldScene.h"
#include "app/views/inithero/InitHeroScene.h"
#include "app/views/inithero/UI_InviHero.h"
#include "app/views/inithero/event_inithero.h"
#include "app/views/prompt/promptevent_logic_ResumeConnect.h"
#include "engine/core/TouchTesting.h"
#include "tests/support/GuideActions.h"

namespace {

using namespace logintest;

constexpr double kFrame = 1.0 / 30;

class GuideRoad : public LoginTest {
protected:
    void adjustServer(devserver::LoginGameOptions& options) override {
        statePath = tmp.path() + "/accounts.json";
        options.stateFile = statePath;
    }
    void SetUp() override {
        LoginTest::SetUp();
        watchGuide();
    }
    void watchGuide() {
        listen("newbieguide", "create");
        listen("newbieguide", "finish");
    }

    app::GuideManager& guide() { return app::NewbieGuideManager(); }
    // From the loading scene's batch into the game world, its fade over.
    bool intoTheGameWorld() {
        if (!runUntil([] { return app::GlobalDataUpdate().isTicking(); }))
            return false;
        app::APP->toScene(app::SCENE_ID_GAMEWORLD);
        director()->advance(2.0 + kFrame);
        return runningScene() == "GameWorldScene";
    }
    void react(const std::string& row) { app::runGuideActions(testsupport::guideActions(row)); }
    size_t progressSent() const {
        size_t n = 0;
        for (const devserver::TranscriptEntry& e : server.transcript())
            n += e.direction == devserver::TranscriptEntry::Direction::In && e.name == "MSG_C2MS_UPDATE_GUIDE_STEP";
        return n;
    }
    // The guide value the state file keeps for the account.
    int64_t savedValue(const std::string& account) const {
        std::ifstream in(statePath);
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_object() && doc.contains("accounts"))
            for (const nlohmann::json& a : doc["accounts"])
                if (a.value("name", "") == account)
                    return a["role"].value("guideMark", int64_t(-1));
        return -1;
    }
    std::vector<std::string> created() const {
        std::vector<std::string> out;
        for (const Heard& h : heard)
            if (h.name == "newbieguide_create")
                out.push_back(h.payload[1].asText() + " " + std::to_string(h.payload[2].asInt()));
        return out;
    }

    std::string statePath;
};

} // namespace

TEST_F(GuideRoad, ANewRoleRunsTheFirstGuideSavesItOnceAndMeetsEachFunctionGuideOnce) {
    // A new account: the role data before the role's creation sets guide 1 going.
    recordScenes();
    useOwnAccount();
    app::Msg_Logic().ConnectLS_Logic();
    ASSERT_TRUE(runUntil([&] { return roleScreen() && !roleScreen()->nameText().empty(); }));
    EXPECT_EQ(guide().EexecuteMark, 1);
    EXPECT_FALSE(guide().IsFinish);
    ASSERT_TRUE(confirmRoleCreation());
    ASSERT_TRUE(intoTheGameWorld());
    EXPECT_EQ(scenes, (std::vector<std::string>{app::SCENE_ID_SELECT_HERO, app::SCENE_ID_GAMEWORLD_RES_LOADING,
                                                app::SCENE_ID_GAMEWORLD}));
    EXPECT_EQ(savedValue("liubei"), 1) << "the new role starts at guide 1";

    // The main page's entry started step 1 (its reaction "createfinish"); the first three steps as
    // the reactions finish them.
    react("finish bosschanage 1; finish getaward 1; finish changeonhooklevel 1; finish quickfight 1");
    react("create bosschanage 2; create getaward 2; create changeonhooklevel 2; create quickfight 2");
    react("finish bosschanage 2; finish getaward 2; finish changeonhooklevel 2; finish quickfight 2");
    react("create bosschanage 3; create getaward 3; create changeonhooklevel 3; create quickfight 3");
    react("finish bosschanage 3; create bosschanage 4");
    EXPECT_EQ(created(),
              (std::vector<std::string>{"bosschanage 1", "bosschanage 2", "bosschanage 3", "bosschanage 4"}));
    ASSERT_TRUE(runUntil([&] { return savedValue("liubei") == 2; }));
    EXPECT_EQ(progressSent(), 1u);

    // The connection drops during the boss fight; the reconnect's role data names guide 2, the
    // value this client saved: the fight's step stays, and the award goes on to guide 2.
    heard.clear();
    server.drop(Side::Game);
    ASSERT_TRUE(runUntil([] { return app::Data_Login().ResumeConnect; }));
    ASSERT_TRUE(
        runUntil([] { return !app::Data_Login().ResumeConnect && app::ResumeConnectLogic().prompt() == nullptr; }));
    EXPECT_EQ(heardCount("newbieguide_finish"), 0u) << "the fight's step of guide 1 stays";
    EXPECT_EQ(guide().EexecuteStepPos, 1);
    EXPECT_TRUE(guide().CheckCurrentExecute("bosschanage", 4));
    react("finish bosschanage 4; create bosschanage 5; finish bosschanage 5; create getaward 2");
    EXPECT_EQ(guide().EexecuteStepPos, 2);
    EXPECT_EQ(created(), (std::vector<std::string>{"bosschanage 5", "getaward 2"}));
    EXPECT_EQ(progressSent(), 1u) << "nothing more sent";

    // The hire button at level 10 or more opens the hire guide.
    EXPECT_TRUE(guide().openLog("guyong"));
    ASSERT_TRUE(runUntil([&] { return savedValue("liubei") == 102; }));
    EXPECT_EQ(progressSent(), 2u);

    // A restart and a third login: the hire guide counts as shown and opens no more.
    server.drop(Side::Game);
    ASSERT_TRUE(runUntil([&] { return server.connectionCount(Side::Game) == 0; }));
    app::resetProcess();
    ShellTest::SetUp();
    bootClient();
    listeners.clear(); // they went with the old process's bus
    heard.clear();
    watchGuide();
    recordScenes();
    fillLogin("liubei");
    ASSERT_TRUE(connectAndLoad());
    EXPECT_EQ(guide().EexecuteMark, 102);
    EXPECT_EQ(guide().EexecuteStepPos, 2);
    EXPECT_FALSE(guide().openLog("guyong"));
    director()->advance(0.5);
    EXPECT_EQ(progressSent(), 2u) << "nothing more sent";
    EXPECT_EQ(savedValue("liubei"), 102);
}
