// The welfare screen and the limited-purchase market over real sockets on the manual clock, a VIP
// 2 role set in the server's store: the welfare button opens tab 1 with a row a VIP level and its
// dot off; pack 1 bought (its mark, the scroll kept), pack 3 refused with its toast; tab 2 then tab
// 3 before the reply shows tab 2; a card without days offers its buy, which opens the shop's
// recharge above, where key 101 is bought; the card's claim and a second claim, each followed by a
// state request; the supply at 11:59 and at 12:00. The list the server pushes after the initial
// data opens the market; a tap buys (one request, the list again, redrawn in place, no second
// market), a refusal shows nothing and asks the list again; after the exit the next list opens it
// again; a logout with the market (and the welfare screen) open, and after the next login a list
// opens a market and the welfare button a welfare screen. Gift codes through the connection.
#include "ActivityRoadFixture.h"

#include "app/config/ErrorDescribe.h"
#include "app/net/MessageLogic.h"
#include "app/net/WelfareRequests.h"
#include "app/public/VipConfig.h"
#include "app/public/heroConfig.h"
#include "app/public/info_code.h"
#include "app/public/msg_s2c.h"
#include "app/public/saleConfig.h"
#include "app/views/UI_Manager.h"
#include "app/views/dialogs/GoodsDialogs.h"
#include "app/views/gameWorld/fuli/UI_Fuli.h"
#include "app/views/gameWorld/fuli/fuliSystem.h"
#include "app/views/gameWorld/fuli/fuli_navigation_node.h"
#include "app/views/gameWorld/market2/UI_Market.h"
#include "app/views/gameWorld/market2/marketSystem.h"
#include "app/views/gameWorld/shiji/UI_Shiji.h"
#include "app/views/gameWorld/shiji/shijiSystem.h"
#include "engine/ui/ScrollView.h"
#include "server/WelfareRoutes.h"
#include "tests/support/HandWrittenMessage.h"

namespace {

using namespace activitytest;

constexpr int64_t kMidnight = 20'000LL * 86400;

class WelfareRoad : public ActivityRoad {
protected:
    void SetUp() override {
        ActivityRoad::SetUp();
        serverClock = kMidnight + 11 * 3600;
        devserver::WelfareOptions options;
        options.limitedPurchase = true;
        welfare = std::make_unique<devserver::WelfareRoutes>(server, *loginGame, options);
    }
    void TearDown() override {
        server.stop();
        welfare.reset();
        ActivityRoad::TearDown();
    }
    bool enter() {
        return enterGameWorld([](devserver::Role& r) {
            r.idle.vip = 2;
            r.yuanBao = 100000;
        });
    }
    size_t received(const std::string& name) const {
        size_t n = 0;
        for (const devserver::TranscriptEntry& e : server.transcript())
            n += e.direction == devserver::TranscriptEntry::Direction::In && e.name == name;
        return n;
    }
    static app::UI_Fuli* welfareScreen() {
        app::fuliSystem* s = app::fuliSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }
    static app::UI_Shiji* market() {
        app::shijiSystem* s = app::shijiSystemInstance();
        return s ? s->openScreen() : nullptr;
    }
    static app::UI_Market* shop() {
        app::marketSystem* s = app::marketSystemOfRegistry();
        return s ? s->openShop() : nullptr;
    }
    // Any items-obtained popups a reward brought, closed.
    void closeAnyGains() {
        advance(1.0);
        while (app::GameDialog* popup = onNotice("goods_get")) {
            tap(popup->layoutNode("button_exit"));
            advance(0.5);
        }
    }
    // A toast after `before` shown prompts, waited for.
    bool toastAfter(size_t before) {
        return runUntil([before] { return testsupport::shownPrompts().size() > before; });
    }
    static int vipLevels() {
        int n = 0;
        while (app::VipConfig().count(n + 1))
            ++n;
        return n;
    }
    void closeMarket() {
        ASSERT_NE(market(), nullptr);
        tap(market()->part("button_exit"));
        ASSERT_TRUE(runUntil([] { return market() == nullptr; }));
    }

    std::unique_ptr<devserver::WelfareRoutes> welfare;
};

} // namespace

