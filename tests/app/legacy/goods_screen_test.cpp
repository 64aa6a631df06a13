// The older item screen on the scene's popup layer, driven by taps, holds and events on the manual
// clock: where its rows sit, what each tab lists and shows, what a repeated tab and a refresh
// rebuild, the sale counter's taps and holds, what Use and Sale send, and its close.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../backpack/BagFixture.h"
#include "app/config/ResFrameConfig.h"
#include "app/views/gameWorld/goods/UI_Goods.h"
#include "app/views/gameWorld/goods/goodsSystem.h"
#include "engine/base/Log.h"
#include "engine/core/EventDispatcher.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

namespace {

using namespace app;

// Drives the goods screen the way a player would and checks its rows, counters and requests. A
// test fills the bag through goods(), opens the screen on the popup layer, taps or holds nodes at
// their place on screen, and lets settle() move the clock so that animations and repeats run.
// Results are read back from the list's row objects and from the labels in their nodes. The item
// tab and the sale tab have separate row types, which rowNode() hides. Tests that open the screen
// in a loop close it and settle before the next round.
constexpr int kUsable = 20001;    // a use rule granting nothing, sells for 500
constexpr int kSellable = 10001;  // sells, no use rule
constexpr int kPriceless = 10004; // neither
constexpr int kUnknown = 999999;  // no row in the item table

class LegacyGoods : public bagtest::BagTest {
protected:
    // A row's own part (its icon has parts of the same names).
    static std::string part(engine::Node* row, const char* name) {
        auto* t = row ? dynamic_cast<engine::ui::Text*>(row->getChildByName(name)) : nullptr;
        // A missing label gives a text no row shows, so it cannot pass for an empty one; the
        // unknown item's description is expected to be "".
        return t ? t->getString() : "<none>";
    }
    UI_Goods* open() {
        // The layer keeps the screen alive once this local pointer is gone, so the bare pointer
        // returned is good only until the screen is closed and removed.
        auto screen = std::make_shared<UI_Goods>();
        APP->getCurScene()->addChildToLayer(LAYER_ID_POPUP, screen, 0);
        screen->popOut();
        // Gives the pop-out half a second of clock time before a test measures or taps.
        settle(0.5);
        return screen.get();
    }
    static void tapTab(UI_Goods* g, int index) { tap(g->navigation()->tab(index)); }
    static engine::Node* rowNode(UI_Goods* g, size_t i) {
        goods_scrollview* l = g->list();
        // Indexes start at 0. The item row is tried first and the sale row second, so the caller
        // gets the row of whichever tab is shown, or null past the end.
        if (goods_item* r = l->item(i))
            return r->getResourceNode();
        goods_sale_item* s = l->saleItem(i);
        return s ? s->getResourceNode() : nullptr;
    }
    void touch(engine::Node* n, engine::TouchPhase phase, engine::Vec2 at) {
        (void)n;
        // The event goes out by its point alone; the node argument only tells the reader which one
        // is meant.
        director()->getEventDispatcher()->handleTouch(phase, at);
    }
    // Items of the table that sell, `n` of them.
    static std::vector<int> sellableIds(size_t n) {
        // Takes ids in table order and may return fewer than n, so callers check the size or the
        // row count that follows from it.
        std::vector<int> out;
        for (const auto& [id, row] : ItemsConfig())
            if (row.price > 0 && out.size() < n)
                out.push_back(id);
        return out;
    }
};

TEST_F(LegacyGoods, RowsGoTwoToALineFromTheTopAndTheContentIsTheirHeight) {
    struct Case {
        size_t entries;
        std::vector<std::pair<size_t, engine::Vec2>> places; // entry (from 1) and its place
        float height;
    };
    // A line is 130 high and the content has 50 more: 5 entries make 3 lines, 3 * 130 + 50 = 440.
    // With 9 entries the first row sits at 700 - 170 = 530 and the fifth line at 530 - 4 * 130 =
    // 10. Shorter lists start at 400 whatever their height, because the container is never lower
    // than the view.
    const Case cases[] = {
        {0, {}, 50},
        {1, {{1, {8, 400}}}, 180},
        {5, {{1, {8, 400}}, {2, {453, 400}}, {3, {8, 270}}, {5, {8, 140}}}, 440},
        {9, {{1, {8, 530}}, {2, {453, 530}}, {9, {8, 10}}}, 700},
    };
    // Items with a price appear on both tabs, so one table of places serves for both.
    const std::vector<int> ids = sellableIds(9);
    ASSERT_EQ(ids.size(), 9u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        goods().clear();
        for (size_t k = 0; k < c.entries; ++k)
            goods().add(ids[k], 1);
        UI_Goods* g = open();
        // The screen opens on tab 1, so only tab 2 needs a tap.
        for (int tab : {1, 2}) {
            if (tab == 2)
                tapTab(g, 2);
            ASSERT_EQ(g->list()->displaymode(), tab);
            EXPECT_EQ(g->list()->rowCount(), c.entries);
            EXPECT_FLOAT_EQ(g->list()->shownContentHeight(), c.height);
            EXPECT_FLOAT_EQ(g->list()->scrollView()->getInnerContainerSize().height,
                            std::max(c.height, g->list()->scrollView()->getContentSize().height));
            for (const auto& [entry, place] : c.places) {
                engine::Node* n = rowNode(g, entry - 1);
                ASSERT_NE(n, nullptr);
                EXPECT_EQ(n->getPosition(), place) << "entry " << entry;
            }
        }
        // The next round opens a new screen, so this one has to be gone first.
        g->close();
        settle(0.5);
    }
}

TEST_F(LegacyGoods, TheItemTabShowsEveryEntryAndTheSaleTabOnlyThoseWithAPrice) {
    goods().add(kUsable, 12);
    goods().add(kPriceless, 2);
    goods().add(kSellable, 1);
    goods().add(kUnknown, 4);
    UI_Goods* g = open();
    const ItemRow* usable = GetItemCfg(kUsable);
    ASSERT_NE(usable, nullptr);
    struct Case {
        size_t row;
        std::string name, count, descrip;
        bool use;
    };
    // Rows follow the order of adding. An id without a table row is still listed, with the id as
    // its name and no description. The sellable item has a price but no use rule, so its use
    // button is hidden.
    const Case items[] = {
        {0, usable->name, "数量:12", usable->info, true},
        {1, GetItemCfg(kPriceless)->name, "数量:2", GetItemCfg(kPriceless)->info, false},
        {2, GetItemCfg(kSellable)->name, "数量:1", GetItemCfg(kSellable)->info, false},
        {3, std::to_string(kUnknown), "数量:4", "", false},
    };
    EXPECT_EQ(g->navigation()->selectedTabs(), std::vector<int>{1});
    ASSERT_EQ(g->list()->rowCount(), 4u);
    for (const Case& c : items) {
        SCOPED_TRACE(c.row);
        engine::Node* n = rowNode(g, c.row);
        EXPECT_EQ(part(n, "name"), c.name);
        EXPECT_EQ(part(n, "count"), c.count);
        EXPECT_EQ(part(n, "descrip"), c.descrip);
        EXPECT_EQ(shown(n, "button_use"), c.use);
        EXPECT_EQ(n->findByName("icon_node")->getChildrenCount(), 1u) << "the item's icon";
    }
    tapTab(g, 2);
    EXPECT_EQ(g->navigation()->selectedTabs(), std::vector<int>{2});
    ASSERT_EQ(g->list()->rowCount(), 2u) << "no price-0 kind, no unknown id";
    EXPECT_EQ(g->list()->saleItem(0)->entry().id, kUsable);
    EXPECT_EQ(part(rowNode(g, 0), "price"), "单价:" + std::to_string(usable->price));
    EXPECT_EQ(part(rowNode(g, 0), "sale_count"), "0");
    EXPECT_EQ(g->list()->saleItem(1)->entry().id, kSellable);
    EXPECT_EQ(text(g->getResourceNode(), "yinliang_count"), std::to_string(MAIN_PLAYER().getBaseAttr().getGold()));
    // The label follows the gold at once, without a tap or a refresh.
    MAIN_PLAYER().getBaseAttr().setGold(4321);
    EXPECT_EQ(text(g->getResourceNode(), "yinliang_count"), "4321");
}

TEST_F(LegacyGoods, TheShownTabReReadsButRebuildsNothingAndARefreshRebuildsItWhereItStands) {
    for (int id : sellableIds(12))
        goods().add(id, 20);
    UI_Goods* g = open();
    tapTab(g, 2);
    const int rebuilds = g->list()->rebuilds();
    // Kept to compare by address: a rebuild would put another node in this place.
    engine::Node* first = rowNode(g, 0);
    // A priceless item changes the list data, 12 + 1 = 13, but not the rows of the sale tab, so
    // the two effects of the repeated tap can be told apart.
    goods().add(kPriceless, 1);
    tapTab(g, 2);
    EXPECT_EQ(g->list()->rebuilds(), rebuilds) << "no rows rebuilt";
    EXPECT_EQ(rowNode(g, 0), first);
    EXPECT_EQ(g->list()->listData().size(), 13u) << "but the item list re-read";

    // A chosen count, the list scrolled down: the refresh keeps the tab and the place, and the
    // count is back at 0.
    tap(first->findByName("plus"));
    EXPECT_EQ(g->list()->saleItem(0)->count(), 1);
    engine::ui::ScrollView* scroll = g->list()->scrollView();
    const engine::Vec2 top = scroll->getInnerContainerPosition();
    scroll->setInnerContainerPosition(top + engine::Vec2{0, 100});
    // Read back instead of computed, as the scroll view may limit the move; the check below makes
    // sure that it moved at all.
    const engine::Vec2 scrolled = scroll->getInnerContainerPosition();
    ASSERT_NE(scrolled, top);
    // This rebuilds the rows, so first must not be used from here on; the checks fetch the row
    // again.
    dispatchGlobaleEvent(model_goodsManager::kModule, "refreshgoods");
    EXPECT_EQ(g->list()->displaymode(), 2);
    EXPECT_EQ(g->list()->rebuilds(), rebuilds + 1);
    EXPECT_EQ(g->list()->saleItem(0)->count(), 0);
    EXPECT_EQ(part(rowNode(g, 0), "sale_count"), "0");
    EXPECT_EQ(scroll->getInnerContainerPosition(), scrolled) << "no jump to the top";
    // The container is placed by its bottom edge, so the top of the list shows when y is the view
    // height minus the content height. Here 13 entries make 7 lines, 7 * 130 + 50 = 960.
    tapTab(g, 1);
    EXPECT_FLOAT_EQ(scroll->getInnerContainerPosition().y,
                    scroll->getContentSize().height - scroll->getInnerContainerSize().height)
        << "a tab change starts at the top";
}

TEST_F(LegacyGoods, TheSaleCounterStepsWithinZeroAndTheCountHeld) {
    enum class End { Release, Cancel };
    struct Case {
        const char* name;
        bool plus;
        int64_t start;    // reached by taps before the hold
        double hold;      // seconds held before the drag, if any
        float carried;    // how far the list carries the button then (0: no drag)
        double holdAfter; // seconds held after the drag
        End end;
        int64_t atEnd; // the count just before the touch ends
        int64_t after; // the count after the end (and 4 s more)
    };
    // The release adds a step of 1 to whatever the repeat has reached. Held for 1 s, plus goes 0,
    // 1, 3 and the release makes it 4; after 0.2 s the repeat has not begun, so a tap gives 1. At
    // 20 or 0 the release changes nothing. A cancel adds no step and does not stop the repeat,
    // which goes on from 3 to 20.
    const Case cases[] = {
        {"a quick tap on plus", true, 0, 0.2, 0, 0, End::Release, 0, 1},
        {"minus at 0", false, 0, 0.2, 0, 0, End::Release, 0, 0},
        {"plus held 1 s: one step, then steps of 2", true, 0, 1.0, 0, 0, End::Release, 3, 4},
        {"plus held to the count held ends there", true, 0, 4.0, 0, 0, End::Release, 20, 20},
        {"minus held from 5 stops at 0", false, 5, 3.0, 0, 0, End::Release, 0, 0},
        {"a drag over 5 px stops the repeat; the release still steps", true, 0, 0.6, 6, 1.0, End::Release, 1, 2},
        {"a cancel leaves the repeat running to its bound", true, 0, 1.0, 0, 0, End::Cancel, 3, 20},
    };
    // Added once for all cases: no case sells anything, so the upper bound stays 20.
    goods().add(kSellable, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_Goods* g = open();
        tapTab(g, 2);
        goods_sale_item* row = g->list()->saleItem(0);
        ASSERT_NE(row, nullptr);
        engine::Node* button = row->getResourceNode()->findByName(c.plus ? "plus" : "reduc");
        // Each quick tap counts one, which brings the counter to the start value before the hold.
        for (int64_t k = 0; k < c.start; ++k)
            tap(row->getResourceNode()->findByName("plus"));
        ASSERT_EQ(row->count(), c.start);
        const engine::Vec2 at = engine::worldCenterOf(*button);
        touch(button, engine::TouchPhase::Began, at);
        settle(c.hold);
        if (c.carried > 0) {
            engine::ui::ScrollView* scroll = g->list()->scrollView();
            // The list moves under a finger that stays put: the container shifts by 6 px and the
            // Moved event repeats the old point. The distance that stops the repeat is therefore
            // the button's, not the finger's.
            scroll->getInnerContainer()->setPosition(scroll->getInnerContainer()->getPosition() +
                                                     engine::Vec2{0, c.carried});
            touch(button, engine::TouchPhase::Moved, at);
            settle(c.holdAfter);
        }
        // Read before the touch ends, so that steps of the repeat are not mixed up with the step
        // of the release.
        EXPECT_EQ(row->count(), c.atEnd);
        EXPECT_EQ(part(row->getResourceNode(), "sale_count"), std::to_string(c.atEnd));
        // The centre is worked out again, because after a drag the button is no longer at the
        // point where the touch began.
        touch(button, c.end == End::Release ? engine::TouchPhase::Ended : engine::TouchPhase::Cancelled,
              engine::worldCenterOf(*button));
        // Long enough to show that the count stands still after a release, and that after a cancel
        // it runs up to its bound and the repeat then ends by itself.
        settle(4.0);
        EXPECT_EQ(row->count(), c.after);
        EXPECT_FALSE(row->repeating());
        g->close();
        settle(0.5);
    }
}

TEST_F(LegacyGoods, UseAsksForTenWhateverIsHeldAndSaleSendsTheCounterZeroIncluded) {
    // Connected before the first tap, so that the requests are there to be drained.
    testsupport::SentRequests sent;
    ASSERT_TRUE(sent.connect());
    goods().add(kUsable, 3);
    goods().add(kSellable, 5);
    UI_Goods* g = open();
    tap(rowNode(g, 0)->findByName("button_use"));
    // Draining empties the record, so each later check for one message sees only what the latest
    // tap sent.
    std::vector<engine::CRecvMsg> out = sent.drain();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].GetType(), MSG_C2MS_ITEMS_USE);
    // Each read moves on through the message, so the id has to be read before the amount. The
    // amount is 10 although only 3 are held.
    EXPECT_EQ(out[0].ReadIntData(), kUsable);
    EXPECT_EQ(out[0].ReadIntData(), 10);

    tapTab(g, 2);
    engine::Node* sale = rowNode(g, 1);
    ASSERT_EQ(g->list()->saleItem(1)->entry().id, kSellable);
    // Zero has to come first: sending does not reset the counter, so after 2 it could not be
    // tested without tapping it down again.
    for (int64_t taps : {0, 2}) {
        SCOPED_TRACE(taps);
        for (int64_t k = 0; k < taps; ++k)
            tap(sale->findByName("plus"));
        tap(sale->findByName("button_sale"));
        out = sent.drain();
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].GetType(), MSG_C2MS_ITEMS_SELL);
        EXPECT_EQ(out[0].ReadIntData(), 1);
        EXPECT_EQ(out[0].ReadIntData(), kSellable);
        EXPECT_EQ(out[0].ReadIntData(), taps);
        EXPECT_EQ(g->list()->saleItem(1)->count(), taps) << "sending keeps the counter";
    }
    EXPECT_EQ(goods().getCount(kSellable), 5) << "the list waits for the server's push";
}

