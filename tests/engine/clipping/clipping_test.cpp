#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/clipping/ClippingNode.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// The guide's set-up: a backdrop offset on screen, the clipping node inside it, an 86 × 86
// hole centred on its position.
class ClippingTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        director()->runWithScene(scene);
        backdrop = Node::create();
        backdrop->setPosition(100, 50);
        scene->addChild(backdrop);
        hole = Node::create();
        hole->setContentSize({86, 86});
        hole->setAnchorPoint({0.5f, 0.5f});
        hole->setPosition(300, 250); // world centre (400, 300)
        clip = ClippingNode::create(hole);
        backdrop->addChild(clip, 1);
    }
    ScenePtr scene;
    NodePtr backdrop, hole;
    ClippingNodePtr clip;
};
} // namespace

TEST_F(ClippingTest, TheHoleIsTheStencilsRectangleInWorldSpace) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        Vec2 point;
        bool inside;
    };
    const Case cases[] = {
        {"centre", [] {}, {400, 300}, true},
        {"just inside the edge", [] {}, {442.9f, 300}, true},
        {"just outside the edge", [] {}, {443.1f, 300}, false},
        {"scaled wider", [&] { hole->setScale(2, 1); }, {480, 300}, true},
        {"scaled wider, above", [&] { hole->setScale(2, 1); }, {400, 344}, false},
        {"turned 45 degrees: the box's corner is off", [&] { hole->setRotation(45); }, {442, 342}, false},
        {"turned 45 degrees: along the diagonal", [&] { hole->setRotation(45); }, {455, 300}, true},
        {"a child piece adds to the shape",
         [&] {
             auto piece = Node::create();
             piece->setContentSize({10, 10});
             piece->setPosition(200, 0); // stencil space: x 200..210 -> world 557..567
             hole->addChild(piece);
         },
         {560, 260},
         true},
        {"scaled to nothing", [&] { hole->setScale(0); }, {400, 300}, false},
        {"invisible", [&] { hole->setVisible(false); }, {400, 300}, false},
        {"parked off screen", [&] { hole->setPosition(-1000, 0); }, {400, 300}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.setUp();
        EXPECT_EQ(clip->isPointInStencil(c.point), c.inside);
        clip->setInverted(true);
        EXPECT_EQ(clip->isPointVisible(c.point), !c.inside); // the dark layer shows everywhere but the hole
        clip->setInverted(false);
        EXPECT_EQ(clip->isPointVisible(c.point), c.inside);
        TearDown();
    }
    SetUp();
    auto rects = clip->getStencilWorldRects();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], Rect(357, 257, 86, 86));
}

// The guide closes the hole with a scale action on the stencil: it runs while the clipping node
// is on the running scene and stops when the clipping node is cleaned up.
TEST_F(ClippingTest, TheStencilRunsActionsAndLeavesWithTheClippingNode) {
    hole->setScale(13);
    hole->runAction(ScaleTo::create(0.3, 1));
    EXPECT_TRUE(clip->isPointInStencil({900, 300}));
    director()->advance(0.3);
    EXPECT_FLOAT_EQ(hole->getScale(), 1);
    EXPECT_FALSE(clip->isPointInStencil({900, 300}));
    EXPECT_TRUE(clip->isPointInStencil({400, 300}));

    // Off the scene the stencil is paused with its clipping node.
    backdrop->removeChild(clip.get(), false);
    EXPECT_FALSE(hole->isRunning());
    hole->runAction(ScaleTo::create(0.1, 3));
    director()->advance(0.5);
    EXPECT_FLOAT_EQ(hole->getScale(), 1);
    backdrop->addChild(clip);
    EXPECT_TRUE(hole->isRunning());
    director()->advance(0.1);
    EXPECT_FLOAT_EQ(hole->getScale(), 3);

    hole->runAction(ScaleTo::create(1, 5));
    clip->removeFromParent();
    EXPECT_EQ(hole->getNumberOfRunningActions(), 0u);
}

TEST_F(ClippingTest, ReplacingTheStencilSwapsWhichOneRuns) {
    auto other = Node::create();
    clip->setStencil(other);
    EXPECT_FALSE(hole->isRunning());
    EXPECT_TRUE(other->isRunning());
    EXPECT_EQ(clip->getStencil(), other.get());

    LogCapture log;
    auto parented = Node::create();
    scene->addChild(parented);
    clip->setStencil(parented); // a node of the tree cannot be a stencil too
    EXPECT_EQ(clip->getStencil(), other.get());
    EXPECT_EQ(log.count("already has a parent"), 1u);
}

TEST_F(ClippingTest, ACloneHasItsOwnCopyOfTheStencil) {
    clip->setInverted(true);
    clip->setAlphaThreshold(0);
    auto copy = std::dynamic_pointer_cast<ClippingNode>(clip->clone());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isInverted());
    EXPECT_EQ(copy->getAlphaThreshold(), 0);
    ASSERT_TRUE(copy->getStencil());
    EXPECT_NE(copy->getStencil(), clip->getStencil());
    backdrop->addChild(copy);
    EXPECT_FALSE(copy->isPointVisible({400, 300}));
    EXPECT_TRUE(copy->isPointVisible({10, 10}));
    copy->getStencil()->setPosition(-1000, 0); // moving the copy's hole leaves the original's
    EXPECT_TRUE(copy->isPointVisible({400, 300}));
    EXPECT_FALSE(clip->isPointVisible({400, 300}));
}
