// The shop screen and its tabs on the client's first scene, driven by taps and by the real reply
// handlers on the manual clock: the VIP header at 0, half way and the highest level; the VIP list
// and its scroll (one level included); the recruit tab's free draws, prices and toast, its five
// cards turning, the pick and the confirm, a short result and a reward without an icon; the goods
// tab's silver row and the quantity dialog's bound; the recharge rows in key order with their
// badges and the request a tap sends.
#include <gtest/gtest.h>

#include "../backpack/BagFixture.h"
#include "app/models/Data_Login.h"
#include "app/models/player/model_user.h"
#include "app/net/LoginMsgs.h"
#include "app/net/MarketMsgs.h"
#include "app/public/VipConfig.h"
#include "app/public/global_def.h"
#include "app/public/msg_s2c.h"
#include "app/public/saleConfig.h"
#include "app/views/UI_Manager.h"
#include "app/views/gameWorld/market2/MarketParts.h"
#include "app/views/gameWorld/market2/UI_Market.h"
#include "app/views/gameWorld/market2/charge_view.h"
#include "app/views/gameWorld/market2/market_view.h"
#include "app/views/gameWorld/market2/vip_view.h"
#include "app/views/gameWorld/market2/zhaomu_view.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "support/DeliverMessage.h"

namespace {

using namespace bagtest;
namespace mw = app::msgwire;

// Each test seeds the shared player or a config value, opens a real UI_Market through openShop,
// then acts by a tap or by an encoded server message. The results are read back from the nodes,
// the toasts and the requests that were sent.
class MarketScreen : public BagTest {
protected:
    // The shop reads its numbers from MAIN_PLAYER(), which the fixture does not own, so the fields
    // these tests depend on go to zero after the base set-up. A test that needs a value writes it
    // before openShop or sends a reply afterwards.
    void SetUp() override {
        BagTest::SetUp();
        auto& attr = MAIN_PLAYER().getBaseAttr();
        attr._vipLv = 0;
        attr._yuanBao = 0;
        attr._Goldbuy = 0;
        // A result left in this list would be shown as soon as the recruit tab opens, with the
        // draw buttons hidden.
        MAIN_PLAYER().drawcardManager.data.clear();
        MAIN_PLAYER().drawcardManager.drwaedCardTime = 0;
        MAIN_PLAYER().drawcardManager.purpleCardTimes = 0;
        MAIN_PLAYER().VIPManager.VipGrade = 0;
        MAIN_PLAYER().VIPManager.chongzhijine = 0;
        MAIN_PLAYER().marketManager.shuangbei.clear();
    }
    // The shop joins the popup layer first, then fills the tab, marks its button and pops out;
    // settle lets the opening finish before a test taps. The caller keeps the returned pointer for
    // as long as it uses nodes found through it.
    std::shared_ptr<UI_Market> openShop(int tab = UI_Market::kRecruit) {
        auto shop = std::make_shared<UI_Market>();
        layer(LAYER_ID_POPUP)->addChild(shop);
        shop->updateDisplay(tab);
        shop->updateButton(tab);
        shop->popOut();
        settle();
        return shop;
    }
    // The draw reply goes through the same encode and handler path as a server message, so the
    // model and the open tab are both updated by production code.
    static void deliverDraw(int64_t used, int64_t purple, std::vector<mw::DrawResultWire> cards) {
        testsupport::deliverLeft(mw::encode(MSG_MS2C_DRAW_UPDATE, mw::MS2C_DrawUpdate{used, purple, std::move(cards)}));
    }
    // The last number of each entry is the amount that ends the card's label, so the gold entry
    // must end in "x30000". The list is built anew on each call, which lets a test compare against
    // it after deliverDraw has moved its own copy away.
    static std::vector<mw::DrawResultWire> fiveCards() {
        return {{eDT_Item, 90003, 0, 2},
                {eDT_Gold, 0, 0, 30000},
                {eDT_Item, 90001, 0, 1},
                {eDT_Item, 81003, 0, 1},
                {eDT_Item, 81013, 0, 3}};
    }
    // A null node or one that is not a Widget gives false, just as a hidden or disabled one does.
    static bool pressable(engine::Node* n) {
        auto* w = dynamic_cast<engine::ui::Widget*>(n);
        return w && w->isVisible() && w->isEnabled();
    }
    // Sends one phase only, so a test can hold a press while time passes. Each Began needs its
    // Ended on the same node to complete the touch.
    static void touch(engine::TouchPhase phase, engine::Node* n) {
        engine::Director::getInstance()->getEventDispatcher()->handleTouch(phase, engine::worldCenterOf(*n));
    }
};

// ---------------------------------------------------------------- the header and the VIP tab

TEST_F(MarketScreen, TheHeaderMeasuresTheExperienceAgainstTheNextLevelFromNothing) {
    // The table has a row for level 0 too, so eleven rows make 10 the highest level.
    const int highest = int(VipConfig().size()) - 1;
    ASSERT_EQ(highest, 10);
    struct Case {
        int64_t grade, experience;
        std::string progress;
        float percent;
    };
    // Level 1 is reached at 10, level 2 at 100 (the shipped table).
    const Case cases[] = {
        {0, 0, "0/10", 0},
        {1, 50, "50/100", 50},
        {highest, 120000, "0/0", 100},
    };
    // One shop serves all three cases, so each message has to refresh a header that is already on
    // screen. With 50 experience at level 1 the bar stands at 50 / 100 = 50 percent; measured from
    // level 1's own threshold it would be 40 / 90, about 44. The highest level has no next
    // threshold and shows "0/0" with a full bar.
    auto shop = openShop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        testsupport::deliverLeft(mw::encode(MSG_MS2C_VIP_BASE_INFO_CHANGE, mw::MS2C_VipChange{c.grade, c.experience}));
        EXPECT_EQ(text(shop->getResourceNode(), "text_vip_lv"), std::to_string(c.grade));
        EXPECT_EQ(text(shop->getResourceNode(), "text_vip_exp"), c.progress);
        auto* bar = shop->getResourceNode()->findByNameAs<engine::ui::LoadingBar>("bar_vip");
        ASSERT_NE(bar, nullptr);
        EXPECT_NEAR(bar->getPercent(), c.percent, 0.01);
    }
}

