// The shop against the development server over real sockets, on the manual clock: the main
// page's shop button opens it on recruit, clears the free-draw dot and tells the guide at the end
// of its pop-out; the free draw turns five cards, the last pick is sent and granted and the draw
// buttons come back after the turn; without a free draw and without the yuanbao a draw is refused
// on the client;
// silver is bought and redrawn, a second purchase refused by the server; the goods dialog stops at
// what the yuanbao pay for; the "+" beside yuanbao opens recharge, where key 105 is bought: its
// badge goes and the header shows the new grade. A logout with the shop open, then another
// account: none of the first account's marks, its own waiting cards turned.
#include "ScreenRoadFixture.h"

#include "app/components/component_layerManager.h"
#include "app/config/ErrorDescribe.h"
#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/public/global_def.h"
#include "app/public/init.h"
#include "app/public/msg_s2c.h"
#include "app/views/GameWorldScene.h"
#include "app/views/gameWorld/fuli/UI_Fuli.h"
#include "app/views/gameWorld/fuli/fuliSystem.h"
#include "app/views/gameWorld/market2/UI_Market.h"
#include "app/views/gameWorld/market2/charge_view.h"
#include "app/views/gameWorld/market2/marketSystem.h"
#include "app/views/gameWorld/market2/market_view.h"
#include "app/views/gameWorld/market2/zhaomu_view.h"
#include "app/views/loginview/LoginScene.h"
#include "engine/core/TouchTesting.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "server/BattleSim.h"
#include "server/OnhookRoutes.h"
#include "support/ToastWatch.h"