TEST_F(WelfareRoad, PacksCardsAndSupplyAsTheServerAnswersThem) {
    ASSERT_TRUE(enter());
    engine::LogCapture log(engine::LogLevel::Warn);
    // The list pushed after the initial data opened the market; out of the way first.
    ASSERT_TRUE(runUntil([] { return market() != nullptr; }));
    advance(1.0);
    closeMarket();
    advance(0.5);

    app::GAME_MODEL().getTipManager().setTipState("fl_vip_lb", 1);
    app::GAME_MODEL().getTipManager().setTipState("fl_yk", 1);
    app::GAME_MODEL().getTipManager().setTipState("fl_bj", 1);
    app::UI_Fuli* screen = open("btn_fuli", &welfareScreen);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(app::GAME_MODEL().getTipManager().getTipState("fl_vip_lb"), 0) << "at opening";
    EXPECT_EQ(screen->shownTab(), app::UI_Fuli::kVip);
    EXPECT_EQ(screen->selectedTab(), app::UI_Fuli::kVip);
    EXPECT_NE(screen->part("tab_2")->getChildByName("tip"), nullptr);
    EXPECT_NE(screen->part("tab_3")->getChildByName("tip"), nullptr);
    EXPECT_EQ(screen->part("tab_1")->getChildByName("tip"), nullptr);
    app::fuli_vip_view* gifts = screen->vipView();
    ASSERT_EQ(gifts->rowCount(), size_t(vipLevels()));
    ASSERT_GE(gifts->rowCount(), 3u);
    for (size_t level = 1; level <= gifts->rowCount(); ++level) {
        const app::GiftPackRow& pack = app::packsConfig().at(app::VipConfig().at(int(level)).gift_id);
        EXPECT_EQ(text(gifts->row(level)->view(), "Text_name"), pack.name) << level;
        EXPECT_FALSE(shown(gifts->row(level)->view(), "Image_bought")) << level;
    }

    // Pack 1 bought, the list scrolled a little first: its mark, the scroll where it was.
    engine::ui::ScrollView* list = gifts->list();
    list->setInnerContainerPosition(list->getInnerContainerPosition() + engine::Vec2{0, 20});
    const engine::Vec2 scrolled = list->getInnerContainerPosition();
    tap(gifts->row(1)->part("button_buy"));
    ASSERT_TRUE(runUntil([&] { return shown(gifts->row(1)->view(), "Image_bought"); }));
    closeAnyGains();
    EXPECT_EQ(received("MSG_C2MS_BUY_VIP_PACK"), 1u);
    EXPECT_EQ(list->getInnerContainerPosition(), scrolled) << "the purchase's rebuild keeps the scroll";
    EXPECT_EQ(app::MAIN_PLAYER().VIPManager.giftpackage[1], 1);

    // Pack 3, above the grade: the server's refusal as a toast, no mark.
    testsupport::clearShownPrompts();
    tap(gifts->row(3)->part("button_buy"));
    ASSERT_TRUE(toastAfter(0));
    EXPECT_EQ(lastToast(), app::getErrorDescribe(app::eBGS_None));
    EXPECT_FALSE(shown(gifts->row(3)->view(), "Image_bought"));
    EXPECT_EQ(received("MSG_C2MS_BUY_VIP_PACK"), 2u) << "sent at once, the button always enabled";

    // Tab 2, then tab 3 before the state comes: tab 2 is shown, both dots gone.
    engine::injectTouch(engine::worldCenterOf(*screen->part("tab_2")));
    EXPECT_EQ(screen->shownTab(), app::UI_Fuli::kVip) << "the tap only asks";
    tap(screen->part("tab_3"));
    ASSERT_TRUE(runUntil([&] { return screen->shownTab() == app::UI_Fuli::kMonthly; }));
    EXPECT_EQ(screen->selectedTab(), app::UI_Fuli::kMonthly);
    EXPECT_EQ(app::GAME_MODEL().getTipManager().getTipState("fl_yk"), 0);
    EXPECT_EQ(app::GAME_MODEL().getTipManager().getTipState("fl_bj"), 0);
    EXPECT_EQ(screen->part("tab_2")->getChildByName("tip"), nullptr);
    EXPECT_EQ(screen->part("tab_3")->getChildByName("tip"), nullptr);
    EXPECT_TRUE(shown(screen->getResourceNode(), "fuli_monthy_view"));
    EXPECT_FALSE(shown(screen->getResourceNode(), "fuli_buji_view"));

    // No days on either card: buy only; the buy opens the shop's recharge tab above.
    engine::Node* card = screen->monthlyView()->panel(1);
    EXPECT_EQ(text(card, "Text_days"), "0");
    EXPECT_FALSE(shown(card, "button_lingqu"));
    EXPECT_TRUE(shown(screen->monthlyView()->panel(2), "button_buy"));
    advance(1.0);
    tap(card->findByName("button_buy"));
    ASSERT_TRUE(runUntil([] { return shop() != nullptr && shop()->current() == app::UI_Market::kCharge; }));
    advance(1.0);
    EXPECT_EQ(welfareScreen(), screen) << "the welfare screen stays beneath";
    engine::Node* charge = shop()->getResourceNode()->findByName("charge_101");
    ASSERT_NE(charge, nullptr);
    tap(charge->findByName("button_buy"));
    ASSERT_TRUE(runUntil([] { return app::MAIN_PLAYER().marketManager.shuangbei.count(101) != 0; }));
    closeAnyGains();
    advance(1.0);
    tap(shop()->getResourceNode()->findByName("button_exit"));
    ASSERT_TRUE(runUntil([] { return shop() == nullptr; }));
    advance(1.0);

    // The state again: the card's days, its claim; a second claim's refusal; each then asks again.
    const size_t asked = received("MSG_C2MS_OPEN_YUEKA");
    tap(screen->part("tab_2"));
    ASSERT_TRUE(runUntil([&] { return text(card, "Text_days") == "30"; }));
    EXPECT_TRUE(shown(card, "button_lingqu"));
    EXPECT_FALSE(shown(card, "button_buy"));
    testsupport::clearShownPrompts();
    advance(1.0);
    tap(card->findByName("button_lingqu"));
    ASSERT_TRUE(toastAfter(0));
    EXPECT_EQ(lastToast(), "领取成功");
    ASSERT_TRUE(runUntil([&] { return received("MSG_C2MS_OPEN_YUEKA") == asked + 2; }));
    closeAnyGains();
    tap(card->findByName("button_lingqu"));
    ASSERT_TRUE(toastAfter(1));
    EXPECT_EQ(lastToast(), app::getErrorDescribe(app::eRI_No_Enough_LingquNum));
    ASSERT_TRUE(runUntil([&] { return received("MSG_C2MS_OPEN_YUEKA") == asked + 3; }));
    advance(0.5);
    EXPECT_TRUE(shown(card, "button_lingqu")) << "ready is not read";
    EXPECT_EQ(screen->shownTab(), app::UI_Fuli::kMonthly);

    // The supply at 11:59, then at 12:00.
    tap(screen->part("tab_3"));
    EXPECT_EQ(screen->shownTab(), app::UI_Fuli::kBuji);
    serverClock = kMidnight + 12 * 3600 - 60;
    testsupport::clearShownPrompts();
    advance(1.0);
    tap(screen->bujiView()->view()->findByName("button_lingqu"));
    ASSERT_TRUE(toastAfter(0));
    EXPECT_EQ(lastToast(), app::getErrorDescribe(app::eRI_Lingqu_Time_Out));
    serverClock = kMidnight + 12 * 3600;
    advance(1.0);
    tap(screen->bujiView()->view()->findByName("button_lingqu"));
    ASSERT_TRUE(toastAfter(1));
    EXPECT_EQ(lastToast(), "领取成功");
    closeAnyGains();

    // The exit: the screen goes, and its sheet with it.
    tap(screen->part("button_exit"));
    ASSERT_TRUE(runUntil([] { return welfareScreen() == nullptr; }));
    EXPECT_EQ(onPopup<app::UI_Fuli>(), 0u);
    EXPECT_TRUE(log.lines().empty()) << "no warning or error on the way: " << log.lines().front().text;
}

