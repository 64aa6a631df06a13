// The older shop over real sockets on the manual clock, opened through its door (`open()` of a
// marketSystem of the test's own, as nothing in the game makes one): nine goods in five rows of
// two, the list 770 high; the recharge tab lists the products from key 101 up, and a tap on row 1
// sends BUY_YUANBAO {101}, whose yuanbao push redraws the counter; the VIP tab shows the recharge
// panel too; taps on goods and VIP rows send nothing; the exit releases the shop's sheet. A screen
// open at a logout goes with the game world, and the door opens a new one after the next login.
#include "ScreenRoadFixture.h"

#include <set>

#include "app/models/player/model_user.h"
#include "app/public/VipConfig.h"
#include "app/public/msg_s2c.h"
#include "app/public/saleConfig.h"
#include "app/views/GameWorldScene.h"
#include "app/views/gameWorld/market/UI_Market.h"
#include "app/views/gameWorld/market/marketSystem.h"
#include "engine/base/Log.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

namespace {

using app::legacy::market_scrollview;

class LegacyShopRoad : public roadtest::ScreenRoad {
protected:
    void SetUp() override {
        ScreenRoad::SetUp();
        routeIdleUnanswered();
    }
    static devserver::Role role() {
        devserver::Role r;
        r.created = true;
        r.name = "刘备";
        r.level = 30;
        r.gold = 1000;
        r.yuanBao = 25;
        r.numId = 7008;
        r.guid = "{B0000000-0000-4000-8000-0000000000AB}";
        r.heroTemplateId = 100002;
        return r;
    }
    // The requests of that name the server has had, each as its integer fields.
    std::vector<std::vector<int64_t>> received(const std::string& name) const {
        std::vector<std::vector<int64_t>> out;
        for (const devserver::TranscriptEntry& e : server.transcript())
            if (e.direction == devserver::TranscriptEntry::Direction::In && e.name == name) {
                out.emplace_back();
                for (const devserver::Field& f : e.fields)
                    out.back().push_back(f.integer);
            }
        return out;
    }
    size_t purchases() const {
        return received("MSG_C2MS_BUY_YUANBAO").size() + received("MSG_C2MS_SHOPPING").size() +
               received("MSG_C2MS_BUY_VIP_PACK").size();
    }
    static size_t lines(const market_scrollview& list) {
        std::set<float> ys;
        for (size_t i = 0; i < list.rowCount(); ++i)
            ys.insert(list.row(i)->getResourceNode()->getPosition().y);
        return ys.size();
    }
    static std::string counter(app::legacy::UI_Market* s, const char* name) {
        return text(s->mainLayout()->getChildByName("guide")->getChildByName(name), "count");
    }
    static void blankYuanbao(app::legacy::UI_Market* s) {
        auto* t = dynamic_cast<engine::ui::Text*>(
            s->mainLayout()->getChildByName("guide")->getChildByName("yuanbao")->getChildByName("count"));
        ASSERT_NE(t, nullptr);
        t->setString("");
    }
    void tabTo(app::legacy::UI_Market* s, int tab) {
        tap(s->navigation()->tab(tab));
        advance(0.2);
    }
    app::legacy::marketSystem door;
};

TEST_F(LegacyShopRoad, ListsGoodsRechargesAndVipAndRechargesOverTheServer) {
    ASSERT_TRUE(enterWithRole(role()));
    engine::LogCapture log(engine::LogLevel::Warn);
    door.open();
    app::legacy::UI_Market* shop = door.openScreen();
    ASSERT_NE(shop, nullptr);
    advance(0.5);
    market_scrollview& list = *shop->list();
    EXPECT_EQ(counter(shop, "yuanbao"), "25");
    EXPECT_EQ(counter(shop, "yinliang"), "1000");

    // Goods: nine in five rows of two, the last holding one; the panel hidden.
    ASSERT_EQ(list.mode(), 1);
    ASSERT_EQ(list.rowCount(), 9u);
    EXPECT_EQ(lines(list), 5u);
    EXPECT_FLOAT_EQ(list.scrollView()->getInnerContainerSize().height, 770);
    EXPECT_FALSE(list.rechargePanel()->isVisible());
    EXPECT_EQ(text(list.row(0)->getResourceNode(), "name"), app::GetShopStorage(1)->name);
    tap(list.row(0)->touchControl());
    advance(0.5);
    EXPECT_EQ(purchases(), 0u) << "a goods row sends nothing";

    // Recharge: the products from key 101 in key order, the panel at (0, 460).
    tabTo(shop, 2);
    ASSERT_EQ(list.mode(), 2);
    std::vector<int> keys;
    for (const auto& [k, row] : app::saleConfig())
        keys.push_back(k);
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.front(), 101);
    EXPECT_EQ(list.keys(), keys);
    EXPECT_EQ(list.rowCount(), keys.size());
    EXPECT_TRUE(list.rechargePanel()->isVisible());
    EXPECT_EQ(list.rechargePanel()->getPosition(), engine::Vec2(0, 460));
    // (key 101 is a monthly card, which adds no yuanbao: the counter is blanked to see the push
    // redraw it)
    blankYuanbao(shop);
    listen("netMsg", std::to_string(app::MSG_MS2C_BUY_YUANBAO));
    tap(list.row(0)->touchControl());
    ASSERT_TRUE(runUntil([&] { return heardCount("netMsg_" + std::to_string(app::MSG_MS2C_BUY_YUANBAO)) == 1; }));
    advance(0.2);
    EXPECT_EQ(received("MSG_C2MS_BUY_YUANBAO"), (std::vector<std::vector<int64_t>>{{101}}));
    const int64_t now = loginGame->accounts().find(user())->role.yuanBao;
    EXPECT_EQ(loginGame->accounts().find(user())->role.shop.doubleUsed.count(101), 1u) << "product 101 bought";
    EXPECT_EQ(counter(shop, "yuanbao"), std::to_string(now));

