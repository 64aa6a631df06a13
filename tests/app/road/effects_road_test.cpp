// Boss battles of the development server over real sockets on the manual clock, whose player team
// carries, six at a time, a skill row naming each action effect id of the table, with a
// counter-attacker (1711) and a damage-transferring unit (1704) among them: every effect that
// starts finishes without the watchdog, the fight ends on the HP the simulation computed (dead
// exactly where it says), and the text fallback plays only for skills whose effect id lies outside
// the table.
#include "BattleActorChecks.h"
#include "tests/app/battlefield/BattlefieldFixture.h"
#include "tests/support/BossChallenge.h"

#include <map>
#include <mutex>
#include <set>

#include "app/effect/skill_effect/SkillEffectTable.h"
#include "app/public/SkillConfig.h"
#include "app/views/battlefield/BattleSession.h"
#include "engine/base/Log.h"
#include "server/TeamBattle.h"

using namespace battlefieldtest;

namespace {

constexpr size_t kGroup = 6;

// The action ids (every id of the table but the two buff rows'), each with a skill row naming it.
std::vector<std::pair<int64_t, int>> actionIds() {
    std::vector<std::pair<int64_t, int>> out;
    for (const auto& [id, row] : app::skillEffectTable().rows) {
        if (id == 20013 || id == 20024)
            continue;
        for (const auto& [skill, s] : app::SkillConfig())
            if (s.CastingEffectID == id) {
                out.push_back({id, skill});
                break;
            }
    }
    return out;
}

class EffectsRoad : public BattlefieldTest, public ::testing::WithParamInterface<size_t> {
public:
    void SetUp() override {
        BattlefieldTest::SetUp();
        const auto ids = actionIds();
        ASSERT_EQ(ids.size(), 91u) << "every action id has a skill row";
        const size_t from = GetParam() * kGroup;
        ASSERT_LT(from, ids.size());
        const std::vector<int64_t> heroes = {100004, 100118, 100147, 100142, 100125, 100003};
        for (size_t i = from; i < std::min(ids.size(), from + kGroup); ++i) {
            devserver::SimUnit u;
            const int64_t slot = int64_t(i - from) + 1;
            u.actorID = heroes[size_t(slot - 1)];
            u.pos = slot;
            // Weak: the guards do not fall, so none of their substitutes comes in (the replay
            // places none); the guards fell the team's units one by one.
            u.maxHp = 5000;
            u.atk = 20;
            u.skill = slot % 3 == 0 ? devserver::SimSkill::Sweep : devserver::SimSkill::Strike;
            u.skillId = ids[i].second;
            if (slot == 1)
                u.passives = {1711};
            if (slot == 2) {
                u.passives = {1704};
                u.level = 20;
            }
            team.starters.push_back(u);
            group.insert(ids[i].first);
        }
        // The team above, not the account's.
        devserver::setTeamBattleSide(server, {});
        routeBossesKeepingReports(7 + GetParam(), [this] { return std::vector<devserver::SimTeam>{team}; });
    }

    void TearDown() override {
        // The registry outlives the test: its own builders back.
        for (auto& [id, builder] : original)
            app::EffectManager().CreateEffect[id] = builder;
        BattlefieldTest::TearDown();
    }

    // Every registered builder also counts the effects it starts.
    void countStarts() {
        original = app::EffectManager().CreateEffect;
        for (auto& [id, builder] : app::EffectManager().CreateEffect) {
            app::EffectBuilder inner = builder;
            builder = [this, id = id, inner](const app::EffectParams& p) {
                ++started[id];
                return inner(p);
            };
        }
    }

    devserver::SimTeam team;
    std::set<int64_t> group;
    std::map<int64_t, int> started;
    std::map<int64_t, app::EffectBuilder> original;
};

TEST_P(EffectsRoad, EveryEffectOfTheGroupFinishesAndTheFightEndsOnTheSimulationsHp) {
    engine::LogCapture log(engine::LogLevel::Verbose);
    ASSERT_TRUE(enterGameWorld());
    countStarts();
    int fallbacks = 0;
    listeners.push_back(
        app::createGlobalEventListener("battleshowlayer", "event_addshowobject", [&](engine::EventCustom& e) {
            if (const auto* p = e.get<app::BattleShowObject>())
                if (p->layer == 2 && p->node->findByName("valuse"))
                    ++fallbacks;
        }));
    record("challengeboss", "initialize");

    ASSERT_TRUE(testsupport::requestBossChallenge(*this));
    ASSERT_TRUE(roadtest::waitForServer([&] {
        std::lock_guard lock(reportMutex);
        return !reports.empty();
    }));
    // The reply is on its way in wall time: frames with a pause between them until the switch
    // has loaded (the load limit starts the battle if the loader lags).
    ASSERT_TRUE(
        runUntil([&] { return first("challengeboss_initialize") != nullptr; }, std::chrono::milliseconds(30000)));
    devserver::SimReport report;
    {
        std::lock_guard lock(reportMutex);
        ASSERT_EQ(reports.size(), 1u);
        report = reports.front();
    }
    auto& combat = app::control_Combat();
    std::vector<app::actor_control*> actors;
    for (const auto& u : combat.actorPool)
        if (auto* a = dynamic_cast<app::actor_control*>(u.get()))
            actors.push_back(a);
    ASSERT_TRUE(advanceUntil([&] { return !combat.checkIsEntranceState(); }, 30));
    ASSERT_TRUE(roadtest::playWatchingBars(combat, actors, [this](const std::function<bool()>& done, double seconds) {
        return advanceUntil(done, seconds);
    }));
    advanceUntil([] { return false; }, 2.0);

    EXPECT_GT(roadtest::expectStartersOnSimulatedHp(combat, report), 0);
    for (int64_t id : group)
        EXPECT_GT(started[id], 0) << "effect " << id << " never played";
    EXPECT_EQ(log.count("ended by the watchdog"), 0u);
    // The counter-attack and the damage transfer play their effects when the inning has them.
    std::set<int64_t> buffsFired;
    if (const app::unitInningsData* inning = combat.executeData ? combat.executeData->inning(1) : nullptr)
        for (const auto& bout : inning->boutData)
            for (const auto& a : bout.actionData)
                for (const auto& t : a.HurtData)
                    for (const auto& b : t.buffData)
                        buffsFired.insert(b.bufID);
    for (auto [buff, effect] : {std::pair<int64_t, int64_t>{1704, 20013}, {1711, 20024}})
        if (buffsFired.count(buff)) {
            EXPECT_GT(started[effect], 0) << "buff " << buff;
        }

    // The fallback plays for exactly the actions played whose skill names an effect outside the
    // table (and for one whose first target has no unit, which the replay says).
    int outside = 0;
    for (const auto& line : log.lines()) {
        if (line.tag == "SkillManager" && line.text.rfind("skill ", 0) == 0) {
            const app::SkillRow* row = app::GetSkill(std::stoi(line.text.substr(6)));
            if (row && row->CastingEffectID != 0 && !app::EffectManager().hasEffect(row->CastingEffectID))
                ++outside;
        }
        if (line.text.find("text instead") != std::string::npos)
            ++outside;
    }
    EXPECT_EQ(fallbacks, outside);
}

INSTANTIATE_TEST_SUITE_P(SixIdsEach, EffectsRoad, ::testing::Range(size_t(0), size_t(16)));

} // namespace
