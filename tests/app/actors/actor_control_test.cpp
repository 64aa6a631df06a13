// The battle actor on the client as it starts: every event from every state, the HP rules (a
// relative change, a maximum of 0, the bar held to 0..100), moves (the cell rewritten at once,
// the depth re-sort, the top view staying home, a new move stopping the running one), dying while
// casting, the entrance ended by its clip, and buffs.
#include <map>
#include <set>
#include <stdexcept>

#include "tests/app/actors/ActorFixture.h"

#include "engine/ui/ImageView.h"

namespace {

using actortest::ActorTest;

// The actor's event table as the battle needs it: from-states ("*": any) and target.
struct EventRule {
    // "*" also covers "none", the state before initialisation.
    std::set<std::string> from;
    std::string to;
};
// The expectation is written out by hand, so a change to the actor's own table shows up as a
// failing pair. A rule from idle to idle, such as "event_move", still matters: the event is
// accepted although the state stays the same.
const std::map<std::string, EventRule>& rules() {
    static const std::map<std::string, EventRule> r = {
        {"event_initialize", {{"none"}, "state_idle"}},
        {"event_initializeshow", {{"none"}, "state_idle"}},
        {"event_idle", {{"*"}, "state_idle"}},
        {"event_entrance", {{"*"}, "state_entrance"}},
        {"event_entranceover", {{"state_entrance"}, "state_idle"}},
        {"event_move", {{"state_idle"}, "state_idle"}},
        {"event_behit", {{"state_idle"}, "state_idle"}},
        {"event_shanbi", {{"state_idle"}, "state_idle"}},
        {"event_cast_1", {{"state_idle"}, "state_cast_1"}},
        {"event_castover_1", {{"state_cast_1"}, "state_idle"}},
        {"event_cast_2", {{"state_idle"}, "state_cast_2"}},
        {"event_castover_2", {{"state_cast_2"}, "state_idle"}},
        {"event_hide", {{"*"}, "state_hide"}},
        {"event_exitHide", {{"*"}, "state_idle"}},
        {"event_die", {{"state_idle", "state_cast_1", "state_cast_2"}, "state_die"}},
        {"event_relive", {{"state_die"}, "state_idle"}},
    };
    return r;
}

// Crosses 7 states with 16 events, 112 pairs, and checks the answer, the resulting state and
// isDead for each.
TEST_F(ActorTest, EveryEventFromEveryState) {
    const int64_t hero = someHero();
    ASSERT_NE(hero, 0);
    // How each state is reached from a new actor.
    const std::map<std::string, std::vector<std::string>> reach = {
        {"none", {}},
        {"state_idle", {"event_initialize"}},
        {"state_entrance", {"event_initialize", "event_entrance"}},
        {"state_cast_1", {"event_initialize", "event_cast_1"}},
        {"state_cast_2", {"event_initialize", "event_cast_2"}},
        {"state_hide", {"event_initialize", "event_hide"}},
        {"state_die", {"event_initialize", "event_die"}},
    };
    // Casts, moves and the lone display take arguments of their own and go through their own
    // methods; the other events need only their name. All of them answer whether the event was
    // accepted.
    auto fire = [this](app::actor_control& a, const std::string& e) {
        if (e == "event_cast_1" || e == "event_cast_2")
            return a.doCastEvent(e, nullptr);
        if (e == "event_move")
            return a.doMoveEvent(400, 300, nullptr);
        if (e == "event_initializeshow")
            return a.initializeShow(*layers[1]);
        return a.doEvent(e);
    };
    for (const auto& [state, road] : reach) {
        for (const auto& [event, rule] : rules()) {
            SCOPED_TRACE(state + " + " + event);
            // A new actor per pair, because an accepted event changes the state the next pair
            // would start from.
            auto actor = makeActor(hero);
            for (const std::string& step : road)
                ASSERT_TRUE(fire(*actor, step));
            ASSERT_EQ(actor->getState(), state);
            // "state_hide" with "event_die" is not listed, so the call answers false and the actor
            // stays hidden. "state_die" with "event_idle" matches "*", so the actor goes to idle
            // and isDead turns false.
            const bool allowed = rule.from.count("*") || rule.from.count(state);
            EXPECT_EQ(fire(*actor, event), allowed);
            EXPECT_EQ(actor->getState(), allowed ? rule.to : state);
            EXPECT_EQ(actor->isDead(), actor->getState() == "state_die");
        }
    }
    // An event the table does not hold is the caller's fault and stops loudly.
    auto actor = makeActor(hero);
    // Differs from a refusal: a known event in the wrong state answers false, while an unknown
    // name throws.
    EXPECT_THROW(actor->doEvent("event_fly"), std::logic_error);
}

// The draw order inside a layer is the sum of the cell's coordinates, so (21, 21) gives 42 for the
// body in layer 1 and for the top view in layer 3.
TEST_F(ActorTest, InitialisationPlacesBodyAndTopViewAtTheCellHidingAllButTheBody) {
    const int64_t hero = someHero();
    auto actor = makeActor(hero, 1, 21, 21);
    EXPECT_EQ(actor->Map_x + actor->Map_y, 42) << "the default cell (21, 21)";
    actor->doEvent("event_initialize");
    // The three views are created by the initialisation, and the checks below dereference them.
    ASSERT_TRUE(actor->showObject && actor->topview && actor->buttonview);
    EXPECT_EQ(actor->showObject->getParent(), layers[1].get());
    EXPECT_EQ(actor->showObject->getLocalZOrder(), 42);
    EXPECT_EQ(actor->topview->getParent(), layers[3].get());
    EXPECT_EQ(actor->topview->getLocalZOrder(), 42);
    auto [x, y] = app::Data_Battle().mapData.getMapToWorldTransform(21, 21);
    EXPECT_EQ(actor->showObject->getPosition(), (engine::Vec2{float(x), float(y)}));
    EXPECT_EQ(actor->topview->getPosition(), actor->showObject->getPosition());
    EXPECT_TRUE(actor->showObject->isVisible());
    EXPECT_FALSE(actor->topview->isVisible());
    EXPECT_FALSE(actor->buttonview->isVisible());
    EXPECT_EQ(actor->buttonview->getParent(), actor->showObject->layer(1)) << "the halo under the body";
    EXPECT_EQ(actor->showObject->getIdleView(), nullptr) << "no clip before the entrance";

    // Shown alone in a node of the caller: the body at the map depth, idle, no top or bottom view.
    auto shown = makeActor(hero, 1, 9, 12);
    auto holder = engine::Node::create();
    layers[0]->addChild(holder);
    // Here the body goes into the given node instead of layer 1, with order 9 + 12 = 21, and gets
    // its idle clip at once because no entrance follows.
    ASSERT_TRUE(shown->initializeShow(*holder));
    ASSERT_TRUE(shown->showObject);
    EXPECT_EQ(shown->showObject->getParent(), holder.get());
    EXPECT_EQ(shown->showObject->getLocalZOrder(), 21);
    EXPECT_NE(shown->showObject->getIdleView(), nullptr);
    EXPECT_FALSE(shown->topview);
    EXPECT_FALSE(shown->buttonview);
}

// Runs a relative change against a maximum and a current value, then lets DeadCheck decide on the
// death.
TEST_F(ActorTest, HpRules) {
    const int64_t hero = someHero();
    // `change` is added to `hp`; `dead` says whether the change is meant to kill; `bar` is the
    // expected percentage; `dies` is the expected answer of DeadCheck.
    struct Case {
        int64_t max, hp, change;
        bool dead;
        int64_t hpAfter;
        double bar;
        bool dies;
    };
    // 30 - 50 is -20. Without the death flag that is raised to 1, so the bar shows 1 of 100; with
    // it the -20 stays and only the bar stops at 0. The lift applies below 0 only: 30 - 30 stays 0
    // and kills even without the flag. 600 - 100 leaves 500 of 2000, a bar of 25. With a maximum
    // of 0 the hit points are kept and the bar is 0, with no division by the maximum showing
    // through.
    for (const Case& c : {
             Case{100, 30, -50, false, 1, 1, false}, // a survivor stays on the bar
             Case{100, 30, -50, true, -20, 0, true}, // the record's death
             Case{100, 30, -30, false, 0, 0, true},  // exactly 0 stays 0
             Case{2000, 600, -100, false, 500, 25, false},
             Case{0, 30, 0, false, 30, 0, false},       // no maximum: an empty bar
             Case{100, 100, 50, false, 150, 100, false} // healed past the maximum: a full bar
         }) {
        SCOPED_TRACE(std::to_string(c.max) + " " + std::to_string(c.hp) + " " + std::to_string(c.change));
        auto actor = makeActor(hero);
        actor->doEvent("event_initialize");
        actor->setHpShow(true);
        actor->setSumHp(c.max);
        // updata_hp sets the value outright, while UpDataCurrentHp below adds a signed change to
        // it.
        actor->updata_hp(c.hp);
        actor->UpDataCurrentHp(c.change, c.dead);
        EXPECT_EQ(actor->currentHp(), c.hpAfter);
        ASSERT_NE(actor->topview->hpBar(), nullptr);
        EXPECT_DOUBLE_EQ(actor->topview->hpBar()->getPercent(), c.bar);
        // DeadCheck does more than answer: at 0 or less it also fires the death, which is why
        // isDead is read after it.
        EXPECT_EQ(actor->DeadCheck(), c.dies);
        EXPECT_EQ(actor->isDead(), c.dies);
        if (c.dies) {
            EXPECT_FALSE(actor->topview->isVisible()) << "a death hides the top view";
        }
    }
}

// The answer follows the hit points, not the state. "event_die" is accepted only from idle and the
// two casts, so at 0 hit points during the entrance DeadCheck says true while the actor stays in
// "state_entrance". A caller that needs the actual state has to ask isDead or getState.
TEST_F(ActorTest, DeadCheckAnswersTrueWhereTheDeathIsRefused) {
    auto actor = makeActor(someHero());
    actor->doEvent("event_initialize");
    actor->doEvent("event_entrance");
    actor->updata_hp(0);
    EXPECT_TRUE(actor->DeadCheck());
    EXPECT_EQ(actor->getState(), "state_entrance");
}

// The cast hides the idle clip and shows a skill clip in its place. The death movement plays on
// the idle clip, so the death has to remove the skill clip and show the idle one again, or nothing
// of it would be seen. Both skill slots are tried.
TEST_F(ActorTest, DyingWhileCastingClosesTheCastFirst) {
    for (int slot : {1, 2}) {
        SCOPED_TRACE(slot);
        auto actor = idleActor(someHero());
        ASSERT_EQ(actor->getState(), "state_idle");
        ASSERT_TRUE(actor->doCastEvent("event_cast_" + std::to_string(slot), nullptr));
        ASSERT_NE(actor->showObject->getSkillView(slot), nullptr);
        EXPECT_FALSE(actor->showObject->getIdleView()->isVisible());
        actor->updata_hp(0);
        EXPECT_TRUE(actor->DeadCheck());
        EXPECT_EQ(actor->getState(), "state_die");
        EXPECT_EQ(actor->showObject->getSkillView(slot), nullptr) << "the cast is closed";
        EXPECT_TRUE(actor->showObject->getIdleView()->isVisible());
        // Two seconds are enough for the death movement to run out; its end is what hides the
        // body.
        director()->advance(2.0);
        EXPECT_FALSE(actor->showObject->isVisible()) << "the death clip ended and hid the body";
    }
}

// Steps through the entrance by hand instead of using idleActor, so that the moment of its end can
// be observed.
TEST_F(ActorTest, EntranceEndsByItsClipThenIdleHaloAndNameInTheStarsColour) {
    const int64_t heroId = someHero();
    auto actor = makeActor(heroId);
    actor->doEvent("event_initialize");
    actor->doEvent("event_entrance");
    ASSERT_NE(actor->showObject->getEntranceView(), nullptr);
    // One frame must not be enough: the finish has to come from the clip's end and not from
    // starting it.
    director()->advanceFrames(1);
    EXPECT_TRUE(entranceFinished.empty());
    for (int i = 0; i < 600 && entranceFinished.empty(); ++i)
        director()->advanceFrames(1);
    ASSERT_EQ(entranceFinished.size(), 1u);
    EXPECT_EQ(entranceFinished[0], actor.get());
    EXPECT_EQ(actor->showObject->getEntranceView(), nullptr) << "the entrance clip removed itself";
    // The finished clip has only been reported so far. This event takes the actor to idle, which
    // creates the idle clip and shows the halo.
    actor->doEvent("event_entranceover");
    ASSERT_NE(actor->showObject->getIdleView(), nullptr);
    EXPECT_TRUE(actor->buttonview->isVisible());
    ASSERT_NE(actor->buttonview->guanghuang(), nullptr);
    const app::HeroRow* hero = app::GetHeroTemplate(int(heroId));
    // The star picks the halo's row: a hero of 3 stars looks for "guanghuang_3".
    const app::EffectConfigRow* halo = app::getEffectConfigById("guanghuang_" + std::to_string(hero->star));
    ASSERT_NE(halo, nullptr);
    EXPECT_EQ(actor->buttonview->guanghuang()->getArmatureName(), halo->armature);
    ASSERT_NE(actor->topview->roleNameNode(), nullptr);
    auto* name = actor->topview->roleNameNode()->findByNameAs<engine::ui::Text>("rolename");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), hero->name);
    EXPECT_FLOAT_EQ(name->getScaleX(), 0.8f);
    // The same star also gives the name its colour, taken from the quality record with the alpha
    // fixed at 255.
    const app::ResIDRecord* quality = app::ResIDConfig().getEquipQualityInfo(hero->star);
    ASSERT_TRUE(quality && quality->hasColor);
    EXPECT_EQ(name->getTextColor(), (engine::Color4B{quality->color.r, quality->color.g, quality->color.b, 255}));
    EXPECT_EQ(actor->topview->roleNameNode()->getPosition(), (engine::Vec2{0, 180}));
    // A second idle makes no second clip.
    auto* idle = actor->showObject->getIdleView();
    // "event_idle" is accepted while already idle, so the body has to reuse its clip. The same
    // pointer and a count of 2 children rule out a second clip stacked on the first.
    actor->doEvent("event_idle");
    EXPECT_EQ(actor->showObject->getIdleView(), idle);
    EXPECT_EQ(actor->showObject->layer(1)->getChildrenCount(), 2u) << "the idle clip and the halo";
}

