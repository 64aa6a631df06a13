// The game world over real sockets on the manual clock with the heartbeat kept and the development
// server's idle routes answering, the idle battle watched: a server that keeps answering is never
// judged lost, one that falls silent is judged lost by the heartbeat 40 to 60 s later and
// reconnected to once it talks again. A boss start into such a stall stays awaited until that
// judgement (the idle battle's watchdog sends nothing in its place), and the reconnect tells its
// fate: refused when the server never fought it, the won fight when it did. Once the loss is known
// no periodic sender (the game-hint check, the battlefield's watchdog, the heartbeat) writes into
// the stalled link.
#include "BattlefieldFixture.h"

#include <algorithm>
#include <map>

#include "app/models/Data_Battle_Onhook.h"
#include "app/public/msg_s2c.h"
#include "app/views/prompt/promptevent_logic_ResumeConnect.h"
#include "support/BossChallenge.h"
#include "support/ToastWatch.h"

using namespace battlefieldtest;

namespace {

class StallRoad : public BattlefieldTest {
protected:
    void SetUp() override {
        keepHeartbeat = true;
        BattlefieldTest::SetUp();
        record("battlefield", "recover");
        listeners.push_back(app::createGlobalEventListener("newbieguide", "reaction", [this](engine::EventCustom& e) {
            const std::string what = app::usedata(e).get(2).asText("");
            refusals += what == "challengeboss_refused" || what == "challengeboss_failed";
        }));
        // The moment the loss is known: what the stalled connection had read by then.
        listeners.push_back(app::createGlobalEventListener("battlefield", "pause", [this](engine::EventCustom&) {
            lossAt = director()->getTime();
            if (dueAtLoss)
                dueAtLoss();
        }));
    }
    bool withIdleRoutes() const override { return true; }
    static app::promptevent_logic_ResumeConnect& logic() { return app::ResumeConnectLogic(); }
    // The game connection the client talks on now (the newest the server has).
    uint64_t liveConnection() const {
        uint64_t id = 0;
        for (const devserver::TranscriptEntry& e : server.transcript())
            if (e.side == devserver::Side::Game)
                id = std::max(id, e.connection);
        return id;
    }
    // The client messages of that name the server read on that connection.
    size_t readOn(uint64_t connection, const std::string& name) const {
        size_t n = 0;
        for (const devserver::TranscriptEntry& e : server.transcript())
            n += e.direction == devserver::TranscriptEntry::Direction::In && e.connection == connection &&
                 e.name == name;
        return n;
    }
    // A boss challenge into a stall: the server silent before the request (it never fights it), or
    // after it fought it (its challenge counted, the level passed) with the record held. The
    // heartbeat finds the stall; the server talks again for the reconnect. Returns the toast.
    std::string bossStartIntoAStall(bool afterTheFight) {
        EXPECT_TRUE(enterGameWorld());
        touch();
        EXPECT_TRUE(playAcrossReconnect([] { return app::control_Combat().getState() != "none"; }, 30));
        if (afterTheFight)
            server.holdReplies(app::MSG_MS2C_WAR_BOSS_RESULT);
        else
            server.setSilent(true);
        EXPECT_TRUE(testsupport::requestBossChallenge(*this));
        if (afterTheFight) {
            EXPECT_TRUE(runUntil([&] { return !received("MSG_C2MS_WAR_BOSS_BEGIN").empty(); }));
            const auto fought = [&] {
                for (const devserver::TranscriptEntry& e : server.transcript())
                    if (e.direction == devserver::TranscriptEntry::Direction::Out &&
                        e.name == "MSG_MS2C_ROLE_UPDATA_BOSS")
                        return true;
                return false;
            };
            EXPECT_TRUE(runUntil(fought)) << "the server counted the challenge";
            server.setSilent(true);
        }
        const double sent = director()->getTime();
        const testsupport::ToastWatch early(layers() ? layers()->getLayer(app::LAYER_ID_NOTICE) : nullptr);
        EXPECT_TRUE(playAcrossReconnect([&] { return lossAt > 0; }, 70)) << "the heartbeat finds the stall";
        EXPECT_GE(lossAt - sent, 30.0);
        EXPECT_FALSE(early.shown()) << "nothing told before the loss: " << early.text();
        EXPECT_TRUE(app::control_Battlefield().awaitingRecord()) << "the start still awaited at the loss";
        EXPECT_EQ(received("MSG_C2MS_WAR_BOSS_BEGIN").size(), 1u);
        server.setSilent(false);
        const testsupport::ToastWatch toast(layers() ? layers()->getLayer(app::LAYER_ID_NOTICE) : nullptr);
        EXPECT_TRUE(playAcrossReconnect([&] { return countOf("battlefield_recover") == 1; }, 60)) << "reconnected";
        server.releaseReplies(app::MSG_MS2C_WAR_BOSS_RESULT); // for the stalled connection, gone: lost with it
        EXPECT_TRUE(playAcrossReconnect([&] { return toast.shown(); }, 12)) << "the start's fate is told";
        const app::control_battlefield& sched = app::control_Battlefield();
        EXPECT_FALSE(sched.awaitingRecord() && sched.CurrentExecuteData &&
                     sched.CurrentExecuteData->battletype == app::model_battle::CONST_BATTLE_TYPE_BOSS)
            << "the start no longer awaited";
        EXPECT_EQ(lockCount(), 0);
        return toast.text();
    }

