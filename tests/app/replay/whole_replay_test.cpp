// Development-server records replayed from unit creation to fight over with the battle actors,
// their clips and the hurt numbers: one result announcement each, no action of any slot ended by
// an effect's watchdog, and every team-1 starter of inning 1 whose slot saw
// no substitution ends on the HP the simulation computed, dead exactly when that HP is 0 or below, having taken the
// record's HP values in record order and none after its death. The replay places no substitute, so a unit that after a
// substitution traded blows with the substituted slot (a counter-attack from the substitute, a hit on it) is not
// compared either.
#include <algorithm>
#include <set>

#include "app/effect/hurtprompt/hurtPromptManager.h"
#include "engine/ui/ImageView.h"

#include "tests/app/replay/ReplayFixture.h"

namespace {

using replaytest::ReplayTest;

// The absolute HP values the record gives the unit, in record order: its inning start, then
// every entry with an Hp that changes something, each before-bout final HP, up to its death.
std::vector<int64_t> recordedHps(const app::unitInningsData& inning, int camp, int64_t pos) {
    std::vector<int64_t> out;
    for (const auto& a : camp == 1 ? inning.AttackActor : inning.DefendActor)
        if (a.pos == pos)
            out.push_back(a.actorHP);
    auto mine = [&](int64_t c, int64_t p) { return app::model_msg::ConvertCampData(c) == camp && p == pos; };
    auto add = [&](int64_t hp) {
        if (!out.empty() && out.back() <= 0)
            return;
        out.push_back(hp);
    };
    for (const auto& bout : inning.boutData) {
        for (const auto& u : bout.BeforeBoutData)
            if (mine(u.camp, u.pos))
                add(u.Hp);
        for (const auto& a : bout.actionData) {
            for (const auto& t : a.HurtData)
                if (mine(t.aimcamp, t.aimpos) && t.IsHurt > 0 && t.hurtvaluse != 0 && t.Hp != app::kHpRelative)
                    add(t.Hp);
            for (const auto& t : a.HurtData)
                for (const auto& b : t.buffData)
                    for (const auto& e : b.affectAim)
                        if (mine(e.aimcamp, e.aimpos) && e.hurtvaluse != 0 && e.Hp != app::kHpRelative)
                            add(e.Hp);
        }
    }
    return out;
}

bool isSubsequence(const std::vector<int64_t>& part, const std::vector<int64_t>& whole) {
    size_t i = 0;
    for (int64_t v : whole)
        if (i < part.size() && part[i] == v)
            ++i;
    return i == part.size();
}

// The simulation's records over the 200 seeds the replay plays: its reflections kill now and
// then, and its heal shares turn up.
TEST_F(ReplayTest, TheTwoHundredSeedsHoldReflectionKillsAndHealShares) {
    int reflectionKills = 0, healShares = 0;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        devserver::SimReport report;
        app::BattleRecordPtr record = simRecord(seed, &report);
        ASSERT_TRUE(record) << "seed " << seed;
        for (const auto& bout : record->inning(1)->boutData)
            for (const auto& a : bout.actionData)
                for (const auto& t : a.HurtData)
                    for (const auto& b : t.buffData)
                        for (const auto& e : b.affectAim) {
                            reflectionKills += b.bufID == 1724 && e.Hp == 0;
                            healShares += b.bufID == 1726;
                        }
    }
    EXPECT_GT(reflectionKills, 0);
    EXPECT_GT(healShares, 0);
}

