// The game world through a lost connection, over real sockets on the manual clock with the
// development server's idle routes answering: a boss fight on screen when the connection closes
// plays on through the reconnect to its result and award, and only its end asks for the idle
// battle; the server stopped while an idle request is unanswered leaves the client quiet while
// offline, the failed attempt's touch hold given back, and the same server started again on its
// state file takes the tapped reconnect, after which the idle battle resumes.
#include "BattlefieldFixture.h"

#include "app/models/Data_Battle_Onhook.h"
#include "app/public/msg_s2c.h"
#include "app/views/prompt/promptevent_logic_ResumeConnect.h"
#include "support/BossChallenge.h"
#include "support/EngineFixture.h"
#include "support/ToastWatch.h"

#include <thread>

#include "engine/core/TouchTesting.h"

using namespace battlefieldtest;

namespace {

using C = app::control_combat;

class ReconnectRoad : public BattlefieldTest {
protected:
    void SetUp() override {
        loginStateFile = stateDir.file("devserver-state.json");
        BattlefieldTest::SetUp();
        for (const char* e : {"recover", "create_result"})
            record("battlefield", e);
        record("battlefieldcut", "create");
        record("challengeboss", "initialize");
        record("onhook", "create");
        record("onhook", "execute_request_msg");
        record("gameCtrl", "logout");
        listeners.push_back(
            app::createGlobalEventListener("battlefield", "create_result", [this](engine::EventCustom& e) {
                if (const auto* r = e.get<app::BattleResultEvent>())
                    resultTypes.push_back(r->BattleType);
            }));
    }
    bool withIdleRoutes() const override { return true; }

    size_t idleSent() const { return received("MSG_C2MS_WAR_GET_COMBAT_DATA").size(); }
    // The player watches the idle battle: it plays through instead of pausing unseen.
    void watch() { app::dispatchGlobaleEvent("controler_mainpage_zhanyi1_layer", "zhanyi_touched"); }
    static app::promptevent_logic_ResumeConnect& logic() { return app::ResumeConnectLogic(); }
    static bool attemptFailed() {
        auto* p = logic().prompt();
        return p && p->errorStateNode()->isVisible();
    }
    bool playing(const app::BattleRecordPtr& record) const {
        const C& c = app::control_Combat();
        return c.executeData == record && c.getState() != "none" && !c.checkBattleOver();
    }

    // The development server stopped, then started as after a restart: a new login with its
    // accounts read from the state file and new battle routes, on the same ports.
    void restartServer() {
        server.stop();
        arena.reset();
        modes.reset();
        onhook.reset();
        loginGame.reset();
        devserver::LoginGameOptions options;
        options.serverClock = [this] { return serverClock.load(); };
        options.stateFile = loginStateFile;
        loginGame = std::make_unique<devserver::LoginGame>(server, options);
        routeModes();
        ASSERT_TRUE(server.start());
    }

