// The animated effect node on the client as it starts: the shipped pack's files played through
// their resource rows, the listener protocol, the frame events the node takes itself ("create_",
// "sound_"), self-removal, removal inside a delivery, decorations under a zoomed and panned view,
// and bad data (no row, no armature, a "create_" without row) playing as an armature without
// movements, logged once per name.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "app/config/ResFrameConfig.h"
#include "app/effect/templeate/template_armature.h"
#include "app/manager/EffectConfig.h"
#include "app/tools/AudioManager.h"
#include "app/update/ManageResUpdate.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "tests/app/shell/ShellFixture.h"

using namespace app;

namespace {

TEST(AnalysisEventType, SplitsAtTheFirstUnderscore) {
    struct Case {
        std::string name, type, info;
    };
    for (const Case& c :
         {Case{"create_10001", "create", "10001"}, Case{"hurt_", "hurt", ""}, Case{"sound_zj_1_b", "sound", "zj_1_b"},
          Case{"jump", "", "jump"}, Case{"", "", ""}, Case{"_x", "", "x"}}) {
        const auto [type, info] = analysisEventType(c.name);
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(info, c.info) << c.name;
    }
}

// What a listener saw, one text a call: "AnimationEvent complete Animation1", "FrameEvent hurt_".
struct Seen {
    std::vector<std::string> calls;
    std::vector<bool> inParent; // at each call
    ArmatureListener listener() {
        return [this](const std::string& type, const std::string&, const std::string& what, template_armature* node,
                      const std::string& movement) {
            calls.push_back(type + " " + what + (movement.empty() ? "" : " " + movement));
            inParent.push_back(node->getParent() != nullptr);
        };
    }
    size_t count(const std::string& call) const { return size_t(std::count(calls.begin(), calls.end(), call)); }
};

// The effect row of a decoration the pack spawned ("animation/skilleffect/decorate_<key>").
const EffectConfigRow* decorationRow(const engine::Node& node) {
    const auto* armature = dynamic_cast<const template_armature*>(&node);
    if (!armature)
        return nullptr;
    const std::string& file = armature->getArmatureName();
    const size_t at = file.rfind("decorate_");
    if (at == std::string::npos)
        return nullptr;
    std::string key = file.substr(at + 9);
    key = key.substr(0, key.find('.'));
    return getEffectConfigById(std::string_view(key));
}

class AnimatedNode : public testsupport::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(runStartup());
        ManageResUpdate().LoadingScripte();
        audio = engine::AudioEngine::getInstance()->useSilentBackend();
        AMSOUND = 1;
        AMBATTLESOUND = 1;
        // A battle view of its own: layers 0 to 5 under one view node.
        view = engine::Node::create();
        auto scene = engine::Scene::create();
        scene->addChild(view);
        director()->runWithScene(scene);
        for (auto& layer : layers) {
            layer = engine::Node::create();
            view->addChild(layer);
        }
        setBattleLayerAdder([this](engine::NodePtr node, int layer) { layers[size_t(layer)]->addChild(node); });
    }

    TemplateArmaturePtr onLayer1(const std::string& file, float x, float y, bool destroy) {
        auto node = CreateArmature({file, x, y, 20, destroy});
        layers[1]->addChild(node);
        return node;
    }
    bool played(const std::string& soundKey) const {
        const auto it = AudioManager::effects().find(soundKey);
        if (it == AudioManager::effects().end())
            return false;
        for (const engine::AudioCall& call : audio->calls())
            if (call.file == it->second.name)
                return true;
        return false;
    }

    engine::SilentAudioBackend* audio = nullptr;
    engine::NodePtr view;
    std::array<engine::NodePtr, 6> layers;
};

