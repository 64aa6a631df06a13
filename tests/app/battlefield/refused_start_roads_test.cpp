// Refused battle starts over real sockets on the manual clock, from a game world whose idle
// battle plays (watched, past its entrance) with nothing in flight, the server's idle routes
// answering: each refused start, by the server or within the client's own dispatch, opens the
// scheduler again at once and leaves the idle battle playing; that battle plays to its result and
// one idle request follows; after a boss level without a row the next request goes out at once.
#include "BattlefieldFixture.h"

#include "app/public/WarCfg.h"
#include "app/public/msg_c2s.h"

using namespace battlefieldtest;
using B = app::model_battle;
using C = app::control_combat;

namespace {

class RefusedStarts : public BattlefieldTest {
protected:
    bool withIdleRoutes() const override { return true; }

    void SetUp() override {
        BattlefieldTest::SetUp();
        for (const char* e : {"create_result", "executebattle_fail"})
            record("battlefield", e);
        record("battlefieldcut", "create");
        ASSERT_TRUE(enterGameWorld());
        touch(); // watched: the first idle record plays through
        ASSERT_TRUE(play([] { return app::control_Combat().getState().find("ROUND") != std::string::npos; }, 60));
        idle = app::control_Combat().executeData;
        ASSERT_TRUE(idle);
        ASSERT_EQ(app::Data_Battle().BattleType, B::CONST_BATTLE_TYPE_ONHOOK);
        ASSERT_EQ(app::control_Battlefield().operateListen, 0) << "open since the pre-battle phase";
        ASSERT_FALSE(app::control_Battlefield().awaitingRecord()) << "nothing in flight";
        idleBefore = idleSent();
    }

    static app::BattleRequest request(int64_t type) {
        app::BattleRequest r;
        r.battletype = type;
        r.isexecute = true;
        r.des = "x";
        return r;
    }
    static app::BattleRequest boss(int64_t level) {
        app::BattleRequest r = request(B::CONST_BATTLE_TYPE_BOSS);
        r.levelkey = level;
        return r;
    }
    // The idle battle still plays the same record, uncut, and nothing more was asked for it.
    void idleBattlePlaysOn() {
        EXPECT_EQ(app::control_Combat().executeData.get(), idle.get());
        EXPECT_EQ(app::Data_Battle().BattleType, B::CONST_BATTLE_TYPE_ONHOOK);
        EXPECT_EQ(idleSent(), idleBefore) << "no idle request while the idle battle plays";
        EXPECT_EQ(countOf("battlefieldcut_create"), 0u) << "no switch";
    }

