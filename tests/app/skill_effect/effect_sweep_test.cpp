// Every effect id of the registry, played for casters of both camps on three actions (one main
// target; three main targets; one main target with a collateral record and, earlier in the list,
// a record of the other camp at the main target's position), as the battle would start it, and
// again on test copies of the pack whose clips lack their frame events or loop: each effect
// finishes once, every record is shown once on its own unit with its HP before the finish, and
// the caster ends idle at home at its depth with the cast closed, the view unzoomed and no
// backdrop left; with looping clips nothing the effect spawned stays on the field.
#include <gtest/gtest.h>

#include <set>

#include "SkillEffectFixture.h"
#include "app/effect/skill_effect/SkillEffectBase.h"

namespace {

using namespace skilleffecttest;

enum class Action { One, Three, Crowded };
enum class Pack { AsShipped, NoEvents, Looping };

// The buff rows' effects start on the buff path: the holder is hit (execute mark 3).
bool buffPath(int64_t id) {
    return id == 20013 || id == 20024;
}

class EffectSweep : public SkillEffectTest {
protected:
    struct Play {
        int64_t id;
        int camp;
        Action action;
        Pack pack;
    };

    // A field of the caster's side at 2 and 5 and the other side at 2, 4, 5 and 8; HP 1000 each.
    void setField(int camp) {
        clearField();
        caster = place(camp, 5);
        place(camp, 2);
        for (int pos : {2, 4, 5, 8})
            place(-camp, pos);
    }
    void clearField() {
        for (const app::BattleUnitPtr& u : app::control_Combat().actorPool)
            if (auto* a = dynamic_cast<app::actor_control*>(u.get())) {
                for (engine::NodePtr n :
                     {engine::NodePtr(a->showObject), engine::NodePtr(a->topview), engine::NodePtr(a->buttonview)})
                    if (n)
                        n->removeFromParent();
            }
        app::control_Combat().actorPool.clear();
        logs.clear();
    }

    // The records: values tell them apart (the other side's, the caster's side's).
    HandAction action(Action kind, int camp) {
        HandAction a;
        const int other = -camp;
        if (kind == Action::Crowded)
            a.hurt.push_back(record(camp, 2, 33, 2)); // an ally standing at the main target's position
        a.hurt.push_back(record(other, 2, -101));
        if (kind == Action::Three) {
            a.hurt.push_back(record(other, 5, -102));
            a.hurt.push_back(record(other, 8, -103));
        }
        if (kind == Action::Crowded)
            a.hurt.push_back(record(other, 4, -104, 2));
        return a;
    }

    void editPack(Pack pack, app::actor_control* actor) {
        if (pack == Pack::AsShipped)
            return;
        const auto edit = [pack](nlohmann::json& m) {
            if (pack == Pack::NoEvents)
                setEvents(m, {});
            else
                m["loop"] = true;
        };
        editSkillClip(actor, 1, edit);
        editSkillClip(actor, 2, edit);
        for (const auto& [name, param] : app::skillEffectTable().params)
            for (const app::SkillEffectNeeds::File& f : param->needs().spawned)
                editFile(f.file, f.movement, edit);
    }