// One actor goes back and forth between (9, 12) and (15, 12). `arrived` adds up across the steps,
// so each count below builds on the moves before it.
TEST_F(ActorTest, MovesRewriteTheCellAtOnceAndKeepTheTopViewHome) {
    auto actor = idleActor(someHero(), 1, 9, 12);
    const engine::Vec2 home = actor->topview->getPosition();
    auto [x, y] = app::Data_Battle().mapData.getMapToWorldTransform(15, 12);
    int arrived = 0;
    // The target is a point in the world, and the cell is derived from it before any time passes:
    // Map_x is 15 while the body is still at 9.
    actor->ActorMoveEffect(x, y, 0.3, [&] { ++arrived; });
    EXPECT_EQ(actor->Map_x, 15);
    EXPECT_EQ(actor->Map_y, 12);
    // With the cell already rewritten, the new order is 15 + 12 = 27 even though the body has not
    // started to walk.
    actor->resetActorLocalZOrder();
    EXPECT_EQ(actor->showObject->getLocalZOrder(), 27);
    // 0.25 s is short of the 0.3 s move; another 0.1 s makes 0.35 s and completes it. The top view
    // must not have followed.
    director()->advance(0.25);
    EXPECT_EQ(arrived, 0);
    director()->advance(0.1);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(actor->showObject->getPosition(), (engine::Vec2{float(x), float(y)}));
    EXPECT_EQ(actor->topview->getPosition(), home);

    // "event_move" takes 0.1 s.
    auto [hx, hy] = app::Data_Battle().mapData.getMapToWorldTransform(9, 12);
    // Back to (9, 12). 0.05 s is too early for the listener, 0.15 s in total is past the 0.1 s
    // this event takes.
    ASSERT_TRUE(actor->doMoveEvent(hx, hy, [&] { ++arrived; }));
    EXPECT_EQ(actor->getState(), "state_idle");
    director()->advance(0.05);
    EXPECT_EQ(arrived, 1);
    director()->advance(0.1);
    EXPECT_EQ(arrived, 2);

    // Through doEvent the point comes in the arguments; without one nothing moves.
    ASSERT_TRUE(actor->doEvent("event_move", app::Value::record({{"x", x}, {"y", y}})));
    EXPECT_EQ(actor->Map_x, 15);
    director()->advance(0.15);
    EXPECT_EQ(actor->showObject->getPosition(), (engine::Vec2{float(x), float(y)}));
    // Neither cell nor position may change when the arguments are missing.
    actor->doEvent("event_move");
    EXPECT_EQ(actor->Map_x, 15);
    director()->advance(0.15);
    EXPECT_EQ(actor->showObject->getPosition(), (engine::Vec2{float(x), float(y)}));

    // A new move stops the running one: only the newer listener is called.
    int dash = 0, back = 0;
    // The first move is replaced after 0.1 of its 0.3 s. The 0.5 s that follow would cover its
    // remaining 0.2 s, so a first move left running would call its listener or pull the body off
    // the second target.
    actor->ActorMoveEffect(x, y, 0.3, [&] { ++dash; });
    director()->advance(0.1);
    actor->ActorMoveEffect(hx, hy, 0.1, [&] { ++back; });
    director()->advance(0.5);
    EXPECT_EQ(dash, 0);
    EXPECT_EQ(back, 1);
    EXPECT_EQ(actor->showObject->getPosition(), (engine::Vec2{float(hx), float(hy)}));

    // While casting the move still works, "event_move" is refused.
    ASSERT_TRUE(actor->doCastEvent("event_cast_1", nullptr));
    // "event_move" is accepted only from idle. The refusal must also drop the listener, so
    // `arrived` is still 2 after the time a move would need.
    EXPECT_FALSE(actor->doMoveEvent(x, y, [&] { ++arrived; }));
    director()->advance(0.2);
    EXPECT_EQ(arrived, 2);
}

