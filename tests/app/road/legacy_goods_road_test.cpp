// The older item screen over real sockets on the manual clock, opened through its door (`open()`
// of a goodsSystem of the test's own, as nothing in the game opens it): a use of the stack of 12
// asks for ten and the delete push leaves 2 on tab 1; a use of the stack of 3 asks for ten too and
// is refused with its toast, nothing changed; tab 2 leaves out the price-0 kind; a held plus steps
// by the schedule up to the count held; the sale's pushes rebuild the rows at 0 and redraw the
// silver; the exit removes the screen after the pop-back and the goods sheet stays. A screen open
// at a logout goes with the game world, and the door opens a new one after the next login.
#include "PictureChecks.h"
#include "ScreenRoadFixture.h"
#include "tests/support/OffscreenDrawing.h"

#include "app/components/component_layerManager.h"
#include "app/config/ClientConstants.h"
#include "app/config/ErrorDescribe.h"
#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/public/init.h"
#include "app/views/GameWorldScene.h"
#include "app/views/gameWorld/goods/UI_Goods.h"
#include "app/views/gameWorld/goods/goodsSystem.h"
#include "app/views/loginview/LoginScene.h"
#include "engine/base/Log.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/TouchTesting.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/texture/ImageRef.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/texture/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "server/BattleSim.h"
#include "server/OnhookRoutes.h"