    // A boss challenge whose record the connection's loss takes: cut right after the request
    // (the server reads it and answers nothing), or right after the server's first reply (the
    // challenge count; the server fought and won the level, the record held until the link is
    // gone). After the reconnect the start ends as the server left it: never fought, a refused
    // start (the toast, the guide's refusal reaction); fought, its won result told (the level's
    // award box waits) and no refusal. Either way the scheduler opens again and the challenge is
    // not sent again; a new challenge then goes out.
    void bossStartLost(bool afterFirstReply) {
        ASSERT_TRUE(enterGameWorld());
        record("newbieguide", "reaction");
        if (afterFirstReply)
            server.holdReplies(app::MSG_MS2C_WAR_BOSS_RESULT);
        else
            server.setSilent(true);
        ASSERT_TRUE(testsupport::requestBossChallenge(*this));
        if (afterFirstReply) {
            ASSERT_TRUE(playAcrossReconnect([&] { return sent("MSG_MS2C_ROLE_UPDATA_BOSS") == 1; }, 10));
        }
        ASSERT_TRUE(app::control_Battlefield().awaitingRecord());
        server.drop(devserver::Side::Game);
        ASSERT_TRUE(playAcrossReconnect([] { return logic().prompt() != nullptr; }, 10));
        server.setSilent(false);
        server.releaseReplies(app::MSG_MS2C_WAR_BOSS_RESULT); // into the closed connection: lost
        const testsupport::ToastWatch toast(layers() ? layers()->getLayer(app::LAYER_ID_NOTICE) : nullptr);
        const size_t reactions = countOf("newbieguide_reaction");
        ASSERT_TRUE(playAcrossReconnect([&] { return countOf("battlefield_recover") == 1; }, 30))
            << "the reconnect succeeds";
        // Told once the idle progress asked again has come.
        ASSERT_TRUE(playAcrossReconnect([&] { return toast.shown(); }, 12));
        if (afterFirstReply) {
            EXPECT_EQ(toast.text(), app::kLostBossStartWonText) << "not \"did not start\": the server fought it";
            EXPECT_TRUE(app::Data_Battle_Onhook().isShowAwardBox(1)) << "the award the toast points at waits";
            EXPECT_EQ(countOf("newbieguide_reaction"), reactions) << "no refusal";
        } else {
            EXPECT_EQ(toast.text(), app::kBattleStartLostText);
            EXPECT_EQ(countOf("newbieguide_reaction"), reactions + 1) << "the guide hears of the refusal";
        }
        EXPECT_FALSE(app::control_Battlefield().awaitingRecord());
        ASSERT_FALSE(playAcrossReconnect([] { return false; }, 3.0));
        EXPECT_EQ(received("MSG_C2MS_WAR_BOSS_BEGIN").size(), 1u) << "not sent again by itself";
        EXPECT_EQ(countOf("challengeboss_initialize"), 0u) << "no fight";
        EXPECT_EQ(lockCount(), 0);

        // The button is usable: a new challenge goes out and its fight begins.
        ASSERT_TRUE(app::control_Battlefield().checkIsCanAdd());
        app::BattleRequest again;
        again.isexecute = true;
        again.battletype = app::model_battle::CONST_BATTLE_TYPE_BOSS;
        again.des = "BOSS挑战";
        again.levelkey = 1;
        app::control_Battlefield().addRequestData(again);
        ASSERT_TRUE(playAcrossReconnect([&] { return received("MSG_C2MS_WAR_BOSS_BEGIN").size() == 2; }, 30));
        ASSERT_TRUE(playAcrossReconnect([&] { return countOf("challengeboss_initialize") == 1; }, 60));
        EXPECT_EQ(countOf("gameCtrl_logout"), 0u);
    }
    // Messages of that name the server has sent.
    size_t sent(const std::string& name) const {
        size_t n = 0;
        for (const devserver::TranscriptEntry& e : server.transcript())
            n += e.direction == devserver::TranscriptEntry::Direction::Out && e.name == name;
        return n;
    }

    testsupport::TempDir stateDir;
    std::vector<int64_t> resultTypes; // the battle type of each result shown
};

} // namespace

TEST_F(ReconnectRoad, ABossFightOnScreenPlaysOnThroughAReconnectAndItsEndAsksForTheIdleBattle) {
    ASSERT_TRUE(enterGameWorld());
    watch();
    ASSERT_TRUE(testsupport::requestBossChallenge(*this));
    ASSERT_TRUE(playAcrossReconnect(
        [&] {
            const std::string& state = app::control_Combat().getState();
            return countOf("challengeboss_initialize") == 1 && state != C::CONST_STATE_INVI &&
                   state != C::CONST_STATE_ENTRANCE;
        },
        60));
    const app::BattleRecordPtr boss = app::control_Combat().executeData;
    ASSERT_TRUE(boss);
    const size_t results = countOf("battlefield_create_result");
    ASSERT_FALSE(playAcrossReconnect([] { return false; }, 5.0));
    ASSERT_TRUE(playing(boss)) << "5 s into the fight";

    const size_t idleBefore = idleSent();
    const size_t switches = countOf("battlefieldcut_create");
    server.drop(devserver::Side::Game);
    ASSERT_TRUE(playAcrossReconnect([&] { return countOf("battlefield_recover") == 1; }, 30))
        << "the reconnect succeeds";
    const double back = director()->getTime();
    EXPECT_EQ(logic().prompt(), nullptr);
    EXPECT_TRUE(playing(boss)) << "the fight on screen goes on";
    EXPECT_EQ(app::Data_Battle().BattleType, app::model_battle::CONST_BATTLE_TYPE_BOSS);

    // No loading lock 1.4 s later: a tap reaches the game world.
    ASSERT_FALSE(playAcrossReconnect([] { return false; }, 1.4));
    EXPECT_EQ(lockCount(), 0);
    EXPECT_FALSE(app::GLOBAL_TOUCH_CONTROL().isControl());
    EXPECT_EQ(countOf("battlefieldcut_create"), switches) << "no switch cuts the fight";

    ASSERT_TRUE(playAcrossReconnect([&] { return countOf("battlefield_create_result") == results + 1; }, 300));
    const double over = director()->getTime();
    ASSERT_FALSE(resultTypes.empty());
    EXPECT_EQ(resultTypes.back(), app::model_battle::CONST_BATTLE_TYPE_BOSS);
    EXPECT_EQ(app::control_Combat().executeData, boss);
    EXPECT_EQ(awards().size(), boss->battleResult != 0 ? 1u : 0u);
    EXPECT_NE(boss->battleResult, 0) << "the seeded boss fight is won, so that its award shows";
    EXPECT_EQ(idleSent(), idleBefore) << "nothing asked for the idle battle before the fight's end";

    // The result's countdown ends: one idle request, whose record plays.
    ASSERT_TRUE(playAcrossReconnect([&] { return idleSent() == idleBefore + 1; }, 20));
    EXPECT_GE(director()->getTime() - over, 1.0);
    EXPECT_GT(over - back, 0);
    ASSERT_TRUE(playAcrossReconnect(
        [&] {
            const auto& c = app::control_Combat();
            return c.executeData && c.executeData != boss && c.getState() != "none";
        },
        30));
    EXPECT_EQ(app::Data_Battle().BattleType, app::model_battle::CONST_BATTLE_TYPE_ONHOOK);
    EXPECT_EQ(idleSent(), idleBefore + 1);
    EXPECT_EQ(countOf("gameCtrl_logout"), 0u);
}