TEST_F(MarketScreen, TheVipListHoldsLevelsOneToTheHighestAndScrollsToThePlayersLevel) {
    const int highest = int(VipConfig().size()) - 1;
    // Set before the shop opens, because the list takes its scroll target from the player's level
    // when it is shown.
    MAIN_PLAYER().getBaseAttr()._vipLv = 3;
    auto shop = openShop(UI_Market::kVip);
    // Level 0 has no row, so the row count equals the highest level and row numbers are the levels
    // themselves.
    ASSERT_EQ(shop->vip()->rows(), size_t(highest));
    EXPECT_EQ(text(shop->vip()->row(1), "text_lv"), "1");
    EXPECT_EQ(text(shop->vip()->row(highest), "text_info"), GetVipCfg(highest)->info);
    engine::Node* first = shop->vip()->row(1);
    // Gives the scroll time to come to rest before the container's position is read.
    settle(1.2);
    auto* list = shop->getResourceNode()->findByNameAs<engine::ui::ScrollView>("list_vip");
    ASSERT_NE(list, nullptr);
    // The inner container's y runs from -range at the top of the list to 0 at its bottom. With an
    // inner height of 1000 and a view of 400, the top is -600, and level 3 of 10 rests at -600 +
    // 600 * 2 / 9, about -466.7.
    const float range = list->getInnerContainerSize().height - list->getContentSize().height;
    const float top = list->getContentSize().height - list->getInnerContainerSize().height;
    EXPECT_NEAR(list->getInnerContainerPosition().y, top + range * 2.f / float(highest - 1), 1.0)
        << "level 3 of " << highest << " lies 2/" << highest - 1 << " down the range";
    shop->updateDisplay(UI_Market::kVip);
    EXPECT_EQ(shop->vip()->rows(), size_t(highest)) << "shown again: no rows added";
    EXPECT_EQ(shop->vip()->row(1), first);

    struct Case {
        int64_t level;
        int highestLevel;
        std::optional<float> percent;
    };
    // The percentage is (level - 1) / (highest - 1), so level 4 of 7 gives 3 / 6 = 50. Level 0 has
    // no row and yields no value, and a table of one level must give 0 where the formula would
    // divide by zero.
    for (const Case& c :
         {Case{0, 10, std::nullopt}, Case{1, 10, 0.f}, Case{10, 10, 100.f}, Case{4, 7, 50.f}, Case{1, 1, 0.f}}) {
        SCOPED_TRACE(std::to_string(c.level) + " of " + std::to_string(c.highestLevel));
        EXPECT_EQ(vip_view::scrollPercent(c.level, c.highestLevel), c.percent);
    }
}

