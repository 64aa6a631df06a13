#pragma once
// The start-up road booted to the update scene (shown, its fade over), with helpers to look at
// the scene's layers, to put a touch recorder beneath the prompts and to fade to a new scene.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../shell/ShellFixture.h"
#include "app/client/AutoPlayTouch.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/components/component_layerManager.h"
#include "app/config/ErrorDescribe.h"
#include "app/public/catalogues.h"
#include "app/update/UpdatePrompts.h"
#include "app/views/UI_Manager.h"
#include "engine/core/TouchTesting.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace prompttest {

using namespace app;

inline constexpr double kFrame = 1.0 / 30;

class PromptTest : public testsupport::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        loadCatalogues();
        ASSERT_TRUE(runStartup());
        director()->advance(7.0); // logo, then the update scene with its fade done
        ASSERT_EQ(runningScene(), "VersionCheckScene");
        ASSERT_FALSE(director()->isInTransition());
    }
    component_layerManager* layers() const {
        return APP->getCurScene()->getComponentAs<component_layerManager>("layerManager");
    }
    engine::Node* layer(const char* id) const { return layers()->getLayer(id); }
    // The views of that name on a layer of the current scene.
    size_t countOn(const char* layerId, std::string_view viewName) const {
        size_t n = 0;
        for (auto& c : layer(layerId)->getChildren())
            n += c->getName() == viewName;
        return n;
    }
    // Frames of the manual clock for that long.
    void settle(double seconds = 0.5) {
        for (double t = 0; t < seconds; t += kFrame)
            director()->advance(kFrame);
    }
    // The views of that name on the notice layer, oldest first.
    std::vector<engine::Node*> onNotice(std::string_view name) const {
        std::vector<engine::Node*> out;
        for (auto& c : layer(LAYER_ID_NOTICE)->getChildren())
            if (c->getName() == name)
                out.push_back(c.get());
        return out;
    }
    // A player's tap at the node's centre.
    static void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        autoplay::tapAt(autoplay::centreOf(*node));
    }
    // The string of the text of that name below `root`.
    static std::string text(engine::Node* root, std::string_view name) {
        auto* t = root ? root->findByNameAs<engine::ui::Text>(name) : nullptr;
        return t ? t->getString() : "<none>";
    }
    // Children of every layer of the current scene.
    size_t allLayerChildren() const {
        size_t n = 0;
        for (auto& info : component_layerManager::layerTable())
            n += layer(info.id)->getChildrenCount();
        return n;
    }

    // A window-sized node on the UI layer that records every touch that reaches it, and a
    // button on it that counts its clicks.
    void putRecorderBeneath() {
        auto node = engine::Node::create();
        node->setName("recorder");
        node->setContentSize({1280, 720});
        engine::TouchListener l;
        l.swallowTouches = true;
        l.onTouchBegan = [this](engine::Touch&) {
            ++touchesBeneath;
            return true;
        };
        director()->getEventDispatcher()->addTouchListenerWithSceneGraphPriority(l, node.get());
        auto button = engine::ui::Button::create();
        button->setName("button_beneath");
        button->setContentSize({200, 100});
        button->setPosition(640, 360);
        button->addClickEventListener([this](engine::ui::Widget*) { ++clicksBeneath; });
        node->addChild(button, 1);
        APP->getCurScene()->addChildToLayer(LAYER_ID_UI, node);
    }
    // Touches at the centre, the corners and the edges of the screen.
    void touchEverywhere() {
        for (engine::Vec2 p : {engine::Vec2{640, 360}, engine::Vec2{5, 5}, engine::Vec2{1275, 715},
                               engine::Vec2{5, 715}, engine::Vec2{1275, 5}, engine::Vec2{640, 100}})
            engine::injectTouch(p);
    }

    // Starts a fade to a fresh logo scene, which is current (and fading in) when this returns;
    // the fade ends 2 s after the call.
    void fadeToNewScene() {
        APP->toScene(SCENE_ID_LOGO);
        ASSERT_EQ(APP->getCurScene()->getViewName(), "LogoScene");
        ASSERT_FALSE(APP->getCurScene()->isRunning()); // it enters on the next frame
    }

    int touchesBeneath = 0;
    int clicksBeneath = 0;
};

} // namespace prompttest