TEST_F(WelfareRoad, TheListOpensTheMarketOnceAndAPurchaseRedrawsItInPlace) {
    ASSERT_TRUE(enter());
    engine::LogCapture log(engine::LogLevel::Warn);
    ASSERT_TRUE(runUntil([] { return market() != nullptr; })) << "the list pushed after the initial data";
    advance(1.0);
    app::UI_Shiji* shown = market();
    ASSERT_TRUE(app::shijiSystemInstance()->display());
    app::shiji_scrollview* list = shown->listView();
    const auto& goods = app::MAIN_PLAYER().marketManager.shijiData;
    ASSERT_EQ(list->itemCount(), goods.size());
    ASSERT_GE(goods.size(), 9u);
    EXPECT_EQ(text(list->item(0)->view(), "Text_name"), goods[0].name);
    EXPECT_EQ(text(list->item(0)->view(), "Text_count"),
              std::to_string(goods[0].count2) + "/" + std::to_string(goods[0].count1));
    EXPECT_EQ(text(shown->getResourceNode(), "Text_yuanbao"), "100000");

    // At the list's bottom, the ninth goods bought: one request, the list again, drawn in place.
    list->list()->jumpToBottom();
    const engine::Vec2 scrolled = list->list()->getInnerContainerPosition();
    const int64_t left = goods[8].count2, price = goods[8].price2;
    const size_t lists = received("MSG_C2MS_OPEN_XIANGOU_SHOPLIST");
    tap(list->item(8)->view()->findByName("Panel_item"));
    ASSERT_TRUE(runUntil([&] { return received("MSG_C2MS_OPEN_XIANGOU_SHOPLIST") == lists + 1; }))
        << received("MSG_C2MS_BUY_XIANGOU_ITEM") << " purchases, " << lists << " lists before";
    ASSERT_TRUE(runUntil(
        [&] { return text(list->item(8)->view(), "Text_count").starts_with(std::to_string(left - 1) + "/"); }));
    closeAnyGains();
    EXPECT_EQ(received("MSG_C2MS_BUY_XIANGOU_ITEM"), 1u);
    EXPECT_EQ(market(), shown);
    EXPECT_EQ(onPopup<app::UI_Shiji>(), 1u) << "no second market";
    EXPECT_EQ(list->list()->getInnerContainerPosition(), scrolled) << "the rebuild keeps the scroll";
    EXPECT_EQ(text(shown->getResourceNode(), "Text_yuanbao"), std::to_string(100000 - price)) << "the top bar follows";

    // A refusal (no yuanbao): no toast, the list asked again.
    loginGame->accounts().updateRole(user(), [](devserver::Role& r) { r.yuanBao = 0; });
    testsupport::clearShownPrompts();
    list->list()->jumpToTop();
    tap(list->item(0)->view()->findByName("Panel_item"));
    ASSERT_TRUE(runUntil([&] { return received("MSG_C2MS_OPEN_XIANGOU_SHOPLIST") == lists + 2; }));
    advance(1.0);
    EXPECT_EQ(received("MSG_C2MS_BUY_XIANGOU_ITEM"), 2u);
    EXPECT_TRUE(testsupport::shownPrompts().empty());
    EXPECT_EQ(onPopup<app::UI_Shiji>(), 1u);

    // The exit; the next list opens a market again.
    closeMarket();
    EXPECT_FALSE(app::shijiSystemInstance()->display());
    app::sendOpenXianGouList();
    ASSERT_TRUE(runUntil([] { return market() != nullptr; }));
    advance(1.0);
    EXPECT_EQ(onPopup<app::UI_Shiji>(), 1u);

    // A logout with the market and a welfare screen open; after the next login a list opens a
    // market, and the welfare button a welfare screen.
    app::dispatchGlobaleEvent("mainpage_popup_buttons2", "meirifuli_touched");
    ASSERT_NE(welfareScreen(), nullptr);
    ASSERT_TRUE(logout());
    ASSERT_TRUE(reenter());
    EXPECT_FALSE(app::shijiSystemInstance()->display()) << "it fell as the market left its scene";
    EXPECT_EQ(welfareScreen(), nullptr) << "the screen went with the game world";
    app::sendOpenXianGouList();
    ASSERT_TRUE(runUntil([] { return market() != nullptr; }));
    advance(1.0);
    EXPECT_EQ(onPopup<app::UI_Shiji>(), 1u);
    closeMarket();
    advance(0.5);
    ASSERT_NE(open("btn_fuli", &welfareScreen), nullptr);
    EXPECT_EQ(welfareScreen()->vipView()->rowCount(), size_t(vipLevels()));
    EXPECT_TRUE(log.lines().empty()) << "no warning or error on the way: " << log.lines().front().text;
}