// A hit of the pack: its events reach the listener by their whole names, its "create_" spawns the
// decoration on the row's layer instead, and it removes itself after the completion, which the
// listener sees while the node still stands in its parent.
TEST_F(AnimatedNode, AHitFileReportsItsEventsSpawnsItsDecorationAndRemovesItself) {
    auto node = onLayer1("herores/huangyueying/f_hyy_s_1_1", 500, 300, true);
    Seen seen;
    node->playAnimationByID("Animation1", std::nullopt, -1);
    node->setCallback(seen.listener());
    director()->advance(0.2);
    ASSERT_EQ(layers[2]->getChildrenCount(), 1u) << "the decoration";
    auto* decoration = dynamic_cast<template_armature*>(layers[2]->getChildren()[0].get());
    ASSERT_NE(decoration, nullptr);
    const EffectConfigRow* row = decorationRow(*decoration);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->layer, 2);
    EXPECT_TRUE(row->isfinishdestroy);
    EXPECT_FLOAT_EQ(decoration->getPosition().x, 500 + float(row->x));
    EXPECT_FLOAT_EQ(decoration->getPosition().y, 300 + float(row->y));
    EXPECT_EQ(decoration->getLocalZOrder(), 20 + row->zorder);
    director()->advance(1.0);
    EXPECT_EQ(seen.calls, (std::vector<std::string>{"FrameEvent blow_10000", "FrameEvent hurt_",
                                                    "AnimationEvent complete Animation1"}));
    EXPECT_TRUE(seen.inParent.back()) << "the listener sees the node in its parent";
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(layers[2]->getChildrenCount(), 0u) << "the decoration removed itself as well";
}

// The default figure's skill: the one event track, its sound played by the node, nothing removed.
TEST_F(AnimatedNode, ASkillMovementCarriesTheWholeTrackAndPlaysItsSound) {
    auto node = onLayer1("herores/zhangjiao/f_zj_s_0", 0, 0, false);
    Seen seen;
    node->playAnimationByID("skill_1", std::nullopt, -1);
    node->setCallback(seen.listener());
    director()->advance(2.0);
    EXPECT_TRUE(played("sound_zj1"));
    for (const std::string& name : seen.calls)
        EXPECT_FALSE(name.starts_with("FrameEvent sound_") || name.starts_with("FrameEvent create_")) << name;
    EXPECT_EQ(seen.count("FrameEvent jump"), 1u);
    EXPECT_EQ(seen.count("FrameEvent blow_"), 1u);
    EXPECT_EQ(seen.count("FrameEvent blow_1"), 3u);
    EXPECT_EQ(seen.count("FrameEvent blow_10051"), 1u);
    EXPECT_EQ(seen.count("FrameEvent hurt_"), 1u);
    EXPECT_EQ(seen.calls.back(), "AnimationEvent complete skill_1");
    EXPECT_EQ(seen.count("AnimationEvent complete skill_1"), 1u);
    EXPECT_NE(node->getParent(), nullptr) << "holds its last frame";
}

// Loop flags: -1 as the file sets the movement, 0 once, positive looped; only a movement played
// once completes, and only then does a node remove itself.
TEST_F(AnimatedNode, OnlyAMovementPlayedOnceCompletesAndRemovesItsNode) {
    struct Case {
        std::string movement;
        int isloop;
        bool completes;
    };
    for (const Case& c : {Case{"idle", -1, false}, Case{"idle", 0, true}, Case{"beiji", -1, true},
                          Case{"beiji", 1, false}, Case{"beiji", 0, true}}) {
        SCOPED_TRACE(c.movement + " " + std::to_string(c.isloop));
        auto node = onLayer1("herores/zhangjiao/f_zj_i", 0, 0, true);
        Seen seen;
        node->playAnimationByID(c.movement, std::nullopt, c.isloop);
        node->setCallback(seen.listener());
        director()->advance(3.0);
        EXPECT_EQ(seen.count("AnimationEvent complete " + c.movement), c.completes ? 1u : 0u);
        EXPECT_EQ(node->getParent() == nullptr, c.completes);
        node->removeFromParent();
    }
}

