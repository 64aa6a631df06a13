// The main page's red dots as the software renderer draws them over the game world, every dot of
// the page wanted at once (the server's hint flags, the tips other screens raise, an interaction
// notice): each dot shown has its centre on the control it marks, that control shown wholly on the
// screen, no other button under the dot's centre, and the dot's own pixels drawn there.
#include "PictureChecks.h"
#include "ScreenRoadFixture.h"
#include "tests/support/OffscreenDrawing.h"

#include <functional>
#include <map>
#include <set>

#include "app/models/player/model_user.h"
#include "app/net/ActivitorMsgs.h"
#include "app/views/gameWorld/GameWorldRegistry.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "app/views/ui_templeate/tipView.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace {

using namespace picturetest;

class MainPageDotsPicture : public roadtest::ScreenRoad {
protected:
    void SetUp() override {
        ScreenRoad::SetUp();
        routeIdleUnanswered();
    }
    void TearDown() override {
        drawing.stop();
        ScreenRoad::TearDown();
    }
    testsupport::OffscreenDrawing drawing;
};

// A node's content rectangle in the world.
engine::Rect worldBox(const engine::Node& n) {
    const engine::Size s = n.getContentSize();
    return n.getNodeToWorldTransform().applyRect({0, 0, s.width, s.height});
}
bool holds(const engine::Rect& outer, const engine::Rect& inner) { // wholly inside
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}
void collect(engine::Node* n, const std::string& name, std::vector<engine::Node*>& out) {
    for (const auto& c : n->getChildren()) {
        if (c->getName() == name)
            out.push_back(c.get());
        collect(c.get(), name, out);
    }
}

} // namespace

TEST_F(MainPageDotsPicture, EveryDotShownStandsOnTheShownControlItMarks) {
    // Every hint flag up but the hire state's, whose dot shows while it is 0.
    std::array<int64_t, 19> flags{};
    for (size_t i = 0; i < flags.size(); ++i)
        flags[i] = app::msgwire::kGameHintTipIds[i] != "gy_wyb";
    loginGame->setHintFlags(flags);
    devserver::Role role;
    role.created = true;
    role.name = "赵云";
    role.level = 30; // past every dot's level gate
    role.gold = 10'000;
    role.numId = 7021;
    role.guid = "{C0000000-0000-4000-8000-0000000000D1}";
    role.heroTemplateId = 100006;
    ASSERT_TRUE(enterWithRole(role));
    drawing.start();
    // The dots the hint reply does not carry: an interaction notice, and the tips the hero, bag and
    // team screens raise (the last change evaluates every dot again).
    app::MAIN_PLAYER().notifyManager.add(1, 1, "$J", "马超");
    auto& tips = app::GAME_MODEL().getTipManager();
    for (const char* id : {"wj_hc", "bb_full", "zx_open"})
        tips.setTipState(id, 1);
    advance(0.5);
    const engine::FrameImage f = drawing.capture();

    // The control each host's dot marks: the button itself, or an entry's button on its layer.
    const std::map<std::string, std::string> marks = {
        {"btn_wujiang", ""},
        {"btn_beibao", ""},
        {"btn_duiwu", ""},
        {"btn_zhuXian", ""},
        {"btn_ronglian", ""},
        {"btn_guyong", ""},
        {"btn_juntuan", ""},
        {"btn_shangcheng", ""},
        {"btn_huodong", ""},
        {"btn_fuli", ""},
        {"btn_renwu", ""},
        {"btn_haoyou", ""},
        {"btn_youjian", ""},
        {"btn_zhanbao", ""},
        {"layer_zhanyi1", "Button_1"},
        {"layer_zhanyi3", "Button_1"},
    };
    app::mainPageSystem* page = app::MainPageSystemInstance();
    ASSERT_NE(page, nullptr);
    std::vector<engine::Node*> dots, buttons;
    for (engine::Node* layerView :
         {page->uiLayer()->getView(), page->uiTopLayer()->getView(), page->topLayer()->getView()}) {
        collect(layerView, app::kTipMarkerName, dots);
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (dynamic_cast<engine::ui::Button*>(n))
                buttons.push_back(n);
            for (const auto& c : n->getChildren())
                walk(c.get());
        };
        walk(layerView);
    }
    const engine::Rect window{0, 0, 1280, 720};
    std::set<std::string> hosts;
    for (engine::Node* dot : dots) {
        engine::Node* host = dot->getParent();
        SCOPED_TRACE(host->getName());
        hosts.insert(host->getName());
        const auto row = marks.find(host->getName());
        ASSERT_NE(row, marks.end()) << "a dot on a node no row names";
        engine::Node* control = row->second.empty() ? host : host->getChildByName(row->second);
        ASSERT_NE(control, nullptr);
        engine::Node* image = dot->findByName("img_tip");
        ASSERT_NE(image, nullptr);
        const engine::Rect box = worldBox(*image);
        EXPECT_TRUE(dot->isVisibleInTree());
        EXPECT_TRUE(control->isVisibleInTree()) << "the control it marks is shown";
        EXPECT_TRUE(holds(window, worldBox(*control))) << "the control lies on the screen";
        // A dot sits at a corner of its control and may stand out past the edge, as a badge does;
        // its centre lies on the control.
        const engine::Vec2 centre{box.getMidX(), box.getMidY()};
        EXPECT_TRUE(worldBox(*control).containsPoint(centre))
            << "the dot at (" << centre.x << ", " << centre.y << ") lies on the control";
        for (engine::Node* b : buttons)
            if (b != control && b->isVisibleInTree() && worldBox(*b).containsPoint(centre))
                ADD_FAILURE() << "the dot lies on " << b->getName() << " too";
        EXPECT_GE(ownShare(f, image), 0.6) << "the dot is drawn, not covered";
    }
    std::set<std::string> all;
    for (const auto& [host, control] : marks)
        all.insert(host);
    EXPECT_EQ(hosts, all) << "every dot of the page is wanted";
    expectFrameClear(page->uiLayer()->getView());
}
