// The city war's attack replies and the battle request queue, over real sockets on the manual
// clock from a game world with no battle yet: the reply to a direct attack on a free seat leaves a
// boss request waiting for its record alone, while a refused guild-war start opens the queue at
// once; an enemy attack handed in while a boss record is awaited waits as the next battle and
// goes out after.
#include "BattlefieldFixture.h"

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

} // namespace
