/*
 * Checks how touches reach widgets: which widget is hit, which phases and clicks it reports, and
 * how swallowing, clipping, disabling, cloning and removal change that. Widgets are placed in the
 * scene, touches go in as whole taps and drags or one phase at a time, and the callbacks append to
 * a shared list that is compared in order. Sending single phases lets a test look at a widget
 * while it is pressed. In a click the ended phase is reported first and the click after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TouchTesting.h"
#include "engine/ui/UI.h"
#include "engine/ui/ui_test_support.h"

using namespace engine;
using namespace engine::ui;

namespace {
using Type = Widget::TouchEventType;

// There is no default case, so a compiler that checks switches can point out an enumerator without
// a name. The final return covers values outside the enum.
const char* name(Type t) {
    switch (t) {
    case Type::BEGAN:
        return "began";
    case Type::MOVED:
        return "moved";
    case Type::ENDED:
        return "ended";
    case Type::CANCELED:
        return "canceled";
    }
    return "?";
}

class WidgetTouchTest : public uitest::UiTest {
protected:
    // A 100 x 50 button centred on (200, 200).
    ButtonPtr button(const std::string& n = "btn") {
        auto b = Button::create();
        b->setName(n);
        b->ignoreContentAdaptWithSize(false);
        b->setContentSize({100, 50});
        b->setPosition(200, 200);
        return b;
    }
    // Widgets recorded here write to one list, so it shows their relative order too. Entries use
    // the sender's name, and the callbacks capture the fixture, so they must not run after it is
    // gone.
    void record(Widget& w) {
        w.addTouchEventListener([this](Widget* s, Type t) { events.push_back(s->getName() + ":" + name(t)); });
        w.addClickEventListener([this](Widget* s) { events.push_back(s->getName() + ":click"); });
    }
    // Sends one phase only. A test that sends Began follows it with Ended or Cancelled, so that no
    // touch is left open for the next one.
    void touch(TouchPhase phase, Vec2 p) { director()->getEventDispatcher()->handleTouch(phase, p); }
    std::vector<std::string> events;
};
} // namespace

TEST_F(WidgetTouchTest, FourPhasesWithTheirWorldPoints) {
    auto b = button();
    record(*b);
    scene->addChild(b);

    touch(TouchPhase::Began, {180, 190});
    touch(TouchPhase::Moved, {190, 195});
    EXPECT_TRUE(b->isHighlighted());
    touch(TouchPhase::Ended, {210, 205});
    EXPECT_EQ(events, (std::vector<std::string>{"btn:began", "btn:moved", "btn:ended", "btn:click"}));
    // The three points stay readable after the touch is over, each holding the point of its own
    // phase.
    EXPECT_EQ(b->getTouchBeganPosition(), Vec2(180, 190));
    EXPECT_EQ(b->getTouchMovePosition(), Vec2(190, 195));
    EXPECT_EQ(b->getTouchEndPosition(), Vec2(210, 205));
    EXPECT_FALSE(b->isHighlighted());
    events.clear();

    // Lifted outside: canceled, no click. Moving back inside before lifting would be a click.
    injectDrag({200, 200}, {400, 400});
    EXPECT_EQ(events.back(), "btn:canceled");
    EXPECT_EQ(std::count(events.begin(), events.end(), "btn:click"), 0);
    events.clear();
    touch(TouchPhase::Began, {200, 200});
    // Leaving the button drops the highlight but not the touch: the button still gets this move
    // and the next, and the lift inside counts as a click.
    touch(TouchPhase::Moved, {400, 400});
    EXPECT_FALSE(b->isHighlighted());
    touch(TouchPhase::Moved, {201, 201});
    touch(TouchPhase::Ended, {201, 201});
    EXPECT_EQ(events, (std::vector<std::string>{"btn:began", "btn:moved", "btn:moved", "btn:ended", "btn:click"}));
    events.clear();

    // An aborted touch is canceled too; a touch that begins outside is not the button's.
    touch(TouchPhase::Began, {200, 200});
    touch(TouchPhase::Cancelled, {200, 200});
    // The button covers x 150 to 250, so 260 is just outside and adds nothing to the list.
    injectTouch({260, 200});
    EXPECT_EQ(events, (std::vector<std::string>{"btn:began", "btn:canceled"}));
}

TEST_F(WidgetTouchTest, HitTestingIsInWorldSpaceThroughScaleAndRotation) {
    auto holder = Node::create();
    holder->setPosition(400, 300);
    holder->setScale(2);
    holder->setRotation(90); // clockwise: the button's width now runs down the screen
    scene->addChild(holder);
    auto b = button();
    b->setPosition(0, 0); // centred on the holder's origin: covers x 350..450, y 200..400 on screen
    holder->addChild(b);
    // The points tell the rotation apart from the scale. Without rotation the button would cover x
    // 300 to 500 and y 250 to 350, so (360, 210) would miss and (460, 300) would hit.
    struct Case {
        Vec2 p;
        bool hit;
    } cases[] = {{{400, 300}, true},  {{360, 210}, true},  {{440, 390}, true}, {{300, 300}, false},
                 {{460, 300}, false}, {{400, 190}, false}, {{400, 410}, false}};
    for (auto& c : cases)
        EXPECT_EQ(b->hitTest(c.p), c.hit) << c.p.x << "," << c.p.y;
    int clicks = 0;
    b->addClickEventListener([&](Widget*) { ++clicks; });
    injectTouch({440, 390});
    injectTouch({460, 300});
    EXPECT_EQ(clicks, 1);
}

// A touch goes to the topmost widget that takes it; what it swallows, nothing below sees.
TEST_F(WidgetTouchTest, NestedWidgetsAndSwallowing) {
    // Setup changes only the button; the panel beneath is the same in each case. When the button
    // lets touches through, both widgets take part and the button reports first in each phase. A
    // disabled, hidden or untouchable button leaves the touch to the panel, while brightness has
    // no effect on touches.
    struct Case {
        const char* what;
        std::function<void(Button&)> setup;
        std::vector<std::string> expected;
    } cases[] = {
        {"swallowing child", [](Button&) {}, {"btn:began", "btn:ended", "btn:click"}},
        {"child lets it through",
         [](Button& b) { b.setSwallowTouches(false); },
         {"btn:began", "panel:began", "btn:ended", "btn:click", "panel:ended", "panel:click"}},
        {"disabled child", [](Button& b) { b.setEnabled(false); }, {"panel:began", "panel:ended", "panel:click"}},
        {"hidden child", [](Button& b) { b.setVisible(false); }, {"panel:began", "panel:ended", "panel:click"}},
        {"child without touches",
         [](Button& b) { b.setTouchEnabled(false); },
         {"panel:began", "panel:ended", "panel:click"}},
        {"not bright still takes it", [](Button& b) { b.setBright(false); }, {"btn:began", "btn:ended", "btn:click"}},
    };
    for (auto& c : cases) {
        // Without this the panels of earlier cases would stay in the scene and could take the
        // touch as well.
        scene->removeAllChildren();
        events.clear();
        auto panel = Layout::create();
        panel->setName("panel");
        panel->setContentSize({400, 400});
        // The panel has to accept touches, or the cases that expect its events would record
        // nothing from it.
        panel->setTouchEnabled(true);
        record(*panel);
        auto b = button();
        record(*b);
        c.setup(*b);
        panel->addChild(b);
        scene->addChild(panel);
        injectTouch({200, 200});
        EXPECT_EQ(events, c.expected) << c.what;
    }
}

TEST_F(WidgetTouchTest, ADisabledAncestorOrAClippingOneKeepsTouchesAway) {
    auto outer = Layout::create();
    outer->setContentSize({150, 150});
    outer->setPosition(100, 100); // covers 100..250 on both axes
    outer->setClippingEnabled(true);
    scene->addChild(outer);
    auto b = button();
    b->setPosition(150, 100); // spans 200..300 x 175..225 on screen; the right half is clipped away
    outer->addChild(b);
    record(*b);
    // This point is inside the button, which reaches x 300, but beyond the clipping edge at 250.
    // The next one, at 230, is inside both.
    injectTouch({270, 200});
    EXPECT_TRUE(events.empty()) << "clipped away";
    injectTouch({230, 200});
    // Began, ended and click.
    EXPECT_EQ(events.size(), 3u);
    events.clear();
    // The button itself stays enabled. Disabling the widget around it is enough to keep the touch
    // from it.
    outer->setEnabled(false);
    injectTouch({230, 200});
    EXPECT_TRUE(events.empty()) << "inside a disabled widget";
}

TEST_F(WidgetTouchTest, ButtonStatesAndPressedZoom) {
    auto b = button();
    b->loadTextures("n.png", "p.png", "", TextureResType::PLIST);
    b->setPressedActionEnabled(true);
    // The scale is the amount added while pressed, so 0.2 gives a zoom of 1.2.
    b->setZoomScale(0.2f);
    scene->addChild(b);
    EXPECT_EQ(b->getDisplayState(), Button::State::NORMAL);
    touch(TouchPhase::Began, {200, 200});
    EXPECT_EQ(b->getDisplayState(), Button::State::PRESSED);
    EXPECT_EQ(b->getDisplayedImage().name, "p.png");
    EXPECT_FLOAT_EQ(b->getPressedZoom(), 1.2f);
    EXPECT_EQ(b->getContentSize(), Size(100, 50)) << "the zoom is drawn, the box stays";
    // Leaving the button resets the zoom while the touch is still open. The Ended below closes
    // that touch before the state checks.
    touch(TouchPhase::Moved, {500, 500});
    EXPECT_FLOAT_EQ(b->getPressedZoom(), 1.0f);
    touch(TouchPhase::Ended, {500, 500});
    b->setBright(false);
    EXPECT_EQ(b->getDisplayState(), Button::State::DISABLED);
    EXPECT_EQ(b->getDisplayedImage().name, "n.png") << "no disabled image: the normal one";
    // Enabling also makes the button bright again, which setBright(false) had turned off.
    b->setEnabled(true);
    EXPECT_TRUE(b->isBright());
}

// A row cloned from a template kept outside the scene acts like the template: the same
// callbacks, each copy with its own listener.
TEST_F(WidgetTouchTest, ClonesCarryTheCallbacksAndTakeTheirOwnTouches) {
    auto row = Layout::create();
    row->setContentSize({300, 60});
    auto b = button("buy");
    b->setPosition(250, 30);
    row->addChild(b);
    std::vector<int> clicked;
    // The callback is set before cloning and runs for the copies, so it has to work from its
    // sender. The button "b" belongs to the template, whose row is not in the scene.
    b->addClickEventListener([&](Widget* sender) { clicked.push_back(sender->getParent()->getTag()); });

    for (int i = 0; i < 3; ++i) {
        auto copy = row->clone();
        copy->setTag(i);
        // Each copy is 100 higher than the last, which puts the buttons at y 30, 130 and 230.
        // Touching them as 230, 30, 130 gives tags 2, 0, 1 and rules out a fixed order.
        copy->setPosition(0, float(100 * i));
        scene->addChild(copy);
    }
    injectTouch({250, 230});
    injectTouch({250, 30});
    injectTouch({250, 130});
    EXPECT_EQ(clicked, (std::vector<int>{2, 0, 1}));
    auto* copied = scene->getChildByTag(1)->getChildByNameAs<Button>("buy");
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->isTouchEnabled());
    EXPECT_EQ(copied->getContentSize(), Size(100, 50));
}

TEST_F(WidgetTouchTest, ACallbackMayRemoveItsOwnWidget) {
    auto dialog = Layout::create();
    dialog->setContentSize({400, 400});
    auto close = button("close");
    dialog->addChild(close);
    std::weak_ptr<Node> watch = dialog;
    // Removes the whole dialog, and with it the sender, in the middle of handling the sender's
    // touch. The click that follows must still be delivered.
    close->addTouchEventListener([&](Widget* sender, Type t) {
        if (t == Type::ENDED)
            sender->getParent()->removeFromParent();
    });
    close->addClickEventListener([&](Widget*) { events.push_back("click after removal"); });
    scene->addChild(dialog);
    // Once the test gives up its own pointers, only the scene keeps the dialog alive. The removal
    // then really destroys it, and the weak pointer shows that nothing holds on to it after the
    // touch.
    dialog.reset();
    close.reset();
    injectTouch({200, 200});
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(events, (std::vector<std::string>{"click after removal"}));
    injectTouch({200, 200}); // nothing left to answer
}
