/*
 * Runs scenes and nodes through the fixture's director and checks event order, timers, actions,
 * child sorting, transforms, visible size and draw counts. Calls such as replaceScene or schedule
 * are followed by advance or advanceFrames, which run the frames in which their effects show up.
 * One frame is 1/30 s, so expected counts and frame stamps follow from the times passed in. The
 * fixture's log, filled by handlers that watch installs, is shared by the steps of a test and has
 * to be cleared between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TouchTesting.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
class SceneTest : public testsupport::EngineTest {
protected:
    // Records "who:event@frame" for every node event of `node`.
    void watch(Node& node, const std::string& who) {
        // The handler keeps its own copy of who but only a pointer to the fixture, so the fixture
        // has to outlive any event of the node. The frame number is read when the event fires, not
        // when watch is called.
        node.addNodeEventHandler([this, who](NodeEvent e) {
            log.push_back(who + ":" + nodeEventName(e) + "@" + std::to_string(director()->getTotalFrames()));
        });
    }
    std::vector<std::string> log;
};
} // namespace

TEST_F(SceneTest, NodeEventsAcrossAFadeOfTwoSeconds) {
    auto a = Scene::create();
    auto aChild = Node::create();
    a->addChild(aChild);
    watch(*a, "A");
    watch(*aChild, "a1");
    director()->runWithScene(a);
    // Children are told before their parent, and the first scene gets both events at frame 0,
    // before any advance.
    EXPECT_EQ(log, (std::vector<std::string>{"a1:enter@0", "A:enter@0", "a1:enterTransitionFinish@0",
                                             "A:enterTransitionFinish@0"}));
    log.clear();

    auto b = Scene::create();
    auto bChild = Node::create();
    b->addChild(bChild);
    watch(*b, "B");
    watch(*bChild, "b1");
    // The request alone fires nothing: the events below carry frame 1, so the switch starts in the
    // next frame. From then on both scenes are alive, but the old one stays the running scene
    // until the fade ends.
    director()->replaceScene(b, 2.0f);
    director()->advance(1.0 / 30);
    EXPECT_EQ(log, (std::vector<std::string>{"a1:exitTransitionStart@1", "A:exitTransitionStart@1", "b1:enter@1",
                                             "B:enter@1"}));
    EXPECT_TRUE(director()->isInTransition());
    EXPECT_FALSE(director()->getEventDispatcher()->isTouchEnabled());
    log.clear();

    // Frame 1 has already run, so 58 more give frame 59, at 59/30 = 1.97 s of the 2 s fade.
    director()->advanceFrames(58); // frame 59: still fading
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(director()->getRunningScene(), a.get());
    director()->advanceFrames(1); // frame 60 ends at exactly 2 s
    // Exit goes child first like enter, but cleanup goes parent first. The old scene is completely
    // finished before the new one hears that its transition ended.
    EXPECT_EQ(log, (std::vector<std::string>{"a1:exit@60", "A:exit@60", "A:cleanup@60", "a1:cleanup@60",
                                             "b1:enterTransitionFinish@60", "B:enterTransitionFinish@60"}));
    EXPECT_EQ(director()->getRunningScene(), b.get());
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_TRUE(director()->getEventDispatcher()->isTouchEnabled());
}

TEST_F(SceneTest, AKeptSceneCanBeShownAgainAfterItsCleanup) {
    auto world = Scene::create();
    int ticks = 0;
    director()->runWithScene(world);
    director()->replaceScene(Scene::create());
    // Frames have to run here so that world really leaves and is cleaned up before it is shown
    // again.
    director()->advance(0.1);
    // Kept alive by its owner, shown again: it enters again and can schedule again.
    director()->replaceScene(world);
    director()->advance(0.1);
    // Scheduled only after the second entry, because the earlier cleanup would have cancelled it.
    // Half a second is 15 frames, and a 0.1 s interval is 3 frames, which gives the 5 ticks
    // expected below.
    world->schedule([&](float) { ++ticks; }, 0.1f);
    director()->advance(0.5);
    EXPECT_TRUE(world->isRunning());
    EXPECT_EQ(ticks, 5);
}

TEST_F(SceneTest, CleanupCancelsActionsAndCallbacksForGood) {
    auto scene = Scene::create();
    director()->runWithScene(scene);
    auto node = Node::create();
    auto child = Node::create();
    node->addChild(child);
    scene->addChild(node);
    int calls = 0;
    // Three kinds of pending work, due at 0.5, 0.2 and 0.4 s, are all removed at 0.1 s. The timer
    // on child shows that cleanup reaches the whole subtree and not just the removed node.
    node->runAction(Sequence::create({DelayTime::create(0.5), CallFunc::create([&] { ++calls; })}));
    child->schedule([&](float) { ++calls; }, 0.2f);
    node->scheduleOnce([&](float) { ++calls; }, 0.4f);
    director()->advance(0.1);
    node->removeFromParent();
    // The local pointer still owns the node, so it can be queried after its removal.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    director()->advance(2.0);
    EXPECT_EQ(calls, 0);

    // Removed without cleanup the node only pauses, and picks up again when re-added.
    auto paused = Node::create();
    scene->addChild(paused);
    int ticks = 0;
    paused->schedule([&](float) { ++ticks; }, 0.1f);
    // Passing false keeps the timer. The following second would hold ten intervals, so zero ticks
    // means it was paused.
    paused->removeFromParentAndCleanup(false);
    director()->advance(1.0);
    EXPECT_EQ(ticks, 0);
    scene->addChild(paused);
    director()->advance(0.3);
    EXPECT_GE(ticks, 1);
}

TEST_F(SceneTest, ANodeCanRemoveItselfFromItsOwnCallbacks) {
    auto scene = Scene::create();
    director()->runWithScene(scene);
    std::weak_ptr<Node> gone;
    int after = 0;
    {
        auto node = Node::create();
        gone = node;
        scene->addChild(node);
        node->runAction(
            Sequence::create({DelayTime::create(0.2), RemoveSelf::create(), CallFunc::create([&] { ++after; })}));
        auto other = Node::create();
        scene->addChild(other);
        // The callback is stored with the node, so capturing the shared pointer would make the
        // node own itself and never be freed. After removeFromParent the lambda still uses its
        // capture of after, so the callable has to live until it returns.
        Node* raw = other.get();
        other->schedule(
            [raw, &after](float) {
                raw->removeFromParent();
                ++after;
            },
            0.1f);
    }
    // The block above has dropped the local owners, leaving the scene's children as what holds the
    // two nodes. One second would fit several 0.1 s intervals, so a surviving timer would push the
    // count past 1.
    director()->advance(1.0);
    EXPECT_TRUE(gone.expired()); // the last owner went with the removal, and nothing crashed
    EXPECT_EQ(after, 1);         // the timer ran once; the call after RemoveSelf never ran
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SceneTest, ChildrenOrderAndLookup) {
    auto root = Node::create();
    auto make = [&](const char* name, int z) {
        auto n = Node::create();
        n->setName(name);
        root->addChild(n, z);
        return n;
    };
    make("b", 1);
    make("a", 0);
    auto c = make("c", 1);
    make("d", -1);
    std::string order;
    for (auto& n : root->getChildren())
        order += n->getName();
    EXPECT_EQ(order, "dabc"); // z, then insertion order
    // c now ties with a at 0 and follows it, as it was added later; b stays last with 1.
    c->setLocalZOrder(0);
    order.clear();
    for (auto& n : root->getChildren())
        order += n->getName();
    EXPECT_EQ(order, "dacb");

    auto deep = Node::create();
    deep->setName("deep");
    c->addChild(deep);
    // findByName searches all levels, while getChildByName looks at direct children alone.
    EXPECT_EQ(root->findByName("deep"), deep.get());
    EXPECT_EQ(root->getChildByName("deep"), nullptr);
    EXPECT_EQ(root->getChildByName("c"), c.get());

    // A node cannot be added to its own subtree or twice.
    deep->addChild(root);
    // root holds c and c holds deep, so accepting root here would close a cycle. The call is
    // refused and leaves the tree unchanged.
    EXPECT_EQ(deep->getChildrenCount(), 0u);
    root->addChild(c);
    EXPECT_EQ(root->getChildrenCount(), 4u);
}

TEST_F(SceneTest, TransformsBoundsAndCascades) {
    auto parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    auto child = Node::create();
    child->setContentSize({10, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(5, 5);
    parent->addChild(child);
    // The child's centre sits at its position in the parent.
    Vec2 centre = child->convertToWorldSpace({5, 10});
    // The anchor point (5, 10) lands on the child's position (5, 5); scaled by 2 and moved by
    // (100, 50) that is (110, 60).
    EXPECT_FLOAT_EQ(centre.x, 110);
    EXPECT_FLOAT_EQ(centre.y, 60);
    Vec2 back = child->convertToNodeSpace(centre);
    EXPECT_NEAR(back.x, 5, 1e-4);
    EXPECT_NEAR(back.y, 10, 1e-4);
    // The box is in the parent's space, before the parent's scale: 5 - 0.5 * 10 = 0 and 5 - 0.5 *
    // 20 = -5.
    EXPECT_EQ(child->getBoundingBox(), Rect(0, -5, 10, 20));

    child->setRotation(90); // clockwise: the tall box lies down
    Rect turned = child->getBoundingBox();
    EXPECT_NEAR(turned.size.width, 20, 1e-4);
    EXPECT_NEAR(turned.size.height, 10, 1e-4);

    parent->setOpacity(128);
    child->setOpacity(128);
    // Opacities multiply as fractions of 255: 128 * 128 / 255 = 64.25, kept as 64. With cascading
    // off, the child's own 128 shows again.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setColor({255, 0, 0});
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 0}));
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(SceneTest, FixedWidthKeepsTheWidthAndFollowsTheAspect) {
    struct Case {
        Size frame;
        Size visible;
    };
    // The width stays 1280 and the height follows the frame: 1280 * 1200 / 1920 = 800, and 1280 *
    // 1080 / 2340 = 590.8, which is expected as 591.
    const Case cases[] = {{{1280, 720}, {1280, 720}},
                          {{2560, 1440}, {1280, 720}},
                          {{1920, 1200}, {1280, 800}},
                          {{2340, 1080}, {1280, 591}}};
    for (auto& c : cases) {
        director()->setFrameSize(c.frame.width, c.frame.height);
        director()->setDesignResolutionSize(1280, 720, ResolutionPolicy::FixedWidth);
        EXPECT_EQ(director()->getVisibleSize(), c.visible) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(director()->getVisibleOrigin(), Vec2());
    }
}

TEST_F(SceneTest, FramesDrawOnlyTheVisibleTree) {
    auto scene = Scene::create();
    director()->runWithScene(scene);
    auto shown = Node::create();
    auto hidden = Node::create();
    // A child that is itself visible under a hidden parent: it must be skipped too, or the count
    // would be 3.
    hidden->addChild(Node::create());
    hidden->setVisible(false);
    scene->addChild(shown);
    scene->addChild(hidden);
    director()->advance(1.0 / 30);
    auto* r = dynamic_cast<HeadlessRenderer*>(director()->getRenderer());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->drawnLastFrame(), 2u); // the scene and the shown node
}