    double lossAt = 0;
    std::function<void()> dueAtLoss;
    size_t refusals = 0; // the guide's reactions to a boss start that brought no win
};

} // namespace

TEST_F(StallRoad, TheKeptHeartbeatFindsAStallAsInTheGameAndNoLossWhileTheServerAnswers) {
    ASSERT_TRUE(enterGameWorld());
    touch();
    ASSERT_FALSE(playAcrossReconnect([&] { return lossAt > 0; }, 150)) << "a server that answers is not judged lost";
    EXPECT_GE(received("MSG_C2MS_HEARTBEAT").size(), 7u) << "the heartbeat ran all along";

    server.setSilent(true);
    const double stalled = director()->getTime();
    ASSERT_TRUE(playAcrossReconnect([&] { return lossAt > 0; }, 70)) << "the heartbeat finds the stall";
    EXPECT_GE(lossAt - stalled, 40.0 - 2 * kFrame);
    EXPECT_LE(lossAt - stalled, 60.0 + 2 * kFrame);
    ASSERT_NE(logic().prompt(), nullptr) << "the reconnect prompt";

    server.setSilent(false);
    ASSERT_TRUE(playAcrossReconnect([&] { return countOf("battlefield_recover") == 1; }, 60)) << "reconnected";
    EXPECT_EQ(logic().prompt(), nullptr);
}

TEST_F(StallRoad, ABossStartTheStalledServerNeverReadEndsRefusedAtTheReconnect) {
    EXPECT_EQ(bossStartIntoAStall(false), app::kBattleStartLostText);
    EXPECT_EQ(refusals, 1u) << "the guide hears of the refusal";
}

TEST_F(StallRoad, ABossStartTheServerFoughtBeforeItStalledTellsTheWonFightAtTheReconnect) {
    EXPECT_EQ(bossStartIntoAStall(true), app::kLostBossStartWonText);
    EXPECT_TRUE(app::Data_Battle_Onhook().isShowAwardBox(1)) << "the award the toast points at waits";
    EXPECT_EQ(refusals, 0u) << "no refusal";
}

// The periodic senders after the heartbeat's judgement: the game-hint check made due at that
// moment (its period over on the device clock), the battlefield's watchdog over the idle request
// the silent server left unanswered, the heartbeat itself. None writes into the stalled
// connection, through the reconnect prompt's opening and its first attempt.
TEST_F(StallRoad, NothingIsSentIntoTheStalledLinkOnceItsLossIsKnown) {
    ASSERT_TRUE(enterGameWorld());
    touch();
    ASSERT_TRUE(playAcrossReconnect([] { return app::control_Combat().getState() != "none"; }, 30));
    const uint64_t stalledLink = liveConnection();
    server.setSilent(true);
    std::map<std::string, size_t> readAtLoss;
    dueAtLoss = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // what was sent before has arrived
        for (const char* name : {"MSG_C2MS_GET_GAME_HINT", "MSG_C2MS_WAR_GET_COMBAT_DATA", "MSG_C2MS_HEARTBEAT"})
            readAtLoss[name] = readOn(stalledLink, name);
        director()->setDeviceTime(director()->getDeviceTime() + 61); // the hint check is due
    };
    ASSERT_TRUE(playAcrossReconnect([&] { return lossAt > 0; }, 70)) << "the heartbeat finds the stall";
    ASSERT_FALSE(advanceUntil([] { return false; }, 12.0)) << "the opening, an attempt and a watchdog's time";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (const auto& [name, n] : readAtLoss)
        EXPECT_EQ(readOn(stalledLink, name), n) << name << " written into the stalled link after its loss was known";
    EXPECT_GT(liveConnection(), stalledLink) << "the reconnect dialled anew";
}