// ---------------------------------------------------------------- the recruit tab

TEST_F(MarketScreen, TheDrawsAreFreeWhileTheVipAllowanceLastsAndElseCostTheirPrice) {
    const int allowance = GetVipCfg(0)->every_day.draw_num;
    // The cases below use allowance - 1 as a draw count, which needs at least one free draw to
    // stay at zero or above.
    ASSERT_GE(allowance, 1);
    struct Case {
        const char* button;
        int64_t used, yuanbao;
        bool sent;
    };
    // Each button is tried on both sides of its two limits: the last free draw with no yuanbao at
    // all, then one yuanbao short of the price, then exactly the price. One free draw left is
    // enough for button_multiple as well.
    const Case cases[] = {
        {"button_draw", allowance - 1, 0, true},    {"button_draw", allowance, 99, false},
        {"button_draw", allowance, 100, true},      {"button_multiple", allowance - 1, 0, true},
        {"button_multiple", allowance, 799, false}, {"button_multiple", allowance, 800, true},
    };
    testsupport::SentRequests sent;
    ASSERT_TRUE(sent.connect());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " used " + std::to_string(c.used) + " yuanbao " +
                     std::to_string(c.yuanbao));
        MAIN_PLAYER().drawcardManager.drwaedCardTime = c.used;
        MAIN_PLAYER().getBaseAttr()._yuanBao = c.yuanbao;
        // A new shop is opened after the state is written, so its texts come from this case's
        // values; it is removed at the end of the loop so that the next case's taps do not meet
        // it.
        auto shop = openShop();
        engine::Node* panel = shop->recruit()->getResourceNode();
        EXPECT_EQ(text(panel, "text_free"), "今日剩余免费次数:" + std::to_string(allowance - c.used));
        // The single draw's price panel appears only once the allowance is used up, while the
        // price of the multiple draw is expected in every case.
        EXPECT_EQ(shown(panel, "panel_price_1"), c.used >= allowance);
        if (c.used >= allowance) {
            EXPECT_EQ(text(panel->findByName("panel_price_1"), "text_price"), "100");
        }
        EXPECT_EQ(text(panel->findByName("panel_price_2"), "text_price"), "800");
        // Toasts pile up over the cases, so the count is taken just before the tap and compared
        // with one more afterwards.
        const size_t toastsBefore = toasts().size();
        tap(panel->findByName(c.button));
        std::vector<engine::CRecvMsg> out = sent.drain();
        if (c.sent) {
            ASSERT_EQ(out.size(), 1u);
            EXPECT_EQ(out[0].GetType(),
                      std::string(c.button) == "button_draw" ? MSG_C2MS_DRAW_BEGIN : MSG_C2MS_DRAW_MULTIPLE);
        } else {
            EXPECT_TRUE(out.empty());
            ASSERT_EQ(toasts().size(), toastsBefore + 1);
            EXPECT_EQ(toasts().back(), "元宝不足");
        }
        shop->removeFromParent();
    }
}