namespace {

class ShopRoad : public roadtest::ScreenRoad {
protected:
    void SetUp() override {
        ScreenRoad::SetUp();
        routeIdleUnanswered(); // the idle routes hold the item list
    }
    static devserver::Role role(const std::string& name, const std::string& guid, int64_t yuanBao) {
        devserver::Role r;
        r.created = true;
        r.name = name;
        r.level = 30;
        r.gold = 1000;
        r.yuanBao = yuanBao;
        r.numId = 7100;
        r.guid = guid;
        r.heroTemplateId = 100002;
        r.drawsToPurple = 4; // VIP 0 has one free draw a day, not yet used
        return r;
    }
    static void touchBegan(engine::Node* node) {
        engine::Director::getInstance()->getEventDispatcher()->handleTouch(engine::TouchPhase::Began,
                                                                           engine::worldCenterOf(*node));
        engine::Director::getInstance()->getEventDispatcher()->handleTouch(engine::TouchPhase::Ended,
                                                                           engine::worldCenterOf(*node));
    }
    static bool pressable(engine::Node* n) {
        auto* w = dynamic_cast<engine::ui::Widget*>(n);
        return w && w->isVisible() && w->isEnabled();
    }
    static bool shown(engine::Node* root, std::string_view name) {
        engine::Node* n = root ? root->findByName(name) : nullptr;
        return n && n->isVisible();
    }
    static app::UI_Market* shop() {
        app::marketSystem* s = app::marketSystemOfRegistry();
        return s ? s->openShop() : nullptr;
    }
    size_t reactions(const std::string& action) const {
        size_t n = 0;
        for (const logintest::Heard& h : heard)
            n += h.name == "newbieguide_reaction" && h.payload.get(1).asText("") == "商店" &&
                 h.payload.get(2).asText("") == action;
        return n;
    }
    // The items-obtained popup of a purchase, closed by its button.
    void closeGainPopup() {
        ASSERT_TRUE(runUntil([&] { return onNotice<engine::Node>("goods_get") != nullptr; }));
        advance(0.5);
        tap(onNotice<engine::Node>("goods_get")->findByName("button_exit"));
        advance(0.5);
        ASSERT_EQ(onNotice<engine::Node>("goods_get"), nullptr);
    }
    // Requests of that name the server has had.
    size_t received(const std::string& name) const {
        size_t n = 0;
        for (const devserver::TranscriptEntry& e : server.transcript())
            n += e.direction == devserver::TranscriptEntry::Direction::In && e.name == name;
        return n;
    }
    bool enterGameWorld() { return enterWithRole(role("刘备", "{C0000000-0000-4000-8000-0000000000AA}", 25)); }
    // A logout with whatever is open, then the login of `account` (registered with its role).
    bool switchAccount(const std::string& account, const devserver::Role& r) {
        if (!logout())
            return false;
        if (loginGame->accounts().registerAccount(account, "pw-Secret-1") != engine::eLET_LoginNoError ||
            !loginGame->accounts().setRole(userOf(account), r))
            return false;
        app::model_Login& login = app::Data_Login();
        login.account = account;
        login.password = "pw-Secret-1";
        return reachGameWorld();
    }
};

TEST_F(ShopRoad, TheShopRefusesBuysSilverAndGoodsRechargesAndForgetsTheAccountAtALogout) {
    ASSERT_TRUE(enterGameWorld());
    listen("newbieguide", "reaction");
    app::model_tipManager& tips = app::GAME_MODEL().getTipManager();
    ASSERT_TRUE(runUntil([&] { return tips.getTipState("sd_mf_wj_zm") == std::optional<int>(1); }))
        << "the server's hint: a free draw is left";

    // The shop button: recruit, the dot cleared, the guide told when the pop-out ends.
    ASSERT_TRUE(engine::tapNodeByName("btn_shangcheng"));
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(shop()->current(), app::UI_Market::kRecruit);
    EXPECT_EQ(tips.getTipState("sd_mf_wj_zm"), std::optional<int>(0));
    EXPECT_EQ(reactions("create"), 0u);
    advance(0.3);
    EXPECT_EQ(reactions("create"), 1u);
    // The guide's rectangles: the exit's and the recruit tab's three, from their controls' corners.
    struct Place {
        const char* key;
        const char* control;
        float dx, dy, w, h;
    };
    for (const Place& p :
         {Place{"shop_exit", "button_exit", 28, 30, 70, 70}, Place{"shop_zhaomu", "button_draw", 68, 26, 140, 40},
          Place{"shop_zhaomu_pos_3", "card_3", 52, 0, 780, 300},
          Place{"shop_zhaomu_queding", "button_ok", 68, 23, 152, 44}}) {
        SCOPED_TRACE(p.key);
        const std::optional<app::GuideRect> rect = app::NewbieGuideManager().getNewbieGuideConfigPosByKey(p.key);
        ASSERT_TRUE(rect.has_value());
        const engine::Vec2 corner = shop()->part(p.control)->convertToWorldSpace({0, 0});
        EXPECT_DOUBLE_EQ(rect->pos_x, corner.x + p.dx);
        EXPECT_DOUBLE_EQ(rect->pos_y, corner.y + p.dy);
        EXPECT_DOUBLE_EQ(rect->w, p.w);
        EXPECT_DOUBLE_EQ(rect->h, p.h);
    }
    app::zhaomu_view& tab = *shop()->recruit();
    engine::Node* recruit = tab.getResourceNode();
    EXPECT_EQ(text(recruit, "text_free"), "今日剩余免费次数:1");
    EXPECT_EQ(text(recruit, "text_purple"), "距离普通招募必出紫卡次数:5");
    EXPECT_FALSE(shown(recruit, "panel_price_1"));

    // The free draw: five cards, turned one after another, the fifth done 0.7 s after the reply.
    advance(0.5);
    tap(recruit->findByName("button_draw"));
    ASSERT_TRUE(runUntil([&] { return tab.pick() == std::optional<int>(0); }));
    EXPECT_EQ(received("MSG_C2MS_DRAW_BEGIN"), 1u);
    EXPECT_EQ(reactions("zhaomu_button_1"), 1u);
    EXPECT_FALSE(shown(recruit, "button_draw"));
    EXPECT_TRUE(shown(recruit, "button_ok"));
    EXPECT_EQ(text(recruit, "text_free"), "今日剩余免费次数:0");
    advance(0.62);
    EXPECT_FALSE(tab.card(5)->getChildByName("text_name")->isVisible()) << "the fifth card is still turning";
    advance(0.12);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_TRUE(tab.faceUp(n)) << n;
        EXPECT_TRUE(tab.card(n)->getChildByName("text_name")->isVisible()) << n;
    }

    // Picks 3 then 5, the confirm: {5, 0} at the server, the cards cleared, the popup, the draw
    // buttons back once the cards have turned back.
    touchBegan(tab.card(3));
    touchBegan(tab.card(5));
    EXPECT_EQ(reactions("zhaomu_choose_pos_3"), 2u);
    tap(recruit->findByName("button_ok"));
    EXPECT_EQ(reactions("zhaomu_choose_ok"), 1u);
    EXPECT_FALSE(pressable(recruit->findByName("button_draw")));
    ASSERT_TRUE(runUntil([&] { return received("MSG_C2MS_DRAW_SELECT") == 1; }));
    std::optional<devserver::TranscriptEntry> pick;
    for (const devserver::TranscriptEntry& e : server.transcript())
        if (e.direction == devserver::TranscriptEntry::Direction::In && e.name == "MSG_C2MS_DRAW_SELECT")
            pick = e;
    ASSERT_TRUE(pick.has_value());
    ASSERT_EQ(pick->fields.size(), 2u);
    EXPECT_EQ(pick->fields[0].integer, 5);
    EXPECT_EQ(pick->fields[1].integer, 0);
    ASSERT_TRUE(runUntil([] { return app::MAIN_PLAYER().drawcardManager.data.empty(); }));
    advance(0.8);
    EXPECT_TRUE(pressable(recruit->findByName("button_draw")));
    EXPECT_TRUE(pressable(recruit->findByName("button_multiple")));
    closeGainPopup();