namespace {

constexpr int kTwelve = 20001;    // usable, granting nothing
constexpr int kThree = 20002;     // usable, granting nothing
constexpr int kSellable = 10001;  // 2000 a piece
constexpr int kPriceless = 10004; // price 0

class LegacyGoodsRoad : public roadtest::ScreenRoad {
protected:
    void SetUp() override {
        ScreenRoad::SetUp();
        routeIdleUnanswered();
    }
    void TearDown() override {
        drawing.stop();
        ScreenRoad::TearDown();
    }
    static devserver::Role role() {
        devserver::Role r;
        r.created = true;
        r.name = "刘备";
        r.level = 30;
        r.gold = 1000;
        r.yuanBao = 50;
        r.equCaps = 100;
        r.numId = 7007;
        r.guid = "{B0000000-0000-4000-8000-0000000000AA}";
        r.heroTemplateId = 100002;
        devserver::ServerHero h;
        h.guid = "{B0000000-0000-4000-8000-000000000001}";
        h.templateId = 100002;
        r.holdings.heroes.push_back(h);
        r.items = {{kTwelve, 12}, {kThree, 3}, {kSellable, 5}, {kPriceless, 2}};
        return r;
    }
    static std::string own(engine::Node* row, const char* name) {
        auto* t = row ? dynamic_cast<engine::ui::Text*>(row->getChildByName(name)) : nullptr;
        return t ? t->getString() : "<none>";
    }
    app::model_goodsManager& goods() { return app::MAIN_PLAYER().getGoodsManager(); }
    bool enterGameWorld() { return enterWithRole(role()) && goods().getCount(kTwelve) == 12; }
    // The row of the shown tab for item `id`, or null.
    static engine::Node* rowOf(app::UI_Goods* g, int id) {
        for (size_t i = 0; i < g->list()->rowCount(); ++i) {
            if (app::goods_item* r = g->list()->item(i); r && r->entry().id == id)
                return r->getResourceNode();
            if (app::goods_sale_item* s = g->list()->saleItem(i); s && s->entry().id == id)
                return s->getResourceNode();
        }
        return nullptr;
    }
    static app::goods_sale_item* saleRowOf(app::UI_Goods* g, int id) {
        for (size_t i = 0; i < g->list()->rowCount(); ++i)
            if (app::goods_sale_item* s = g->list()->saleItem(i); s && s->entry().id == id)
                return s;
        return nullptr;
    }
    // From here on every frame is drawn off screen.
    void drawFromNowOn() { drawing.start(); }
    // Whether the screen shows the picture's own pixels at these points (fractions of the node's
    // box, each compared with the picture's texel there).
    static bool drawn(const engine::FrameImage& f, const engine::Node* node, const engine::ImageRef& image,
                      const std::vector<engine::Vec2>& at) {
        const engine::ResolvedImage img = engine::resolveImage(image);
        if (!node || !img.texture || img.texture->isPlaceholder())
            return false;
        const engine::Size size = node->getContentSize();
        for (const engine::Vec2 p : at) {
            const engine::Color4B want =
                img.texture->pixelAt(int(img.rect.getMinX() + p.x * img.rect.size.width),
                                     int(img.rect.getMinY() + (1 - p.y) * img.rect.size.height));
            const engine::Vec2 w = node->convertToWorldSpace({p.x * size.width, p.y * size.height});
            const engine::Color4B got = f.at(int(w.x), int(float(f.height) - w.y));
            if (std::abs(got.r - want.r) > 6 || std::abs(got.g - want.g) > 6 || std::abs(got.b - want.b) > 6)
                return false;
        }
        return true;
    }
    app::goodsSystem door;
    testsupport::OffscreenDrawing drawing;
};

TEST_F(LegacyGoodsRoad, UsesSellsAndClosesOverTheServer) {
    ASSERT_TRUE(enterGameWorld());
    // From here on (the fixture leaves the idle battle unanswered, which its loading warns of).
    engine::LogCapture log(engine::LogLevel::Warn);
    door.open();
    app::UI_Goods* g = door.openScreen();
    ASSERT_NE(g, nullptr);
    advance(0.5);
    EXPECT_EQ(own(g->mainLayout()->getChildByName("guide"), "yinliang_count"), "1000");
    EXPECT_EQ(own(g->mainLayout()->getChildByName("guide"), "yuanbao_count"), "50");
    ASSERT_EQ(g->list()->rowCount(), 4u);

    // Use on the 12: ten asked for, the delete push rebuilds tab 1 with 2.
    tap(rowOf(g, kTwelve)->getChildByName("button_use"));
    ASSERT_TRUE(runUntil([&] { return goods().getCount(kTwelve) == 2; }));
    advance(0.2);
    EXPECT_EQ(g->list()->displaymode(), 1);
    EXPECT_EQ(own(rowOf(g, kTwelve), "count"), "数量:2");

    // Use on the 3: ten asked for again, refused with the toast; nothing changed.
    const int rebuilds = g->list()->rebuilds();
    tap(rowOf(g, kThree)->getChildByName("button_use"));
    ASSERT_TRUE(runUntil([&] { return !toasts().empty(); }));
    EXPECT_EQ(toasts().back(), app::getErrorDescribe(app::ResultCode(app::eIE_NotEnough)));
    EXPECT_EQ(goods().getCount(kThree), 3);
    EXPECT_EQ(own(rowOf(g, kThree), "count"), "数量:3");
    EXPECT_EQ(g->list()->rebuilds(), rebuilds);
    advance(2.0); // the toast goes

    // Tab 2: no price-0 kind.
    tap(g->navigation()->tab(2));
    ASSERT_EQ(g->list()->displaymode(), 2);
    EXPECT_EQ(rowOf(g, kPriceless), nullptr);
    EXPECT_NE(rowOf(g, kSellable), nullptr);
    EXPECT_EQ(g->list()->rowCount(), 3u);

    // Plus held on the 5: 1 after 0.5 s, then steps of 2, held at 5; the release stays there.
    app::goods_sale_item* sale = saleRowOf(g, kSellable);
    engine::Node* plus = sale->getResourceNode()->getChildByName("plus");
    auto* touches = director()->getEventDispatcher();
    touches->handleTouch(engine::TouchPhase::Began, engine::worldCenterOf(*plus));
    advance(0.6);
    EXPECT_EQ(sale->count(), 1);
    advance(0.4);
    EXPECT_EQ(sale->count(), 3);
    advance(1.0);
    EXPECT_EQ(sale->count(), 5);
    EXPECT_FALSE(sale->repeating()) << "ended at the count held";
    touches->handleTouch(engine::TouchPhase::Ended, engine::worldCenterOf(*plus));
    EXPECT_EQ(sale->count(), 5);
    EXPECT_EQ(own(sale->getResourceNode(), "sale_count"), "5");

    // Sale: the pushes take the five, rebuild the rows at 0 and redraw the silver.
    tap(sale->getResourceNode()->getChildByName("button_sale"));
    ASSERT_TRUE(runUntil([&] { return goods().getCount(kSellable) == 0; }));
    ASSERT_TRUE(runUntil([&] { return app::MAIN_PLAYER().getBaseAttr().getGold() == 1000 + 5 * 2000; }));
    advance(0.2);
    EXPECT_EQ(g->list()->displaymode(), 2);
    EXPECT_EQ(rowOf(g, kSellable), nullptr);
    for (int id : {kTwelve, kThree}) {
        ASSERT_NE(saleRowOf(g, id), nullptr) << id;
        EXPECT_EQ(saleRowOf(g, id)->count(), 0) << id;
    }
    EXPECT_EQ(own(g->mainLayout()->getChildByName("guide"), "yinliang_count"), "11000");

    // The exit: gone after the pop-back, the goods sheet kept.
    std::weak_ptr<engine::Node> view = g->shared_from_this();
    tap(g->part("button_exit"));
    EXPECT_FALSE(view.expired());
    advance(0.5);
    EXPECT_TRUE(view.expired());
    EXPECT_EQ(door.openScreen(), nullptr);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(app::kGoodsUseNormal), nullptr);
    for (const engine::LogCapture::Line& l : log.lines())
        ADD_FAILURE() << "a warning or error on the road: " << l.tag << ": " << l.text;
}