    app::BattleRecordPtr idle;
    size_t idleBefore = 0;
};

TEST_F(RefusedStarts, EachRefusalOpensAtOnceAndTheIdleBattlePlaysToItsResultThenOneIdleRequest) {
    struct Case {
        std::string label;
        std::function<app::BattleRequest(RefusedStarts&)> request;
        const char* message; // what reaches the server, or nullptr for a refusal within the client
    };
    const int64_t closedLevel = app::Data_Battle_Onhook().Open_Level + 2;
    ASSERT_NE(app::GetWarlevel(int(closedLevel)), nullptr) << "a level of the table the role has not opened";
    const std::vector<Case> cases = {
        {"a boss level the server has not opened", [&](RefusedStarts&) { return boss(closedLevel); },
         "MSG_C2MS_WAR_BOSS_BEGIN"},
        {"a boss level without a row", [](RefusedStarts&) { return boss(9999); }, nullptr},
        {"a friend that is none",
         [](RefusedStarts& t) {
             auto r = request(B::CONST_BATTLE_TYPE_FRIEND);
             r.guid = "{00000000-0000-4000-8000-000000000000}";
             r.teamdex = t.team();
             return r;
         },
         "MSG_C2MS_FRIEND_COMBAT"},
        {"a city the server does not keep",
         [](RefusedStarts& t) {
             auto r = request(B::CONST_BATTLE_TYPE_JTZ);
             r.sendData = {99, 1, t.team()};
             return r;
         },
         "MSG_C2MS_MAPWAR_ATTACK"},
        {"a free seat (no battle)",
         [](RefusedStarts& t) {
             auto r = request(B::CONST_BATTLE_TYPE_JTZ);
             r.sendData = {2, 6, t.team()};
             return r;
         },
         "MSG_C2MS_MAPWAR_ATTACK"},
        {"an encounter position without an entry",
         [](RefusedStarts& t) {
             auto r = request(B::CONST_BATTLE_TYPE_QIYU);
             r.mode = 1, r.buykey = 9, r.operkey = 1, r.teamdex = t.team();
             return r;
         },
         "MSG_C2MS_OPERATION_QIYU"},
        {"an encounter mode other than encounter or revenge",
         [](RefusedStarts& t) {
             auto r = request(B::CONST_BATTLE_TYPE_QIYU);
             r.mode = 3, r.buykey = 1, r.operkey = 1, r.teamdex = t.team();
             return r;
         },
         nullptr},
    };
    app::control_battlefield& sched = app::control_Battlefield();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const size_t fails = countOf("battlefield_executebattle_fail");
        const size_t sentBefore = c.message ? received(c.message).size() : 0;
        sched.addRequestData(c.request(*this));
        EXPECT_FALSE(sched.NextExecuteData) << "sent at once: the scheduler was open";
        ASSERT_TRUE(runUntil([&] { return countOf("battlefield_executebattle_fail") == fails + 1; }));
        if (c.message) {
            EXPECT_EQ(received(c.message).size(), sentBefore + 1);
        }
        EXPECT_EQ(sched.operateListen, 0) << "open again at the refusal";
        EXPECT_FALSE(sched.awaitingRecord());
        idleBattlePlaysOn();
    }

    // The idle battle plays to its own result (not the one-step result of a cut), then one idle
    // request goes out, at the end of the result's countdown.
    const size_t results = countOf("battlefield_create_result");
    ASSERT_TRUE(play([&] { return countOf("battlefield_create_result") == results + 1; }, 600));
    idleBattlePlaysOn();
    EXPECT_TRUE(idle->ResultData.countdown.has_value()) << "the idle battle's full result";
    const double over = director()->getTime();
    ASSERT_TRUE(play([&] { return idleSent() == idleBefore + 1; }, 20));
    EXPECT_GE(director()->getTime() - over, 5.0) << "after the countdown";
    ASSERT_TRUE(play([&] { return countOf("battlefieldcut_create") == 1; }, 30));
    ASSERT_TRUE(play([&] { return app::control_Combat().executeData != idle; }, 30));
    EXPECT_EQ(idleSent(), idleBefore + 1) << "one idle request";
    EXPECT_EQ(app::Data_Battle().BattleType, B::CONST_BATTLE_TYPE_ONHOOK);
}

TEST_F(RefusedStarts, AfterABossLevelWithoutARowTheNextRequestGoesOutAtOnce) {
    app::control_battlefield& sched = app::control_Battlefield();
    sched.addRequestData(boss(9999));
    EXPECT_EQ(countOf("battlefield_executebattle_fail"), 1u) << "refused within the dispatch";
    EXPECT_EQ(sched.operateListen, 0);
    EXPECT_FALSE(sched.awaitingRecord());
    idleBattlePlaysOn();

    const double refusedAt = director()->getTime();
    sched.addRequestData(boss(1));
    EXPECT_FALSE(sched.NextExecuteData) << "no wait for the watchdog";
    ASSERT_TRUE(sched.CurrentExecuteData);
    EXPECT_EQ(sched.CurrentExecuteData->levelkey, 1);
    EXPECT_EQ(sched.lastSendTime(), refusedAt);
    ASSERT_TRUE(play([&] { return received("MSG_C2MS_WAR_BOSS_BEGIN").size() == 1; }, 10));
    ASSERT_TRUE(play([] { return app::Data_Battle().BattleType == B::CONST_BATTLE_TYPE_BOSS; }, 30));
    EXPECT_EQ(countOf("battlefieldcut_create"), 1u);
    EXPECT_EQ(idleSent(), idleBefore);
}

} // namespace