    // VIP: one row a level from 1, the panel shown; a row sends nothing.
    tabTo(shop, 3);
    ASSERT_EQ(list.mode(), 3);
    size_t levels = 0;
    while (app::GetVipCfg(int(levels) + 1))
        ++levels;
    EXPECT_EQ(list.rowCount(), levels);
    EXPECT_TRUE(list.rechargePanel()->isVisible());
    EXPECT_EQ(text(list.row(0)->getResourceNode(), "title"), "VIP1");
    EXPECT_FLOAT_EQ(list.scrollView()->getInnerContainerSize().height, 320 * float(levels) + 120);
    const size_t sent = purchases();
    tap(list.row(0)->touchControl());
    advance(0.5);
    EXPECT_EQ(purchases(), sent) << "a VIP row sends nothing";

    // The shown tab again rebuilds nothing.
    const int rebuilds = list.rebuilds();
    tabTo(shop, 3);
    EXPECT_EQ(list.rebuilds(), rebuilds);

    // The exit: the screen gone after its pop-back, the sheet with it.
    tap(shop->part("button_exit"));
    advance(0.5);
    EXPECT_EQ(door.openScreen(), nullptr);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ui_image/market/market_row_bg.png"),
              nullptr);
    for (const auto& line : log.lines())
        ADD_FAILURE() << "logged: " << line.tag << ": " << line.text;
}

TEST_F(LegacyShopRoad, AScreenOpenAtALogoutGoesAndTheDoorOpensANewOneAfterTheNextLogin) {
    ASSERT_TRUE(enterWithRole(role()));
    door.open();
    ASSERT_NE(door.openScreen(), nullptr);
    advance(0.5);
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
    door.open();
    app::legacy::UI_Market* shop = door.openScreen();
    ASSERT_NE(shop, nullptr);
    advance(0.5);
    EXPECT_EQ(shop->list()->rowCount(), 9u);
    EXPECT_TRUE(shop->isVisibleInTree());
}

} // namespace