TEST_F(LegacyGoodsRoad, AScreenOpenAtALogoutGoesAndTheDoorOpensANewOneAfterTheNextLogin) {
    ASSERT_TRUE(enterGameWorld());
    door.open();
    advance(0.5);
    ASSERT_NE(door.openScreen(), nullptr);

    ASSERT_TRUE(logout());
    ASSERT_TRUE(runUntil([this] {
        engine::Scene* running = director()->getRunningScene();
        return running && running->getName() != "GameWorldScene" && !director()->isInTransition();
    }));
    EXPECT_EQ(door.openScreen(), nullptr) << "gone with the game world";
    ASSERT_TRUE(connectAndLoad());
    ASSERT_TRUE(runUntil([] { return dynamic_cast<app::GameWorldScene*>(app::APP->getCurScene()) != nullptr; },
                         std::chrono::milliseconds(30000)));
    advance(3.0);
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        door.open();
        advance(0.5);
        app::UI_Goods* shown = door.openScreen();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isRunning());
        EXPECT_EQ(shown->list()->rowCount(), 4u);
        EXPECT_EQ(shown->navigation()->selectedTabs(), std::vector<int>{1});
        tap(shown->part("button_exit"));
        advance(0.5);
        EXPECT_EQ(door.openScreen(), nullptr);
    }
}

// What the player sees, as the software renderer draws it: the selected and the normal tab
// pictures in the header, and the Use button's picture on the usable rows only, each picture's own
// pixels where it stands (the corners of the buttons: their titles sit in the middle).
TEST_F(LegacyGoodsRoad, TheTabsAndTheUseButtonsAreDrawnWhereTheyStand) {
    ASSERT_TRUE(enterGameWorld());
    drawFromNowOn();
    door.open();
    app::UI_Goods* g = door.openScreen();
    ASSERT_NE(g, nullptr);
    advance(1.0);
    const engine::FrameImage f = drawing.capture();
    picturetest::expectFrameClear(g);
    const std::vector<engine::Vec2> corners = {{0.1f, 0.15f}, {0.9f, 0.15f}, {0.1f, 0.85f}, {0.9f, 0.85f}};
    const app::legacy::navigation_node* bar = g->navigation();
    EXPECT_TRUE(drawn(f, bar->tab(1), bar->tab(1)->getImage(), corners)) << "tab 1, selected";
    EXPECT_EQ(bar->tab(1)->getImage().name, bar->list()[0].textures[1]);
    EXPECT_TRUE(drawn(f, bar->tab(2), bar->tab(2)->getImage(), corners)) << "tab 2, normal";
    EXPECT_EQ(bar->tab(2)->getImage().name, bar->list()[1].textures[0]);
    EXPECT_FALSE(drawn(f, bar->tab(1), bar->tab(2)->getImage(), corners)) << "the two looks differ on screen";
    for (int id : {kTwelve, kThree}) {
        auto* use = dynamic_cast<engine::ui::Button*>(rowOf(g, id)->getChildByName("button_use"));
        ASSERT_NE(use, nullptr);
        EXPECT_TRUE(use->isVisibleInTree()) << id;
        EXPECT_TRUE(drawn(f, use, use->getNormalImage(), corners)) << "the Use button of " << id;
    }
    for (int id : {kSellable, kPriceless})
        EXPECT_FALSE(rowOf(g, id)->getChildByName("button_use")->isVisible()) << id;
}

