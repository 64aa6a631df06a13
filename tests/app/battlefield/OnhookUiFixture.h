#pragma once
// The battlefield fixture with the development server's idle routes: the role's stage progress,
// idle level, VIP grade, day counts and tokens as the test sets them before the login reach the
// client through the initial data, and the idle records play. The idle bar is the one the idle
// controller built when the battlefield was built.
#include "BattlefieldFixture.h"

#include "app/models/player/model_user.h"
#include "app/public/WarCfg.h"
#include "app/views/battlefield/BattleSession.h"
#include "app/views/battlefield/OnhookPopupBase.h"
#include "app/views/battlefield/OnhookPopups.h"
#include "app/views/battlefield/UI_BattleOnhook_Bottom.h"
#include "app/views/battlefield/UI_OnhookLevel_item.h"
#include "app/views/battlefield/battleshowLayer.h"
#include "app/views/battlefield/control_OnhookSystem.h"
#include "app/views/prompt/UI_Prompt_Bar.h"
#include "app/views/prompt/UI_Prompt_Operate.h"
#include "engine/core/TouchTesting.h"
#include "engine/ui/Button.h"
#include "server/OnhookRoutes.h"

namespace onhookuitest {

using namespace battlefieldtest;

class OnhookUiTest : public BattlefieldTest {
public:
    bool withIdleRoutes() const override { return true; }
    void TearDown() override {
        server.stop();
        bar.reset();
        BattlefieldTest::TearDown();
    }

    // The controller's bar, with the battle view brought to the front.
    void buildBar() {
        bar = std::dynamic_pointer_cast<app::UI_BattleOnhook_Bottom>(app::Control_Onhook().UI_Bottom);
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->getParent());
        showBattleView();
    }
    // The battle view comes to the front as the campaign entry brings it.
    void showBattleView() {
        app::dispatchGlobaleEvent("model_playerBaseAttr", "setUIVisible",
                                  app::Value::record({{"visibleType", "hideAll"}}));
        app::dispatchGlobaleEvent("controler_mainpage_zhanyi1_layer", "zhanyi_touched");
        advanceUntil([] { return false; }, 1.0);
    }
    // Takes the idle popups off the battle view's UI layer.
    void removePopups() {
        engine::Node* ui = app::battleShowManager().target_ ? app::battleShowManager().target_->layerNode(4) : nullptr;
        std::vector<engine::NodePtr> popups;
        if (ui)
            for (const engine::NodePtr& c : ui->getChildren())
                if (dynamic_cast<app::OnhookPopupBase*>(c.get()))
                    popups.push_back(c);
        for (const engine::NodePtr& c : popups)
            c->removeFromParent();
    }
    // A popup on the battle view's UI layer, placed as the idle controller places them.
    void addToBattleUi(const engine::NodePtr& popup) {
        popup->setPosition(-640, -360);
        app::addBattleShowObject(popup, 4, 2);
    }
    // The level list slid out (the bar's level button), so that its cards can be pressed.
    void showList() {
        if (app::Control_Onhook().OnhookLevelState != 1)
            tap(bar->level);
        advanceUntil([] { return false; }, 0.5);
    }
    app::UI_OnhookLevel_item* card(int64_t key) const { return bar ? bar->cardOf(key) : nullptr; }

    engine::Node* notice() const {
        auto* l = layers();
        return l ? l->getLayer(app::LAYER_ID_NOTICE) : nullptr;
    }
    template <typename T> std::vector<T*> onNotice() const {
        std::vector<T*> out;
        if (engine::Node* n = notice())
            for (const engine::NodePtr& c : n->getChildren())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    out.push_back(t);
        return out;
    }
    // The toasts on the notice layer, oldest first.
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (app::UI_Prompt_Bar* b : onNotice<app::UI_Prompt_Bar>())
            out.push_back(b->ShowData().content.value_or(""));
        return out;
    }
    // Taps a button where a finger would.
    static void tap(engine::Node* button) {
        ASSERT_NE(button, nullptr);
        engine::injectTouch(engine::worldCenterOf(*button));
    }

    // The integer fields of the messages of that name the server received, in order.
    std::vector<std::vector<int64_t>> sent(const std::string& name) const {
        std::vector<std::vector<int64_t>> out;
        for (const devserver::TranscriptEntry& e : received(name)) {
            out.emplace_back();
            for (const devserver::Field& f : e.fields)
                out.back().push_back(f.integer);
        }
        return out;
    }

    std::shared_ptr<app::UI_BattleOnhook_Bottom> bar;
};

} // namespace onhookuitest