// A recruit order bought in the market has its use button, and its use brings a hero of the
// goods row's star and faction into the hero list, with the gain notice.
TEST_F(WelfareRoad, ABoughtRecruitOrderIsUsedForAHeroOfItsFaction) {
    ASSERT_TRUE(enter());
    engine::LogCapture log(engine::LogLevel::Warn);
    ASSERT_TRUE(runUntil([] { return market() != nullptr; }));
    advance(1.0);
    const auto& goods = app::MAIN_PLAYER().marketManager.shijiData;
    size_t row = goods.size();
    for (size_t i = 0; i < goods.size() && row == goods.size(); ++i)
        if (goods[i].package.size() == 1 && goods[i].package[0].obj_id >= 30001 && goods[i].package[0].obj_id <= 30007)
            row = i;
    ASSERT_LT(row, goods.size()) << "a must-have group always lists a blue order";
    const int order = goods[row].package[0].obj_id;
    tap(market()->listView()->item(row)->view()->findByName("Panel_item"));
    app::model_goodsManager& items = app::MAIN_PLAYER().getGoodsManager();
    ASSERT_TRUE(runUntil([&] { return items.getCount(order) == 1; }));
    closeAnyGains();
    closeMarket();

    app::UIManager::createGoodsDialog(app::Value::record({{"id", order}}));
    auto* dialog = roadtest::ScreenRoad::onNotice<app::backpack_goods_dialog>("backpack_goods_dialog");
    ASSERT_NE(dialog, nullptr);
    engine::Node* use = dialog->layoutNode("button_use");
    ASSERT_TRUE(use && use->isVisibleInTree()) << "the order's use button";
    tap(use);
    advance(0.5);
    auto* quantity = roadtest::ScreenRoad::onNotice<app::backpack_goods_use_dialog>("backpack_goods_use_dialog");
    ASSERT_NE(quantity, nullptr);
    app::model_heroManager& heroes = app::MAIN_PLAYER().getHeroManager();
    const std::vector<app::hero*> before = heroes.cloneHerosDataToList();
    tap(quantity->layoutNode("button_ok"));
    ASSERT_TRUE(runUntil([&] { return heroes.cloneHerosDataToList().size() == before.size() + 1; }));
    ASSERT_TRUE(runUntil([] { return onNotice("goods_get") != nullptr; })) << "the gain notice";
    EXPECT_EQ(items.getCount(order), 0);
    const app::HeroRow* got = nullptr;
    for (app::hero* h : heroes.cloneHerosDataToList())
        if (std::find(before.begin(), before.end(), h) == before.end())
            got = heroes.getHeroBase(h->guid);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->star, order <= 30004 ? 3 : 4);
    EXPECT_EQ(got->country, (order - 30001) % 4 + 1);
    EXPECT_NE(goods[row].subscription.find(got->country == 1   ? "魏"
                                           : got->country == 2 ? "蜀"
                                           : got->country == 3 ? "吴"
                                                               : "群"),
              std::string::npos)
        << goods[row].subscription;
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