    // One effect played and checked.
    void sweep(const Play& p) {
        SCOPED_TRACE(::testing::Message() << "effect " << p.id << ", caster camp " << p.camp << ", action "
                                          << int(p.action) << ", pack " << int(p.pack));
        setField(p.camp);
        if (p.id == 21071) {
            caster->updata_hp(0);
            caster->doEvent("event_die");
        }
        const int homeX = caster->Map_x, homeY = caster->Map_y;
        const double limit = p.pack == Pack::Looping ? 8.5 : 3.5;
        std::vector<std::pair<app::BattleUnit*, int64_t>> want; // unit, hurt shown
        std::map<app::BattleUnit*, int64_t> hpWant;
        std::vector<app::AffectAimData> buffList;
        HandAction a = action(p.action, p.camp);
        if (buffPath(p.id)) {
            for (const app::UnitAimData& e : a.hurt)
                buffList.push_back({e.aimcamp, e.aimpos, e.hurtvaluse, -1, 0, false});
        }
        auto unitOf = [](int64_t aimcamp, int64_t aimpos) {
            return app::control_Combat().getActorByPos(aimpos, app::model_msg::ConvertCampData(aimcamp));
        };
        for (const app::UnitAimData& e : a.hurt) {
            app::BattleUnit* u = unitOf(e.aimcamp, e.aimpos);
            ASSERT_TRUE(u);
            want.push_back({u, e.hurtvaluse});
            hpWant[u] = 1000 + e.hurtvaluse;
        }
        if (p.id == 21071)
            caster->updata_hp(0);

        const size_t layerBefore = battleView().layerNode(1)->getChildren().size();
        if (buffPath(p.id)) {
            ASSERT_TRUE(playBuff(p.id, caster, buffList, limit)) << p.id;
        } else {
            play(p.id, caster, a, limit);
        }

        EXPECT_EQ(trace.finishes, 1);
        ASSERT_TRUE(trace.finishAt);
        if (p.pack == Pack::Looping) {
            EXPECT_LE(*trace.finishAt, app::SkillEffectBase::WATCHDOG_SECONDS + 0.05);
            EXPECT_EQ(battleView().layerNode(1)->getChildren().size(), layerBefore)
                << "a looping node the watchdog cut short is still on the field";
        } else {
            EXPECT_LT(*trace.finishAt, 3.4) << "no watchdog";
        }
        // Every record once, on its own unit, before the finish.
        for (const auto& [unit, value] : want) {
            int shown = 0;
            for (const Applied& x : trace.applied)
                if (x.unit == unit && x.value == value) {
                    ++shown;
                    EXPECT_LE(x.at, *trace.finishAt + 1e-6) << "value " << value;
                }
            EXPECT_EQ(shown, 1) << "value " << value;
            EXPECT_EQ(unit->currentHp(), hpWant[unit]) << "value " << value;
        }
        EXPECT_EQ(trace.applied.size(), want.size());
        // The caster idle at home at its depth, the cast closed, nothing of the effect left.
        EXPECT_EQ(caster->getState(), "state_idle");
        EXPECT_EQ(trace.casterCellAfter, (std::pair{homeX, homeY}));
        EXPECT_EQ(trace.casterZAfter, homeX + homeY);
        const auto home = app::Data_Battle().mapData.getMapToWorldTransform(homeX, homeY);
        EXPECT_NEAR(caster->showObject->getPosition().x, home.first, 0.01);
        EXPECT_NEAR(caster->showObject->getPosition().y, home.second, 0.01);
        if (trace.castAt) {
            EXPECT_TRUE(trace.castEndAt) << "the cast was closed";
        }
        EXPECT_FLOAT_EQ(battleView().BottomLayer->getScale(), 1.0f);
        EXPECT_EQ(battleView().BottomLayer->getPosition(), (engine::Vec2{0, 0}));
        for (const engine::NodePtr& n : battleView().layerNode(1)->getChildren())
            EXPECT_FALSE(dynamic_cast<app::Effect_CastFocus*>(n.get())) << "a backdrop or focus left";
        for (const auto& u : app::control_Combat().actorPool)
            if (auto* actor = dynamic_cast<app::actor_control*>(u.get())) {
                EXPECT_EQ(actor->showObject->getLocalZOrder(), actor->Map_x + actor->Map_y);
            }
    }

    std::vector<int64_t> ids() const {
        std::vector<int64_t> out;
        for (const auto& [id, row] : app::skillEffectTable().rows)
            out.push_back(id);
        return out;
    }

    void SetUp() override {
        SkillEffectTest::SetUp();
        stopAtFinish = true;
    }

    app::actor_control* caster = nullptr;
};

TEST_F(EffectSweep, EveryIdFinishesOnceWithEveryRecordAppliedOnce) {
    ASSERT_EQ(ids().size(), 93u);
    for (int64_t id : ids()) {
        EXPECT_TRUE(app::EffectManager().hasEffect(id)) << "effect " << id << " plays as text";
        for (int camp : {1, -1})
            for (Action a : {Action::One, Action::Three, Action::Crowded})
                sweep({id, camp, a, Pack::AsShipped});
    }
}

TEST_F(EffectSweep, WithoutTheirFrameEventsEveryIdStillFinishesOnceWithItsRecords) {
    setField(1);
    editPack(Pack::NoEvents, caster);
    for (int64_t id : ids())
        sweep({id, 1, Action::Crowded, Pack::NoEvents});
}

// With looping clips every id runs into the watchdog: the ids are played in six groups side by
// side (every sixth id of the table each).
class EffectSweepLooping : public EffectSweep, public ::testing::WithParamInterface<int> {};
constexpr int kLoopingGroups = 6;

TEST_P(EffectSweepLooping, TheWatchdogEndsEveryIdOfTheGroupOnceWithItsRecords) {
    setField(-1);
    editPack(Pack::Looping, caster);
    const std::vector<int64_t> all = ids();
    ASSERT_GT(all.size(), size_t(GetParam()));
    for (size_t i = size_t(GetParam()); i < all.size(); i += kLoopingGroups)
        sweep({all[i], -1, Action::Three, Pack::Looping});
}

INSTANTIATE_TEST_SUITE_P(SixGroups, EffectSweepLooping, ::testing::Range(0, kLoopingGroups));

} // namespace
