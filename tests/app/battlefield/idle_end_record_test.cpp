// A boss record that arrives while the watched idle battle is in its bouts or at its end, over real
// sockets on the manual clock with the development server's idle routes: the record is handed to
// the client at that moment (the server's answer waited for on the wall clock, then one frame), the
// idle battle hands over and the boss fight plays, with no warning or error line (no step of the
// idle battle's bouts runs on into its end).
#include "BattlefieldFixture.h"

#include "support/BossChallenge.h"

using namespace battlefieldtest;

namespace {

using C = app::control_combat;

struct ArrivalCase {
    std::string label;
    const char* state;        // the idle battle's state the record arrives in
    double afterEntering = 0; // seconds spent in that state first
};

void PrintTo(const ArrivalCase& c, std::ostream* os) {
    *os << c.label;
}

class IdleEndRecord : public BattlefieldTest, public ::testing::WithParamInterface<ArrivalCase> {
protected:
    void SetUp() override {
        BattlefieldTest::SetUp();
        record("challengeboss", "initialize");
        record("battlefield", "create_result");
        listeners.push_back(app::createGlobalEventListener("battlefieldcut", "create",
                                                           [this](engine::EventCustom&) { arrived = true; }));
    }
    bool withIdleRoutes() const override { return true; }
    bool arrived = false;
};

} // namespace

TEST_P(IdleEndRecord, TheBossFightPlaysWithoutAnErrorLine) {
    const ArrivalCase& c = GetParam();
    ASSERT_TRUE(enterGameWorld());
    touch();
    // The second idle battle: the first may have begun before the test watched it.
    ASSERT_TRUE(play([] { return app::control_Combat().getState() == C::CONST_STATE_END; }, 300));
    ASSERT_TRUE(play([] { return app::control_Combat().getState() == C::CONST_STATE_ATTACK_RUN; }, 120));
    ASSERT_TRUE(advanceUntil([&] { return app::control_Combat().getState() == c.state; }, 300)) << c.state;
    advanceUntil([&] { return app::control_Combat().getState() != c.state; }, c.afterEntering);
    ASSERT_EQ(app::control_Combat().getState(), c.state);

    engine::LogCapture log(engine::LogLevel::Warn);
    app::BattleRequest boss;
    boss.isexecute = true;
    boss.battletype = app::model_battle::CONST_BATTLE_TYPE_BOSS;
    boss.des = "BOSS挑战";
    boss.levelkey = 1;
    app::control_Battlefield().addRequestData(boss);
    ASSERT_TRUE(app::control_Battlefield().awaitingRecord()) << "sent at once";
    // Frames wait while the server answers: the record comes in the state it was asked in.
    const auto answered = [&] {
        for (const devserver::TranscriptEntry& e : server.transcript())
            if (e.direction == devserver::TranscriptEntry::Direction::Out && e.name == "MSG_MS2C_WAR_BOSS_RESULT")
                return true;
        return false;
    };
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!answered() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(answered());
    std::this_thread::sleep_for(20ms);
    // The state at the start of the frame the record came in (its hand-over ends the idle fight).
    std::string before;
    arrived = false; // the idle records' switches before
    for (int i = 0; i < 3 && !arrived; ++i) {
        before = app::control_Combat().getState();
        director()->advance(kFrame);
    }
    ASSERT_TRUE(arrived) << "the record came";
    EXPECT_EQ(before, c.state) << "the moment the case names";

    ASSERT_TRUE(play([&] { return countOf("challengeboss_initialize") == 1; }, 30)) << "the boss fight begins";
    ASSERT_TRUE(play([] { return app::control_Combat().getState() == C::CONST_STATE_ATTACK_RUN; }, 30));
    advanceUntil([] { return false; }, 3.0);
    EXPECT_EQ(app::Data_Battle().BattleType, app::model_battle::CONST_BATTLE_TYPE_BOSS);
    for (const auto& line : log.lines())
        ADD_FAILURE() << "logged: " << line.tag << ": " << line.text;
}

INSTANTIATE_TEST_SUITE_P(AtEachMoment, IdleEndRecord,
                         ::testing::Values(ArrivalCase{"bout_buffs", C::CONST_STATE_ROUND_PREPARE},
                                           ArrivalCase{"action", C::CONST_STATE_ATTACK_RUN},
                                           ArrivalCase{"fight_over", C::CONST_STATE_END},
                                           ArrivalCase{"result_shown", C::CONST_STATE_END, 1.5}),
                         [](const ::testing::TestParamInfo<ArrivalCase>& i) { return i.param.label; });