TEST_F(WelfareRoad, GiftCodesSentThroughTheConnectionGetTheirAnswers) {
    ASSERT_TRUE(enter());
    ASSERT_TRUE(runUntil([] { return market() != nullptr; }));
    advance(1.0);
    closeMarket();
    const int64_t silver = app::MAIN_PLAYER().getBaseAttr().getGold();
    testsupport::clearShownPrompts();
    app::sendLibaoDuihuan("SANGUO2026");
    ASSERT_TRUE(runUntil([&] { return app::MAIN_PLAYER().getBaseAttr().getGold() == silver + 50000; }));
    closeAnyGains();
    EXPECT_TRUE(testsupport::shownPrompts().empty()) << "silent on success";
    // Used, unknown, too long: each the refusal's text.
    for (const std::string& code : std::vector<std::string>{"SANGUO2026", "NOSUCHCODE", std::string(40, 'A')}) {
        SCOPED_TRACE(code);
        const size_t before = testsupport::shownPrompts().size();
        app::sendLibaoDuihuan(code);
        ASSERT_TRUE(toastAfter(before));
        EXPECT_EQ(lastToast(), "兑换失败");
    }
    EXPECT_EQ(received("MSG_C2MS_LIBAO_DUIHUAN"), 4u);
}

namespace {

// A limited-purchase list of `n` goods (keys 1 up) as the server writes it.
engine::CSendMsg listOf(int64_t n) {
    std::vector<testsupport::Field> fields = {n};
    for (int64_t i = 1; i <= n; ++i)
        for (int64_t v :
             {i, int64_t(0), i, int64_t(20), int64_t(20 - i), int64_t(100 * i), int64_t(80 * i), int64_t(8)})
            fields.push_back(v);
    return testsupport::written(app::MSG_MS2C_OPEN_XIANGOU_SHOPLIST, fields);
}

void deliver(const engine::CSendMsg& sent) {
    engine::CRecvMsg msg = engine::CRecvMsg::fromSend(sent);
    app::MsgHandler handler = app::Msg_Logic().find(msg.GetType());
    ASSERT_TRUE(handler) << app::msgName(msg.GetType());
    handler(app::gameTcp(), msg);
}

} // namespace