TEST_F(AnimatedNode, AListenerMayRemoveItsNodeWhileAnEventIsDelivered) {
    // At the completion: the self-removal finds nothing left to do.
    auto a = onLayer1("herores/zhangjiao/f_zj_i", 0, 0, true);
    int calls = 0;
    a->playAnimationByID("beiji", std::nullopt, 0);
    a->setCallback([&](auto&, auto&, auto&, template_armature* n, auto&) {
        ++calls;
        n->removeFromParent();
    });
    // At a frame event: nothing more comes from it.
    auto b = onLayer1("herores/zhangjiao/f_zj_s_0", 0, 0, false);
    std::vector<std::string> seenB;
    b->playAnimationByID("skill_1", std::nullopt, -1);
    b->setCallback([&](auto&, auto&, const std::string& what, template_armature* n, auto&) {
        seenB.push_back(what);
        n->removeFromParent();
    });
    director()->advance(2.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(seenB, (std::vector<std::string>{"jump"}));
    EXPECT_EQ(b->getParent(), nullptr);
}

TEST_F(AnimatedNode, WithoutAListenerANodeStillSpawnsAndRemovesItself_AndTheLatestListenerIsTheOne) {
    auto quiet = onLayer1("herores/huangyueying/f_hyy_s_1_1", 0, 0, true);
    quiet->playAnimationByID("Animation1", std::nullopt, -1);
    auto twice = onLayer1("herores/zhangjiao/f_zj_i", 0, 0, false);
    Seen first, second;
    twice->playAnimationByID("shanbi", std::nullopt, 0);
    twice->setCallback(first.listener());
    twice->setCallback(second.listener());
    director()->advance(0.2);
    EXPECT_EQ(layers[2]->getChildrenCount(), 1u);
    director()->advance(1.0);
    EXPECT_EQ(quiet->getParent(), nullptr);
    EXPECT_TRUE(first.calls.empty());
    EXPECT_EQ(second.calls, (std::vector<std::string>{"AnimationEvent complete shanbi"}));
    // Before setArmatureData a node plays nothing.
    auto bare = engine::Node::make<template_armature>();
    bare->playAnimationByID("idle");
    EXPECT_EQ(bare->getChildrenCount(), 0u);
}

// The view zoomed and panned (as a focus or a shake leaves it): the decoration lands under its
// node on its own layer, offset by its row.
TEST_F(AnimatedNode, ADecorationLandsUnderItsNodeWhileTheViewIsZoomedAndPanned) {
    view->setScale(1.6f);
    view->setPosition(-240, 90);
    layers[2]->setPosition(12, -7); // a layer that is not where layer 1 is
    auto node = onLayer1("herores/huangyueying/f_hyy_s_1_1", 500, 300, false);
    node->playAnimationByID("Animation1", std::nullopt, -1);
    director()->advance(0.2);
    ASSERT_EQ(layers[2]->getChildrenCount(), 1u);
    const engine::Node& decoration = *layers[2]->getChildren()[0];
    const EffectConfigRow* row = decorationRow(decoration);
    ASSERT_NE(row, nullptr);
    const engine::Vec2 under = layers[2]->convertToNodeSpace(node->convertToWorldSpace({0, 0}));
    EXPECT_NEAR(decoration.getPosition().x, under.x + row->x, 0.01);
    EXPECT_NEAR(decoration.getPosition().y, under.y + row->y, 0.01);
    EXPECT_NEAR(under.x, 500 - 12, 0.01);
}

// The table's own placement: a row's decoration at a layer point, offset, raised by its bonus.
TEST_F(AnimatedNode, ADecorationStandsOnItsRowsLayerAtThePointPlusItsOffset) {
    const EffectConfigRow* row = getEffectConfigById(std::string_view("10001"));
    ASSERT_NE(row, nullptr);
    CreateDecorateArmature("10001", 500, 300, 20);
    ASSERT_EQ(layers[size_t(row->layer)]->getChildrenCount(), 1u);
    const engine::Node& decoration = *layers[size_t(row->layer)]->getChildren()[0];
    EXPECT_FLOAT_EQ(decoration.getPosition().x, 500 + float(row->x));
    EXPECT_FLOAT_EQ(decoration.getPosition().y, 300 + float(row->y));
    EXPECT_EQ(decoration.getLocalZOrder(), 20 + row->zorder);
    director()->advance(1.0);
    EXPECT_EQ(layers[size_t(row->layer)]->getChildrenCount(), 0u) << "played once, removed itself";
    engine::LogCapture log(engine::LogLevel::Warn);
    CreateDecorateArmature("nowhere", 0, 0, 0);
    CreateDecorateArmature("nowhere", 0, 0, 0);
    EXPECT_EQ(log.count("create_nowhere"), 1u);
}

// A file is found with or without the editor's extension; data is loaded once for all nodes.
TEST_F(AnimatedNode, AFileIsFoundWithOrWithoutItsExtension) {
    for (const char* name : {"herores/zhangjiao/f_zj_i", "herores/zhangjiao/f_zj_i.ExportJson"}) {
        auto node = CreateArmature({name, 0, 0, 0, false});
        ASSERT_NE(node->getArmatureView(), nullptr) << name;
        EXPECT_NE(node->getArmatureView()->getArmatureData(), nullptr) << name;
    }
    EXPECT_TRUE(engine::ArmatureDataManager::getInstance()->isFileLoaded("herores/zhangjiao/f_zj_i"));
}

// Data the pack does not hold: one log line per name, however often it is asked for, and a node
// that plays as an armature without movements: every play completes on the next frame.
TEST_F(AnimatedNode, BadDataIsLoggedOnceAndPlaysAsAnArmatureWithoutMovements) {
    ResConfig()["fixture/noarmature.ExportJson"] = ResRecord{"ExportJson", "fixture/", {}, ""};
    ASSERT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileData("fixture/wrongarmature", R"({
      "armature": "fixture_other", "box": {"width": 10, "height": 10}, "color": "#ffffff",
      "movements": [{"name": "Animation1", "frames": 4, "fps": 20, "loop": true}]})"));
    ResConfig()["fixture/wrongarmature.ExportJson"] = ResRecord{"ExportJson", "fixture/", {}, "no_such_armature"};
    engine::LogCapture log(engine::LogLevel::Warn);
    struct Case {
        std::string file, logged;
    };
    for (const Case& c : {Case{"fixture/norow", "has no resource row"}, Case{"fixture/noarmature", "names no armature"},
                          Case{"fixture/wrongarmature", "has no armature"}}) {
        SCOPED_TRACE(c.file);
        for (int again = 0; again < 2; ++again) {
            auto node = onLayer1(c.file, 0, 0, true);
            Seen seen;
            node->playAnimationByID("Animation1", std::nullopt, 1);
            node->setCallback(seen.listener());
            director()->advanceFrames(2);
            EXPECT_EQ(seen.calls, (std::vector<std::string>{"AnimationEvent complete Animation1"}));
            EXPECT_EQ(node->getParent(), nullptr);
        }
        EXPECT_EQ(log.count(c.logged), 1u);
    }
}

