// A boss battle from the game world over real sockets on the manual clock, through the battle
// request scheduler, the switch and the battle view, played with the battle actors and the hurt
// numbers: the entrances end by their clips, halos and names come after them, the HP bars show
// from the inning on, every number is shown once, the fight ends on the HP the development
// server's simulation computed for it (the dead hidden, the living under bars of their HP), and
// nothing the battle shows is missing.
#include "BattleActorChecks.h"
#include "tests/app/battlefield/BattlefieldFixture.h"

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
        devserver::BattleHooks hooks;
        hooks.beforeIdle = [this](devserver::Session&, int64_t) {
            ++idleRequests;
            return false;
        };
        hooks.afterBoss = [this](devserver::Session&, int64_t, const devserver::SimReport& report, int64_t, int64_t) {
            std::lock_guard lock(reportMutex);
            reports.push_back(report);
        };
        devserver::routeBattles(server, servertest::shippedMonsters(), 7, {}, hooks);
    }

    std::mutex reportMutex;
    std::vector<devserver::SimReport> reports;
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

    app::BattleRequest request;
    request.isexecute = true;
    request.battletype = app::model_battle::CONST_BATTLE_TYPE_BOSS;
    request.des = "BOSS挑战";
    request.levelkey = 1;
    app::control_Battlefield().addRequestData(request);
    ASSERT_TRUE(runUntil([&] { return received("MSG_C2MS_WAR_BOSS_BEGIN").size() == 1; }));
    ASSERT_TRUE(
        advanceUntil([&] { return first("challengeboss_initialize") != nullptr; }, app::kLoadTimeoutSeconds + 5))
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

    // The end against the simulation: the replay plays the record's first inning, so every starter
    // of it whose slot no substitution touched (a substitute is not placed) ends on the HP the
    // simulation computed for that inning, dead when it is 0 or below.
    app::BattleRecordPtr played = combat.executeData;
    ASSERT_TRUE(played);
    const app::unitInningsData* inning = played->inning(1);
    ASSERT_TRUE(inning);
    auto slot = [](int64_t camp, int64_t pos) {
        return std::pair<int64_t, int>{pos, app::model_msg::ConvertCampData(camp)};
    };
    // From its substitution on, a substituted slot's blows and the blows dealt it (a counter, a
    // reflection) fall on a unit the replay does not stand there, so the units they reach are
    // left out too.
    std::set<std::pair<int64_t, int>> substituted, touched; // (slot, camp)
    for (const auto& bout : inning->boutData) {
        for (const auto& r : bout.replaceList)
            substituted.insert(slot(r.replacecamp, r.replacepos));
        for (const auto& a : bout.actionData) {
            const auto attacker = slot(a.attackcamp, a.pos);
            const bool bySubstitute = substituted.count(attacker) > 0;
            for (const auto& t : a.HurtData) {
                std::set<std::pair<int64_t, int>> aims = {slot(t.aimcamp, t.aimpos)};
                for (const auto& bf : t.buffData)
                    for (const auto& e : bf.affectAim)
                        aims.insert(slot(e.aimcamp, e.aimpos));
                for (const auto& aim : aims) {
                    if (bySubstitute)
                        touched.insert(aim);
                    if (substituted.count(aim))
                        touched.insert(attacker);
                }
            }
        }
    }
    int compared = 0;
    for (const auto& [key, hp] : report.innings.front()) {
        const int camp = key.first == 1 ? 1 : -1;
        if (substituted.count({key.second, camp}) || touched.count({key.second, camp}))
            continue;
        SCOPED_TRACE("camp " + std::to_string(camp) + " slot " + std::to_string(key.second));
        auto* a = dynamic_cast<app::actor_control*>(combat.getActorByPos(key.second, camp));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->currentHp(), hp);
        EXPECT_EQ(a->isDead(), hp <= 0);
        EXPECT_EQ(a->showObject->isVisible(), !a->isDead()) << "the dead hidden";
        EXPECT_EQ(a->topview->isVisible(), !a->isDead());
        if (!a->isDead() && a->sumHp() > 0) {
            ASSERT_NE(a->topview->hpBar(), nullptr);
            EXPECT_FLOAT_EQ(a->topview->hpBar()->getPercent(),
                            float(std::min(100.0, 100.0 * double(a->currentHp()) / double(a->sumHp()))));
        }
        ++compared;
    }
    EXPECT_GT(compared, 0) << "of " << report.innings.front().size() << " starters, " << touched.size() << " touched";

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