TEST_F(LegacyGoods, TheExitPopsBackRemovesTheScreenAndKeepsTheGoodsSheet) {
    goods().add(kUsable, 3);
    UI_Goods* g = open();
    // A weak pointer watches the screen without keeping it alive, so it expires once the scene
    // lets go. After that g dangles and is no longer used.
    std::weak_ptr<engine::Node> view = g->shared_from_this();
    tap(g->part("button_exit"));
    EXPECT_FALSE(view.expired()) << "still popping back";
    settle(0.5);
    EXPECT_TRUE(view.expired()) << "removed after the pop-back";
    EXPECT_EQ(countOn(LAYER_ID_POPUP, "UI_Goods"), 0u);
    EXPECT_TRUE(ResConfig().count(kGoodsRes)) << "the key was entered";
    EXPECT_NE(GLOBAL_SPRITE_FRAMES_CACHE()->getSpriteFrameByName(kGoodsUseNormal), nullptr) << "the sheet kept";
    // The screen reacted to this event and to gold changes while it was open; both are raised
    // again here to show that no handler still points at the removed screen.
    dispatchGlobaleEvent(model_goodsManager::kModule, "refreshgoods"); // nobody listens any more
    MAIN_PLAYER().getBaseAttr().setGold(10);
}

TEST_F(LegacyGoods, OpeningWithoutTheMainPagesSceneShowsNothingAndSaysSo) {
    engine::LogCapture log(engine::LogLevel::Info);
    // Opens through the system and not the helper above, which adds the screen to the current
    // scene directly. The system looks for the main page's scene, finds none and creates no
    // screen.
    goodsSystem system;
    system.open();
    EXPECT_EQ(system.openScreen(), nullptr);
    EXPECT_EQ(log.count("no main page scene"), 1u);
}

} // namespace
