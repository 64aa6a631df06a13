/*
 * Runs actions on nodes against a stepped clock and checks the state they leave, the frame they
 * act on and when they stop. Each test gives actions to a node, moves engine time forward with
 * director()->advance, at thirty frames to the second, and then reads the node or a counter.
 * Actions move on only while their node is in the running scene, so the fixture puts a scene up
 * first. Callbacks placed between the steps of a sequence record times or count runs, which shows
 * order as well as end state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// gtest builds a new fixture for each test, so node starts at the origin and visible, and the
// expected positions can be read as distances from zero.
class ActionsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        director()->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    ScenePtr scene;
    NodePtr node;
};
} // namespace

TEST_F(ActionsTest, EachActionEndsInItsStateAtItsDuration) {
    // make is a factory, so an action is built only when its row runs; check reads the node once
    // the action's time is up.
    struct Case {
        const char* name;
        std::function<ActionPtr()> make;
        std::function<void(Node&)> check;
    };
    // Every row has to be over within the loop's 0.5 s: Hide takes no time, and Speed plays a move
    // of 1.0 s at twice the rate. RotateTo 270 ends at -90, the same heading reached by the
    // shorter way from 0, while RotateBy 720 keeps both full turns.
    const std::vector<Case> cases = {
        {"MoveTo",
         [] {
             return MoveTo::create(0.5, {100, 50});
         },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(100, 50)); }},
        {"MoveBy",
         [] {
             return MoveBy::create(0.5, {10, -10});
         },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(10, -10)); }},
        {"ScaleTo", [] { return ScaleTo::create(0.5, 2, 3); },
         [](Node& n) {
             EXPECT_FLOAT_EQ(n.getScaleX(), 2);
             EXPECT_FLOAT_EQ(n.getScaleY(), 3);
         }},
        {"ScaleBy", [] { return ScaleBy::create(0.5, 0.5f); }, [](Node& n) { EXPECT_FLOAT_EQ(n.getScaleX(), 0.5f); }},
        {"RotateTo", [] { return RotateTo::create(0.5, 270); }, [](Node& n) { EXPECT_FLOAT_EQ(n.getRotation(), -90); }},
        {"RotateBy", [] { return RotateBy::create(0.5, 720); }, [](Node& n) { EXPECT_FLOAT_EQ(n.getRotation(), 720); }},
        {"TurnTo", [] { return TurnTo::create(0.5, 90); }, [](Node& n) { EXPECT_FLOAT_EQ(n.getTurnY(), 90); }},
        {"CardFlip back to face-on", [] { return CardFlip::fromEdge(0.5); },
         [](Node& n) { EXPECT_FLOAT_EQ(n.getTurnY(), 0); }},
        {"FadeOut", [] { return FadeOut::create(0.5); }, [](Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
        {"FadeTo", [] { return FadeTo::create(0.5, 100); }, [](Node& n) { EXPECT_EQ(n.getOpacity(), 100); }},
        {"TintTo", [] { return TintTo::create(0.5, 10, 20, 30); },
         [](Node& n) {
             EXPECT_EQ(n.getColor(), (Color3B{10, 20, 30}));
         }},
        {"JumpBy",
         [] {
             // Two hops of height 30 lift the node on the way, but the last one lands, so y is
             // back at 0 and only the 40 across remains.
             return JumpBy::create(0.5, {40, 0}, 30, 2);
         },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(40, 0)); }},
        {"Blink", [] { return Blink::create(0.5, 3); }, [](Node& n) { EXPECT_TRUE(n.isVisible()); }},
        {"Hide", [] { return Hide::create(); }, [](Node& n) { EXPECT_FALSE(n.isVisible()); }},
        {"EaseBackOut",
         [] {
             // This ease overshoots its target before it settles, so the exact comparison shows
             // that the overshoot is gone at the end.
             return EaseBackOut(MoveTo::create(0.5, {7, 7}));
         },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(7, 7)); }},
        {"EaseInOut", [] { return EaseInOut(ScaleTo::create(0.5, 4), 3); },
         [](Node& n) { EXPECT_FLOAT_EQ(n.getScaleX(), 4); }},
        {"Speed",
         [] {
             return Speed::create(MoveTo::create(1.0, {9, 9}), 2);
         },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(9, 9)); }},
        {"Spawn",
         [] {
             // The fade is over at 0.25 s and the move at 0.5 s: the opacity must hold at 9 while
             // the longer action finishes.
             return Spawn::create({MoveTo::create(0.5, {1, 2}), FadeTo::create(0.25, 9)});
         },
         [](Node& n) {
             EXPECT_EQ(n.getPosition(), Vec2(1, 2));
             EXPECT_EQ(n.getOpacity(), 9);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new node for each row keeps one action's scale, opacity or visibility out of the next
        // check.
        auto n = Node::create();
        scene->addChild(n);
        n->runAction(c.make());
        director()->advance(0.5);
        c.check(*n);
        // An action has to leave the node's list by the frame on which it reaches its end, not one
        // frame later.
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionsTest, IntervalsAreTimedFromTheirStart) {
    node->runAction(MoveTo::create(1.0, {300, 0}));
    director()->advance(0.5);
    EXPECT_NEAR(node->getPositionX(), 150, 0.01);
    director()->advance(0.5);
    EXPECT_EQ(node->getPositionX(), 300);

    // Eases change the path, not the end points.
    auto eased = Node::create();
    scene->addChild(eased);
    eased->runAction(EaseIn(MoveTo::create(1.0, {100, 0}), 2));
    director()->advance(0.5);
    // Half the time at rate 2 gives 0.5 * 0.5 = 0.25 of the way, so 25 of 100.
    EXPECT_NEAR(eased->getPositionX(), 25, 0.01);
}

TEST_F(ActionsTest, SequenceRunsItsStepsInTurnAtTheirTimes) {
    std::vector<std::pair<std::string, int64_t>> calls;
    auto at = [&](const char* what) {
        // what is captured by value because at() has returned long before the callback runs, and a
        // reference to its parameter would dangle.
        return CallFunc::create([&, what] { calls.push_back({what, director()->getTimeMicros()}); });
    };
    node->runAction(Sequence::create(
        {at("start"), DelayTime::create(0.5), at("half"), MoveBy::create(0.5, {10, 0}), at("end"), Hide::create()}));
    // Twice the sequence's length of 1.0 s, so a step that ran again would add a fourth call or
    // push the node past 10.
    director()->advance(2.0);
    ASSERT_EQ(calls.size(), 3u);
    // A sequence counts from the moment it is given to the node. The first callback has to wait
    // for the first frame, which ends at 33'333, yet the 0.5 s delay is still over at 500'000 and
    // not a frame after that.
    EXPECT_EQ(calls[0], (std::pair<std::string, int64_t>{"start", 33'333}));
    EXPECT_EQ(calls[1], (std::pair<std::string, int64_t>{"half", 500'000}));
    EXPECT_EQ(calls[2], (std::pair<std::string, int64_t>{"end", 1'000'000}));
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionsTest, RepeatsTagsAndStops) {
    int count = 0;
    node->runAction(Repeat::create(Sequence::create({DelayTime::create(0.1), CallFunc::create([&] { ++count; })}), 4));
    // Four rounds of 0.1 s are done at 0.4 s; the rest of the second would show a fifth.
    director()->advance(1.0);
    EXPECT_EQ(count, 4);

    int forever = 0;
    auto loop = RepeatForever::create(Sequence::create({DelayTime::create(0.2), CallFunc::create([&] { ++forever; })}));
    loop->setTag(7);
    node->runAction(loop);
    director()->advance(1.0);
    // 1.0 / 0.2 = 5, the fifth round ending on the very last frame of the advance.
    EXPECT_EQ(forever, 5);
    EXPECT_NE(node->getActionByTag(7), nullptr);
    node->stopActionByTag(7);
    director()->advance(1.0);
    EXPECT_EQ(forever, 5);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
}

TEST_F(ActionsTest, ActionsPauseOffTheSceneAndStopAllFromACallback) {
    auto off = Node::create(); // never added: its actions wait
    off->runAction(MoveTo::create(0.2, {5, 5}));
    director()->advance(1.0);
    // Five times the move's duration has passed and the node has not left the origin.
    EXPECT_EQ(off->getPosition(), Vec2());
    scene->addChild(off);
    director()->advance(0.2);
    EXPECT_EQ(off->getPosition(), Vec2(5, 5));

    int later = 0;
    // The callback stops the very sequence it belongs to. The step after it has no delay and would
    // otherwise follow at once, so it must be dropped too.
    node->runAction(Sequence::create({DelayTime::create(0.1), CallFunc::create([&] { node->stopAllActions(); }),
                                      CallFunc::create([&] { ++later; })}));
    // A second action on the same node, due at 0.5 s, goes with the same call at 0.1 s.
    node->runAction(Sequence::create({DelayTime::create(0.5), CallFunc::create([&] { ++later; })}));
    director()->advance(1.0);
    EXPECT_EQ(later, 0);
}

// A card flip: the width shrinks by the turn's cosine about the anchor, the card has no area
// (and takes no touch) edge-on, where its face is swapped, and the new face comes back unmirrored.
TEST_F(ActionsTest, ACardFlipTurnsAQuarterEachWayAboutItsVerticalAxis) {
    auto card = engine::ui::Widget::create();
    card->setContentSize({100, 140});
    card->setPosition({60, 80}); // anchor in the middle: the centre lies inside the card's own box too
    card->setTouchEnabled(true);
    scene->addChild(card);
    std::vector<std::string> faces;
    card->runAction(Sequence::create(
        {CardFlip::toEdge(0.1), CallFunc::create([&] { faces.push_back("swapped"); }), CardFlip::fromEdge(0.1)}));
    // Frames are thirtieths of a second: each quarter turn takes three, 30 degrees a frame.
    struct Step {
        int frames;
        float width; // of the card's box in the world
        bool hit;    // a touch at the card's centre lands on it
        size_t swaps;
    };
    // The width is 100 times the cosine of the turn: 86.6025 at 30 degrees, 50 at 60 and 0 at 90.
    // The swap falls on the edge-on frame itself, and the way back passes the same widths in
    // reverse.
    const Step steps[] = {
        {0, 100, true, 0}, {1, 86.6025f, true, 0}, {1, 50, true, 0},  {1, 0, false, 1},
        {1, 50, true, 1},  {1, 86.6025f, true, 1}, {1, 100, true, 1},
    };
    int i = 0;
    for (const auto& s : steps) {
        if (s.frames > 0)
            director()->advance(s.frames / 30.0);
        Rect box = card->getWorldBoundingBox();
        EXPECT_NEAR(box.size.width, s.width, 0.01) << "step " << i;
        // The anchor is the card's centre, so both sides close in evenly on x = 60.
        EXPECT_NEAR(box.getMidX(), 60, 0.01) << "step " << i;
        EXPECT_FLOAT_EQ(box.size.height, 140) << "step " << i;
        EXPECT_EQ(card->hitTest({60, 80}), s.hit) << "step " << i;
        EXPECT_EQ(faces.size(), s.swaps) << "step " << i;
        // a is the x part of the node's own x axis. Turning on from 90 to 180 degrees would make
        // it negative, so the second half has to come back from the other side.
        EXPECT_GE(card->getNodeToWorldTransform().a, 0) << "step " << i << ": the face is never mirrored";
        ++i;
    }
    // Past edge-on the node shows its mirror image: its own x axis points left.
    card->setTurnY(180);
    // The cosine of 180 degrees is -1, which flips the axis, while the box keeps its full width
    // because a bounding box has no direction.
    EXPECT_LT(card->getNodeToWorldTransform().a, 0);
    EXPECT_NEAR(card->getWorldBoundingBox().size.width, 100, 0.01);
    // A copy keeps its turn.
    card->setTurnY(60);
    EXPECT_FLOAT_EQ(card->clone()->getTurnY(), 60);
}