// A buff node that counts its ends.
class TestBuff : public app::BuffNode {
public:
    // The type is the key by which an actor tells buffs apart, so two of these with one number
    // compete for one place.
    explicit TestBuff(int64_t type) { BuffType = type; }
    // Leaving the parent drops the scene's hold on the node; the test's own shared pointer keeps
    // it alive so that `exits` can be read afterwards.
    void ExitEffect() override {
        ++exits;
        removeFromParent();
    }
    int exits = 0;
};

// The first buff of a type wins: a second one is refused and gets no parent, rather than replacing
// the first. An accepted buff hangs in layer 3 of the body.
TEST_F(ActorTest, BuffsOneOfEachType) {
    auto actor = idleActor(someHero());
    auto first = std::make_shared<TestBuff>(1601);
    auto second = std::make_shared<TestBuff>(1601);
    EXPECT_TRUE(actor->AddBuff(first));
    EXPECT_FALSE(actor->AddBuff(second));
    EXPECT_EQ(first->getParent(), actor->showObject->layer(3));
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(actor->IsHaveBuff(1601), first.get());
    actor->RemoveBuff(1601);
    EXPECT_EQ(first->exits, 1);
    EXPECT_EQ(actor->IsHaveBuff(1601), nullptr);
    // Removing a type that is no longer there does nothing, so the first buff is not ended twice,
    // and the refused one never gets an ExitEffect.
    actor->RemoveBuff(1601);
    EXPECT_EQ(first->exits, 1);
    EXPECT_EQ(second->exits, 0);
}

} // namespace
