// The melee effects on the road: boss battles of the development server over real sockets on the
// manual clock, whose player team carries, per starter, a skill row naming one melee effect id,
// handed to the server's battle routes; every id of the team plays, every effect finishes
// without the watchdog, and the fight ends on the simulation's HP, the dead exactly those it says.
#include "tests/app/battlefield/BattlefieldFixture.h"
#include "tests/app/road/BattleActorChecks.h"
#include "tests/app/skill_effect/MeleeEffectIds.h"
#include "tests/support/BossChallenge.h"

#include <mutex>

#include "app/manager/EffectManager.h"
#include "app/public/SkillConfig.h"
#include "engine/base/Log.h"

using namespace battlefieldtest;

namespace {

const std::vector<int64_t>& kMeleeIds = skilleffecttest::meleeEffectIds();
constexpr size_t kPerTeam = 6;

// An effect of the registry, counted when it finishes.
class CountedEffect : public app::SkillEffect {
public:
    CountedEffect(app::SkillEffectPtr inner, int* finished) : inner_(std::move(inner)), finished_(finished) {}
    void setFinishCallback(std::function<void()> fn) override {
        inner_->setFinishCallback([finished = finished_, fn = std::move(fn)] {
            ++*finished;
            if (fn)
                fn();
        });
    }

private:
    app::SkillEffectPtr inner_;
    int* finished_;
};

class MeleeRoad : public BattlefieldTest, public ::testing::WithParamInterface<size_t> {
public:
    void SetUp() override {
        BattlefieldTest::SetUp();
        routeBossesKeepingReports(7, [this] {
            std::lock_guard lock(mutex);
            return std::vector<devserver::SimTeam>{team};
        });
    }

    // The skill row of the shipped skill table that names the effect id.
    static int skillNaming(int64_t effectId) {
        for (const auto& [id, row] : app::SkillConfig())
            if (row.CastingEffectID == effectId)
                return id;
        return 0;
    }

    std::mutex mutex;
    devserver::SimTeam team;
};

TEST_P(MeleeRoad, EveryMeleeIdOfTheTeamPlaysAndTheFightEndsOnTheSimulationsHp) {
    std::vector<int64_t> ids(kMeleeIds.begin() + std::ptrdiff_t(GetParam() * kPerTeam),
                             kMeleeIds.begin() +
                                 std::ptrdiff_t(std::min(kMeleeIds.size(), (GetParam() + 1) * kPerTeam)));
    {
        std::lock_guard lock(mutex);
        team.formation = 1;
        for (size_t i = 0; i < ids.size(); ++i) {
            devserver::SimUnit u;
            u.actorID = 100004;
            u.pos = int64_t(i + 1);
            u.maxHp = 60000;
            u.atk = 150;
            u.skill = devserver::SimSkill::Strike;
            u.skillId = skillNaming(ids[i]);
            ASSERT_NE(u.skillId, 0) << "no skill row names " << ids[i];
            team.starters.push_back(u);
        }
    }
    engine::LogCapture log(engine::LogLevel::Warn);
    ASSERT_TRUE(enterGameWorld());

    std::map<int64_t, int> made, finished;
    for (int64_t id : ids) {
        ASSERT_TRUE(app::EffectManager().hasEffect(id)) << id;
        app::EffectBuilder real = app::EffectManager().CreateEffect.at(id);
        app::EffectManager().CreateEffect[id] = [real, id, &made, &finished](const app::EffectParams& p) {
            ++made[id];
            return std::make_shared<CountedEffect>(real(p), &finished[id]);
        };
    }

    ASSERT_TRUE(testsupport::requestBossChallenge(*this));
    ASSERT_TRUE(roadtest::waitForServer([&] {
        std::lock_guard lock(reportMutex);
        return !reports.empty();
    }));
    auto& combat = app::control_Combat();
    // The reply comes over the socket in real time: frames with a pause between them until the
    // record is in play.
    ASSERT_TRUE(runUntil([&] { return combat.executeData != nullptr && !combat.actorPool.empty(); }, 20000ms));
    ASSERT_TRUE(advanceUntil([&] { return combat.checkBattleOver(); }, 3600));
    advanceUntil([] { return false; }, 1.0);

    devserver::SimReport report;
    {
        std::lock_guard lock(reportMutex);
        ASSERT_EQ(reports.size(), 1u);
        report = reports.front();
    }
    for (int64_t id : ids) {
        EXPECT_GE(made[id], 1) << "effect " << id << " played";
        EXPECT_EQ(finished[id], made[id]) << "effect " << id << " finished each time";
    }
    EXPECT_EQ(log.count("ended by the watchdog"), 0u);
    EXPECT_GT(roadtest::expectStartersOnSimulatedHp(combat, report), 0);
}

INSTANTIATE_TEST_SUITE_P(Teams, MeleeRoad, ::testing::Range(size_t(0), (kMeleeIds.size() + kPerTeam - 1) / kPerTeam));

} // namespace
