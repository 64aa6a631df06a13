// The bag screen: pages by list length and one page ahead, the worn-first sort and the filter's
// copy, the fragments' order, refits after a removal, the capacity label, the filter dialog, the
// page label's clamp and an unknown filter code.
#include <gtest/gtest.h>

#include "BagFixture.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/models/GameModel.h"
#include "app/public/msg_s2c.h"
#include "app/views/gameWorld/backpack/UI_Backpack.h"
#include "app/views/gameWorld/backpack/equip_screen.h"
#include "engine/ui/PageView.h"

namespace {

using namespace bagtest;

// Opens the bag over equipment, items and fragments put straight into the player's managers, then
// changes its state with taps, page scrolls and global events. Results are read from three places:
// the bag's own accessors, the text and visibility of its nodes, and the managers' lists, which
// the bag sorts in place. Data is set before the bag opens, because a later change to a manager
// reaches the screen only with an event or a redraw. Steps that scroll, or that open or close a
// dialog, are followed by settle() before anything is read.
class BagScreen : public BagTest {
protected:
    // The bag goes onto the popup layer before popOut(), and settle() lets the opening run out, so
    // callers can read pages and labels at once. The layer holds the bag as well as the caller, so
    // dropping the returned pointer doesn't take it off the screen.
    std::shared_ptr<UI_Backpack> openBag() {
        auto bag = std::make_shared<UI_Backpack>();
        layer(LAYER_ID_POPUP)->addChild(bag);
        bag->popOut();
        settle();
        return bag;
    }
    // Counting from 100 keeps the number at three digits for k up to 899, so the guids sort as
    // text in the same order as k.
    static std::string guidOf(int k) { return "{bag-piece-" + std::to_string(100 + k) + "}"; }
    static void addPieces(int n, int templateId = 10011) {
        for (int k = 0; k < n; ++k)
            addPiece(guidOf(k), templateId);
    }
    static std::string pageLabel(const UI_Backpack& bag) { return text(bag.getResourceNode(), "text_page"); }
    // Wearing is recorded by guid in slot 0 of team 1's leader position, not through the piece, so
    // the guid must match the one given to addPiece.
    static void wear(const std::string& guid) {
        MAIN_PLAYER().getTeamManager().getTeam(1)->getBattleHeroManager().getLeaderPos().setEquip(0, guid);
    }
};

TEST_F(BagScreen, PagesFollowTheListAndAreBuiltOneAhead) {
    struct Case {
        int records;
        int lastPage;
        size_t builtAtFill;
    };
    // A page holds 21 slots, so 21 records still fit one page and 22 need a second; an empty list
    // keeps one page. At the fill the first page and the one after it are built, which is why 43
    // records give three pages but only two built.
    for (const Case& c : {Case{0, 1, 1}, Case{21, 1, 1}, Case{22, 2, 2}, Case{43, 3, 2}}) {
        SCOPED_TRACE(c.records);
        // Each round numbers its guids from the same start, so the pieces of the round before have
        // to go first.
        equips().clearEquips();
        addPieces(c.records);
        auto bag = openBag();
        EXPECT_EQ(bag->lastPage(), c.lastPage);
        EXPECT_EQ(bag->builtPages(), c.builtAtFill);
        EXPECT_EQ(pageLabel(*bag), "当前页:1/" + std::to_string(c.lastPage));
        EXPECT_EQ(text(bag->getResourceNode(), "text_capacity"), std::to_string(c.records) + "/50");
        const int onFirst = std::min(c.records, 21);
        EXPECT_EQ(bag->page(1)->slotView(1) != nullptr, onFirst > 0);
        EXPECT_EQ(bag->page(1)->slotView(21) != nullptr, onFirst == 21);
        if (c.records == 43) {
            // scrollToPage counts from 0 and currentPage() from 1, so index 1 is page 2.
            bag->pageView()->scrollToPage(1);
            settle();
            EXPECT_EQ(bag->currentPage(), 2);
            EXPECT_EQ(bag->builtPages(), 3u) << "the third page comes with the turn to page 2";
            EXPECT_EQ(pageLabel(*bag), "当前页:2/3");
            bag->onPageTurned(9);
            EXPECT_EQ(bag->currentPage(), 3) << "a report past the last page is clamped";
        }
        // Without this the popup layer would keep this round's bag beside the next one.
        bag->removeFromParent();
    }
}

TEST_F(BagScreen, TheEquipmentTabPutsWornPiecesFirstAndAFilterDoesNot) {
    const int white = templateOf(1), purple = templateOf(4), red = templateOf(6);
    addPiece("{a-white}", white);
    addPiece("{b-purple}", purple);
    addPiece("{c-red}", red, 0);
    addPiece("{d-red-plus}", red, 2);
    // The worn piece has the lowest quality of the four, so only its being worn can put it first.
    wear("{a-white}");
    auto bag = openBag();
    auto order = [&] {
        std::vector<std::string> out;
        for (const equipment* e : bag->shownEquips())
            out.push_back(e->guid);
        return out;
    };
    // After the worn piece comes quality, 6 before 4, and between the two reds of one template the
    // strengthen level, +2 before 0.
    EXPECT_EQ(order(), (std::vector<std::string>{"{a-white}", "{d-red-plus}", "{c-red}", "{b-purple}"}));
    EXPECT_EQ(equips().data.front()->guid, "{a-white}") << "the manager's own list keeps the order";
    // Code 0 lets every piece through but still counts as a filter: the same four pieces are
    // ordered by quality and level alone, and the worn white one drops to the end.
    dispatchGlobaleEvent("backpack_ctrl", "updateScreen", Value::record({{"screen", 0}}));
    EXPECT_TRUE(bag->filtered());
    EXPECT_EQ(order(), (std::vector<std::string>{"{d-red-plus}", "{c-red}", "{b-purple}", "{a-white}"}));
    dispatchGlobaleEvent("backpack_ctrl", "updateScreen", Value::record({{"screen", 10}}));
    EXPECT_EQ(order(), (std::vector<std::string>{"{d-red-plus}", "{c-red}"}));
    dispatchGlobaleEvent("backpack_ctrl", "updateScreen", Value::record({{"screen", 11}}));
    EXPECT_EQ(order(), (std::vector<std::string>{"{d-red-plus}", "{c-red}"})) << "an unknown code is ignored";
    tap(bag->part("tab_zhuangbei"));
    EXPECT_FALSE(bag->filtered()) << "a tap on the shown tab drops the filter";
    EXPECT_EQ(order().front(), "{a-white}");
    EXPECT_TRUE(shown(bag->page(1)->slotView(1), "image_worn"));
    EXPECT_FALSE(shown(bag->page(1)->slotView(2), "image_worn"));
}

TEST_F(BagScreen, FragmentsAboveTheirTileCountComeFirst) {
    // Two templates of different tile counts, as the shipped table has them.
    int small = 0, large = 0, smallTwin = 0;
    // The else branch makes sure smallTwin is another template than small, although both need 20
    // tiles.
    for (auto& [tid, row] : EquipConfig()) {
        if (row.tile_num == 20 && !small)
            small = tid;
        else if (row.tile_num == 20 && !smallTwin)
            smallTwin = tid;
        if (row.tile_num == 30 && !large)
            large = tid;
    }
    // An id left at 0 means the table had no such row, and the counts below would then prove
    // nothing.
    ASSERT_TRUE(small && smallTwin && large);
    // Held: exactly 30 of the large, 21 of the small (one above), exactly 20 of its twin.
    equips().fragment = {{smallTwin, 20}, {large, 30}, {small, 21}};
    // Set before the bag opens so that the tab has its tip from the start; choosing the tab must
    // then both reset the state to 0 and remove the node.
    GAME_MODEL().getTipManager().setTipState("sq_hc", 1);
    auto bag = openBag();
    EXPECT_NE(bag->part("tab_shenqi")->getChildByName("tip"), nullptr);
    tap(bag->part("tab_shenqi"));
    EXPECT_EQ(bag->mode(), UI_Backpack::kFragment);
    EXPECT_EQ(GAME_MODEL().getTipManager().getTipState("sq_hc").value_or(-1), 0);
    EXPECT_EQ(bag->part("tab_shenqi")->getChildByName("tip"), nullptr);
    std::vector<int> order;
    for (const EquipFragment& f : equips().fragment)
        order.push_back(f.id);
    // The test is strictly above: 21 of 20 moves up, while 30 of 30 and 20 of 20 don't. Those two
    // don't keep their held order either, as large was listed after smallTwin.
    EXPECT_EQ(order, (std::vector<int>{small, large, smallTwin})) << "only one above its tile count moves up";
    EXPECT_EQ(text(bag->page(1)->slotView(2), "text_count"), "30/30");
    EXPECT_FALSE(bag->page(1)->slotView(4)) << "past the list: hidden";
    EXPECT_FALSE(shown(bag->getResourceNode(), "button_screen"));
    EXPECT_FALSE(shown(bag->getResourceNode(), "image_capacity"));
}

TEST_F(BagScreen, ARemovalThatEmptiesTheLastPageRefitsToThePreviousOne) {
    // 22 different ids fill the first page and put a single item on the second, so one removal
    // empties that page.
    for (int k = 1; k <= 22; ++k)
        goods().add(20000 + k, 1);
    auto bag = openBag();
    tap(bag->part("tab_daoju"));
    ASSERT_EQ(bag->lastPage(), 2);
    bag->pageView()->scrollToPage(1);
    settle();
    ASSERT_EQ(bag->currentPage(), 2);
    goods().remove(20022, 1);
    dispatchGlobaleEvent(model_goodsManager::kModule, "refreshgoods", Value::record({}));
    settle();
    EXPECT_EQ(bag->currentPage(), 1);
    EXPECT_EQ(bag->lastPage(), 1);
    EXPECT_EQ(bag->builtPages(), 1u);
    EXPECT_EQ(pageLabel(*bag), "当前页:1/1");
    // An add fires nothing: the page shows the new item only at the next redraw.
    goods().add(20099, 2);
    // The 21 items left fill page 1, and slot 21 keeps its one view with its old count, so the add
    // has neither replaced it nor stacked a second view on it.
    EXPECT_EQ(bag->page(1)->slotView(21)->getParent()->getChildrenCount(), 1u);
    EXPECT_EQ(text(bag->page(1)->slotView(21), "text_count"), "x1");
}

TEST_F(BagScreen, TheCapacityLabelFollowsItsPushOnAnyTab) {
    addPieces(3);
    auto bag = openBag();
    EXPECT_EQ(text(bag->getResourceNode(), "text_capacity"), "3/50");
    tap(bag->part("tab_daoju"));
    MAIN_PLAYER().getBaseAttr().equCaps = 60;
    // The event's name is the message number as text. The item tab is showing, yet the label still
    // counts equipment: 3 pieces against the new limit of 60.
    dispatchGlobaleEvent("netMsg", std::to_string(MSG_MS2C_ROLE_UPDATA_EQUIP_LIMIT));
    EXPECT_EQ(text(bag->getResourceNode(), "text_capacity"), "3/60");
    addPiece("{one-more}", 10011);
    dispatchGlobaleEvent("backpack_ctrl", "updatePanel", Value::record({}));
    EXPECT_EQ(text(bag->getResourceNode(), "text_capacity"), "3/60") << "written on a fill or its push only";
}

TEST_F(BagScreen, TheFilterDialogCountsEachCategoryAndItsButtonsReportAndClose) {
    addPiece("{w}", templateOf(1));
    addPiece("{r}", templateOf(6));
    // No bag is open here: the dialog takes its counts from the equipment manager.
    UIManager::createEquipScreenDialog();
    auto* dialog = newest<equip_screen>("equip_screen");
    ASSERT_NE(dialog, nullptr);
    engine::Node* root = dialog->getResourceNode();
    // A piece is counted once by its part and once by its quality: the white one under 1 and 5,
    // the red one under 1 and 10.
    EXPECT_EQ(text(root, "text_screen_1"), "武器x2");
    EXPECT_EQ(text(root, "text_screen_2"), "头盔x0");
    EXPECT_EQ(text(root, "text_screen_5"), "白装x1");
    EXPECT_EQ(text(root, "text_screen_10"), "神装x1");
    EXPECT_EQ(root->findByName("text_screen_0"), nullptr) << "all: no count";
    std::vector<int64_t> codes;
    // The fallback of -1 keeps an event without a screen field apart from code 0, which means all.
    auto listener = createGlobalEventListener(
        "backpack_ctrl", "updateScreen",
        [&](engine::EventCustom& e) { codes.push_back(usedata(e).get("screen").asInt(-1)); }, 1);
    tap(dialog->layoutNode("button_screen_10"));
    settle();
    ASSERT_EQ(codes, (std::vector<int64_t>{10}));
    EXPECT_TRUE(onNotice("equip_screen").empty());
    UIManager::createEquipScreenDialog();
    tap(newest<equip_screen>("equip_screen")->layoutNode("Button_10"));
    settle();
    EXPECT_EQ(codes.size(), 1u) << "its close only closes";
    EXPECT_TRUE(onNotice("equip_screen").empty());
    // The listener writes to codes by reference, so it has to be gone before the vector goes out
    // of scope.
    GLOBAL_EVENT_DISPTACHER()->removeEventListener(listener);
}

} // namespace
