// The city war's attack replies, the encounter and revenge replies, and the battle request
// queue, over real sockets on the manual clock from a game world with no battle yet: the reply to
// a direct attack on a free seat leaves a boss request waiting for its record alone, while a
// refused guild-war start opens the queue at once; an enemy attack handed in while a boss record
// is awaited waits as the next battle and goes out after; a fought record the full play queue
// refuses opens the queue at once. A paying encounter choice's answer leaves an awaited boss start
// alone and opens the queue only for an awaited encounter start. A free seat's reply during a
// guild-war battle leaves the battle alone.
#include "BattlefieldFixture.h"

#include "../battle/RecordFixtures.h"
#include "app/models/Data_Battle_Msg.h"
#include "app/net/ModeBattleReplies.h"
#include "app/public/info_code.h"
#include "app/public/msg_s2c.h"
#include "support/DeliverMessage.h"
#include "support/HandWrittenMessage.h"

using namespace battlefieldtest;
using B = app::model_battle;

namespace {

class CityWarTiming : public BattlefieldTest {
public:
    void SetUp() override {
        BattlefieldTest::SetUp();
        ASSERT_TRUE(enterGameWorld());
        record("battlefield", "executebattle_fail");
    }
    static app::BattleRequest guildWar(int64_t city, int64_t seat) {
        app::BattleRequest r;
        r.des = "军团战";
        r.battletype = B::CONST_BATTLE_TYPE_JTZ;
        r.sendData = {city, seat, 1};
        r.isexecute = true;
        return r;
    }
};

TEST_F(CityWarTiming, AFreeSeatReplyLeavesABossWaitAloneAndARefusedGuildWarStartOpensTheQueue) {
    app::control_battlefield& sched = app::control_Battlefield();
    // A boss start the server swallows: its record is awaited.
    swallowBoss = true;
    app::BattleRequest boss;
    boss.battletype = B::CONST_BATTLE_TYPE_BOSS;
    boss.levelkey = 1;
    boss.isexecute = true;
    sched.addRequestData(boss);
    ASSERT_TRUE(runUntil([&] { return received("MSG_C2MS_WAR_BOSS_BEGIN").size() == 1; }));
    ASSERT_TRUE(sched.awaitingRecord());

    // The reply to a direct attack on a free seat comes meanwhile: the boss wait goes on.
    testsupport::deliverLeft(testsupport::written(app::MSG_MS2C_MAPWAR_ATTACK_RE, {app::eMW_Secced, 0, 1, 0, 15, 2}));
    EXPECT_TRUE(sched.awaitingRecord());
    EXPECT_EQ(countOf("battlefield_executebattle_fail"), 0u);
    // So does a refusal of such an attack.
    testsupport::deliverLeft(testsupport::written(app::MSG_MS2C_MAPWAR_ATTACK_RE, {app::eMW_ErrPos}));
    EXPECT_TRUE(sched.awaitingRecord());
    EXPECT_EQ(countOf("battlefield_executebattle_fail"), 0u);

    // An enemy attack handed in now waits as the next battle.
    sched.addRequestData(guildWar(1, 1));
    ASSERT_TRUE(sched.NextExecuteData);
    EXPECT_EQ(sched.NextExecuteData->des, "军团战");
    EXPECT_EQ(received("MSG_C2MS_MAPWAR_ATTACK").size(), 0u) << "nothing sent while the boss is awaited";

    // The boss wait runs out at the watchdog: the guild-war start goes out; the server refuses it
    // (the role is in no guild) and the refusal is reported, so the queue goes on at once.
    ASSERT_TRUE(advanceUntil([&] { return !sched.NextExecuteData; }, 12)) << "taken at the watchdog's expiry";
    ASSERT_TRUE(runUntil([&] { return received("MSG_C2MS_MAPWAR_ATTACK").size() == 1; }));
    EXPECT_TRUE(runUntil([&] { return countOf("battlefield_executebattle_fail") == 1; }));
}

// The guild-war start is awaited when the play queue is full (a record waits to be played): the
// fought record of its reply cannot be queued. No battle is announced for it, and the request
// queue hears of the failed start at once instead of at its watchdog.
TEST_F(CityWarTiming, AFoughtRecordTheFullQueueRefusesOpensTheQueueAtOnce) {
    app::control_battlefield& sched = app::control_Battlefield();
    record("net", "createBattlefieldLogic_jtz");
    record("controler_mainpage_zhanyi1_layer", "zhanyi_touched");
    server.holdReplies(app::MSG_MS2C_MAPWAR_ATTACK_RE);
    sched.addRequestData(guildWar(1, 1));
    ASSERT_TRUE(runUntil([&] { return received("MSG_C2MS_MAPWAR_ATTACK").size() == 1; }));
    ASSERT_TRUE(sched.awaitingRecord());

    const std::vector<testsupport::Field> duel(battletest::kDuel.begin(), battletest::kDuel.end());
    engine::CRecvMsg waiting = engine::CRecvMsg::fromSend(testsupport::written(app::MSG_MS2C_MAPWAR_ATTACK_RE, duel));
    app::BattleRecordPtr other = app::modebattle::readRecord(waiting, B::CONST_BATTLE_TYPE_FRIEND, "好友切磋");
    ASSERT_NE(other, nullptr);
    while (app::Data_Battle_Msg().addExecuteFightData(other)) {
    }
    const double sentAt = director()->getTime();
    std::vector<testsupport::Field> fields = {app::eMW_Secced, 1};
    fields.insert(fields.end(), duel.begin(), duel.end());
    for (int64_t f : {1, 0, 1, 2})
        fields.push_back(f); // attack result, no drops, city 1, seat 2
    testsupport::deliverLeft(testsupport::written(app::MSG_MS2C_MAPWAR_ATTACK_RE, fields));
    EXPECT_EQ(countOf("battlefield_executebattle_fail"), 1u) << "reported with the reply";
    EXPECT_FALSE(sched.awaitingRecord() && sched.CurrentExecuteData &&
                 sched.CurrentExecuteData->battletype == B::CONST_BATTLE_TYPE_JTZ);
    EXPECT_EQ(countOf("net_createBattlefieldLogic_jtz"), 0u);
    EXPECT_EQ(countOf("controler_mainpage_zhanyi1_layer_zhanyi_touched"), 0u);
    EXPECT_LT(director()->getTime() - sentAt, 1.0);
}

// A guild-war battle plays; the reply to an attack on a free seat comes meanwhile (no battle of
// its own): nothing is reported to the request queue and the battle plays on.
TEST_F(CityWarTiming, AFreeSeatReplyDuringAGuildWarBattleLeavesTheBattleAlone) {
    app::control_battlefield& sched = app::control_Battlefield();
    record("net", "createBattlefieldLogic_jtz");
    server.holdReplies(app::MSG_MS2C_MAPWAR_ATTACK_RE);
    sched.addRequestData(guildWar(1, 1));
    ASSERT_TRUE(runUntil([&] { return received("MSG_C2MS_MAPWAR_ATTACK").size() == 1; }));
    std::vector<testsupport::Field> fought = {app::eMW_Secced, 1};
    fought.insert(fought.end(), battletest::kDuel.begin(), battletest::kDuel.end());
    for (int64_t f : {1, 0, 1, 1})
        fought.push_back(f);
    testsupport::deliverLeft(testsupport::written(app::MSG_MS2C_MAPWAR_ATTACK_RE, fought));
    ASSERT_EQ(countOf("net_createBattlefieldLogic_jtz"), 1u);
    ASSERT_TRUE(play([] { return app::Data_Battle().BattleType == B::CONST_BATTLE_TYPE_JTZ; }, 20));
    EXPECT_FALSE(sched.awaitingRecord());

    const size_t fails = countOf("battlefield_executebattle_fail");
    testsupport::deliverLeft(testsupport::written(app::MSG_MS2C_MAPWAR_ATTACK_RE, {app::eMW_Secced, 0, 1, 0, 1, 6}));
    EXPECT_EQ(countOf("battlefield_executebattle_fail"), fails);
    advanceUntil([] { return false; }, 1.0);
    EXPECT_EQ(app::Data_Battle().BattleType, B::CONST_BATTLE_TYPE_JTZ) << "the guild-war battle plays on";
    EXPECT_EQ(countOf("net_createBattlefieldLogic_jtz"), 1u);
}

// An encounter choice without a battle is answered while a boss start is awaited: its reply, a
// success without a battle or a refusal, leaves the boss wait alone (no next request, no guide
// failure); the same reply to an awaited encounter start opens the queue.
TEST_F(CityWarTiming, AnEncounterReplyWithoutABattleReportsOnlyAnAwaitedEncounterStart) {
    app::control_battlefield& sched = app::control_Battlefield();
    record("newbieguide", "reaction");
    auto bossFailures = [this] {
        size_t n = 0;
        for (const Timed& t : timed)
            n += t.name == "newbieguide_reaction" && (t.payload.get(2).asText("") == "challengeboss_failed" ||
                                                      t.payload.get(2).asText("") == "challengeboss_refused");
        return n;
    };
    swallowBoss = true;
    app::BattleRequest boss;
    boss.battletype = B::CONST_BATTLE_TYPE_BOSS;
    boss.levelkey = 1;
    boss.isexecute = true;
    sched.addRequestData(boss);
    ASSERT_TRUE(runUntil([&] { return received("MSG_C2MS_WAR_BOSS_BEGIN").size() == 1; }));
    ASSERT_TRUE(sched.awaitingRecord());

    const engine::CSendMsg paid =
        testsupport::written(app::MSG_MS2C_OPERATION_QIYU, {app::eQY_GetSecced, 0, 1, app::eDT_Gold, 0, 0, -500});
    const engine::CSendMsg refused = testsupport::written(app::MSG_MS2C_OPERATION_FUCHOU, {app::eQY_CantFind});
    for (const engine::CSendMsg* reply : {&paid, &refused})
        testsupport::deliverLeft(*reply);
    EXPECT_TRUE(sched.awaitingRecord());
    EXPECT_EQ(sched.CurrentExecuteData->battletype, B::CONST_BATTLE_TYPE_BOSS);
    EXPECT_EQ(countOf("battlefield_executebattle_fail"), 0u);
    EXPECT_EQ(bossFailures(), 0u);
    advanceUntil([] { return false; }, 0.5);
    EXPECT_EQ(received("MSG_C2MS_WAR_BOSS_BEGIN").size(), 1u) << "no other request went out";

    // An encounter challenge waits as the next battle and goes out when the boss wait runs out;
    // the same answer then reports its failed start.
    server.holdReplies(app::MSG_MS2C_OPERATION_QIYU);
    app::BattleRequest encounter;
    encounter.des = "奇遇挑战";
    encounter.battletype = B::CONST_BATTLE_TYPE_QIYU;
    encounter.mode = 1;
    encounter.buykey = 1;
    encounter.operkey = 1;
    encounter.isexecute = true;
    sched.addRequestData(encounter);
    ASSERT_TRUE(sched.NextExecuteData);
    ASSERT_TRUE(advanceUntil([&] { return !sched.NextExecuteData; }, 12)) << "taken at the watchdog's expiry";
    ASSERT_TRUE(runUntil([&] { return received("MSG_C2MS_OPERATION_QIYU").size() == 1; }));
    ASSERT_TRUE(sched.awaitingRecord());
    ASSERT_EQ(sched.CurrentExecuteData->battletype, B::CONST_BATTLE_TYPE_QIYU);
    const size_t failsBefore = countOf("battlefield_executebattle_fail");
    testsupport::deliverLeft(paid);
    EXPECT_EQ(countOf("battlefield_executebattle_fail"), failsBefore + 1);
    EXPECT_FALSE(sched.awaitingRecord() && sched.CurrentExecuteData &&
                 sched.CurrentExecuteData->battletype == B::CONST_BATTLE_TYPE_QIYU);
}

} // namespace
