// The client against the development server's battle routes over a real socket: the idle record
// of the login's initial batch arrives before the batch's end and is held for the loading scene;
// later idle records and a boss challenge's record, level key and drops reach the switch.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/commonLib/GlobalEvent.h"
#include "app/models/Data_Battle.h"
#include "server/BattleSim.h"
#include "tests/app/net/NetFixture.h"
#include "tests/server/ServerTablesFixture.h"

using namespace apptest;

namespace {

class BattleRoutes : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        app::Data_Battle();
        devserver::routeBattles(server, servertest::shippedMonsters(), 7);
        app::createGlobalEventListener("battlefieldcut", "create", [this](engine::EventCustom& e) {
            switched.push_back(e.get<app::BattlefieldCutEvent>()->battledata);
        });
    }
    std::vector<app::BattleRecordPtr> switched;
};

} // namespace

TEST_F(BattleRoutes, InitialBatchHoldsTheFirstIdleRecordThenRecordsReachTheSwitch) {
    // The login's end of batch, as the game server answers it.
    server.route(app::MSG_C2MS_INIT_END,
                 [](devserver::Session& s, engine::CRecvMsg&) { s.send(engine::CSendMsg(app::MSG_MS2C_INIT_RETURN)); });
    bool held = false, initReturned = false;
    app::Msg_Logic().registerHandler(app::MSG_MS2C_INIT_RETURN, [&](app::SocketTcp&, engine::CRecvMsg&) {
        held = app::Data_Battle_Msg().LoadInviData != nullptr;
        initReturned = true;
    });
    ASSERT_TRUE(connectToGame());
    app::gameTcp().SendMessage(app::MSG_C2MS_WAR_GET_COMBAT_DATA, {1});
    app::gameTcp().SendMessage(app::MSG_C2MS_INIT_END);
    ASSERT_TRUE(runUntil([&] { return initReturned; }));
    EXPECT_TRUE(held) << "the idle record came before the end of the batch";
    EXPECT_TRUE(switched.empty());
    EXPECT_EQ(app::Data_Battle_Msg().count, 1);

    app::model_msg& msgs = app::Data_Battle_Msg();
    msgs.updateExecuteData();
    app::gameTcp().SendMessage(app::MSG_C2MS_WAR_GET_COMBAT_DATA, {2});
    ASSERT_TRUE(runUntil([&] { return switched.size() == 1; }));
    EXPECT_EQ(switched[0]->fightType, app::model_battle::CONST_BATTLE_TYPE_ONHOOK);
    EXPECT_NE(switched[0], msgs.LoadInviData);

    msgs.updateExecuteData();
    app::gameTcp().SendMessage(app::MSG_C2MS_WAR_BOSS_BEGIN, {4, 1});
    ASSERT_TRUE(runUntil([&] { return switched.size() == 2; }));
    const app::battleData& boss = *switched[1];
    EXPECT_EQ(boss.fightType, app::model_battle::CONST_BATTLE_TYPE_BOSS);
    EXPECT_EQ(boss.ResultData.LevelKey, 4) << "the level key right behind the record";
    EXPECT_EQ(boss.ResultData.dropout.size(), boss.battleResult == 1 ? 2u : 0u);
    const auto& bossTeam = boss.defendcamp.back().FirstList;
    EXPECT_TRUE(std::any_of(bossTeam.begin(), bossTeam.end(), [](const auto& a) { return a.BossMark == 1; }));
}