TEST_F(MarketScreen, AResultTurnsTheCardsOneAfterAnotherAndTheConfirmSendsTheLastPick) {
    testsupport::SentRequests sent;
    ASSERT_TRUE(sent.connect());
    auto shop = openShop();
    zhaomu_view& tab = *shop->recruit();
    engine::Node* panel = tab.getResourceNode();
    settle(0.6);
    ASSERT_TRUE(pressable(panel->findByName("button_draw")));
    tap(panel->findByName("button_ok")); // hidden: nothing
    deliverDraw(1, 9, fiveCards());
    // The pick has three states: no value when no result is laid out, 0 when cards are out but
    // none is chosen, and 1 to 5 for the chosen card.
    EXPECT_EQ(tab.pick(), std::optional<int>(0));
    EXPECT_FALSE(shown(panel, "button_draw"));
    EXPECT_TRUE(shown(panel, "button_ok"));
    EXPECT_FALSE(shown(panel, "button_multiple"));
    // The reply carried 9 and the text reads 10, so the number is not shown raw.
    EXPECT_EQ(text(panel, "text_purple"), "距离普通招募必出紫卡次数:10");
    settle(0.25); // card 1 has turned, card 2 is edge-on, the others wait
    EXPECT_TRUE(tab.faceUp(1));
    EXPECT_FALSE(tab.faceUp(3));
    settle(0.5); // 0.75 s: every card is up and labelled
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(tab.faceUp(n));
        EXPECT_FALSE(tab.card(n)->getChildByName("image_back")->isVisible());
        // Exactly one child proves that the icon was added, and added once.
        EXPECT_EQ(tab.card(n)->getChildByName("icon")->getChildrenCount(), 1u);
        const mw::DrawResultWire c = fiveCards()[size_t(n - 1)];
        const std::string name = UIManager::createDropName(int(c.type_), int(c.id)).name;
        // Without this check an empty name would still match the label below, as both sides would
        // be just "x2".
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(text(tab.card(n), "text_name"), name + "x" + std::to_string(c.num));
    }
    tap(panel->findByName("button_ok"));
    // Nothing has been drained since the connection was made, so this also proves that the earlier
    // tap on the hidden button sent nothing.
    EXPECT_TRUE(sent.drain().empty()) << "no pick yet";
    // Card 3 is chosen first and then card 5, to show that a second touch moves the choice and
    // takes the mark off the first card.
    touch(engine::TouchPhase::Began, tab.card(3));
    touch(engine::TouchPhase::Ended, tab.card(3));
    touch(engine::TouchPhase::Began, tab.card(5));
    touch(engine::TouchPhase::Ended, tab.card(5));
    EXPECT_EQ(tab.pick(), std::optional<int>(5));
    EXPECT_FALSE(tab.card(3)->getChildByName("image_select")->isVisible());
    EXPECT_TRUE(tab.card(5)->getChildByName("image_select")->isVisible());
    tap(panel->findByName("button_ok"));
    std::vector<engine::CRecvMsg> out = sent.drain();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].GetType(), MSG_C2MS_DRAW_SELECT);
    // Each read consumes a field, so these two lines also fix the order: the picked card first,
    // then 0.
    EXPECT_EQ(out[0].ReadIntData(), 5);
    EXPECT_EQ(out[0].ReadIntData(), 0);
    // The confirm drops the pick at once and brings the draw buttons back into view, but they stay
    // disabled until the last card has turned, so a new draw cannot start over moving cards.
    EXPECT_FALSE(tab.pick().has_value());
    EXPECT_TRUE(shown(panel, "button_draw"));
    EXPECT_FALSE(pressable(panel->findByName("button_draw"))) << "disabled while the cards turn back";
    settle(0.4);
    EXPECT_FALSE(pressable(panel->findByName("button_multiple")));
    settle(0.4); // 0.8 s: the fifth card is back
    EXPECT_TRUE(pressable(panel->findByName("button_draw")));
    EXPECT_TRUE(pressable(panel->findByName("button_multiple")));
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(tab.card(n)->getChildByName("image_back")->isVisible()) << n;
    EXPECT_EQ(MAIN_PLAYER().drawcardManager.data.size(), 5u) << "the tab leaves the pending result";
}