    // No free draw left and 25 yuanbao: refused here, nothing sent.
    EXPECT_TRUE(shown(recruit, "panel_price_1"));
    tap(recruit->findByName("button_draw"));
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), "元宝不足");
    advance(0.5);
    EXPECT_EQ(received("MSG_C2MS_DRAW_BEGIN"), 1u);

    // Silver: 5 yuanbao, then the next price and no purchase left at VIP 0.
    tap(shop()->part("tab_2"));
    ASSERT_EQ(shop()->current(), app::UI_Market::kGoods);
    engine::Node* silver = shop()->goods()->row(1)->view();
    EXPECT_EQ(text(silver, "text_price"), "5");
    EXPECT_EQ(text(silver, "text_count"), "次数1/1");
    tap(silver->findByName("button_buy"));
    ASSERT_TRUE(runUntil([&] { return text(silver, "text_count") == "次数0/1"; }));
    EXPECT_EQ(text(silver, "text_price"), "10");
    EXPECT_EQ(app::MAIN_PLAYER().getBaseAttr().getYuanBao(), 20);
    closeGainPopup();
    const testsupport::ToastWatch refused(notice());
    tap(silver->findByName("button_buy"));
    ASSERT_TRUE(runUntil([&] { return refused.shown(); }));
    EXPECT_EQ(refused.text(), app::getErrorDescribe(app::eBGS_FullMAX));
    EXPECT_EQ(app::MAIN_PLAYER().getBaseAttr().getYuanBao(), 20);

    // 20 yuanbao at 8 a key: the dialog stops at 2, and 2 are bought.
    tap(shop()->goods()->row(5)->view()->findByName("button_buy"));
    advance(0.5);
    auto* dialog = onNotice<app::market_dialog>("market_dialog");
    ASSERT_NE(dialog, nullptr);
    engine::Director::getInstance()->getEventDispatcher()->handleTouch(
        engine::TouchPhase::Began, engine::worldCenterOf(*dialog->layoutNode("button_plus")));
    advance(2.0);
    EXPECT_EQ(text(dialog->getResourceNode(), "text_num"), "2");
    engine::Director::getInstance()->getEventDispatcher()->handleTouch(
        engine::TouchPhase::Ended, engine::worldCenterOf(*dialog->layoutNode("button_plus")));
    EXPECT_EQ(text(dialog->getResourceNode(), "text_total"), "16");
    tap(dialog->layoutNode("button_buy"));
    ASSERT_TRUE(runUntil([] { return app::MAIN_PLAYER().getGoodsManager().getCount(81013) == 2; }));
    EXPECT_EQ(app::MAIN_PLAYER().getBaseAttr().getYuanBao(), 4);
    closeGainPopup();

    // The "+" beside yuanbao: a second shop on recharge; key 105 bought through the server.
    tap(shop()->part("button_exit"));
    EXPECT_EQ(reactions("exit"), 1u);
    advance(0.5);
    ASSERT_EQ(shop(), nullptr);
    ASSERT_TRUE(engine::tapNodeByName("btn_puls_yb"));
    ASSERT_NE(shop(), nullptr);
    advance(0.5);
    ASSERT_EQ(shop()->current(), app::UI_Market::kCharge);
    engine::Node* pack = shop()->getResourceNode()->findByName("charge_105");
    ASSERT_NE(pack, nullptr);
    EXPECT_TRUE(shown(pack, "image_double"));
    EXPECT_EQ(text(shop()->getResourceNode(), "text_vip_exp"), "0/10");
    tap(pack->findByName("button_buy"));
    ASSERT_TRUE(runUntil([&] { return !shown(pack, "image_double"); }));
    EXPECT_EQ(text(shop()->getResourceNode(), "text_vip_lv"), "3") << "360 VIP experience";
    EXPECT_EQ(text(shop()->getResourceNode(), "text_vip_exp"), "360/1000");
    EXPECT_EQ(app::MAIN_PLAYER().getBaseAttr().getYuanBao(), 4 + 2 * 300 + 30);

    // A logout with the shop open; another account, whose drawn cards wait: none of the first
    // account's marks, the cards turned at once.
    devserver::Role second = role("孙权", "{C0000000-0000-4000-8000-0000000000BB}", 0);
    second.draws = {{app::eDT_Item, 90003, 0, 2},
                    {app::eDT_Gold, 0, 0, 30000},
                    {app::eDT_Item, 90001, 0, 1},
                    {app::eDT_Item, 81003, 0, 1},
                    {app::eDT_Item, 81013, 0, 3}};
    ASSERT_TRUE(switchAccount("sunquan", second));
    EXPECT_EQ(shop(), nullptr) << "the shop went with the game world";
    EXPECT_TRUE(app::MAIN_PLAYER().marketManager.shuangbei.empty());
    ASSERT_TRUE(engine::tapNodeByName("btn_shangcheng"));
    ASSERT_NE(shop(), nullptr);
    app::zhaomu_view& cards = *shop()->recruit();
    ASSERT_EQ(app::MAIN_PLAYER().drawcardManager.data.size(), 5u);
    EXPECT_EQ(cards.pick(), std::optional<int>(0));
    EXPECT_FALSE(shown(cards.getResourceNode(), "button_draw"));
    advance(0.75);
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(cards.faceUp(n)) << n;
    tap(shop()->part("tab_3"));
    engine::Node* again = shop()->getResourceNode()->findByName("charge_105");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(shown(again, "image_double")) << "the first account's used bonus is not this one's";
    EXPECT_EQ(text(shop()->getResourceNode(), "text_vip_lv"), "0");
    tap(shop()->part("button_exit"));
    advance(0.5);
    EXPECT_EQ(shop(), nullptr);
}

