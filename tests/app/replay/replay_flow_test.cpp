// The replay's roads on hand-made records: every stall of a bad record reaches fight over; the
// timings of prompts, the fallback, buff queues and before-bout buffs; the pause point and the
// campaign-entry tap; leaving a battle ends all it started.
#include "tests/app/replay/HandRecords.h"
#include "tests/app/replay/ReplayFixture.h"

namespace {

using namespace replaytest;
using app::AffectAimData;

class ReplayFlow : public ReplayTest {
protected:
    // Runs until the fight is over, at most `limit` seconds; the time it took.
    double timeToEnd(double limit = 60) {
        const double t0 = director()->getTime();
        for (int i = 0; i < int(limit * 30) && !combat().checkBattleOver(); ++i)
            director()->advanceFrames(1);
        return director()->getTime() - t0;
    }
    UnitLog& defender() { return logs[{-1, 1}]; }
    // Registers a fake effect of `seconds` under `id`; counts how many were made.
    std::shared_ptr<int> fakeEffect(int64_t id, double seconds) {
        auto made = std::make_shared<int>(0);
        app::EffectManager().CreateEffect[id] = [seconds, made](const app::EffectParams& p) {
            ++*made;
            auto e = std::make_shared<TimedEffect>();
            e->start(p, seconds);
            return e;
        };
        return made;
    }
};

// Each bad record plays to one result; none stands still.
TEST_F(ReplayFlow, EveryStallReachesFightOver) {
    struct Case {
        const char* name;
        std::function<app::BattleRecordPtr()> make;
    };
    const std::vector<Case> cases = {
        {"an empty pool", [] { return handRecord({}, {}); }},
        {"caster missing",
         [] {
             auto r = handRecord();
             addAction(addBout(*r), 1, 5, kPlainSkill, {target(2, 1, -100, 1900)});
             return r;
         }},
        {"empty AimData",
         [] {
             auto r = handRecord();
             addAction(addBout(*r), 1, 1, kPlainSkill, {target(2, 1, -100, 1900, 2)});
             return r;
         }},
        {"first main target off the field",
         [] {
             auto r = handRecord();
             addAction(addBout(*r), 1, 1, kPlainSkill, {target(2, 7, -100, 1900), target(2, 1, -100, 1900, 2)});
             return r;
         }},
        {"buff owner missing",
         [] {
             auto r = handRecord();
             auto t = target(2, 1, -100, 1900);
             t.buffData.push_back(onHit(kInstantBuff, 2, 8, {AffectAimData{1, 1, -50, 1950}}));
             addAction(addBout(*r), 1, 1, kPlainSkill, {t});
             return r;
         }},
        {"buff effect id not in the registry",
         [] {
             auto r = handRecord();
             auto t = target(2, 1, -100, 1900);
             t.buffData.push_back(onHit(kTransferBuff, 2, 1, {AffectAimData{1, 1, -50, 1950}}));
             addAction(addBout(*r), 1, 1, kPlainSkill, {t});
             return r;
         }},
        {"no bout at all", [] { return handRecord(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        results.clear();
        start(c.make());
        timeToEnd();
        EXPECT_TRUE(combat().checkBattleOver());
        director()->advance(2);
        EXPECT_EQ(results.size(), 1u);
        leave();
    }
}

TEST_F(ReplayFlow, AnUnregisteredBuffEffectStillAppliesItsHurtAndAReflectionKills) {
    auto r = handRecord();
    auto t = target(2, 1, -100, 1900);
    t.buffData.push_back(onHit(kReflectBuff, 2, 1, {AffectAimData{1, 1, -2000, 0}}));
    addAction(addBout(*r), 1, 1, kPlainSkill, {t});
    start(r);
    timeToEnd();
    app::BattleUnit* attacker = combat().getActorByPos(1, 1);
    ASSERT_TRUE(attacker);
    EXPECT_EQ(attacker->currentHp(), 0);
    EXPECT_TRUE(attacker->isDead());
}

TEST_F(ReplayFlow, AHealShareShowsItsNameThenHealsTheAlly) {
    auto r = handRecord({1, 2}, {1});
    auto t = target(1, 1, 300, 2000);
    t.buffData.push_back(onHit(1726, 1, 1, {AffectAimData{1, 2, 100, 1500}}));
    addAction(addBout(*r), 1, 1, kPlainSkill, {t});
    start(r);
    director()->advance(0.5 + 0.5 + 0.1); // entrance, fallback, the queue's first tick
    auto* owner = dynamic_cast<testsupport::actor_placeholder*>(combat().getActorByPos(1, 1));
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->skillPrompt(), "治疗共享");
    EXPECT_EQ(combat().getActorByPos(2, 1)->currentHp(), 2000);
    director()->advance(0.5);
    EXPECT_EQ(combat().getActorByPos(2, 1)->currentHp(), 1500);
}

// The entrance control: each unit goes idle at its own finish; one callback after the last; with
// no unit it calls back on the next frame; a battle exit ends it without calling back.
TEST_F(ReplayFlow, HeroEntranceControl) {
    start(handRecord({1, 2}, {1}));
    // start() fired event_entrance: the replay's own control runs; the units walk in for 0.5 s.
    EXPECT_EQ(combat().getActorByPos(1, 1)->getState(), "state_entrance");
    director()->advance(0.6);
    for (auto& u : combat().actorPool)
        EXPECT_EQ(u->getState(), "state_idle");
    leave();

    int called = 0;
    auto none = app::EffectManager().CreateHeroEntranceEffect([&] { ++called; }); // the pool is empty now
    EXPECT_EQ(called, 0);
    director()->advanceFrames(2);
    EXPECT_EQ(called, 1);

    auto r = handRecord();
    app::Data_Battle_Msg().addExecuteFightData(r);
    app::Data_Battle_Msg().updateExecuteData();
    combat().doEvent("event_initialize");
    called = 0;
    auto control = app::EffectManager().CreateHeroEntranceEffect([&] { ++called; });
    EXPECT_EQ(control->count, 2);
    leave();
    director()->advance(2);
    EXPECT_EQ(called, 0);
}

// When things happen, against the engine clock from the step's start.
TEST_F(ReplayFlow, TimingsOfQueuesPromptsAndTheFallback) {
    struct Case {
        const char* name;
        std::function<void(app::battleData&)> fill;
        double seconds; // from the end of the entrance to fight over
    };
    auto instantBuffs = [](int n) {
        return [n](app::battleData& r) {
            auto t = target(2, 1, -100, 1900);
            for (int i = 0; i < n; ++i)
                t.buffData.push_back(onHit(kInstantBuff, 2, 1, {AffectAimData{2, 1, -10, -1}}));
            addAction(addBout(r), 1, 1, 0, {});
            auto& a = addAction(r.fightData.InningsData[0].boutData.back(), 1, 1, kPlainSkill, {t});
            (void)a;
        };
    };
    const std::vector<Case> cases = {
        // The fallback's 0.5 s, then the on-hit queue: n buffs and one last tick of 0.1 s.
        {"fallback alone",
         [](app::battleData& r) { addAction(addBout(r), 1, 1, kPlainSkill, {target(2, 1, -1, 1999)}); }, 0.5},
        {"one instant buff", instantBuffs(1), 0.5 + 0.2},
        {"three instant buffs", instantBuffs(3), 0.5 + 0.4},
        {"name prompt then fallback",
         [](app::battleData& r) { addAction(addBout(r), 1, 1, kNamedSkill, {target(2, 1, -1, 1999)}); }, 1.0},
        {"three before-bout buffs",
         [](app::battleData& r) {
             auto& bout = addBout(r);
             app::BeforeBoutUnitData u{1, 1, 1700, 3, {}};
             for (int i = 0; i < 3; ++i) {
                 app::BuffActionData b = onHit(kInstantBuff, 1, 1, {AffectAimData{1, 1, -100, -1}});
                 b.executeMark = app::kExecuteBeforeBout;
                 u.buffData.push_back(b);
             }
             bout.BeforeBoutData.push_back(u);
         },
         0.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = handRecord();
        c.fill(*r);
        start(r);
        // The placeholder entrance takes 0.5 s; the pre-battle step none.
        director()->advance(0.5);
        ASSERT_EQ(combat().getState() == app::control_combat::CONST_STATE_ENTRANCE, false);
        const double took = timeToEnd();
        EXPECT_NEAR(took, c.seconds, 0.05);
        leave();
    }
}

TEST_F(ReplayFlow, ThreeBeforeBoutBuffsSetTheFinalHpAtFourTenthsThenTheNextUnit) {
    auto r = handRecord({1, 2}, {1});
    auto& bout = addBout(*r);
    for (int64_t slot : {1, 2}) {
        app::BeforeBoutUnitData u{1, slot, 1234 + slot, 3, {}};
        for (int i = 0; i < 3; ++i) {
            app::BuffActionData b = onHit(kInstantBuff, 1, slot, {AffectAimData{1, slot, -100, -1}});
            b.executeMark = app::kExecuteBeforeBout;
            u.buffData.push_back(b);
        }
        bout.BeforeBoutData.push_back(u);
    }
    start(r);
    director()->advance(0.5); // entrance
    auto& first = logs[{1, 1}];
    auto& second = logs[{1, 2}];
    director()->advance(0.39);
    EXPECT_NE(first.hps.back(), 1235);
    director()->advance(0.02);
    EXPECT_EQ(first.hps.back(), 1235);
    EXPECT_EQ(second.hps, (std::vector<int64_t>{2000})); // not begun
    director()->advance(0.1);
    EXPECT_EQ(second.hps.back(), 1900);
}

TEST_F(ReplayFlow, TwoOnHitQueuesCompleteTheActionOnceAfterTheLater) {
    auto r = handRecord({1}, {1, 2});
    auto t1 = target(2, 1, -100, 1900);
    t1.buffData.push_back(onHit(kInstantBuff, 2, 1, {AffectAimData{2, 1, -10, 0}}));
    auto t2 = target(2, 2, -100, 1900);
    for (int i = 0; i < 3; ++i)
        t2.buffData.push_back(onHit(kInstantBuff, 2, 2, {AffectAimData{2, 2, -10, -1}}));
    addAction(addBout(*r), 1, 1, kPlainSkill, {t1, t2});
    start(r);
    director()->advance(0.5 + 0.5); // entrance and fallback
    // The first queue ends after 0.2 s and kills its owner then; the action waits for the second.
    director()->advance(0.25);
    EXPECT_TRUE(combat().getActorByPos(1, -1)->isDead());
    EXPECT_FALSE(combat().checkBattleOver());
    director()->advance(0.2);
    EXPECT_TRUE(combat().checkBattleOver());
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(ReplayFlow, FakeEffectsOfDeclaredLengthsCarryTheAction) {
    auto made = fakeEffect(kPlainEffect, 0.8);
    auto r = handRecord();
    addAction(addBout(*r), 1, 1, kPlainSkill, {target(2, 1, -300, 1700)});
    start(r);
    director()->advance(0.5);
    EXPECT_NEAR(timeToEnd(), 0.8, 0.05);
    EXPECT_EQ(*made, 1);
    EXPECT_EQ(combat().getActorByPos(1, -1)->currentHp(), 1700);
}

// The replay places no substitute, so a substitute's action comes from the slot of its fallen
// starter: the text fallback shows it at once, whatever effect or name prompt its skill has; no
// walk or cast is asked of the dead, no watchdog has to end it, and the fallen unit stays hidden.
TEST_F(ReplayFlow, AFallenCastersActionPlaysAsTextAtOnce) {
    realActors = true;
    struct Case {
        const char* pattern;
        int64_t skill;
        int64_t effect;
    };
    const std::vector<Case> cases = {
        {"melee", 10014501, 20090},                    // 龙胆
        {"projectile", 10012701, 20009},               // 突袭
        {"in place", 10032101, 20062},                 // 虎豹骑
        {"area, with a name prompt", 10032202, 20040}, // 江夏屏障
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        ASSERT_TRUE(app::EffectManager().hasEffect(c.effect));
        auto r = handRecord();
        addAction(addBout(*r), 2, 1, kPlainSkill, {target(1, 1, -2000, 0)});
        addAction(addBout(*r), 1, 1, c.skill, {target(2, 1, -300, 1700)});
        engine::LogCapture log(engine::LogLevel::Info);
        prompts->queued.clear();
        start(r);
        double boutTwo = -1;
        for (int i = 0; i < 60 * 30 && !combat().checkBattleOver(); ++i) {
            keepViewRunning();
            director()->advanceFrames(1);
            if (boutTwo < 0 && combat().CurrentBout == 2)
                boutTwo = director()->getTime();
        }
        ASSERT_TRUE(combat().checkBattleOver());
        ASSERT_GE(boutTwo, 0);
        EXPECT_NEAR(director()->getTime() - boutTwo, 0.5, 0.1) << "the fallback's half second";
        EXPECT_EQ(log.count("ended by the watchdog"), 0u);
        EXPECT_EQ(log.count("has fallen"), 1u);
        EXPECT_EQ(log.count("cannot walk") + log.count("refused event_cast"), 0u);

        director()->advance(2.0); // the fallen unit's death clip hides its body
        auto* fallen = dynamic_cast<app::actor_control*>(combat().getActorByPos(1, 1));
        ASSERT_TRUE(fallen && fallen->showObject);
        EXPECT_TRUE(fallen->isDead());
        EXPECT_FALSE(fallen->showObject->isVisible());
        app::BattleUnit* hit = combat().getActorByPos(1, -1);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->currentHp(), 1700);
        EXPECT_EQ(defender().hps.back(), 1700);
        ASSERT_FALSE(prompts->queued.empty());
        EXPECT_EQ(prompts->queued.back().aim, hit);
        EXPECT_EQ(prompts->queued.back().hurtType, 1);
        EXPECT_EQ(prompts->queued.back().valuse, -300);
        leave();
    }
}

// (1,2,3): the replay stops after action 3 of bout 2; a tap plays action 4.
TEST_F(ReplayFlow, PausePointAndTheCampaignEntryTap) {
    auto make = [] {
        auto r = handRecord();
        for (int b = 0; b < 3; ++b) {
            auto& bout = addBout(*r);
            for (int a = 0; a < 5; ++a)
                addAction(bout, 1, 1, 0, {});
        }
        return r;
    };
    auto tap = [] { app::dispatchGlobaleEvent("controler_mainpage_zhanyi1_layer", "zhanyi_touched"); };

    combat().setPauseInfo(1, 2, 3);
    start(make());
    director()->advance(1);
    EXPECT_EQ(combat().getState(), app::control_combat::CONST_STATE_ATTACK_RUN);
    EXPECT_EQ(combat().CurrentBout, 2);
    EXPECT_EQ(combat().CurrentBoutAction, 3);
    EXPECT_TRUE(combat().IsPause);
    tap();
    EXPECT_TRUE(combat().checkBattleOver()); // actions without skill complete at once
    EXPECT_EQ(results.size(), 1u);
    leave();

    struct Tap {
        const char* name;
        std::function<void()> before;
    };
    const std::vector<Tap> inert = {
        {"unpaused", [] {}},
        {"after a skip",
         [this] {
             combat().setPause(true);
             combat().doEvent("event_fight_over");
         }},
        {"after the exit",
         [this] {
             combat().setPause(true);
             leave();
         }},
        {"paused while its action still plays", [this] { combat().setPause(true); }},
    };
    for (const Tap& t : inert) {
        SCOPED_TRACE(t.name);
        combat().setPauseInfo(-1, -1, -1);
        results.clear();
        auto r = handRecord();
        addAction(addBout(*r), 1, 1, kPlainSkill, {target(2, 1, -1, 1999)});
        start(r);
        director()->advance(0.6); // in the fallback of the one action
        const std::string state = combat().getState();
        t.before();
        const std::string before = combat().getState();
        const size_t announced = results.size();
        tap();
        EXPECT_EQ(combat().getState(), before);
        EXPECT_EQ(results.size(), announced);
        (void)state;
        leave();
    }

    // A point in inning 2 is never reached: the replay plays inning 1 to the end.
    combat().setPauseInfo(2, 1, 1);
    results.clear();
    start(make());
    director()->advance(1);
    EXPECT_TRUE(combat().checkBattleOver());
    EXPECT_EQ(results.size(), 1u);
}

// Leaving with everything pending: 30 s later nothing of the left battle runs, and the next
// battle plays normally.
TEST_F(ReplayFlow, LeavingEndsAllTheBattleStarted) {
    const size_t baseTimers = app::GLOBAL_SCHEDULER()->timerCount();
    auto made = fakeEffect(kPlainEffect, 5);
    auto r = handRecord({1, 2, 3}, {1, 2, 3});
    auto& bout = addBout(*r);
    app::BeforeBoutUnitData u{1, 3, 1000, 1, {}};
    app::BuffActionData b = onHit(kInstantBuff, 1, 3, {AffectAimData{1, 3, -100, -1}});
    b.executeMark = app::kExecuteBeforeBout;
    for (int i = 0; i < 50; ++i)
        u.buffData.push_back(b);
    bout.BeforeBoutData.push_back(u);
    addAction(bout, 1, 1, kPlainSkill, {target(2, 1, -100, 1900)});
    start(r);
    director()->advance(0.5 + 0.25); // entrance done, the before-bout queue mid-tick
    // A prompt, a fallback and an entrance of their own, started by hand in this battle.
    bool promptCalled = false, fallbackCalled = false, entranceCalled = false, effectCalled = false;
    app::EffectManager().CreateBattleSkillPrompt(*combat().getActorByPos(1, 1), "x", [&] { promptCalled = true; });
    app::EffectParams params;
    params.release = combat().getActorByPos(1, 1);
    app::EffectManager().CreateSkillDescribe(params)->setFinishCallback([&] { fallbackCalled = true; });
    auto entrance = app::EffectManager().CreateHeroEntranceEffect([&] { entranceCalled = true; });
    auto effect = app::EffectManager().createEffect(kPlainEffect, params);
    effect->setFinishCallback([&] { effectCalled = true; });
    const std::vector<int64_t> hpAtExit = logs[{1, 3}].hps;
    leave();
    director()->advance(30);
    EXPECT_FALSE(promptCalled);
    EXPECT_FALSE(fallbackCalled);
    EXPECT_FALSE(entranceCalled);
    EXPECT_FALSE(effectCalled);
    EXPECT_EQ(combat().getState(), "none");
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(app::GLOBAL_SCHEDULER()->timerCount(), baseTimers);
    EXPECT_EQ((logs[{1, 3}].hps), hpAtExit) << "no HP of the left battle changed after the exit";

    auto next = handRecord();
    addAction(addBout(*next), 1, 1, kPlainSkill, {target(2, 1, -300, 1700)});
    start(next);
    timeToEnd();
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(combat().getActorByPos(1, -1)->currentHp(), 1700);
    (void)made;
}

} // namespace

// Actions that finish in their own call and bouts with nothing in them continue at once, within
// the frame; a hostile record of many of them must still play to its end without deepening the
// stack.
TEST_F(ReplayFlow, LongRunsOfInstantActionsAndEmptyBoutsReachOneFightOver) {
    auto r = handRecord();
    for (int i = 0; i < 10000; ++i)
        addBout(*r);
    app::unitBoutData& last = addBout(*r);
    for (int i = 0; i < 100000; ++i)
        addAction(last, 1, i % 2 ? 1 : 5, 0, {}); // skill 0, and a caster the field lacks
    addAction(last, 1, 1, kPlainSkill, {target(2, 1, -100, 1900)});
    start(r);
    timeToEnd();
    ASSERT_TRUE(combat().checkBattleOver());
    director()->advance(2);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(combat().CurrentBout, 10002);
    ASSERT_FALSE(defender().hps.empty());
    EXPECT_EQ(defender().hps.back(), 1900); // the hit after the run was played
    leave();
}

// The replay plays the record it started with even when the queue moves on meanwhile: its
// inning's bars, its bouts, its result.
TEST_F(ReplayFlow, TheReplayReadsItsOwnRecordWhileTheQueueMovesOn) {
    auto played = handRecord();
    for (int64_t hp : {1900, 1800, 1700})
        addAction(addBout(*played), 1, 1, kPlainSkill, {target(2, 1, -100, hp)});
    auto other = handRecord();
    other->fightData.InningsData[0].DefendActor[0] = {1, 3000, 3000};
    for (int64_t hp : {2500, 2000, 1500, 1000, 500})
        addAction(addBout(*other), 1, 1, kPlainSkill, {target(2, 1, -500, hp)});

    start(played);
    // The next record arrives and the queue steps to it before the first bout.
    auto& msgs = app::Data_Battle_Msg();
    ASSERT_TRUE(msgs.addExecuteFightData(other));
    msgs.updateExecuteData();
    ASSERT_EQ(msgs.getCurrentFightData(), other);

    runToEnd(120);
    ASSERT_TRUE(combat().checkBattleOver());
    director()->advance(2);
    EXPECT_EQ(defender().hps, (std::vector<int64_t>{2000, 1900, 1800, 1700}));
    EXPECT_EQ(combat().CurrentBout, 4);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].record, played);
    leave();
}