TEST_F(ReconnectRoad, TheServerStoppedDuringAnIdleBattleAndStartedAgainOnItsStateFileTakesTheTappedReconnect) {
    ASSERT_TRUE(enterGameWorld());
    watch();
    // The idle request at the end of the first idle battle goes unanswered: a send awaits its
    // record when the server stops.
    swallowIdle = 1;
    const int asked = idleRequests.load();
    ASSERT_TRUE(playAcrossReconnect([&] { return idleRequests.load() > asked; }, 300));
    ASSERT_TRUE(app::control_Battlefield().awaitingRecord());
    const size_t sends = countOf("onhook_execute_request_msg");

    server.stop();
    ASSERT_TRUE(playAcrossReconnect([] { return attemptFailed(); }, 20)) << "the dial finds no server";
    EXPECT_EQ(lockCount(), 0) << "the failed attempt gave its touch hold back at once";
    {
        engine::LogCapture log(engine::LogLevel::Warn);
        ASSERT_FALSE(advanceUntil([] { return false; }, 60));
        EXPECT_EQ(countOf("onhook_execute_request_msg"), sends) << "nothing sent while offline";
        for (const auto& line : log.lines())
            ADD_FAILURE() << "logged while offline: " << line.tag << ": " << line.text;
    }
    EXPECT_EQ(logic().RunState, 0);
    EXPECT_EQ(lockCount(), 0);

    ASSERT_NO_FATAL_FAILURE(restartServer());
    const size_t idleBattles = countOf("onhook_create");
    engine::injectTouch({640, 360});
    ASSERT_TRUE(playAcrossReconnect([&] { return countOf("battlefield_recover") == 1; }, 30)) << "the tap reconnects";
    EXPECT_EQ(countOf("gameCtrl_logout"), 0u) << "the restarted server took the login";
    EXPECT_EQ(runningScene(), "GameWorldScene");
    EXPECT_EQ(lockCount(), 0);
    // The idle request still awaited goes out once, and its record plays.
    ASSERT_TRUE(playAcrossReconnect([&] { return countOf("onhook_create") > idleBattles; }, 60));
    EXPECT_EQ(countOf("onhook_execute_request_msg"), sends + 1);
    EXPECT_EQ(app::Data_Battle().BattleType, app::model_battle::CONST_BATTLE_TYPE_ONHOOK);
}

TEST_F(ReconnectRoad, ABossStartCutRightAfterTheRequestEndsAsARefusedStartAfterTheReconnect) {
    bossStartLost(false);
}

TEST_F(ReconnectRoad, ABossStartCutAfterTheServerFoughtItTellsItsResultAfterTheReconnect) {
    bossStartLost(true);
}