TEST_F(MarketScreen, AShortResultLeavesItsMissingCardsDownAndAnIconlessRewardStillLabelled) {
    // Written straight into the model before the shop opens, so no message is involved. Three
    // entries leave cards 4 and 5 without a reward, and kind 9999 has neither icon nor name, which
    // leaves "x4" as its whole label.
    MAIN_PLAYER().drawcardManager.data = {{eDT_Item, 90003, 0, 2}, {9999, 1, 0, 4}, {eDT_Item, 90001, 0, 1}};
    auto shop = openShop(); // a pending result shows at once
    zhaomu_view& tab = *shop->recruit();
    settle(0.8);
    EXPECT_EQ(tab.pick(), std::optional<int>(0));
    EXPECT_TRUE(tab.faceUp(1));
    EXPECT_TRUE(tab.faceUp(2));
    EXPECT_EQ(tab.card(2)->getChildByName("icon")->getChildrenCount(), 0u) << "a kind without an icon";
    EXPECT_EQ(text(tab.card(2), "text_name"), "x4");
    for (int n : {4, 5}) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(tab.faceUp(n));
        EXPECT_TRUE(tab.card(n)->getChildByName("image_back")->isVisible());
        // A full touch on a card without a reward must leave the pick at 0, not merely leave the
        // card face down.
        touch(engine::TouchPhase::Began, tab.card(n));
        touch(engine::TouchPhase::Ended, tab.card(n));
        EXPECT_EQ(tab.pick(), std::optional<int>(0)) << "nothing to pick";
    }
}

// ---------------------------------------------------------------- the goods tab

TEST_F(MarketScreen, TheSilverRowShowsTheNextPriceAndThePurchasesLeft) {
    const int allowed = GetVipCfg(0)->every_day.buy_gold;
    struct Case {
        int64_t bought;
        std::string price, count;
    };
    // The first three prices fit 5 * (bought + 1): 5 for the first purchase, 10 for the second, 5
    // * 10 = 50 for the tenth. At 33 bought the row shows "0" instead of continuing the series.
    const Case cases[] = {
        {0, "5", "次数" + std::to_string(allowed) + "/" + std::to_string(allowed)},
        {1, "10", "次数" + std::to_string(allowed - 1) + "/" + std::to_string(allowed)},
        {9, "50", "次数" + std::to_string(allowed - 9) + "/" + std::to_string(allowed)},
        {33, "0", "次数" + std::to_string(allowed - 33) + "/" + std::to_string(allowed)},
    };
    auto shop = openShop(UI_Market::kGoods);
    ASSERT_EQ(shop->goods()->rows(), ShopStorageCfg().size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bought);
        MAIN_PLAYER().getBaseAttr()._Goldbuy = c.bought;
        // The reply carries only a result code, so the purchase count is written into the model
        // first and the success reply then makes the open tab read it again.
        testsupport::deliverLeft(mw::encode(MSG_MS2C_SHOPPING_RE, mw::ResultReply{eBGS_Success}));
        engine::Node* silver = shop->goods()->row(1)->view();
        EXPECT_EQ(text(silver, "text_price"), c.price);
        EXPECT_EQ(text(silver, "text_count"), c.count);
        EXPECT_TRUE(shown(silver, "text_count"));
    }
    EXPECT_FALSE(shown(shop->goods()->row(2)->view(), "text_count"));
    EXPECT_EQ(text(shop->goods()->row(2)->view(), "text_price"), std::to_string(GetShopStorage(2)->price));
}

