// The exchange shop's page driven by the smelting shop's real reply handler: the four cases of
// the refresh area (VIP 0 and 1, a free count at and below the cap, refresh items, yuanbao), the
// time left with the clocks apart (g_time -30), the goods' prices, badges and level or count, the
// countdown from 3 that asks for the shop one second after 00:00:00, a tick that finds the time
// already run out asking at once, and a confirm after the list was replaced sending nothing.
#include "../player/PlayerFixture.h"

#include "app/net/WelfareMsgs.h"
#include "app/public/global_def.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/tools/TIME_HELPER.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/ronglian/ronglian_pages.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "support/HandWrittenMessage.h"
#include "support/SentRequests.h"

namespace {

using Field = testsupport::Field;

class ExchangeShopPage : public playertest::PlayerTest {
protected:
    void SetUp() override {
        playertest::PlayerTest::SetUp();
        layout = app::loadLayoutNode("ui_instance/ronglian/ronglian_layer");
        ASSERT_NE(layout, nullptr);
        root = layout->findByName("chongzhu_view");
        ASSERT_NE(root, nullptr);
        app::g_time = 0;
    }
    void TearDown() override {
        app::g_time = 0;
        playertest::PlayerTest::TearDown();
    }
    // The open reply with these counters and goods {type, id, num, currency, price, discount}.
    void open(int64_t freetimes, int64_t freetime, const std::vector<std::array<int64_t, 6>>& goods) {
        std::vector<Field> f = {freetimes, freetime, int64_t(goods.size())};
        for (const auto& g : goods)
            for (int64_t v : {g[0], g[1], int64_t(0), g[2], g[3], g[4], g[5]})
                f.push_back(v);
        deliver(testsupport::written(app::MSG_MS2C_OPEN_RONGLIAN_SHOP, f));
    }
    std::string own(const char* name) const {
        auto* t = dynamic_cast<engine::ui::Text*>(root->getChildByName(name));
        return t ? t->getString() : "<none>";
    }
    bool ownShown(const char* name) const {
        engine::Node* n = root->getChildByName(name);
        return n && n->isVisible();
    }
    // A good's own part: a child of its "main_layout" (its icon holds nodes of the same names).
    static engine::Node* goodPart(app::sale_item& item, const char* name) {
        if (const char* body = "main_layout"; name == std::string_view(body))
            return item.view()->getChildByName(body);
        engine::Node* body = item.view()->getChildByName("main_layout");
        return body ? body->getChildByName(name) : nullptr;
    }
    static std::string goodText(app::sale_item& item, const char* name) {
        auto* t = dynamic_cast<engine::ui::Text*>(goodPart(item, name));
        return t ? t->getString() : "<none>";
    }
    static bool goodShown(app::sale_item& item, const char* name) {
        engine::Node* n = goodPart(item, name);
        return n && n->isVisible();
    }
    void tick(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 30)
            engine::Director::getInstance()->advance(1.0 / 30);
    }
    engine::NodePtr layout;
    engine::Node* root = nullptr;
};

} // namespace

TEST_F(ExchangeShopPage, TheRefreshAreaByItsFourCasesAndTheTimeLeft) {
    struct Case {
        int64_t vip, freetimes, freetimeAgo, items, gTime;
        bool runs;
        const char* clock; // the countdown label
        const char* shown; // the one label of the case
        const char* says;  // what it says
    };
    const Case cases[] = {
        {0, 1, 100, 0, 0, false, "恢复时间:00:00:00", "Text_1", "免费刷新:1次"},
        {1, 1, 100, 0, 0, true, "恢复时间:01:58:20", "Text_1", "免费刷新:1次"},
        {1, 1, 100, 0, -30, true, "恢复时间:01:58:20", "Text_1", "免费刷新:1次"}, // both clocks' server time
        {1, 3, 100, 0, 0, false, "恢复时间:00:00:00", "Text_1", "免费刷新:3次"},  // above the cap: as at it
        {1, 0, 100, 3, 0, true, "恢复时间:01:58:20", "Text_1_0", "道具数量:3"},
        {1, 0, 100, 0, 0, true, "恢复时间:01:58:20", "Text_1_0_1", "20"},
        {1, 1, 9000, 0, 0, true, "恢复时间:00:00:00", "Text_1", "免费刷新:1次"}, // already due
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says + std::string(" vip ") + std::to_string(c.vip) + " g_time " + std::to_string(c.gTime));
        attr()._vipLv = c.vip;
        app::MAIN_PLAYER().goodsManager.clear();
        if (c.items)
            app::MAIN_PLAYER().goodsManager.add(10012, c.items);
        // The local clock stands; the server's present time is it plus g_time (-30: the local clock
        // 30 s ahead), and the stamp lies that far before the server's present.
        app::g_time = c.gTime;
        open(c.freetimes, app::TIME_HELPER::serverNow() - c.freetimeAgo, {});
        app::chongzhu_view page(root);
        EXPECT_EQ(page.update(), c.runs);
        EXPECT_EQ(own("Text_1_0_0"), c.clock);
        EXPECT_TRUE(ownShown(c.shown));
        EXPECT_EQ(own(c.shown), c.says);
        EXPECT_EQ(ownShown("Text_1"), std::string(c.shown) == "Text_1");
        EXPECT_EQ(ownShown("Image_1"), std::string(c.shown) == "Text_1_0_1");
        EXPECT_EQ(ownShown("Text_2_0"), std::string(c.shown) == "Text_1_0");
    }
}

