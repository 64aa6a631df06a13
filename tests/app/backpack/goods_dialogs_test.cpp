// The item dialog and the two quantity dialogs: buttons by the item's row, bounds and labels,
// the maximum button, the hold-to-repeat stepper on the manual clock and what confirming sends.
#include <gtest/gtest.h>

#include <limits>

#include "BagFixture.h"
#include "app/public/itemsCfg.h"
#include "app/public/msg_c2s.h"
#include "app/views/dialogs/GoodsDialogs.h"

namespace {

using namespace bagtest;

// Adds to the bag fixture what a bare QuantityStepper needs: a node to run on and a recorder for
// the values it reports.
class GoodsDialogs : public BagTest {
protected:
    // A host for a stepper, running on the notice layer.
    std::shared_ptr<engine::Node> host() {
        auto n = engine::Node::create();
        layer(LAYER_ID_NOTICE)->addChild(n);
        return n;
    }
    // The quantities a stepper showed, in order (repeats of one value collapsed).
    struct Shown {
        // Only neighbouring repeats collapse: 0, 0, 1, 0 is kept as 0, 1, 0, so a value that is
        // returned to still shows.
        std::vector<int64_t> values;
        void operator()(int64_t q) {
            if (values.empty() || values.back() != q)
                values.push_back(q);
        }
    };
};

// ---------------------------------------------------------------- the stepper

TEST_F(GoodsDialogs, TheStepperHoldsRepeatsAndReleasesAsTheTableSays) {
    // One hold of a button. shown is compared while the button is still down, because the release
    // may change the quantity once more.
    struct Case {
        const char* name;
        int64_t floor, bound, start;
        QuantityStepper::Direction direction;
        double hold;
        bool releaseOver;
        std::vector<int64_t> shown; // during the hold
        int64_t after;              // after the release
    };
    using D = QuantityStepper::Direction;
    // The first repeat step is 1 and the later ones here are 2: 0, 1, 3. A release over the button
    // adds a single step of 1, giving 4, while sliding off adds none. With floor 1, minus runs 2,
    // 0 and then back up to 1, where it stops, and the release takes it to 0. A bound of 0
    // outranks the floor.
    const Case cases[] = {
        {"plus held 1 s from 0, released over", 0, 100, 0, D::Plus, 1.0, true, {0, 1, 3}, 4},
        {"a tap shorter than the first wait", 0, 100, 5, D::Plus, 0.3, true, {5}, 6},
        {"plus held to the bound stops there", 0, 7, 0, D::Plus, 4.0, true, {0, 1, 3, 5, 7}, 7},
        {"slid off and released elsewhere", 0, 100, 0, D::Plus, 1.0, false, {0, 1, 3}, 3},
        {"use minus from 9 passes 0 and stops at 1", 1, 20, 9, D::Minus, 3.0, true, {9, 8, 6, 4, 2, 0, 1}, 0},
        {"sale minus from 9 stops at 0", 0, 20, 9, D::Minus, 3.0, true, {9, 8, 6, 4, 2, 0}, 0},
        {"a use with nothing to use stays at 0", 1, 0, 0, D::Minus, 2.0, true, {0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = host();
        // The stepper gets a raw pointer, so node is declared first and outlives it.
        QuantityStepper stepper(node.get(), c.floor);
        stepper.setBound(c.bound);
        Shown shown;
        // std::ref keeps the values in this recorder; passed by value, the stepper would fill a
        // copy. It is registered before setQuantity because the expected lists begin with the
        // starting quantity.
        stepper.onChange(std::ref(shown));
        stepper.setQuantity(c.start);
        stepper.touchBegan(c.direction);
        settle(c.hold);
        EXPECT_EQ(shown.values, c.shown);
        if (c.releaseOver)
            stepper.touchEnded(c.direction);
        else
            stepper.touchCancelled();
        EXPECT_FALSE(stepper.repeating());
        EXPECT_EQ(stepper.quantity(), c.after);
        // Another second on the clock would expose a repeat that was still scheduled.
        settle(1.0);
        EXPECT_EQ(stepper.quantity(), c.after) << "the repeat ended with the release";
        node->removeFromParent();
    }
}

TEST_F(GoodsDialogs, TheStepsGrowWithTheShrinkingWaitsAndAShortWaitLastsOneFrame) {
    struct Case {
        float wait;
        int64_t step;
    };
    // Each threshold is tested on it and just below it: waits from 0.5 s step by 1, from 0.1 s by
    // 2, from 0.05 s by 4, from 0.01 s by 5, and shorter ones by 21. A wait equal to a threshold
    // takes the smaller step.
    for (const Case& c : {Case{0.5f, 1}, Case{0.4999f, 2}, Case{0.1f, 2}, Case{0.0999f, 4}, Case{0.05f, 4},
                          Case{0.0499f, 5}, Case{0.01f, 5}, Case{0.0099f, 21}})
        EXPECT_EQ(QuantityStepper::stepFor(c.wait), c.step) << c.wait;

    auto node = host();
    QuantityStepper stepper(node.get(), 0);
    // Far above what the hold can reach, so the bound never cuts a step short.
    stepper.setBound(1000000);
    stepper.setQuantity(0);
    stepper.touchBegan(QuantityStepper::Direction::Plus);
    settle(3.0); // well into the waits shorter than a frame
    int64_t before = stepper.quantity();
    // Several waits may fit into one frame, yet they must not add up: ten frames bring 210, not
    // more.
    for (int frame = 0; frame < 10; ++frame) {
        director()->advance(prompttest::kFrame);
        EXPECT_EQ(stepper.quantity() - before, 21) << "one step of 21 per frame";
        before = stepper.quantity();
    }
    stepper.touchCancelled();
}

// ---------------------------------------------------------------- the quantity dialogs

TEST_F(GoodsDialogs, TheSaleDialogCountsPricesAndTakesItsMaximum) {
    const int id = 90002;
    // Taken from the item table, so the expected totals follow a change of price there.
    const int price = GetItemCfg(id)->price;
    // With a price of 0 the total would read "0" at each quantity and the checks below would prove
    // nothing.
    ASSERT_GT(price, 0);
    goods().add(id, 7);
    UIManager::createGoodsSaleDialog(Value::record({{"id", id}}));
    auto* dialog = newest<backpack_goods_sale_dialog>("backpack_goods_sale_dialog");
    ASSERT_NE(dialog, nullptr);
    engine::Node* root = dialog->getResourceNode();
    settle();
    EXPECT_EQ(text(root, "text_name"), GetItemCfg(id)->name);
    EXPECT_EQ(text(root, "text_held"), "7");
    // A sale starts at 0, unlike a use, which starts at 1 when something can be used.
    EXPECT_EQ(text(root, "text_num"), "0");
    EXPECT_EQ(text(root, "text_price"), "0");
    for (int k = 0; k < 3; ++k)
        tap(dialog->layoutNode("button_plus"));
    EXPECT_EQ(text(root, "text_num"), "3");
    EXPECT_EQ(text(root, "text_price"), std::to_string(3 * price));
    // The maximum button is a toggle: it goes to the bound of 7 and, pressed again at the bound,
    // back to 0.
    tap(dialog->layoutNode("button_max"));
    EXPECT_EQ(dialog->quantity(), 7);
    tap(dialog->layoutNode("button_max"));
    EXPECT_EQ(dialog->quantity(), 0);
    tap(dialog->layoutNode("button_minus"));
    EXPECT_EQ(dialog->quantity(), 0) << "minus at 0 stays at 0";
}

// A held count from the server at the top of 64 bits: the whole of it shows a price held at the
// top rather than a wrapped one.
TEST_F(GoodsDialogs, TheSalePriceOfAHugeCountStopsAtTheTopOf64Bits) {
    const int id = 90002;
    // At a price of 1 the product would still fit in 64 bits; from 2 upwards the total has to be
    // held at the limit.
    ASSERT_GT(GetItemCfg(id)->price, 1);
    goods().add(id, std::numeric_limits<int64_t>::max());
    UIManager::createGoodsSaleDialog(Value::record({{"id", id}}));
    auto* dialog = newest<backpack_goods_sale_dialog>("backpack_goods_sale_dialog");
    ASSERT_NE(dialog, nullptr);
    settle();
    tap(dialog->layoutNode("button_max"));
    // Shows too that a sale has no cap of 30, so the price below is for the whole count.
    ASSERT_EQ(dialog->quantity(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(text(dialog->getResourceNode(), "text_price"), std::to_string(std::numeric_limits<int64_t>::max()));
}

TEST_F(GoodsDialogs, TheUseDialogBoundsChestsByTheirKeysAndCapsAtThirty) {
    // available is the label's figure and bound the limit after the cap. maximum is the quantity
    // after the first press of the maximum button, which need not be the bound.
    struct Case {
        std::vector<std::pair<int, int64_t>> held;
        int id;
        int64_t available, bound, start, maximum;
    };
    // 50 chests with 12 keys leave 12. 40 chests with 45 keys leave 40 available, but the bound is
    // cut to 30. With a single 10006 the dialog already starts at its bound of 1, so the first
    // press toggles to 0.
    const Case cases[] = {
        {{{81001, 50}, {81011, 12}}, 81001, 12, 12, 1, 12},
        {{{81002, 40}, {81012, 45}}, 81002, 40, 30, 1, 30},
        {{{81013, 5}}, 81013, 0, 0, 0, 0},
        {{{10006, 1}}, 10006, 1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Counts left from the previous case would otherwise add to this one's.
        goods().clear();
        for (auto [id, n] : c.held)
            goods().add(id, n);
        UIManager::createGoodsUseDialog(Value::record({{"id", c.id}}));
        auto* dialog = newest<backpack_goods_use_dialog>("backpack_goods_use_dialog");
        ASSERT_NE(dialog, nullptr);
        engine::Node* root = dialog->getResourceNode();
        settle();
        EXPECT_EQ(text(root, "text_available"), std::to_string(c.available));
        EXPECT_EQ(text(root, "text_limit"), "最大一次性使用数量:30");
        EXPECT_EQ(dialog->bound(), c.bound);
        EXPECT_EQ(text(root, "text_num"), std::to_string(c.start));
        tap(dialog->layoutNode("button_max"));
        EXPECT_EQ(dialog->quantity(), c.maximum);
        tap(dialog->layoutNode("button_max"));
        // The second press undoes the first: from the bound it goes to 0, and from 0 it goes to
        // the bound, as with 10006, which runs 1, 0, 1.
        EXPECT_EQ(dialog->quantity(), c.maximum == c.bound ? 0 : c.bound);
        tap(dialog->layoutNode("button_exit"));
        settle();
    }
}

TEST_F(GoodsDialogs, ConfirmingSendsTheQuantityEvenZeroAndAFullBagRefusesEquipmentChests) {
    testsupport::SentRequests sent;
    ASSERT_TRUE(sent.connect());
    goods().add(81013, 5);
    UIManager::createGoodsUseDialog(Value::record({{"id", 81013}}));
    // Five are held but none is available, so the dialog stands at 0 and the confirm still sends a
    // request.
    tap(newest<GoodsQuantityDialog>("backpack_goods_use_dialog")->layoutNode("button_ok"));
    std::vector<engine::CRecvMsg> out = sent.drain();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].GetType(), MSG_C2MS_ITEMS_USE);
    EXPECT_EQ(out[0].ReadIntData(), 81013);
    EXPECT_EQ(out[0].ReadIntData(), 0);
    settle();
    EXPECT_TRUE(onNotice("backpack_goods_use_dialog").empty()) << "closed by the confirm";

    goods().add(90002, 7);
    UIManager::createGoodsSaleDialog(Value::record({{"id", 90002}}));
    auto* sale = newest<GoodsQuantityDialog>("backpack_goods_sale_dialog");
    tap(sale->layoutNode("button_plus"));
    tap(sale->layoutNode("button_ok"));
    out = sent.drain();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].GetType(), MSG_C2MS_ITEMS_SELL);
    // The sell request has the item id second, behind a 1, while the use request begins with it.
    EXPECT_EQ(out[0].ReadIntData(), 1);
    EXPECT_EQ(out[0].ReadIntData(), 90002);
    EXPECT_EQ(out[0].ReadIntData(), 1);
    EXPECT_EQ(goods().getCount(90002), 7) << "the count waits for the server's push";

    // A bag holding as many pieces as its capacity refuses the equipment chests only.
    MAIN_PLAYER().getBaseAttr().equCaps = 1;
    // Which template is used does not matter; one piece is enough to fill the capacity of 1 set
    // above.
    addPiece("{bag-full}", EquipConfig().begin()->first);
    struct Case {
        int id;
        bool refused;
    };
    for (const Case& c :
         {Case{81001, true}, Case{81002, true}, Case{81003, true}, Case{81005, true}, Case{81011, false}}) {
        SCOPED_TRACE(c.id);
        goods().add(c.id, 3);
        UIManager::createGoodsUseDialog(Value::record({{"id", c.id}}));
        settle(0.1);
        tap(newest<GoodsQuantityDialog>("backpack_goods_use_dialog")->layoutNode("button_ok"));
        out = sent.drain();
        // A refusal shows the toast and sends nothing; 81011 is no equipment chest, so its request
        // goes out in spite of the full bag.
        EXPECT_EQ(out.size(), c.refused ? 0u : 1u);
        const std::vector<std::string> shown = toasts();
        EXPECT_EQ(!shown.empty() && shown.back() == "装备已满", c.refused);
        // Gives the toast time to go, so that the last case does not read the one from the refusal
        // before it.
        settle(2.0);
    }
}

// ---------------------------------------------------------------- the item dialog

TEST_F(GoodsDialogs, TheItemDialogShowsItsButtonsByItsRowAndNoneInAPreview) {
    // name is the expected title. The description is not listed, as the loop looks it up by id.
    struct Case {
        int id;
        bool preview;
        bool sell, use;
        std::string name;
    };
    // 11001 takes its name from the display table, having no use or price to offer. 20001 appears
    // twice, so the preview flag alone accounts for its missing buttons.
    const Case cases[] = {
        {20001, false, true, true, GetItemCfg(20001)->name},             // a price and a use
        {10006, false, false, true, GetItemCfg(10006)->name},            // a use, price 0
        {10004, false, false, false, GetItemCfg(10004)->name},           // neither
        {10001, false, true, false, GetItemCfg(10001)->name},            // a price alone
        {11001, false, false, false, getItemDisplayConfig(11001)->name}, // display-only
        {20001, true, false, false, GetItemCfg(20001)->name},            // a preview
        {424242, false, false, false, "424242"},                         // no row: the id alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Value data = Value::record({{"id", c.id}});
        if (c.preview)
            data = Value::record({{"id", c.id}, {"isPreview", true}});
        UIManager::createGoodsDialog(data);
        auto* dialog = newest<backpack_goods_dialog>("backpack_goods_dialog");
        ASSERT_NE(dialog, nullptr);
        engine::Node* root = dialog->getResourceNode();
        EXPECT_EQ(shown(root, "button_sale"), c.sell);
        EXPECT_EQ(shown(root, "button_use"), c.use);
        EXPECT_EQ(text(root, "text_name"), c.name);
        const ItemRow* row = getItemDisplayConfig(c.id);
        // An id without a row leaves the description empty while the title falls back to the
        // number.
        EXPECT_EQ(text(root, "text_info"), row ? row->info : "");
        dialog->close();
        settle();
    }
}

TEST_F(GoodsDialogs, SellOpensTheSaleDialogForTheSameItemAndClosesTheItemDialog) {
    goods().add(20001, 4);
    UIManager::createGoodsDialog(Value::record({{"id", 20001}}));
    settle();
    tap(newest<backpack_goods_dialog>("backpack_goods_dialog")->layoutNode("button_sale"));
    // The sale dialog is there straight after the tap; the item dialog is checked only after the
    // wait, which lets it finish closing.
    auto* sale = newest<backpack_goods_sale_dialog>("backpack_goods_sale_dialog");
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->itemId(), 20001);
    EXPECT_EQ(sale->bound(), 4);
    settle();
    EXPECT_TRUE(onNotice("backpack_goods_dialog").empty());
    // Opening the sale dialog takes nothing from the bag, so the same four are there for the use
    // path below.
    EXPECT_EQ(goods().getCount(20001), 4);
    tap(sale->layoutNode("button_exit"));
    settle();
    UIManager::createGoodsDialog(Value::record({{"id", 20001}}));
    settle();
    tap(newest<backpack_goods_dialog>("backpack_goods_dialog")->layoutNode("button_use"));
    auto* use = newest<backpack_goods_use_dialog>("backpack_goods_use_dialog");
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(use->itemId(), 20001);
}

} // namespace
