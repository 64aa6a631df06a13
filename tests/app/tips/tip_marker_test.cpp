// The red-dot marker: its three placements, a node's marker following the tip flags through set
// and clear, one marker however many events, and the rule ending with its node (no listener left,
// no crash when a change comes after the node is gone).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "app/models/GameModel.h"
#include "app/views/UI_Manager.h"
#include "app/views/ui_templeate/tipView.h"
#include "engine/core/Scene.h"
#include "engine/layout/LayoutLoader.h"
#include "support/EngineFixture.h"

namespace {

using app::TipPlacement;
using app::tipView;

// Listener counts are compared with a baseline taken for each test, and markers are counted among
// a node's children, so a leaked listener or a second marker shows up as a wrong number.
class TipMarker : public testsupport::LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        // Taken after the base class has set up, so listeners that exist by then are not blamed on
        // the test.
        baseline = listeners();
    }
    static size_t listeners() {
        return app::GLOBAL_EVENT_DISPTACHER()->customListenerCount("model_tipManager_tipStateChange");
    }
    // Fetched anew on each call instead of being stored, since some tests call resetGameModel()
    // between cases.
    static app::model_tipManager& tips() { return app::GAME_MODEL().getTipManager(); }
    // The node's markers: children named "tip".
    static size_t markers(const engine::Node& node) {
        size_t n = 0;
        // The comparison adds 1 or 0. Counting the matches exposes a duplicate marker, which a
        // lookup by name would not.
        for (auto& c : node.getChildren())
            n += c->getName() == app::kTipMarkerName;
        return n;
    }
    size_t baseline = 0;
};

} // namespace

TEST_F(TipMarker, AStyleSetsItsPlaceAnyOtherValueLeavesThePlace) {
    struct Case {
        std::string_view style;
        engine::Vec2 expected;
    };
    // The last three styles match no constant: case matters, so "Tab" is not "tab", and merely
    // beginning with "主页" is not enough.
    const Case cases[] = {
        {tipView::STYLE_MAINPAGE, {60, 70}},
        {tipView::STYLE_MAINPAGE2, {80, 95}},
        {tipView::STYLE_TAB, {48, 85}},
        {"Tab", {5, 6}},
        {"", {5, 6}},
        {"主页3", {5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style));
        std::shared_ptr<tipView> marker = app::UIManager::createTipView();
        ASSERT_NE(marker, nullptr);
        // A start place that no style uses, so a position left alone can be told from one that was
        // set.
        marker->setPosition(5, 6);
        marker->setStyle(c.style);
        EXPECT_EQ(marker->getPosition().x, c.expected.x);
        EXPECT_EQ(marker->getPosition().y, c.expected.y);
    }
    // The table above goes through the constants and would still pass if a literal changed; these
    // lines pin the text itself.
    EXPECT_EQ(tipView::STYLE_MAINPAGE, "主页");
    EXPECT_EQ(tipView::STYLE_MAINPAGE2, "主页2");
    EXPECT_EQ(tipView::STYLE_TAB, "tab");
}

TEST_F(TipMarker, TheMarkerDrawsTheDotOfItsLayout) {
    std::shared_ptr<tipView> a = app::UIManager::createTipView();
    std::shared_ptr<tipView> b = app::UIManager::createTipView();
    EXPECT_NE(a, b) << "a new marker each time";
    // Asserted rather than expected because the next line dereferences the resource node.
    ASSERT_NE(a->getResourceNode(), nullptr) << app::kTipNodeLayout << " did not load";
    EXPECT_NE(a->getResourceNode()->findByName("img_tip"), nullptr);
    EXPECT_EQ(a->getParent(), nullptr) << "placed by its caller";
}