TEST_F(ExchangeShopPage, NothingBeforeTheFirstReplyThenTheGoodsWithPricesBadgesAndLevels) {
    ASSERT_FALSE(app::MAIN_PLAYER().marketManager.freetimes.has_value());
    {
        app::chongzhu_view page(root);
        EXPECT_FALSE(page.update());
        EXPECT_TRUE(page.items().empty());
    }
    open(1, app::TIME_HELPER::serverNow(),
         {{app::eDT_Item, 10012, 4, app::eDT_YuanBao, 15, 1},
          {app::eDT_Equip, 30012, 1, app::eDT_SmeltValue, 1000, 8},
          {app::eDT_Item, 10001, 2, app::eDT_YuanBao, 100, 10},
          {app::eDT_Item, 10001, 1, app::eDT_SmeltValue, 800, 5}});
    app::chongzhu_view page(root);
    page.update();
    ASSERT_EQ(page.items().size(), 8u);
    app::sale_item& a = *page.items()[0];
    app::sale_item& b = *page.items()[1];
    app::sale_item& c = *page.items()[2];
    EXPECT_EQ(goodText(a, "Text_3_0"), "元宝:2");
    EXPECT_EQ(goodText(a, "Text_1"), "x4");
    EXPECT_FALSE(goodShown(a, "Image_1"));
    EXPECT_EQ(goodText(b, "Text_3_0"), "熔炼值:800");
    EXPECT_TRUE(goodShown(b, "Text_1_0"));
    EXPECT_FALSE(goodShown(b, "Text_1"));
    EXPECT_EQ(goodText(c, "Text_3_0"), "元宝:100");
    EXPECT_FALSE(goodShown(c, "Image_2")) << "no badge at full price";
    EXPECT_TRUE(goodShown(*page.items()[3], "Image_2"));
    for (size_t i = 4; i < 8; ++i)
        EXPECT_FALSE(goodShown(*page.items()[i], "main_layout")) << i;
}

TEST_F(ExchangeShopPage, TheCountdownFromThreeAsksOneSecondAfterZeroAndAReplacedListTakesNoBuy) {
    testsupport::SentRequests sent;
    ASSERT_TRUE(sent.connect());
    sent.drain();
    attr()._vipLv = 1;
    open(1, app::TIME_HELPER::serverNow() - 7197, {{app::eDT_Item, 10012, 1, app::eDT_YuanBao, 20, 10}});
    app::chongzhu_view page(root);
    ASSERT_TRUE(page.update());
    EXPECT_EQ(own("Text_1_0_0"), "恢复时间:00:00:03");
    page.start();
    std::vector<std::string> seen;
    for (int s = 0; s < 4; ++s) {
        tick(1.0);
        seen.push_back(own("Text_1_0_0"));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"恢复时间:00:00:02", "恢复时间:00:00:01", "恢复时间:00:00:00",
                                              "恢复时间:00:00:00"}));
    auto ids = [&] {
        std::vector<engine::MsgId> out;
        for (const engine::CRecvMsg& m : sent.drain())
            out.push_back(m.GetType());
        return out;
    };
    EXPECT_EQ(ids(), std::vector<engine::MsgId>{app::MSG_C2MS_OPEN_RONGLIAN_SHOP}) << "one second after 00:00:00";
    EXPECT_FALSE(page.running());
    tick(2.0);
    EXPECT_TRUE(ids().empty()) << "asked once";

    // A buy confirmed on the list of an earlier reply sends nothing; on the present list it goes.
    const int64_t generation = app::MAIN_PLAYER().marketManager.ronglianGeneration;
    open(1, app::TIME_HELPER::serverNow(), {{app::eDT_Item, 10012, 1, app::eDT_YuanBao, 20, 10}});
    app::chongzhu_view::buy(1, generation);
    EXPECT_TRUE(ids().empty());
    app::chongzhu_view::buy(1, app::MAIN_PLAYER().marketManager.ronglianGeneration);
    EXPECT_EQ(ids(), std::vector<engine::MsgId>{app::MSG_C2MS_BUY_RONGLIANSHOP_ITEM});
}