// Each row's icon stands inside its row: drawn with and without the icons, the rows differ only
// inside each row's own icon, and the icon's box lies inside its row's box (an icon rising out of
// its row covered the last line of the description above).
TEST_F(LegacyGoodsRoad, EachRowsIconIsDrawnInsideItsOwnRow) {
    ASSERT_TRUE(enterGameWorld());
    drawFromNowOn();
    door.open();
    app::UI_Goods* g = door.openScreen();
    ASSERT_NE(g, nullptr);
    advance(1.0);
    struct Row {
        engine::Rect box, icon;
        engine::Node* holder;
    };
    auto worldBox = [](const engine::Node* n) {
        const engine::Vec2 a = n->convertToWorldSpace({0, 0});
        const engine::Vec2 b = n->convertToWorldSpace({n->getContentSize().width, n->getContentSize().height});
        return engine::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    };
    std::vector<Row> rows;
    for (size_t i = 0; i < g->list()->rowCount(); ++i) {
        engine::Node* row = g->list()->item(i)->getResourceNode();
        engine::Node* holder = row->getChildByName("icon_node");
        ASSERT_NE(holder, nullptr);
        ASSERT_EQ(holder->getChildrenCount(), 1u);
        rows.push_back({worldBox(row->getChildByName("bg")), worldBox(holder->getChildren().front().get()), holder});
        const Row& r = rows.back();
        EXPECT_TRUE(r.box.containsPoint(r.icon.origin) && r.box.containsPoint({r.icon.getMaxX(), r.icon.getMaxY()}))
            << "row " << i << ": the icon's box (" << r.icon.getMinX() << ", " << r.icon.getMinY() << ", "
            << r.icon.getMaxX() << ", " << r.icon.getMaxY() << ") leaves its row's (" << r.box.getMinX() << ", "
            << r.box.getMinY() << ", " << r.box.getMaxX() << ", " << r.box.getMaxY() << ")";
    }
    ASSERT_EQ(rows.size(), 4u);
    const engine::FrameImage with = drawing.capture();
    picturetest::expectFrameClear(g);
    for (const Row& r : rows)
        r.holder->setVisible(false);
    director()->advance(roadtest::kFrame);
    const engine::FrameImage without = drawing.capture();
    for (const Row& r : rows)
        r.holder->setVisible(true);
    for (size_t i = 0; i < rows.size(); ++i) {
        int outside = 0, inside = 0, points = 0;
        for (float x = rows[i].box.getMinX() + 1; x < rows[i].box.getMaxX() - 1; x += 2)
            for (float y = rows[i].box.getMinY() + 1; y < rows[i].box.getMaxY() - 1; y += 2) {
                const engine::Color4B a = picturetest::at(with, {x, y}), b = picturetest::at(without, {x, y});
                const bool differs = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
                if (rows[i].icon.containsPoint({x, y})) {
                    ++points;
                    inside += differs;
                } else {
                    outside += differs;
                }
            }
        EXPECT_EQ(outside, 0) << "row " << i << ": points outside its own icon that an icon covers";
        EXPECT_GT(inside, points / 2) << "row " << i << ": its icon is not drawn";
    }
}

} // namespace
