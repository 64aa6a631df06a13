// One process, two clients: the first goes as far as a player goes (logged in, loaded, its game
// timer ticking, the first idle record held, the connection open), the process reset, and the
// second starts exactly as the first did, with nothing of the first left: no listener, timer,
// handler or held record. Then the second logs in too.
#include "support/LoginFixture.h"

#include <map>

#include "app/ProcessReset.h"
#include "app/models/Data_Battle.h"
#include "app/models/player/model_player.h"
#include "app/models/player/model_user.h"
#include "app/public/CarbonConfig.h"
#include "server/BattleSim.h"
#include "tests/server/ServerTablesFixture.h"

namespace {

// What a started client holds on the engine's loop and in its handler table.
struct Held {
    std::map<std::string, size_t> listeners; // live listeners by event name
    size_t timers = 0;
    size_t handlers = 0;
    bool operator==(const Held&) const = default;
};

void PrintTo(const Held& h, std::ostream* os) {
    *os << h.timers << " timers, " << h.handlers << " handlers, listeners " << testing::PrintToString(h.listeners);
}

Held held() {
    Held h;
    h.listeners = app::GLOBAL_EVENT_DISPTACHER()->customListenerCounts();
    h.timers = app::GLOBAL_SCHEDULER()->timerCount();
    h.handlers = app::Msg_Logic().handlerCount();
    return h;
}

class TwoClients : public logintest::LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        devserver::routeBattles(server, servertest::shippedMonsters(), 7); // the first idle record of the initial data
        useAccountWithRole();                                              // so that the login loads the player
    }
    // The account's login up to the initial data, the game timer started.
    void logIn() {
        recordScenes();
        fillLogin("liubei");
        ASSERT_TRUE(connectAndLoad());
        ASSERT_TRUE(runUntil([] { return app::GlobalDataUpdate().isTicking(); }));
    }
};

TEST_F(TwoClients, TheSecondStartsAsTheFirstDidWithNothingOfTheFirstLeft) {
    const Held first = held();
    logIn();
    ASSERT_TRUE(app::gameTcp().isConnected);
    ASSERT_TRUE(runUntil([] { return app::Data_Battle_Msg().LoadInviData != nullptr; })) << "the held idle record";
    ASSERT_FALSE(app::MAIN_PLAYER().getBaseAttr().getName().empty());
    ASSERT_NE(held(), first) << "the first client took on listeners and timers as it went";
    // The older campaign map's progress of the first role, kept on the instance table's rows.
    ASSERT_NE(app::get_instancing_group(1), nullptr);
    app::get_instancing_group(1)->BattleStar = 2;
    app::get_instancing_level(101)->LevelStar = 3;

    app::resetProcess();
    EXPECT_EQ(engine::Director::peek(), nullptr) << "nothing after the Director's reset made it again";
    EXPECT_EQ(app::APP, nullptr);

    ShellTest::SetUp(); // the fixture's own set-up for a fresh process; the server keeps running
    bootClient();
    EXPECT_EQ(held(), first);
    EXPECT_FALSE(app::GlobalDataUpdate().isTicking());
    EXPECT_FALSE(app::gameTcp().isConnected);
    EXPECT_EQ(app::Data_Battle_Msg().LoadInviData, nullptr);
    EXPECT_TRUE(app::Data_Battle_Msg().dataList.empty());
    EXPECT_TRUE(app::MAIN_PLAYER().getBaseAttr().getName().empty());
    EXPECT_TRUE(app::Data_Login().token.empty());
    EXPECT_EQ(app::g_time, 0);
    EXPECT_TRUE(app::timeSyncState().times.empty());
    EXPECT_EQ(lockCount(), 0);
    ASSERT_NE(app::get_instancing_group(1), nullptr);
    EXPECT_FALSE(app::get_instancing_group(1)->BattleStar.has_value());
    EXPECT_FALSE(app::get_instancing_level(101)->LevelStar.has_value());

    logIn();
    EXPECT_TRUE(app::gameTcp().isConnected);
    EXPECT_TRUE(runUntil([] { return app::Data_Battle_Msg().LoadInviData != nullptr; }));
    EXPECT_FALSE(app::MAIN_PLAYER().getBaseAttr().getName().empty());
}

} // namespace
