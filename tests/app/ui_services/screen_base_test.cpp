// The two helpers every screen stands on: the node binding (a missing or mistyped node is one log
// line naming the screen part and the node; a button is bound to the end of its touch) and the
// open-screen record (forgotten when the tracked view leaves its scene, however it goes).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/views/base/NodeBinding.h"
#include "app/views/base/OpenScreen.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchTesting.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

class ScreenBase : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        view = engine::Node::create();
        panel = engine::Node::create();
        panel->setName("panel");
        title = engine::ui::Text::create("标题", "", 20);
        title->setName("text_title");
        button = engine::ui::Button::create();
        button->setName("btn_exit");
        button->setContentSize({80, 40});
        button->setPosition({200, 200});
        panel->addChild(title);
        panel->addChild(button);
        view->addChild(panel);
    }
    engine::NodePtr view, panel, holder;
    engine::ui::TextPtr title;
    engine::ui::ButtonPtr button;
};

TEST_F(ScreenBase, ALookUpFindsTheNamedNodeOrLogsOneLineNamingThePartAndTheNode) {
    struct Case {
        const char* what;
        std::function<engine::Node*(engine::Node*)> lookUp;
        bool found;
        const char* named = ""; // the node the log line names
    };
    const std::vector<Case> cases = {
        {"a descendant", [](engine::Node* v) { return app::base::need(v, "text_title", "bag_layer"); }, true},
        {"a missing node", [](engine::Node* v) { return app::base::need(v, "text_gone", "bag_layer"); }, false,
         "text_gone"},
        {"no parent", [](engine::Node*) { return app::base::need(nullptr, "text_gone", "bag_layer"); }, false,
         "text_gone"},
        {"of its type",
         [](engine::Node* v) { return app::base::needAs<engine::ui::Text>(v, "text_title", "bag_layer"); }, true},
        {"of another type",
         [](engine::Node* v) { return app::base::needAs<engine::ui::Button>(v, "text_title", "bag_layer"); }, false,
         "text_title"},
        {"a direct child", [](engine::Node* v) { return app::base::needChild(v, "panel", "bag_layer"); }, true},
        {"a grandchild as a child", [](engine::Node* v) { return app::base::needChild(v, "text_title", "bag_layer"); },
         false, "text_title"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        engine::Node* n = c.lookUp(view.get());
        EXPECT_EQ(n != nullptr, c.found) << c.what;
        EXPECT_EQ(log.lines().size(), c.found ? 0u : 1u) << c.what;
        if (!c.found && !log.lines().empty()) {
            EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error) << c.what;
            EXPECT_NE(log.lines()[0].text.find("bag_layer"), std::string::npos) << c.what;
            EXPECT_NE(log.lines()[0].text.find(c.named), std::string::npos) << c.what;
        }
    }
}

TEST_F(ScreenBase, ABoundButtonActsOnceOnTheEndOfATouchAndAMissingOneIsSkipped) {
    scene->addChild(view);
    int taps = 0;
    engine::ui::Widget* sender = nullptr;
    engine::ui::Widget* bound = app::base::bindButton(view.get(), "btn_exit", "bag_layer", [&](engine::ui::Widget* w) {
        ++taps;
        sender = w;
    });
    EXPECT_EQ(bound, button.get());
    engine::injectTouch(engine::worldCenterOf(*button));
    EXPECT_EQ(taps, 1) << "a touch that began and ended acts once";
    EXPECT_EQ(sender, button.get());
    engine::injectTouch(engine::worldCenterOf(*button));
    EXPECT_EQ(taps, 2);

    engine::LogCapture log;
    EXPECT_EQ(app::base::bindButton(view.get(), "btn_gone", "bag_layer", [&](engine::ui::Widget*) { ++taps; }),
              nullptr);
    EXPECT_EQ(log.count("btn_gone"), 1u);
    app::base::onTouchEnded(title.get(), [&](engine::ui::Widget*) { ++taps; }); // a text is no widget: skipped
    app::base::onTouchEnded(nullptr, [&](engine::ui::Widget*) { ++taps; });
    engine::injectTouch(engine::worldCenterOf(*button));
    EXPECT_EQ(taps, 3);
}

// Each way a tracked view goes: the record is forgotten, and the system's own clean-up runs once
// where the view left its scene without the system's close.
TEST_F(ScreenBase, TheOpenScreenIsForgottenWhenItsViewLeavesItsScene) {
    struct Case {
        const char* what;
        std::function<void(app::base::OpenScreen&)> leave;
        int cleanUps;
    };
    const std::vector<Case> cases = {
        {"removed from its parent", [this](app::base::OpenScreen&) { view->removeFromParent(); }, 1},
        {"its scene replaced",
         [this](app::base::OpenScreen&) {
             director()->replaceScene(engine::Scene::create());
             frames(2);
         },
         1},
        {"its parent removed", [this](app::base::OpenScreen&) { holder->removeFromParent(); }, 1},
        {"the system's own close",
         [this](app::base::OpenScreen& open) {
             open.forget();
             view->removeFromParent();
         },
         0},
    };
    for (const Case& c : cases) {
        scene = engine::Scene::create();
        director()->replaceScene(scene);
        frames(2);
        holder = engine::Node::create();
        scene->addChild(holder);
        holder->addChild(view);
        app::base::OpenScreen open;
        int cleanUps = 0;
        open.track(view.get(), [&] { ++cleanUps; });
        ASSERT_TRUE(open.isOpen()) << c.what;
        EXPECT_EQ(open.view(), view.get()) << c.what;
        c.leave(open);
        EXPECT_FALSE(open.isOpen()) << c.what;
        EXPECT_EQ(open.view(), nullptr) << c.what;
        EXPECT_EQ(cleanUps, c.cleanUps) << c.what;
        // Shown again, the view is not taken for the open screen, nor does its next exit clean up.
        view->removeFromParent();
        scene = engine::Scene::create();
        director()->replaceScene(scene);
        frames(2);
        scene->addChild(view);
        view->removeFromParent();
        EXPECT_EQ(cleanUps, c.cleanUps) << c.what;
    }
}

TEST_F(ScreenBase, AnOlderViewLeavingLeavesTheNewerOneOpenAndARecordGoneFirstIsNotReached) {
    engine::NodePtr older = engine::Node::create();
    scene->addChild(older);
    scene->addChild(view);
    int cleanUps = 0;
    {
        app::base::OpenScreen open;
        open.track(older.get(), [&] { ++cleanUps; });
        open.track(view.get(), [&] { ++cleanUps; });
        older->removeFromParent();
        EXPECT_TRUE(open.isOpen());
        EXPECT_EQ(open.view(), view.get());
        EXPECT_EQ(cleanUps, 0);
    }
    view->removeFromParent(); // the record went before its view: nothing runs
    EXPECT_EQ(cleanUps, 0);

    // A view that went without ever entering a scene is no open screen.
    app::base::OpenScreen open;
    {
        engine::NodePtr never = engine::Node::create();
        open.track(never.get());
        EXPECT_TRUE(open.isOpen());
    }
    EXPECT_FALSE(open.isOpen());
    open.track(nullptr);
    EXPECT_FALSE(open.isOpen());
}

} // namespace
