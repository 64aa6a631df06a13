/*
 * Checks the layers that the view's layer manager builds under the resource node, and which of
 * them gets a touch first. The tests begin with a full start-up stopped on the logo scene, so they
 * work on the layers of a running view. The touch test leans on the z values checked in the order
 * test: the blocker's layer at 100 lies above notice at 7 and below guide at 120 and resumeconnect
 * at 150.
 */
#include "ShellFixture.h"
#include "app/components/component_layerManager.h"
#include "app/views/VersionCheckScene.h"
#include "engine/base/Log.h"
#include "engine/core/TouchTesting.h"

using namespace app;

namespace {
class LayersTest : public testsupport::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(runStartup());
        director()->advance(2.0); // on the logo scene, its layers bound; it plays until 4.5 s
        view = APP->getCurScene();
        layers = view->getComponentAs<component_layerManager>("layerManager");
        // A failed ASSERT in SetUp keeps gtest from running the test body, so the tests use view
        // and layers without checking them again.
        ASSERT_NE(layers, nullptr);
    }
    // A full-screen node on a layer whose touch listener records its name.
    engine::NodePtr listenOn(const char* layerId, const char* name, std::vector<std::string>& log) {
        auto node = engine::Node::create();
        node->setName(name);
        node->setContentSize({1280, 720});
        engine::TouchListener l;
        l.swallowTouches = true;
        // Returning true claims the touch, and with swallowTouches the listeners below don't hear
        // it. The log is held by reference and the name as a bare pointer, so both must still
        // exist when a touch is injected.
        l.onTouchBegan = [&log, name](engine::Touch&) {
            log.push_back(name);
            return true;
        };
        director()->getEventDispatcher()->addTouchListenerWithSceneGraphPriority(l, node.get());
        view->addChildToLayer(layerId, node);
        return node;
    }
    ViewBase* view = nullptr;
    component_layerManager* layers = nullptr;
};
} // namespace

TEST_F(LayersTest, TenLayersInTheirOrder) {
    engine::Node* root = view->getResourceNode();
    ASSERT_NE(root, nullptr);
    std::vector<std::string> names;
    std::vector<int> zs;
    for (auto& c : root->getChildren())
        names.push_back(c->getName()), zs.push_back(c->getLocalZOrder());
    EXPECT_EQ(names, (std::vector<std::string>{"background", "UI", "UITop", "popup", "top", "mask", "notice",
                                               "golbal_touch_control", "guide", "resumeconnect"}));
    EXPECT_EQ(zs, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 100, 120, 150}));
    EXPECT_EQ(layers->getLayer(LAYER_ID_POPUP)->typeName(), "layer_popUpManager");
    EXPECT_EQ(layers->getLayer(LAYER_ID_GOLBAL_TOUCH_CONTROL)->typeName(), "layer_tounchControl");
}

TEST_F(LayersTest, AddingFindingAndUnknownIds) {
    auto plain = engine::Node::create();
    plain->setName("plain");
    view->addChildToLayer(LAYER_ID_NOTICE, plain); // no z given: 0
    EXPECT_EQ(plain->getLocalZOrder(), 0);
    EXPECT_EQ(layers->getChildFromLayerWithName(LAYER_ID_NOTICE, "plain"), plain.get());
    EXPECT_EQ(layers->getChildFromLayerWithName(LAYER_ID_GUIDE, "plain"), nullptr);

    // The capture starts after the miss on the guide layer, so the two lines counted come from the
    // unknown ids, one for adding and one for looking up.
    engine::LogCapture capture(engine::LogLevel::Error);
    view->addChildToLayer("nosuchlayer", engine::Node::create());
    EXPECT_EQ(layers->getChildFromLayerWithName("alsonot", "plain"), nullptr);
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0].text, "layerStrID = nosuchlayer");
    EXPECT_EQ(capture.lines()[1].text, "layerStrID = alsonot");
}

TEST_F(LayersTest, UnbindAndBindAgainGivesTenNewEmptyLayers) {
    view->addChildToLayer(LAYER_ID_UITop, engine::Node::create());
    engine::Node* oldUi = layers->getLayer(LAYER_ID_UITop);
    // A weak pointer doesn't keep the layer alive, so its expiry shows that unbinding frees the
    // layer and doesn't merely detach it.
    std::weak_ptr<engine::Node> oldRef = oldUi->weak_from_this();
    view->unbindComponent("layerManager");
    EXPECT_EQ(view->getResourceNode()->getChildrenCount(), 0u);
    EXPECT_TRUE(oldRef.expired());
    auto* again = dynamic_cast<component_layerManager*>(view->bindComponent("layerManager"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(view->getResourceNode()->getChildrenCount(), 10u);
    EXPECT_EQ(again->getLayer(LAYER_ID_UITop)->getChildrenCount(), 0u);
}

TEST_F(LayersTest, TheBlockerSwallowsForTheScreensButNotForGuideOrReconnect) {
    std::vector<std::string> log;
    listenOn(LAYER_ID_NOTICE, "prompt", log);
    auto guide = listenOn(LAYER_ID_GUIDE, "guide", log);
    auto reconnect = listenOn(LAYER_ID_RESUME_CONNECT, "reconnect", log);
    // A guide node added with a huge local z still stays under the reconnect layer, and a
    // notice node with a huge z stays under the guide.
    guide->setLocalZOrder(100000);
    auto& stamp = Data_Login().record_operate;

    struct Case {
        bool locked;
        bool guideVisible;
        bool reconnectVisible;
        std::string reaches;
        bool stamped;
    };
    const Case cases[] = {
        {false, false, false, "prompt", true},  // the blocker lets it pass, but stamps it
        {true, false, false, "", true},         // swallowed by the blocker
        {true, true, false, "guide", false},    // the guide above the blocker takes it
        {true, true, true, "reconnect", false}, // the reconnect prompt is above everything
    };
    // The rounds share one scene and its three listeners, so each first undoes the lock, log and
    // stamp of the one before. Four steps of 0.2 s after SetUp's 2.0 s end at 2.8 s.
    for (auto& c : cases) {
        resetGlobalTouchControl();
        if (c.locked)
            GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(1, GlobalTouchControl::CONTROL_TYPE_FOREVER);
        guide->setVisible(c.guideVisible);
        reconnect->setVisible(c.reconnectVisible);
        log.clear();
        stamp = 0;
        director()->advance(0.2); // a new second for the stamp; well before the logo ends
        engine::injectTouch({640, 360});
        EXPECT_EQ(log.empty() ? "" : log.front(), c.reaches);
        // A size of 1 shows that no second listener heard the touch. In the third case guide takes
        // it at 120, before the blocker at 100, so prompt stays silent and the stamp stays 0.
        EXPECT_EQ(log.size(), c.reaches.empty() ? 0u : 1u);
        EXPECT_EQ(stamp != 0, c.stamped);
        if (c.stamped) {
            EXPECT_EQ(stamp, director()->getDeviceTime());
        }
    }
}
