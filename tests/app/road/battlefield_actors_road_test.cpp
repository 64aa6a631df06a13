// A boss battle from the game world over real sockets on the manual clock, through the battle
// request scheduler, the switch and the battle view, played with the battle actors and the hurt
// numbers: the entrances end by their clips, halos and names come after them, the HP bars show
// from the inning on, every number is shown once, the fight ends on the HP the development
// server's simulation computed for it (the dead hidden, the living under bars of their HP), and
// nothing the battle shows is missing.
#include "BattleActorChecks.h"
#include "tests/app/battlefield/BattlefieldFixture.h"
#include "tests/support/BossChallenge.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "app/actors/actor_control.h"
#include "app/effect/hurtprompt/hurtPromptManager.h"
#include "app/views/battlefield/BattleSession.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"

using namespace battlefieldtest;

namespace {

// The hurt queue as the battle sees it, counting what it hands to the hurt numbers.
class CountingQueue : public app::HurtPromptQueue {
public:
    explicit CountingQueue(std::shared_ptr<app::hurtPromptManager> real) : real_(std::move(real)) {}
    void AddPromptObject(const app::HurtPrompt& prompt) override {
        if (!(prompt.hurtType == 1 && prompt.valuse == 0))
            ++added;
        real_->AddPromptObject(prompt);
    }
    void clearPrompt() override { real_->clearPrompt(); }
    int added = 0;

private:
    std::shared_ptr<app::hurtPromptManager> real_;
};

class BattlefieldActorsRoad : public BattlefieldTest {
public:
    void SetUp() override {
        BattlefieldTest::SetUp();
        // The boss fights as the fixture routes them, with what the simulation reported kept.
        routeBossesKeepingReports(servertest::kBattleRouteSeed);
    }
};

TEST_F(BattlefieldActorsRoad, ABossBattlePlaysWithTheBattleActorsAndEndsOnTheSimulationsHp) {
    engine::LogCapture log(engine::LogLevel::Verbose);
    ASSERT_TRUE(enterGameWorld());
    auto queue = std::make_shared<CountingQueue>(app::hurtPromptManager::create());
    app::setHurtPromptManager(queue);

    std::set<const engine::Node*> numbers;
    int numbersShown = 0;
    listeners.push_back(
        app::createGlobalEventListener("battleshowlayer", "event_addshowobject", [&](engine::EventCustom& e) {
            if (const auto* p = e.get<app::BattleShowObject>())
                if (dynamic_cast<app::HurtPrompt_view*>(p->node.get())) {
                    ++numbersShown;
                    numbers.insert(p->node.get());
                }
        }));
    std::vector<std::pair<app::BattleUnit*, double>> entered;
    listeners.push_back(app::createGlobalEventListener("battle", "actor_entrance_finish", [&](engine::EventCustom& e) {
        if (const auto* p = e.get<app::ActorEntranceFinishEvent>())
            entered.emplace_back(p->sender, director()->getTime());
    }));
    record("challengeboss", "initialize");
    const size_t linesBefore = log.lines().size();

    ASSERT_TRUE(testsupport::requestBossChallenge(*this));
    // The reply is on its way in wall time: frames with a pause between them until the switch
    // has loaded (the load limit starts the battle if the loader lags).
    ASSERT_TRUE(
        runUntil([&] { return first("challengeboss_initialize") != nullptr; }, std::chrono::milliseconds(30000)))
        << "switched in and loaded";
    devserver::SimReport report;
    {
        std::lock_guard lock(reportMutex);
        ASSERT_EQ(reports.size(), 1u);
        report = reports.front();
    }
    ASSERT_FALSE(report.innings.empty());
    auto& combat = app::control_Combat();
    ASSERT_EQ(app::Data_Battle().BattleType, app::model_battle::CONST_BATTLE_TYPE_BOSS);
    ASSERT_FALSE(combat.actorPool.empty());
    std::vector<app::actor_control*> actors;
    for (const auto& u : combat.actorPool) {
        auto* a = dynamic_cast<app::actor_control*>(u.get());
        ASSERT_NE(a, nullptr) << "the battle actor is the flow's unit";
        ASSERT_TRUE(a->showObject && a->topview && a->buttonview);
        EXPECT_FALSE(a->buttonview->isVisible()) << a->getId();
        EXPECT_FALSE(a->topview->isVisible()) << a->getId();
        actors.push_back(a);
    }

    // The entrance: it ends by the figures' clips, the halos and names after it.
    double entrance = -1;
    ASSERT_TRUE(advanceUntil([&] { return entrance >= 0; }, 2.0,
                             [&] {
                                 if (entrance < 0 && combat.getState() != app::control_combat::CONST_STATE_INVI)
                                     entrance = director()->getTime();
                             }));
    ASSERT_TRUE(advanceUntil([&] { return !combat.checkIsEntranceState(); }, 30));
    ASSERT_EQ(entered.size(), actors.size()) << "each figure ends its entrance once";
    for (const auto& [unit, at] : entered) {
        EXPECT_NE(std::find(actors.begin(), actors.end(), unit), actors.end());
        EXPECT_GT(at - entrance, kFrame + 1e-6) << "an entrance ends by its clip, not at once";
    }
    roadtest::expectHalosAndNames(actors);

    // The inning: HP bars over the living; then the fight to its end.
    ASSERT_TRUE(roadtest::playWatchingBars(combat, actors, [this](const std::function<bool()>& done, double seconds) {
        return advanceUntil(done, seconds);
    }));
    advanceUntil([] { return false; }, 2.0); // the last numbers reach their end
    EXPECT_GT(queue->added, 0);
    EXPECT_EQ(numbersShown, queue->added) << "every number once";
    EXPECT_EQ(numbers.size(), size_t(numbersShown)) << "each number its own view";

    // The end against the simulation.
    EXPECT_GT(roadtest::expectStartersOnSimulatedHp(combat, report), 0);

    // Nothing the battle shows is missing: no figure, animation, layout, font or frame.
    for (size_t i = linesBefore; i < log.lines().size(); ++i) {
        const auto& line = log.lines()[i];
        if (line.level > engine::LogLevel::Warn || line.tag == "audio")
            continue;
        for (const char* missing : {"no EffectConfig row", "has no row", "no halo", "not found", "missing"})
            EXPECT_EQ(line.text.find(missing), std::string::npos) << line.tag << ": " << line.text;
    }
}

} // namespace