// Each opener shows its tab with that tab's button chosen; the exit tells the guide at once, the
// welfare shortcut closes the shop and asks for the welfare screen.
TEST_F(ShopRoad, EachOpenerShowsItsTabAndTheExitAndTheWelfareShortcutClose) {
    expectWarning("tab 7 is none of 1 to 4"); // the opener naming tab 7, on purpose
    ASSERT_TRUE(enterGameWorld());
    listen("newbieguide", "reaction");
    listen("mainpage_popup_buttons2", "meirifuli_touched");
    struct Case {
        const char* name;
        std::function<void()> open;
        int tab;
        const char* closeWith;
    };
    const Case cases[] = {
        {"shop button", [] { engine::tapNodeByName("btn_shangcheng"); }, 1, "button_exit"},
        {"+ beside silver", [] { engine::tapNodeByName("btn_puls_yl"); }, 2, "button_fuli"},
        {"+ beside yuanbao", [] { engine::tapNodeByName("btn_puls_yb"); }, 3, "button_exit"},
        {"no payload", [] { app::dispatchGlobaleEvent("mainpage_popup_buttons2", "shangcheng_touched"); }, 1,
         "button_exit"},
        {"an index naming no tab",
         [] {
             app::dispatchGlobaleEvent("mainpage_popup_buttons2", "shangcheng_touched",
                                       app::Value::record({{"index", 7}}));
         },
         1, "button_exit"},
    };
    const char* panels[] = {"panel_zhaomu", "panel_market", "panel_charge", "panel_vip"};
    size_t exits = 0, welfare = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        ASSERT_NE(shop(), nullptr);
        advance(0.5);
        EXPECT_EQ(shop()->current(), c.tab);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(shop()->part(panels[i - 1])->isVisible(), i == c.tab) << i;
            auto* tabButton = dynamic_cast<engine::ui::ImageView*>(shop()->part("tab_" + std::to_string(i)));
            ASSERT_NE(tabButton, nullptr);
            EXPECT_EQ(tabButton->getImage().name,
                      i == c.tab ? "ui_image/common/image/tab_1" : "ui_image/common/image/tab_0")
                << i;
        }
        const bool viaExit = std::string(c.closeWith) == "button_exit";
        tap(shop()->part(c.closeWith));
        exits += viaExit;
        welfare += !viaExit;
        EXPECT_EQ(reactions("exit"), exits) << "at once, before the pop-back ends";
        EXPECT_EQ(heardCount("mainpage_popup_buttons2_meirifuli_touched"), welfare);
        advance(0.5);
        EXPECT_EQ(shop(), nullptr);
        // The welfare shortcut's screen stands over the page: it goes before the next opener.
        app::UI_Fuli* welfareScreen = app::fuliSystemOfRegistry()->openScreen();
        EXPECT_EQ(welfareScreen != nullptr, !viaExit);
        if (welfareScreen)
            welfareScreen->removeFromParent();
    }
}

} // namespace