// The 200 seeds in ten groups of twenty, so that they play side by side.
class TwentySeeds : public ReplayTest, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(TwentySeeds, EndOnTheSimulationsHp) {
    realActors = true;
    auto numbers = app::hurtPromptManager::create();
    int compared = 0, deaths = 0;
    const uint64_t firstSeed = GetParam() * 20 + 1;
    for (uint64_t seed = firstSeed; seed < firstSeed + 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        devserver::SimReport report;
        app::BattleRecordPtr record = simRecord(seed, &report);
        ASSERT_TRUE(record);
        results.clear();
        engine::LogCapture log(engine::LogLevel::Warn);
        start(record);
        runToEnd();
        ASSERT_TRUE(combat().checkBattleOver());
        // Every action of every slot ended by its own visual: the close-up of a watchdog applies
        // the records as well, so the HP below cannot tell a stalled effect.
        std::string stalled;
        for (const auto& line : log.lines())
            if (line.text.find("ended by the watchdog") != std::string::npos)
                stalled += "\n" + line.text;
        EXPECT_EQ(log.count("ended by the watchdog"), 0u) << stalled;
        director()->advance(1.0); // nothing further is announced
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].BattleType, app::model_battle::CONST_BATTLE_TYPE_ONHOOK);
        EXPECT_EQ(results[0].ResultData, &record->ResultData);

        const app::unitInningsData* inning = record->inning(1);
        ASSERT_TRUE(inning);
        std::set<std::pair<int64_t, int>> substituted, touched; // (slot, camp)
        auto key = [](int64_t camp, int64_t pos) {
            return std::pair<int64_t, int>{pos, app::model_msg::ConvertCampData(camp)};
        };
        for (const auto& bout : inning->boutData) {
            for (const auto& r : bout.replaceList)
                substituted.insert(key(r.replacecamp, r.replacepos));
            for (const auto& a : bout.actionData) {
                std::set<std::pair<int64_t, int>> part = {key(a.attackcamp, a.pos)};
                for (const auto& t : a.HurtData) {
                    part.insert(key(t.aimcamp, t.aimpos));
                    for (const auto& b : t.buffData)
                        for (const auto& e : b.affectAim)
                            part.insert(key(e.aimcamp, e.aimpos));
                }
                bool withSubstitute = false;
                for (const auto& p : part)
                    withSubstitute = withSubstitute || substituted.count(p);
                if (withSubstitute)
                    touched.insert(part.begin(), part.end());
            }
        }
        auto check = [&](const app::BattleTeamData& team, int camp) {
            for (const auto& a : team.FirstList) {
                if (substituted.count({a.pos, camp}) || touched.count({a.pos, camp}))
                    continue;
                auto it = report.innings[0].find({camp == 1 ? 1 : 2, a.pos});
                if (it == report.innings[0].end())
                    continue;
                app::BattleUnit* unit = combat().getActorByPos(a.pos, camp);
                ASSERT_TRUE(unit) << "camp " << camp << " slot " << a.pos;
                EXPECT_EQ(unit->currentHp(), it->second) << "camp " << camp << " slot " << a.pos;
                EXPECT_EQ(unit->isDead(), it->second <= 0) << "camp " << camp << " slot " << a.pos;
                const replaytest::UnitLog& log = logs[{camp, int(a.pos)}];
                EXPECT_LE(log.deaths, 1);
                EXPECT_FALSE(log.hpAfterDeath) << "camp " << camp << " slot " << a.pos;
                // HP changes in record order.
                EXPECT_TRUE(isSubsequence(recordedHps(*inning, camp, a.pos), log.hps))
                    << "camp " << camp << " slot " << a.pos;
                // What is seen: the dead hidden, the living under a bar of their HP.
                auto* actor = dynamic_cast<app::actor_control*>(unit);
                ASSERT_TRUE(actor && actor->showObject && actor->topview);
                EXPECT_EQ(actor->showObject->isVisible(), !unit->isDead()) << "camp " << camp << " slot " << a.pos;
                EXPECT_EQ(actor->topview->isVisible(), !unit->isDead()) << "camp " << camp << " slot " << a.pos;
                if (!unit->isDead() && actor->topview->hpBar() && unit->sumHp() > 0) {
                    EXPECT_FLOAT_EQ(actor->topview->hpBar()->getPercent(),
                                    float(std::min(100.0, 100.0 * double(unit->currentHp()) / double(unit->sumHp()))));
                }
                ++compared;
                deaths += unit->isDead();
            }
        };
        check(record->attackcamp.front(), 1);
        check(record->defendcamp.front(), -1);
        leave();
        if (HasFailure())
            return;
    }
    // The comparison covers most starters, and deaths among them.
    EXPECT_GT(compared, 40);
    EXPECT_GT(deaths, 10);
}

INSTANTIATE_TEST_SUITE_P(ReplayTest, TwentySeeds, ::testing::Range(uint64_t(0), uint64_t(10)));

} // namespace