TEST_F(MarketScreen, TheGoodsRowsLieInTwoColumnsFromTheTop) {
    auto shop = openShop(UI_Market::kGoods);
    const size_t n = ShopStorageCfg().size();
    // The integer division rounds up, so an odd last row still gets a line of its own. Five rows
    // make three lines and a height of 340: rows 1 and 2 lie at y 230, row 3 at 120 and row 5 at
    // 10. The last line ends at y 10 for any row count.
    const float height = 110.f * float((n + 1) / 2) + 10.f;
    struct Case {
        size_t row;
        float x, y;
    };
    for (const Case& c : {Case{1, 10, height - 110}, Case{2, 515, height - 110}, Case{3, 10, height - 220},
                          Case{n, n % 2 ? 10.f : 515.f, height - 110.f * float((n + 1) / 2)}}) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(shop->goods()->row(c.row)->view()->getPosition(), (engine::Vec2{c.x, c.y}));
    }
}

TEST_F(MarketScreen, ASilverTapBuysAtOnceAndAnotherRowOpensItsDialogBoundByTheYuanbao) {
    testsupport::SentRequests sent;
    ASSERT_TRUE(sent.connect());
    // At a price of 8, 20 yuanbao pay for two whole units, which is the bound the dialog must
    // report.
    MAIN_PLAYER().getBaseAttr()._yuanBao = 20;
    auto shop = openShop(UI_Market::kGoods);
    // Row 1 is the silver row: its request goes out with quantity 1 and no dialog opens.
    tap(shop->goods()->row(1)->view()->findByName("button_buy"));
    std::vector<engine::CRecvMsg> out = sent.drain();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].GetType(), MSG_C2MS_SHOPPING);
    EXPECT_EQ(out[0].ReadIntData(), 1);
    EXPECT_EQ(out[0].ReadIntData(), 1);
    EXPECT_TRUE(onNotice("market_dialog").empty());

    ASSERT_EQ(GetShopStorage(5)->price, 8);
    tap(shop->goods()->row(5)->view()->findByName("button_buy"));
    settle();
    auto* dialog = newest<market_dialog>("market_dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->largest(), 2);
    EXPECT_EQ(text(dialog->getResourceNode(), "text_num"), "1");
    EXPECT_EQ(text(dialog->getResourceNode(), "text_total"), "8");
    engine::Node* plus = dialog->layoutNode("button_plus");
    // The press is held for 1.5 s so that the button repeats. The number has to stop at 2 with the
    // finger still down, and the release must not add another step, which the total of 16
    // confirms.
    touch(engine::TouchPhase::Began, plus);
    settle(1.5);
    EXPECT_EQ(text(dialog->getResourceNode(), "text_num"), "2");
    EXPECT_FALSE(dialog->stepper().repeating()) << "the repeat ends at the bound";
    touch(engine::TouchPhase::Ended, plus);
    EXPECT_EQ(text(dialog->getResourceNode(), "text_total"), "16");
    tap(dialog->layoutNode("button_buy"));
    out = sent.drain();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].ReadIntData(), 5);
    EXPECT_EQ(out[0].ReadIntData(), 2);
    settle();
    EXPECT_TRUE(onNotice("market_dialog").empty());

    MAIN_PLAYER().getBaseAttr()._yuanBao = 3; // fewer than one unit costs
    tap(shop->goods()->row(5)->view()->findByName("button_buy"));
    settle();
    // The first dialog has left the notice layer after its purchase, so the pointer is looked up
    // again.
    dialog = newest<market_dialog>("market_dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(text(dialog->getResourceNode(), "text_num"), "1");
    EXPECT_EQ(text(dialog->getResourceNode(), "text_total"), "8");
    // 3 / 8 gives no whole unit, yet the dialog opens at 1. The press on plus applies the bound
    // and takes the number down to 0.
    tap(dialog->layoutNode("button_plus"));
    EXPECT_EQ(text(dialog->getResourceNode(), "text_num"), "0");
}

// ---------------------------------------------------------------- the recharge tab