// Frame events the node takes itself, and those it does not: a "create_" whose key has no row
// (logged once), "sound_zt1" (played, not forwarded) and "sound" without underscore (forwarded).
TEST_F(AnimatedNode, ACreateWithoutRowIsLoggedOnceAndSoundWithoutUnderscoreReachesTheListener) {
    ASSERT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileData("fixture/events", R"({
      "armature": "fixture_events", "box": {"width": 10, "height": 10}, "color": "#ffffff",
      "movements": [{"name": "Animation1", "frames": 4, "fps": 20, "loop": false, "events": [
        {"frame": 0, "name": "create_nowhere"}, {"frame": 1, "name": "sound_zt1"}, {"frame": 2, "name": "sound"},
        {"frame": 3, "name": "create_10002"}]}]})"));
    ResConfig()["fixture/events.ExportJson"] = ResRecord{"ExportJson", "fixture/", {}, "fixture_events"};
    engine::LogCapture log(engine::LogLevel::Warn);
    for (int again = 0; again < 2; ++again) {
        auto node = onLayer1("fixture/events", 0, 0, true);
        Seen seen;
        node->playAnimationByID("Animation1", std::nullopt, -1);
        node->setCallback(seen.listener());
        director()->advance(0.5);
        EXPECT_EQ(seen.calls, (std::vector<std::string>{"FrameEvent sound", "AnimationEvent complete Animation1"}));
        EXPECT_EQ(layers[2]->getChildrenCount(), 1u) << "create_10002 of this play";
    }
    EXPECT_EQ(log.count("create_nowhere"), 1u);
    EXPECT_TRUE(played("sound_zt1"));
}

// Until the battle view installs its layers a decoration says so, once, and nothing breaks.
TEST_F(AnimatedNode, WithoutTheBattleLayersADecorationSaysTheyAreNotBuiltYet) {
    setBattleLayerAdder({});
    engine::LogCapture log(engine::LogLevel::Warn);
    auto node = onLayer1("herores/huangyueying/f_hyy_s_1_1", 0, 0, true);
    Seen seen;
    node->playAnimationByID("Animation1", std::nullopt, -1);
    node->setCallback(seen.listener());
    director()->advance(1.0);
    EXPECT_EQ(log.count("no battle view holds the battle layers"), 1u);
    EXPECT_EQ(seen.calls.back(), "AnimationEvent complete Animation1");
}

} // namespace