TEST_F(TipMarker, AFollowingNodeWearsOneMarkerWhileItsTipsAreSetInEachPlacement) {
    struct Case {
        const char* what;
        std::vector<std::string> ids;
        TipPlacement placement;
        int wanted;
        const char* toggled; // the flag that the case raises and lowers
        engine::Vec2 at;
    };
    // In the cases with several ids only the last one is raised, so a single flag in the wanted
    // state must be enough: fl_bj at 1 shows the marker while fl_vip_lb and fl_yk are still 0.
    const std::vector<Case> cases = {
        {"a tab", {"fl_yk"}, TipPlacement::ofStyle(tipView::STYLE_TAB), 1, "fl_yk", {48, 85}},
        {"the main page", {"hd_cs"}, TipPlacement::ofStyle(tipView::STYLE_MAINPAGE), 1, "hd_cs", {60, 70}},
        {"main page 2", {"rw_wc"}, TipPlacement::ofStyle(tipView::STYLE_MAINPAGE2), 1, "rw_wc", {80, 95}},
        {"a button with three tips", {"fl_vip_lb", "fl_yk", "fl_bj"}, TipPlacement::at(60, 67), 1, "fl_bj", {60, 67}},
        {"a team slot, a client flag", {"zb_gh", "zx_open"}, TipPlacement::at(30, 35), 1, "zx_open", {30, 35}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::resetGameModel();
        auto node = engine::Node::create();
        app::followTips(*node, c.ids, c.placement, c.wanted);
        EXPECT_EQ(markers(*node), 0u) << "every flag 0 before the first hint reply";
        // One listener for the rule, not one per id: the case with three ids also adds just 1.
        EXPECT_EQ(listeners(), baseline + 1);

        tips().setTipState(c.toggled, 1);
        ASSERT_EQ(markers(*node), 1u);
        engine::Node* marker = node->getChildByName(app::kTipMarkerName);
        EXPECT_NE(dynamic_cast<tipView*>(marker), nullptr);
        EXPECT_EQ(marker->getPosition().x, c.at.x);
        EXPECT_EQ(marker->getPosition().y, c.at.y);

        // Neither repeating the same value nor setting another id may add or replace the marker,
        // hence the pointer comparison below.
        tips().setTipState(c.toggled, 1);
        tips().setTipState("11", 0);
        EXPECT_EQ(markers(*node), 1u) << "more events, still one marker";
        EXPECT_EQ(node->getChildByName(app::kTipMarkerName), marker) << "the worn marker is kept";

        // The node lets go of its marker here, so the raw pointer must not be dereferenced from
        // this line on.
        tips().setTipState(c.toggled, 0);
        EXPECT_EQ(markers(*node), 0u);
        node.reset();
        EXPECT_EQ(listeners(), baseline);
    }
}

TEST_F(TipMarker, TheHireMarkerShowsWhileItsFlagIsZeroAndAnUnknownIdNeverCounts) {
    auto hire = engine::Node::create();
    // The wanted value is 0 and the flag starts at 0, so followTips has to apply the rule at once,
    // without waiting for an event.
    app::followTips(*hire, {"gy_wyb"}, TipPlacement::at(60, 70), 0);
    EXPECT_EQ(markers(*hire), 1u) << "nobody hired before the first hint reply";
    tips().setTipState("gy_wyb", 1); // the player opened hire
    EXPECT_EQ(markers(*hire), 0u);
    // The server's path into the flags has to notify followers just as setTipState does.
    tips().updateTipsWithServerMsg(app::Value::record({{"tipsInfo", app::Value::record({{"gy_wyb", 0}})}}));
    EXPECT_EQ(markers(*hire), 1u) << "the next hint reply brings it back";

    auto other = engine::Node::create();
    // If a missing state were read as 0, it would match the wanted 0 and show a marker here.
    app::followTips(*other, {"no_such_tip"}, TipPlacement::at(0, 0), 0);
    EXPECT_EQ(markers(*other), 0u) << "an id without a state is never in the wanted state";
    EXPECT_FALSE(app::tipsInState({}, 0));
}

TEST_F(TipMarker, TheRuleEndsWithItsNode) {
    enum class End { RemovedFromParent, AncestorRemoved, SceneReplaced, DestroyedWithoutCleanup, Unfollowed };
    struct Case {
        const char* what;
        End end;
    };
    const Case cases[] = {
        {"removed from its parent, still held", End::RemovedFromParent},
        {"its screen removed", End::AncestorRemoved},
        {"its scene replaced", End::SceneReplaced},
        {"dropped without ever being cleaned up", End::DestroyedWithoutCleanup},
        {"the rule dropped, the node kept", End::Unfollowed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::resetGameModel();
        auto screen = engine::Scene::create();
        auto panel = engine::Node::create();
        auto node = engine::Node::create();
        screen->addChild(panel);
        panel->addChild(node);
        app::followTips(*node, {"yj_noReadMail"}, TipPlacement::at(60, 70));
        tips().setTipState("yj_noReadMail", 1);
        ASSERT_EQ(markers(*node), 1u);
        // Tells whether the node still exists without keeping it alive, which the destruction case
        // depends on.
        std::weak_ptr<engine::Node> watch = node;
        // Only this case needs a running scene, because here the director ends the node's life on
        // stage and no call is made on the node or its parents.
        if (c.end == End::SceneReplaced) {
            director()->runWithScene(screen);
            director()->advance(1.0 / 30);
            ASSERT_TRUE(node->isRunning());
        }

        switch (c.end) {
        case End::RemovedFromParent:
            node->removeFromParent();
            break;
        case End::AncestorRemoved:
            // The panel is removed, not the node, so the end of the rule has to reach a
            // descendant.
            screen->removeChild(panel.get());
            break;
        case End::SceneReplaced:
            director()->replaceScene(engine::Scene::create());
            director()->advance(1.0 / 30);
            ASSERT_FALSE(node->isRunning());
            break;
        case End::DestroyedWithoutCleanup:
            // Passing false detaches without cleanup, so the rule stays until the last owner lets
            // go of the node.
            panel->removeFromParentAndCleanup(false);
            node->removeFromParentAndCleanup(false);
            break;
        case End::Unfollowed:
            EXPECT_TRUE(app::unfollowTips(*node));
            break;
        }
        if (c.end == End::DestroyedWithoutCleanup) {
            EXPECT_EQ(listeners(), baseline + 1) << "still whole, still following";
            node.reset();
            panel.reset();
            ASSERT_TRUE(watch.expired());
        }
        EXPECT_EQ(listeners(), baseline) << "no listener outlives the rule";

        // A change afterwards finds nothing: a kept node keeps the marker it had.
        tips().setTipState("yj_noReadMail", 0);
        // Ending on 1 leaves one marker whether or not a stale rule acted; lowering the flag once
        // more below is what would reveal it.
        tips().setTipState("yj_noReadMail", 1);
        if (auto kept = watch.lock()) {
            EXPECT_EQ(markers(*kept), 1u);
            tips().setTipState("yj_noReadMail", 0);
            EXPECT_EQ(markers(*kept), 1u) << "no longer following";
            // False because the rule has already ended, also in the case that dropped it by hand.
            EXPECT_FALSE(app::unfollowTips(*kept));
        }
        node.reset();
        panel.reset();
        screen.reset();
        // Fires once more with the whole tree released; a callback still holding the node would
        // touch freed memory here.
        tips().setTipState("yj_noReadMail", 1);
        EXPECT_EQ(listeners(), baseline);
    }
}

TEST_F(TipMarker, FollowingAgainReplacesTheRule) {
    auto node = engine::Node::create();
    app::followTips(*node, {"hy_sq"}, TipPlacement::ofStyle(tipView::STYLE_TAB));
    // This overload takes a predicate instead of ids, and it must replace a rule made from ids
    // just the same.
    app::followTips(
        *node, [] { return app::tipsInState({"jt_sq"}); }, TipPlacement::at(10, 10));
    EXPECT_EQ(listeners(), baseline + 1);

    tips().setTipState("hy_sq", 1);
    EXPECT_EQ(markers(*node), 0u) << "the first rule is gone";
    tips().setTipState("jt_sq", 1);
    ASSERT_EQ(markers(*node), 1u);
    EXPECT_EQ(node->getChildByName(app::kTipMarkerName)->getPosition().x, 10);

    // The marker removed by its screen directly comes back at the next change.
    app::hideTipMarker(*node);
    EXPECT_EQ(markers(*node), 0u);
    // Hiding removed the marker but not the rule. An event for an unrelated id makes the rule run
    // again, and jt_sq is still 1, so the marker returns.
    tips().setTipState("11", 0);
    EXPECT_EQ(markers(*node), 1u);
}

TEST_F(TipMarker, ShowAndHideByHandKeepOneMarker) {
    auto tab = engine::Node::create();
    engine::Node* first = app::showTipMarker(*tab, TipPlacement::ofStyle(tipView::STYLE_TAB));
    // A second show returns the marker already worn and ignores the new placement, so x stays 48
    // and does not become 1.
    EXPECT_EQ(app::showTipMarker(*tab, TipPlacement::at(1, 1)), first);
    EXPECT_EQ(markers(*tab), 1u);
    EXPECT_EQ(first->getPosition().x, 48) << "a worn marker keeps its place";
    app::setTipMarker(*tab, false, TipPlacement::ofStyle(tipView::STYLE_TAB));
    EXPECT_EQ(markers(*tab), 0u);
    app::hideTipMarker(*tab); // nothing to remove
    EXPECT_EQ(markers(*tab), 0u);
    // Showing and hiding by hand registers nothing; only following adds a listener.
    EXPECT_EQ(listeners(), baseline);
}
