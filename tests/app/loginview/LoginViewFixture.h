#pragma once
// The login scene on the start-up road against the in-process development server: the scene
// entered from the update scene's place, its intro run through on the manual clock, the notice
// board closed, and helpers that drive the screen as a finger would.
#include <gtest/gtest.h>

#include <string>

#include "app/components/component_layerManager.h"
#include "app/views/loginview/LoginPopups.h"
#include "app/views/loginview/LoginScene.h"
#include "app/views/prompt/UI_Prompt_Bar.h"
#include "app/views/prompt/UI_Prompt_Operate.h"
#include "app/views/prompt/UI_Prompt_Wait.h"
#include "engine/core/TouchTesting.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "support/LoginFixture.h"

namespace loginviewtest {

class LoginViewTest : public logintest::LoginTest {
public:
    app::LoginScene* scene() const {
        return app::APP ? dynamic_cast<app::LoginScene*>(app::APP->getCurScene()) : nullptr;
    }
    engine::Node* layer(const char* id) const {
        auto* layers = scene() ? scene()->getComponentAs<app::component_layerManager>("layerManager") : nullptr;
        return layers ? layers->getLayer(id) : nullptr;
    }
    // The first child of a layer of the current scene of type T.
    template <typename T> T* onLayer(const char* id) const {
        engine::Node* l = layer(id);
        if (!l)
            return nullptr;
        for (const auto& child : l->getChildren())
            if (auto* t = dynamic_cast<T*>(child.get()))
                return t;
        return nullptr;
    }

    // Changes to the login scene and runs its fade and intro until its controls answer.
    ::testing::AssertionResult enterLoginScene(bool closeBoard = true) {
        recordScenes();
        app::APP->toScene(app::SCENE_ID_LOGIN);
        if (!runUntil([&] { return scene() && scene()->isWired(); }))
            return ::testing::AssertionFailure() << "the login scene never wired its controls";
        director()->advance(0.5); // the notice board's opening
        if (closeBoard) {
            if (!engine::tapNodeByName("button_exit") || onLayer<app::UI_Gonggao>(app::LAYER_ID_NOTICE))
                return ::testing::AssertionFailure() << "the notice board did not close";
        }
        scenes.clear();
        return ::testing::AssertionSuccess();
    }

    engine::Node* popup(const char* viewName) const { return scene() ? scene()->findPopup(viewName) : nullptr; }
    engine::ui::TextField* field(const char* viewName, const char* input) const {
        auto* p = dynamic_cast<app::LoginPopupBase*>(popup(viewName));
        return p ? p->field(input) : nullptr;
    }
    // Taps a node of that name and runs one frame.
    bool press(const char* name) {
        const bool tapped = engine::tapNodeByName(name);
        director()->advance(1.0 / 30);
        return tapped;
    }
    std::string accountTitle() const {
        return scene() && scene()->accountButton() ? scene()->accountButton()->getTitleText() : "";
    }
    bool accountButtonShown() const {
        return scene() && scene()->accountButton() && scene()->accountButton()->isVisible();
    }
    bool accountLabelShown() const {
        engine::Node* node =
            scene() && scene()->mainLayout() ? scene()->mainLayout()->findByName("accountNode") : nullptr;
        return node && node->isVisible();
    }
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (const testsupport::ShownPrompt& p : testsupport::shownPrompts())
            if (p.kind == "bar")
                out.push_back(p.text);
        return out;
    }
    // The names of the requests the server received from the client, in order, on `side`.
    std::vector<std::string> requests(devserver::Side side) const {
        std::vector<std::string> out;
        for (const auto& e : server.transcript())
            if (e.side == side && e.direction == devserver::TranscriptEntry::Direction::In)
                out.push_back(e.name);
        return out;
    }
    bool received(devserver::Side side, const std::string& name) const {
        for (const std::string& r : requests(side))
            if (r == name)
                return true;
        return false;
    }
};

} // namespace loginviewtest
