/*
 * Checks how the event dispatcher orders, adds and removes listeners, for custom events and for
 * touches. Custom listeners are called by priority, and the tests change the list in the middle of
 * a dispatch to pin down who is still served. Touch listeners come before, within or after the
 * scene graph's drawing order, and their answer to a began decides who follows the touch.
 * Callbacks append to a log or count, and the tests compare the result, mostly as a whole, so a
 * missing, extra or misplaced call fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TouchTesting.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
class EventsTest : public testsupport::EngineTest {
protected:
    EventDispatcher* events() { return director()->getEventDispatcher(); }
};
} // namespace

// Lower numbers go first: -5, 1, then the two at 2 in the order they were registered, c before d.
// They are registered out of order so that registration alone could not give the result.
TEST_F(EventsTest, CustomEventsByPriorityThenRegistration) {
    std::string order;
    events()->addCustomEventListener(
        "e", [&](EventCustom&) { order += "c"; }, 2);
    events()->addCustomEventListener(
        "e", [&](EventCustom&) { order += "a"; }, -5);
    events()->addCustomEventListener(
        "e", [&](EventCustom&) { order += "d"; }, 2);
    events()->addCustomEventListener(
        "e", [&](EventCustom& ev) { order += "b" + *ev.get<std::string>(); }, 1);
    events()->addCustomEventListener("other", [&](EventCustom&) { order += "X"; });
    // The payload is made a std::string because listener b reads it back with get<std::string>()
    // and dereferences the result without a check.
    events()->dispatchCustomEvent("e", std::string("!"));
    EXPECT_EQ(order, "ab!cd");
}

TEST_F(EventsTest, RemovalAndAdditionDuringADispatch) {
    std::vector<std::string> calls;
    // The ids are declared ahead of the callbacks, which hold them by reference and read them only
    // during a dispatch, when both have been assigned.
    ListenerId second = 0, third = 0;
    events()->addCustomEventListener("e", [&](EventCustom&) {
        calls.push_back("first");
        events()->removeEventListener(second); // not called after its removal
        // A listener added during a dispatch waits for the next one, so "late" is missing from the
        // first list of calls.
        events()->addCustomEventListener("e", [&](EventCustom&) { calls.push_back("late"); });
    });
    second = events()->addCustomEventListener("e", [&](EventCustom&) { calls.push_back("second"); });
    third = events()->addCustomEventListener("e", [&](EventCustom&) {
        calls.push_back("third");
        events()->removeEventListener(third); // removing itself is safe
    });
    events()->dispatchCustomEvent("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    events()->dispatchCustomEvent("e");
    // The one added last time is served now, once; "first" adds another for next time.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
    // "first" and two copies of "late", one from each dispatch; second and third have gone. In the
    // second dispatch "first" removes second again, which changes nothing.
    EXPECT_EQ(events()->customListenerCount("e"), 3u);
}

TEST_F(EventsTest, NestedDispatchIsDeliveredAtOnce) {
    std::vector<std::string> calls;
    events()->addCustomEventListener("outer", [&](EventCustom&) {
        calls.push_back("outer-1");
        events()->dispatchCustomEvent("inner");
        // Nobody listens to this name, so the dispatch must pass without a call or any effect on
        // the outer one.
        events()->dispatchCustomEvent("outer-again-guard");
        calls.push_back("outer-1-done");
    });
    events()->addCustomEventListener("outer", [&](EventCustom&) { calls.push_back("outer-2"); });
    events()->addCustomEventListener("inner", [&](EventCustom&) { calls.push_back("inner"); });
    events()->dispatchCustomEvent("outer");
    // The inner event is served in full before dispatchCustomEvent returns, so "inner" stands
    // between the two entries of the first outer listener, and the second outer listener still
    // gets its turn.
    EXPECT_EQ(calls, (std::vector<std::string>{"outer-1", "inner", "outer-1-done", "outer-2"}));
}

TEST_F(EventsTest, ListenersOwnedByANodeGoWithIt) {
    int calls = 0;
    {
        // The owner is in no scene, yet the first dispatch reaches its listener: for a custom
        // event the owner only sets how long the listener lives. The closing brace drops the node
        // and the listener with it.
        auto owner = Node::create();
        events()->addCustomEventListener(
            "e", [&](EventCustom&) { ++calls; }, 1, owner.get());
        events()->dispatchCustomEvent("e");
    }
    events()->dispatchCustomEvent("e");
    EXPECT_EQ(calls, 1);
}

namespace {
// Builds touch listeners that all write to one log, so calls to different listeners can be
// compared in order. The callbacks keep a pointer to the record, which must therefore stay in
// place and outlive any touch sent to them.
struct TouchRecord {
    std::vector<std::string> log;
    // claim is the answer given to a began: true means the listener goes on to hear the rest of
    // that touch. swallow matters only together with a claim.
    TouchListener listener(const std::string& who, bool claim, bool swallow) {
        TouchListener l;
        l.swallowTouches = swallow;
        l.onTouchBegan = [this, who, claim](Touch&) {
            log.push_back(who + ":began");
            return claim;
        };
        l.onTouchMoved = [this, who](Touch&) { log.push_back(who + ":moved"); };
        l.onTouchEnded = [this, who](Touch&) { log.push_back(who + ":ended"); };
        l.onTouchCancelled = [this, who](Touch&) { log.push_back(who + ":cancelled"); };
        return l;
    }
};
} // namespace

TEST_F(EventsTest, SwallowingAcrossOverlappingNodesAtDifferentZ) {
    auto scene = Scene::create();
    director()->runWithScene(scene);
    auto below = Node::create();
    auto above = Node::create();
    scene->addChild(above, 10);
    scene->addChild(below, 1); // added later but drawn lower
    TouchRecord rec;
    ListenerId aboveId =
        events()->addTouchListenerWithSceneGraphPriority(rec.listener("above", true, true), above.get());
    events()->addTouchListenerWithSceneGraphPriority(rec.listener("below", true, true), below.get());

    // Neither node is given a size, so order alone decides who hears the touch, and testing the
    // point is left to onTouchBegan. The one step of the drag gives the single "moved".
    injectDrag({10, 10}, {20, 20}, 1);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"above:began", "above:moved", "above:ended"}));

    // Not swallowing: both claim, the top one first, and both follow the touch.
    rec.log.clear();
    events()->setTouchListenerSwallow(aboveId, false);
    injectTouch({10, 10});
    EXPECT_EQ(rec.log, (std::vector<std::string>{"above:began", "below:began", "above:ended", "below:ended"}));

    // Hidden (through its parent here) or out of the running scene: no touches.
    rec.log.clear();
    auto holder = Node::create();
    scene->addChild(holder, 20);
    auto hiddenChild = Node::create();
    holder->addChild(hiddenChild);
    events()->addTouchListenerWithSceneGraphPriority(rec.listener("hidden", true, true), hiddenChild.get());
    // Only the parent is hidden; the child's own flag is untouched, so the dispatcher has to look
    // up the tree. At z 20 the child would otherwise come first and swallow the touch.
    holder->setVisible(false);
    auto outside = Node::create();
    events()->addTouchListenerWithSceneGraphPriority(rec.listener("outside", true, true), outside.get());
    injectTouch({1, 1});
    EXPECT_EQ(rec.log.front(), "above:began");
    EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "hidden:began"), 0);
    EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "outside:began"), 0);
}

TEST_F(EventsTest, FixedPrioritiesFrameTheSceneGraphAndDeclinersPassOn) {
    auto scene = Scene::create();
    director()->runWithScene(scene);
    auto node = Node::create();
    scene->addChild(node);
    TouchRecord rec;
    // Negative priorities come before the scene graph and positive ones after it. Registering them
    // in the opposite order shows that the number decides.
    events()->addTouchListenerWithFixedPriority(rec.listener("late", true, false), 5);
    events()->addTouchListenerWithSceneGraphPriority(rec.listener("node", false, true), node.get());
    events()->addTouchListenerWithFixedPriority(rec.listener("early", true, false), -5);
    injectTouch({0, 0});
    // The node declines its began, so it neither swallows nor hears the end.
    EXPECT_EQ(rec.log,
              (std::vector<std::string>{"early:began", "node:began", "late:began", "early:ended", "late:ended"}));
}

TEST_F(EventsTest, TapFindsANodeByNameAndTouchesAreOffDuringAFade) {
    auto scene = Scene::create();
    director()->runWithScene(scene);
    auto button = Node::create();
    button->setName("btn_ok");
    button->setContentSize({100, 40});
    button->setPosition(300, 200);
    scene->addChild(button);
    Vec2 where;
    TouchListener l;
    // The callback records the point without checking that it lies on the button, so any touch
    // that gets through changes where.
    l.onTouchBegan = [&](Touch& t) {
        where = t.getLocation();
        return true;
    };
    events()->addTouchListenerWithSceneGraphPriority(l, button.get());
    EXPECT_TRUE(tapNodeByName("btn_ok"));
    // The tap lands on the button's centre: 300 + 100 / 2 = 350 and 200 + 40 / 2 = 220.
    EXPECT_EQ(where, Vec2(350, 220));
    EXPECT_FALSE(tapNodeByName("no_such_button"));

    where = {};
    director()->replaceScene(Scene::create(), 1.0f);
    // A tenth of the way into the one-second fade, so the change of scene is still going on when
    // the touch arrives.
    director()->advance(0.1);
    injectTouch({1, 1});
    // The listener would have stored (1, 1); where staying at zero shows that it was not called.
    EXPECT_EQ(where, Vec2());
}