TEST_F(MarketScreen, TheRechargeRowsFollowTheKeysWithTheirPricesAndBadges) {
    // An entry for a key hides that row's double badge; it has to be there before the tab is first
    // filled.
    MAIN_PLAYER().marketManager.shuangbei[104] = 1;
    auto shop = openShop(UI_Market::kCharge);
    ASSERT_EQ(shop->charge()->rows(), saleConfig().size());
    size_t i = 0;
    for (const auto& [key, row] : saleConfig()) {
        // Rows count from 1, hence the increment before use, while the loop supplies the keys in
        // table order.
        charge_item& item = *shop->charge()->row(++i);
        SCOPED_TRACE(key);
        EXPECT_EQ(item.key(), key);
        EXPECT_EQ(shown(item.view(), "image_double"), row.type_ != 1 && key != 104);
    }
    EXPECT_EQ(shop->charge()->row(1)->key(), 101);
    EXPECT_EQ(shop->charge()->row(1)->view()->getPosition().x, 10);
    EXPECT_EQ(shop->charge()->row(2)->view()->getPosition().x, 515);
    EXPECT_EQ(shop->charge()->row(1)->view()->getPosition().y, shop->charge()->row(2)->view()->getPosition().y);
    // The two prices cover both forms of the text: a fraction keeps its decimal, a whole amount
    // has none.
    EXPECT_EQ(text(shop->charge()->row(3)->view(), "text_price"), "0.1元");
    EXPECT_EQ(text(shop->charge()->row(1)->view(), "text_price"), "36元");
    EXPECT_EQ(text(shop->charge()->row(1)->view(), "text_name"), "月卡,30天内每天可领取100元宝");

    // The purchase reply refreshes the badges without placing the rows again.
    const engine::Vec2 placed = shop->charge()->row(5)->view()->getPosition();
    MAIN_PLAYER().marketManager.shuangbei[105] = 1;
    // The row is moved one unit off its place on purpose. If the reply laid the rows out again, it
    // would snap back to its old position and the last check would fail.
    shop->charge()->row(5)->view()->setPosition(placed + engine::Vec2{1, 0});
    testsupport::deliverLeft(mw::encode(MSG_MS2C_BUY_YUANBAO, mw::MS2C_OneKey{105}));
    EXPECT_FALSE(shown(shop->charge()->row(5)->view(), "image_double"));
    EXPECT_EQ(shop->charge()->row(5)->view()->getPosition(), (placed + engine::Vec2{1, 0}));

    testsupport::SentRequests sent;
    ASSERT_TRUE(sent.connect());
    Data_Login().login_type = 0; // the own account, off Android: the server's request
    tap(shop->charge()->row(5)->view()->findByName("button_buy"));
    std::vector<engine::CRecvMsg> out = sent.drain();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].GetType(), MSG_C2MS_BUY_YUANBAO);
    EXPECT_EQ(out[0].ReadIntData(), 105);
}

TEST_F(MarketScreen, ATableWithAGapShowsWhatItHasInKeyOrder) {
    std::map<int, RechargeRow> gapped;
    // The keys go in out of order and the map sorts them. Each must exist in the shipped table,
    // because its row is copied through the returned pointer.
    for (int key : {110, 101, 103}) // keys 102 and 104 to 109 missing
        gapped[key] = *GetRechargeCfg(key);
    auto shop = openShop(UI_Market::kCharge);
    // A second view on the shop's own panel lets the test pass in a table of its own. It is
    // declared after the shop, so it is destroyed first.
    charge_view view(shop->part("panel_charge"));
    view.update(gapped);
    ASSERT_EQ(view.rows(), 3u);
    const int keys[] = {101, 103, 110};
    for (size_t i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(view.row(i)->key(), keys[i - 1]);
        EXPECT_EQ(text(view.row(i)->view(), "text_price"), market::yuanText(GetRechargeCfg(keys[i - 1])->price));
    }
}

} // namespace
