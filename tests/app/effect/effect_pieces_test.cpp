// The small battle pieces on the client as it starts: the buff-gain line (on battle layer 1,
// coloured by its index, hidden for its delay, gone at its timeline's "Finish") and the
// screen-edge shake (three emitters on layer 5 at the left, right and top edges, gone at its time).
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "app/effect/effectpiece/Effect_BufAdd.h"
#include "app/effect/effectpiece/Effect_shake_1.h"
#include "app/effect/templeate/template_armature.h"
#include "app/update/ManageResUpdate.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Text.h"
#include "tests/app/shell/ShellFixture.h"

using namespace app;

namespace {

// Drives both pieces through the started client, with six bare nodes in a running scene standing
// in for the battle layers. The fixture installs an adder that files a piece under the node of its
// layer index, so a piece attaches itself when it is created and no test adds one by hand. The
// tests then advance the director in steps of 1/60 s and read the parent: a null parent after
// attachment means that the piece has left its layer.
class BattlePieces : public testsupport::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(runStartup());
        ManageResUpdate().LoadingScripte();
        auto scene = engine::Scene::create();
        director()->runWithScene(scene);
        for (auto& layer : layers) {
            layer = engine::Node::create();
            scene->addChild(layer);
        }
        setBattleLayerAdder([this](engine::NodePtr node, int layer) { layers[size_t(layer)]->addChild(node); });
    }
    void TearDown() override {
        // The installed adder captures this fixture, so it is replaced by an empty one before the
        // fixture goes; a later piece would otherwise reach through a dangling pointer.
        setBattleLayerAdder({});
        ShellTest::TearDown();
    }
    // Rounds to whole frames: 0.2 s is 12 steps and 0 s none. The added 0.5 keeps a product that
    // lands just under a whole number from losing a frame.
    void run(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i)
            director()->advance(1.0 / 60);
    }
    std::array<engine::NodePtr, 6> layers;
};

TEST_F(BattlePieces, ABuffGainLineTakesItsIndexColourItsTextPointAndDepth) {
    engine::LayoutFile layout = engine::LayoutLoader::getInstance()->load(BUF_ADD_LAYOUT);
    ASSERT_TRUE(layout.root);
    auto* authored = layout.root->findByName("actionnode")->findByNameAs<engine::ui::Text>("des");
    ASSERT_NE(authored, nullptr);
    // The colour authored in the layout is read before any line exists; it is what the indexes
    // without a colour of their own, 3 and 0, must keep.
    const engine::Color4B own = authored->getTextColor();
    struct Case {
        int index;
        engine::Color4B colour;
    };
    for (const Case& c : {Case{1, {0, 255, 0, 255}}, Case{2, {255, 0, 0, 255}}, Case{3, own}, Case{0, own}}) {
        SCOPED_TRACE(c.index);
        auto line = Effect_BufAdd::create();
        EXPECT_EQ(line->getParent(), layers[1].get()) << "on layer 1 from its construction";
        // After the index and text come delay, x, y and depth. The delay of 0 makes the line
        // visible at once, before any frame has run.
        line->setData({{c.index, "攻击+10%"}, 0, 120, 340, 17});
        ASSERT_NE(line->getText(), nullptr);
        EXPECT_EQ(line->getText()->getString(), "攻击+10%");
        const engine::Color4B got = line->getText()->getTextColor();
        EXPECT_TRUE(got.r == c.colour.r && got.g == c.colour.g && got.b == c.colour.b && got.a == c.colour.a);
        EXPECT_EQ(line->getLayoutRoot()->getPosition().x, 120);
        EXPECT_EQ(line->getLayoutRoot()->getPosition().y, 340);
        EXPECT_EQ(line->getLocalZOrder(), 17);
        EXPECT_TRUE(line->getLayoutRoot()->isVisible());
    }
}

// Three lines of one buff at 0, 0.2 and 0.4 s: each hidden until its own start, each played once
// and gone at its timeline's "Finish" (0.8 s of the layout's timeline after its start).
TEST_F(BattlePieces, BuffGainLinesWaitForTheirDelayPlayOnceAndGoAtFinish) {
    // The test's own shared pointers keep the lines alive after they leave the layer, so their
    // missing parent can still be read.
    std::vector<std::shared_ptr<Effect_BufAdd>> lines;
    for (int i = 0; i < 3; ++i) {
        lines.push_back(Effect_BufAdd::create());
        lines.back()->setData({{1, "防御+" + std::to_string(i)}, 0.2 * i, 50, 60, 3});
    }
    auto shown = [&] {
        std::string s;
        for (const auto& l : lines)
            s += !l->getParent() ? 'x' : l->getLayoutRoot()->isVisible() ? 'o' : '-';
        return s;
    };
    // The times are increments, so the samples fall at 0, 0.1, 0.3, 0.5, 0.7, 0.9, 1.1 and 1.3 s.
    // After the first they stay at least 0.1 s away from every start (0, 0.2, 0.4) and end (0.8,
    // 1.0, 1.2), so a frame of rounding cannot flip a result. At 0.9 s the first line is gone and
    // the others show: xoo.
    const std::vector<std::pair<double, std::string>> steps = {{0, "o--"},   {0.1, "o--"}, {0.2, "oo-"}, {0.2, "ooo"},
                                                               {0.2, "ooo"}, {0.2, "xoo"}, {0.2, "xxo"}, {0.2, "xxx"}};
    double at = 0;
    for (const auto& [dt, want] : steps) {
        run(dt);
        at += dt;
        EXPECT_EQ(shown(), want) << "at " << at << " s";
    }
    run(1.0);
    EXPECT_EQ(layers[1]->getChildrenCount(), 0u);
}

