#include <gtest/gtest.h>

#include <cmath>

#include "app/commonLib/GLOBAL_COMMON_ACTION.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

using namespace app;

namespace {
class PopupAnimationTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        view = engine::Node::create();
        child = engine::Node::create();
        shadow = engine::Node::create();
        view->addChild(child);
        scene->addChild(shadow);
        scene->addChild(view);
    }
    PopupParams params() {
        return {view.get(), shadow.get(), [this] { ++callbacks; }};
    }
    engine::ScenePtr scene;
    engine::NodePtr view, child, shadow;
    int callbacks = 0;
};
} // namespace

TEST_F(PopupAnimationTest, PopupOutGrowsAndFadesInWithItsChildrenInAQuarterSecond) {
    view->setCascadeOpacityEnabled(false); // popupOut turns it on so the children fade along
    GLOBAL_COMMON_ACTION().popupOut(params());
    EXPECT_FLOAT_EQ(view->getScale(), 0.4f);
    EXPECT_EQ(view->getOpacity(), 0);
    EXPECT_EQ(child->getDisplayedOpacity(), 0);
    EXPECT_EQ(shadow->getOpacity(), 0);

    director()->advanceFrames(3); // 0.1 s: time fraction 0.4, quintic ease-out
    const double eased = 1 - std::pow(1 - 0.4, 5);
    EXPECT_NEAR(view->getScale(), 0.4 + 0.6 * eased, 1e-4);
    EXPECT_NEAR(child->getDisplayedOpacity(), 0.4 * 255, 1.5);
    EXPECT_EQ(callbacks, 0);

    director()->advanceFrames(4); // 0.233 s
    EXPECT_EQ(callbacks, 0);
    director()->advanceFrames(1); // 0.267 s: both actions have ended
    EXPECT_FLOAT_EQ(view->getScale(), 1.0f);
    EXPECT_EQ(view->getOpacity(), 255);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    EXPECT_EQ(shadow->getOpacity(), 255);
    EXPECT_EQ(callbacks, 1);

    director()->advance(1);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(PopupAnimationTest, PopupBackCallsBackAfterTheScaleNotAfterTheFade) {
    GLOBAL_COMMON_ACTION().popupBack(params());
    director()->advanceFrames(7); // 0.233 s: the fade (0.23 s) is over, the scale is not
    EXPECT_EQ(view->getOpacity(), 0);
    const double eased = std::pow(7.0 / 30 / 0.25, 5); // quintic ease-in
    EXPECT_NEAR(view->getScale(), 1 - 0.6 * eased, 1e-4);
    EXPECT_GT(shadow->getOpacity(), 0);
    EXPECT_EQ(callbacks, 0);

    director()->advanceFrames(1); // 0.267 s
    EXPECT_FLOAT_EQ(view->getScale(), 0.4f);
    EXPECT_EQ(shadow->getOpacity(), 0);
    EXPECT_EQ(callbacks, 1);
    director()->advance(1);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(PopupAnimationTest, CallerMistakesEndWithoutHanging) {
    // No backdrop, no callback: the view still animates.
    GLOBAL_COMMON_ACTION().popupOut({view.get(), nullptr, nullptr});
    director()->advance(0.3);
    EXPECT_FLOAT_EQ(view->getScale(), 1.0f);

    // No view: logged, and the callback still comes so the caller's flow goes on.
    engine::LogCapture log;
    GLOBAL_COMMON_ACTION().popupBack({nullptr, nullptr, [this] { ++callbacks; }});
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(log.count("popupBack without a view"), 1u);
}