// Lists of 0, 3 and 9 goods through the list's handler: 0 opens an empty market; 3 stand in rows
// 1 and 2 of 4 at the view's top; 9 make 5 rows, 690 high, the ninth alone at the left; each
// redrawn in place in the one market, its items' icons in their holders' middle.
TEST_F(WelfareRoad, MarketListsStandInTwoColumnsFromTheTop) {
    ASSERT_TRUE(enter());
    ASSERT_TRUE(runUntil([] { return market() != nullptr; }));
    advance(1.0);
    closeMarket();
    engine::LogCapture log(engine::LogLevel::Warn);

    deliver(listOf(0));
    ASSERT_NE(market(), nullptr) << "an empty list opens the market";
    app::shiji_scrollview* list = market()->listView();
    EXPECT_EQ(list->itemCount(), 0u);
    const float view = list->list()->getContentSize().height;
    EXPECT_EQ(list->list()->getInnerContainerSize().height, view);
    closeMarket();

    struct Case {
        int64_t n;
        std::vector<engine::Vec2> places;
        float inner; // 0: the view's own height
    };
    const Case cases[] = {
        {3, {{0, 400}, {445, 400}, {0, 270}}, 0},
        {9, {{0, 530}, {445, 530}, {0, 400}, {445, 400}, {0, 270}, {445, 270}, {0, 140}, {445, 140}, {0, 10}}, 690},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        deliver(listOf(c.n));
        app::UI_Shiji* screen = market();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(onPopup<app::UI_Shiji>(), 1u) << "one market, redrawn in place";
        list = screen->listView();
        ASSERT_EQ(list->itemCount(), c.places.size());
        for (size_t i = 0; i < c.places.size(); ++i) {
            EXPECT_EQ(list->item(i)->view()->getPosition(), c.places[i]) << i + 1;
            EXPECT_EQ(list->item(i)->index(), int64_t(i) + 1);
            engine::Node* holder = list->item(i)->part("Panel_icon");
            ASSERT_EQ(holder->getChildrenCount(), 1u);
            EXPECT_EQ(holder->getChildren().front()->getPosition(), (engine::Vec2{50, 50}));
        }
        EXPECT_EQ(list->list()->getInnerContainerSize().height, c.inner ? c.inner : view);
        EXPECT_FLOAT_EQ(list->list()->getScrolledPercentVertical(), 0) << "at the top";
        EXPECT_EQ(text(list->item(1)->view(), "Text_count"), "18/20");
        EXPECT_EQ(text(list->item(1)->view(), "Text_price2"), "160");
    }
    EXPECT_EQ(app::shiji_scrollview::placeOf(9, 9), (engine::Vec2{0, 10}));
    closeMarket();
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

// Gift lists of four rows or fewer start at the top of the view; longer ones from the top of a
// taller content. A pack missing from its table leaves its row empty.
TEST_F(WelfareRoad, GiftRowsStandFromTheTopAndAMissingPackLeavesAnEmptyRow) {
    struct Case {
        int levels;
        float contentHigh, firstY, lastY;
    };
    for (const Case& c : {Case{1, 505, 395, 395}, Case{4, 505, 395, 65}, Case{6, 670, 560, 10}}) {
        SCOPED_TRACE(c.levels);
        EXPECT_FLOAT_EQ(app::fuli_vip_view::contentHeight(c.levels), c.contentHigh);
        EXPECT_FLOAT_EQ(app::fuli_vip_view::rowY(1, c.levels), c.firstY);
        EXPECT_FLOAT_EQ(app::fuli_vip_view::rowY(c.levels, c.levels), c.lastY);
        // The first row's top edge is the content's top less the bottom margin.
        EXPECT_FLOAT_EQ(app::fuli_vip_view::rowY(1, c.levels) + 100, c.contentHigh - 10);
    }

    ASSERT_TRUE(enter());
    app::enterFuliResources();
    app::fuli_item row;
    row.draw(7, &app::packsConfig().begin()->second, true);
    EXPECT_EQ(row.part("Panel_icon")->getChildrenCount(), 1u);
    row.draw(7, nullptr, false);
    EXPECT_EQ(text(row.view(), "Text_name"), "");
    EXPECT_EQ(text(row.view(), "Text_price1"), "");
    EXPECT_EQ(row.part("Panel_icon")->getChildrenCount(), 0u);
    EXPECT_FALSE(shown(row.view(), "Image_bought"));
}

// The parts nothing reaches: ("fuli_ctrl", "disableAll") hides the three views; the navigation
// bar over its item layout highlights the tapped entry and fires its event with the entry.
TEST_F(WelfareRoad, TheUnreachedPartsWorkWhenBuilt) {
    ASSERT_TRUE(enter());
    ASSERT_TRUE(runUntil([] { return market() != nullptr; }));
    advance(1.0);
    closeMarket();
    app::UI_Fuli* screen = open("btn_fuli", &welfareScreen);
    ASSERT_NE(screen, nullptr);
    tap(screen->part("tab_3"));
    ASSERT_TRUE(screen->bujiView()->view()->isVisible());
    app::dispatchGlobaleEvent("fuli_ctrl", "disableAll");
    EXPECT_FALSE(screen->vipView()->view()->isVisible());
    EXPECT_FALSE(screen->monthlyView()->view()->isVisible());
    EXPECT_FALSE(screen->bujiView()->view()->isVisible());
    screen->vipView()->show();
    EXPECT_TRUE(screen->vipView()->view()->isVisible());
    EXPECT_EQ(screen->vipView()->rowCount(), size_t(vipLevels()));

    engine::LogCapture log(engine::LogLevel::Warn);
    listen("fuli_ctrl", "clickSubTitleButtom");
    auto bar = std::make_shared<engine::Node>();
    screen->getResourceNode()->addChild(bar);
    app::fuli_navigation_node navigation(bar.get());
    ASSERT_EQ(navigation.entryCount(), 3u);
    EXPECT_TRUE(navigation.entry(0)->highlighted());
    navigation.click(2);
    EXPECT_FALSE(navigation.entry(0)->highlighted());
    EXPECT_TRUE(navigation.entry(2)->highlighted());
    ASSERT_EQ(heardCount("fuli_ctrl_clickSubTitleButtom"), 1u);
    EXPECT_EQ(heard.back().payload.get("sender").asInt(), 3);
    EXPECT_EQ(text(navigation.entry(1)->view(), "Text_1"), "月卡");
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}