// A layout whose timeline lacks "Finish" still lets its line go, at the timeline's last frame.
TEST_F(BattlePieces, ABuffGainLineWithoutFinishGoesAtTheLastFrame) {
    const std::string front = tmp.path() + "/front/";
    std::filesystem::create_directories(front + "ui_instance/battlefield");
    std::ofstream(front + "ui_instance/battlefield/bufaddeffect.json") << R"({
      "designSize": [200, 40],
      "root": {"type": "Node", "name": "bufaddeffect", "children": [
        {"type": "Node", "name": "actionnode", "children": [{"type": "Text", "name": "des", "text": ""}]}]},
      "timeline": {"duration": 30, "speed": 1, "animations": [], "events": []}})";
    engine::FileUtils::getInstance()->addSearchPath(front, true);
    // An earlier load may have left the shipped layout in the loader's cache, which would hide the
    // file just written, so it is dropped before create.
    engine::LayoutLoader::getInstance()->removeFromCache(BUF_ADD_LAYOUT);
    auto line = Effect_BufAdd::create();
    line->setData({{1, "闪避+5%"}, 0, 0, 0, 0});
    // With 30 frames at 60 a second the timeline ends at 0.5 s, between the checks at 0.4 s (24
    // steps) and 0.6 s (36 steps).
    run(0.4);
    EXPECT_EQ(line->getParent(), layers[1].get());
    run(0.2);
    EXPECT_EQ(line->getParent(), nullptr);
}

TEST_F(BattlePieces, WithoutTheBattleLayersABuffGainLineSaysSoAndStaysOut) {
    setBattleLayerAdder({});
    resetTemplateArmature();
    // The capture starts before create, and the count of 1 spans create and setData together:
    // passing data to an unattached line must not log again.
    engine::LogCapture log(engine::LogLevel::Error);
    auto line = Effect_BufAdd::create();
    line->setData({{2, "中毒"}, 0, 0, 0, 0});
    EXPECT_EQ(line->getParent(), nullptr);
    EXPECT_EQ(log.count("no battle view holds the battle layers: a buff-gain line is not shown"), 1u);
}

// Left, right turned back and top turned a quarter clockwise, each emitting the asked time,
// additive and grouped; the piece is gone from layer 5 at that time.
TEST_F(BattlePieces, TheEdgeShakeEmitsAtThreeEdgesAndGoesAtItsTime) {
    auto piece = CreatePiece_Shake_1(1.5);
    ASSERT_EQ(piece->getParent(), layers[5].get());
    const engine::Size visible = director()->getVisibleSize();
    struct Want {
        float x, y, rotation;
    };
    // Offsets are from the piece's inner root, and the order matters: entry i is compared with
    // child i.
    const std::vector<Want> wants = {
        {-visible.width / 2, 0, 0}, {visible.width / 2, 0, 180}, {0, visible.height / 2, 90}};
    const auto& emitters = piece->getInnerRoot()->getChildren();
    ASSERT_EQ(emitters.size(), wants.size());
    for (size_t i = 0; i < wants.size(); ++i) {
        SCOPED_TRACE(i);
        auto* e = dynamic_cast<engine::ParticleSystem*>(emitters[i].get());
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->getFile().find(EDGE_SHAKE_PARTICLE), 0u);
        EXPECT_EQ(e->getPosition().x, wants[i].x);
        EXPECT_EQ(e->getPosition().y, wants[i].y);
        EXPECT_EQ(e->getRotation(), wants[i].rotation);
        EXPECT_TRUE(e->isBlendAdditive());
        EXPECT_EQ(e->getPositionType(), engine::ParticlePositionType::Grouped);
        EXPECT_FLOAT_EQ(e->getDuration(), 1.5f);
    }
    // 84 frames stop short of the 1.5 s and 12 more pass it. Activity and the emitted count are
    // checked in between, since a piece that merely hung on its layer would pass the parent checks
    // alone.
    run(1.4);
    EXPECT_EQ(piece->getParent(), layers[5].get());
    auto* left = dynamic_cast<engine::ParticleSystem*>(piece->getInnerRoot()->getChildren().front().get());
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(left->isActive());
    EXPECT_GT(left->getEmittedCount(), 0u);
    run(0.2);
    EXPECT_EQ(piece->getParent(), nullptr);
    EXPECT_EQ(layers[5]->getChildrenCount(), 0u);
}

} // namespace
