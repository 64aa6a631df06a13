// The older equipment screen on the scene's popup layer, driven by taps and events on the manual
// clock: what each open event shows, where the list rows and grid entries sit and how high their
// areas scroll, the panels' two columns and the events that raise a piece, the requests of the
// panel buttons and the grids, and what tab taps and refreshes rebuild.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../backpack/BagFixture.h"
#include "app/public/msg_legacy.h"
#include "app/views/gameWorld/equip/UI_Equip.h"
#include "app/views/gameWorld/equip/equipSystem.h"
#include "app/views/gameWorld/equip/equip_common.h"
#include "app/views/gameWorld/equip/equip_conventional_view.h"
#include "app/views/gameWorld/equip/equip_grids.h"
#include "app/views/gameWorld/equip/equip_panels.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "engine/base/Log.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

namespace {

using namespace app;

constexpr int kWeapon = 10011; // main attribute 60
constexpr int kHelmet = 10012; // main attribute 300

// The suffix has two digits for k from 0 to 89, which keeps the last group at the twelve digits of
// a GUID: k = 1 ends in 000000000311.
std::string guidOf(int k) {
    return "{E0000000-0000-4000-8000-0000000003" + std::to_string(10 + k) + "}";
}

class LegacyEquip : public bagtest::BagTest {
protected:
    // The base fixture comes first, since the scene is read from the running app, and the scene is
    // stored after the load because it is a field of the main page system's instance. TearDown
    // undoes the two in reverse order.
    void SetUp() override {
        BagTest::SetUp();
        loadMainPageSystem();
        MainPageSystemInstance()->scene = APP->getCurScene();
    }
    void TearDown() override {
        resetMainPageSystem();
        BagTest::TearDown();
    }
    // Odd pieces are weapons and even ones helmets, all at strengthen level 0 except piece 2,
    // which starts at level 2. The tests below count on that: pieces(3) gives a weapon at 0, a
    // helmet at 2 and a weapon at 0.
    static void pieces(int n) {
        for (int k = 1; k <= n; ++k)
            addPiece(guidOf(k), k % 2 ? kWeapon : kHelmet, k == 2 ? 2 : 0);
    }
    // The settle runs the manual clock on by 0.5 s before the screen is read. Earlier screens are
    // not closed by a new open, so a test that opens in a loop stacks them unless it removes them
    // itself.
    UI_Equip* open(const Value& params = Value()) {
        system.open(params);
        settle(0.5);
        return system.openScreen();
    }
    static std::string own(engine::Node* row, const char* name) {
        auto* t = row ? dynamic_cast<engine::ui::Text*>(row->getChildByName(name)) : nullptr;
        return t ? t->getString() : "<none>";
    }
    // "count" of group `group` ("lv1", "lv2") and of its main and off attribute.
    static std::vector<std::string> column(equip_panel* p, const char* group) {
        engine::Node* g = p->mainNode()->getChildByName("attr_node")->getChildByName(group);
        return {own(g, "count"), own(g->getChildByName("main_attr"), "count"),
                own(g->getChildByName("off_attr"), "count")};
    }
    static float innerHeight(engine::ui::ScrollView* v) { return v->getInnerContainerSize().height; }
    equipSystem system;
};

TEST_F(LegacyEquip, EachOpenEventBuildsAScreenOnItsTabPieceAndHighlight) {
    pieces(3);
    // The highlighted buttons are listed apart from the shown tab because the two can differ. In
    // these cases the highlight moves to button 2 just for the open that names a target and a held
    // GUID; the others leave button 1 lit, even where the decompose or fragment grid is on show.
    struct Case {
        const char* what;
        Value params;
        const char* tab;
        std::string panelGuid; // "" for no panel
        std::vector<int> highlighted;
        bool list, fenjie, fragment;
    };
    // An absent or unheld GUID falls back to the first piece. A target that no tab has is still
    // kept as the shown tab's name, but then the list and both grids stay hidden.
    const Case cases[] = {
        {"no payload", Value(), "装备列表", guidOf(1), {1}, true, false, false},
        {"an empty table", Value::table(), "装备列表", guidOf(1), {1}, true, false, false},
        {"strengthen on piece 2",
         Value::record({{"target", "装备强化"}, {"guid", guidOf(2)}}),
         "装备强化",
         guidOf(2),
         {2},
         true,
         false,
         false},
        {"strengthen without a GUID",
         Value::record({{"target", "装备强化"}}),
         "装备强化",
         guidOf(1),
         {1},
         true,
         false,
         false},
        {"wash on an unheld GUID",
         Value::record({{"target", "装备洗炼"}, {"guid", "{unheld}"}}),
         "装备洗炼",
         guidOf(1),
         {1},
         true,
         false,
         false},
        {"decompose", Value::record({{"target", "装备分解"}}), "装备分解", "", {1}, false, true, false},
        {"fragments", Value::record({{"target", "装备碎片"}}), "装备碎片", "", {1}, false, false, true},
        {"a target no tab has", Value::record({{"target", "无此页"}}), "无此页", "", {1}, false, false, false},
    };
    size_t screens = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UI_Equip* s = open(c.params);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(countOn(LAYER_ID_POPUP, "UI_Equip"), ++screens) << "every open builds one more screen";
        EXPECT_EQ(s->shownTab(), c.tab);
        EXPECT_EQ(s->bar()->selectedTabs(), c.highlighted);
        EXPECT_EQ(s->conventional()->visible(), c.list);
        EXPECT_EQ(s->fenjie()->visible(), c.fenjie);
        EXPECT_EQ(s->fragments()->visible(), c.fragment);
        // The panel is compared only where the list is on show; for the other targets the empty
        // panelGuid is a filler and is not checked.
        if (c.list) {
            ASSERT_NE(s->conventional()->panel(), nullptr);
            EXPECT_EQ(s->conventional()->panel()->guid(), c.panelGuid);
        }
    }
}

TEST_F(LegacyEquip, TheCountersFollowTheSilverAndYuanbaoChanges) {
    MAIN_PLAYER().getBaseAttr().setGold(1200);
    MAIN_PLAYER().getBaseAttr().setYuanBao(34);
    UI_Equip* s = open();
    EXPECT_EQ(own(s->part("guide"), "yinliang_count"), "1200");
    EXPECT_EQ(own(s->part("guide"), "yuanbao_count"), "34");
    // Neither a new open nor a settle follows the setters, so the labels have to change within the
    // setter calls themselves. The gold setter feeds the yinliang label, the yuanbao setter its
    // own.
    MAIN_PLAYER().getBaseAttr().setGold(77);
    MAIN_PLAYER().getBaseAttr().setYuanBao(5);
    EXPECT_EQ(own(s->part("guide"), "yinliang_count"), "77");
    EXPECT_EQ(own(s->part("guide"), "yuanbao_count"), "5");
}

TEST_F(LegacyEquip, ListRowsRunFromTheTopAndScrollTheirHeight) {
    struct Case {
        int pieces;
        std::vector<std::pair<size_t, float>> rowY; // row (from 1) and its y; x is 12
        float height;
    };
    // The places fit y = 10 + 126 * (max(n, 4.075) - row). With 3 pieces row 1 is at 10 + 126 *
    // 3.075, so a short list hangs from the top of the area; with 10 pieces row 1 is at 1144 and
    // row 10 at 10.
    const Case cases[] = {
        {3, {{1, 10 + 126 * 3.075f}, {3, 10 + 126 * 1.075f}}, 126 * 3},
        {10, {{1, 10 + 126 * 9}, {10, 10}}, 126 * 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pieces);
        // The manager outlives the screens, so the pieces of the case before would otherwise still
        // be held and the row count would be off.
        equips().clearEquips();
        pieces(c.pieces);
        UI_Equip* s = open();
        equip_conventional_view* list = s->conventional();
        ASSERT_EQ(list->madeRows(), size_t(c.pieces));
        for (const auto& [row, y] : c.rowY) {
            const engine::Vec2 at = list->row(row - 1)->getResourceNode()->getPosition();
            EXPECT_FLOAT_EQ(at.x, 12) << row;
            EXPECT_FLOAT_EQ(at.y, y) << row;
        }
        // The scrolled height is never less than the area itself, so a short list is compared with
        // the area's own height and a long one with 126 per row.
        EXPECT_FLOAT_EQ(innerHeight(list->listArea()), std::max(c.height, list->listArea()->getContentSize().height));
    }
}

TEST_F(LegacyEquip, GridEntriesFillTwoColumnsFromTheTopAndScrollTheirHeight) {
    struct Case {
        int entries;
        std::vector<std::pair<size_t, engine::Vec2>> fenjie; // entry (from 1) and its place
        float fenjieHeight, fragmentHeight;
    };
    // Entries go left to right at x 12 and 457, two to a grid row, with y = 10 + 130 * (max(rows,
    // 4.1) - row). Entry 5 of 5 is in row 3 of 3, so at 10 + 130 * 1.1; entry 12 of 12 is in row 6
    // of 6, so at 10. The decompose height has the same minimum of 4.1 rows plus 80, the fragment
    // height is plainly 130 per row.
    const Case cases[] = {
        {0, {}, 130 * 4.1f + 80, 0},
        {1, {{1, {12, 10 + 130 * 3.1f}}}, 130 * 4.1f + 80, 130},
        {3,
         {{1, {12, 10 + 130 * 3.1f}}, {2, {457, 10 + 130 * 3.1f}}, {3, {12, 10 + 130 * 2.1f}}},
         130 * 4.1f + 80,
         130 * 2},
        {5, {{5, {12, 10 + 130 * 1.1f}}}, 130 * 4.1f + 80, 130 * 3},
        {12, {{1, {12, 10 + 130 * 5}}, {12, {457, 10}}}, 130 * 6 + 80, 130 * 6},
    };
    std::vector<int> kinds;
    for (const auto& [id, row] : EquipConfig())
        if (row.tile_num > 0)
            kinds.push_back(id);
    // The largest case adds twelve fragments and takes a different kind for each, so the table has
    // to offer at least twelve kinds with a fragment count above 0.
    ASSERT_GE(kinds.size(), 12u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        equips().clearEquips();
        equips().clearFragments();
        pieces(c.entries);
        for (int k = 0; k < c.entries; ++k)
            equips().addFragment({kinds[size_t(k)], 3});
        UI_Equip* s = open(Value::record({{"target", "装备分解"}}));
        equip_fenjie_view* grid = s->fenjie();
        // The grid makes at least ten entry nodes whatever is held, and the surplus is hidden.
        // Hence the separate count of visible nodes: 3 pieces give 10 made and 3 shown, 12 pieces
        // give 12 of both.
        EXPECT_EQ(grid->madeRows(), std::max<size_t>(10, size_t(c.entries)));
        size_t shown = 0;
        for (size_t i = 0; i < grid->madeRows(); ++i)
            shown += grid->rowNode(i)->isVisible();
        EXPECT_EQ(shown, size_t(c.entries));
        for (const auto& [entry, place] : c.fenjie) {
            EXPECT_FLOAT_EQ(grid->rowNode(entry - 1)->getPosition().x, place.x) << entry;
            EXPECT_FLOAT_EQ(grid->rowNode(entry - 1)->getPosition().y, place.y) << entry;
        }
        EXPECT_FLOAT_EQ(innerHeight(grid->gridArea()),
                        std::max(c.fenjieHeight, grid->gridArea()->getContentSize().height));
        tap(s->bar()->tab(5));
        equip_fragment_view* frag = s->fragments();
        ASSERT_TRUE(frag->visible());
        // The fragment grid has its own left edge, 16 against the decompose grid's 12. Without an
        // entry there is no place to compare.
        if (c.entries > 0) {
            EXPECT_FLOAT_EQ(frag->rowNode(0)->getPosition().x, 16);
        }
        EXPECT_FLOAT_EQ(innerHeight(frag->gridArea()),
                        std::max(c.fragmentHeight, frag->gridArea()->getContentSize().height));
    }
}

TEST_F(LegacyEquip, TheStrengthenPanelComparesTheMainValueAndTheWashPanelTheOffValue) {
    equipment* zero = addPiece(guidOf(1), kWeapon, 0);
    equipment* raised = addPiece(guidOf(2), kHelmet, 2);
    // The wash level is set to 3 while the strengthen level is 2, so a panel that shows the wrong
    // one of the two is caught.
    raised->offlevel = 3;
    struct Case {
        const char* tab;
        equipment* piece;
        std::vector<std::string> lv1, lv2; // level, main value, off value
    };
    // A strengthen level adds a tenth of the base value: the weapon goes from 60 to 66, the helmet
    // with base 300 shows 360 at level 2 and 390 at level 3. On the wash tab the level column is
    // the wash level, 3 to 4 for the helmet, and the main value stays at 360 in both columns.
    const Case cases[] = {
        {"装备强化", zero, {"0", "60", "0"}, {"1", "66", "0"}},
        {"装备强化", raised, {"2", "360", "0"}, {"3", "390", "0"}},
        {"装备洗炼", zero, {"0", "60", "0"}, {"1", "60", "0"}},
        {"装备洗炼", raised, {"3", "360", "0"}, {"4", "360", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tab) + " " + c.piece->guid);
        UI_Equip* s = open(Value::record({{"target", c.tab}, {"guid", c.piece->guid}}));
        equip_panel* p = s->conventional()->panel();
        ASSERT_EQ(p->guid(), c.piece->guid);
        EXPECT_EQ(column(p, "lv1"), c.lv1);
        EXPECT_EQ(column(p, "lv2"), c.lv2);
        engine::Node* lv1 = p->mainNode()->getChildByName("attr_node")->getChildByName("lv1");
        // The main_attr node is both the label of the attribute's name and the parent of its
        // "count" text, so it is read here as a text and in column() as a parent.
        EXPECT_EQ(own(lv1, "main_attr"), equips().getMainType(c.piece->id) + ":");
        EXPECT_EQ(own(lv1, "off_attr"), "") << "no template names an off type: no colon either";
        EXPECT_EQ(own(p->mainNode(), "name"), c.piece->getName());
    }
}

TEST_F(LegacyEquip, TheRaiseEventsApplyToThePanelsOwnPieceAndRedrawTheRows) {
    pieces(2);
    UI_Equip* s = open(Value::record({{"target", "装备强化"}, {"guid", guidOf(2)}}));
    // The upgrades are summed as they stand, whatever their place in the list: 1 + 0 + 2 = 3 on
    // top of piece 2's starting level 2 makes 5. The checks follow without a settle, so the piece,
    // its row and the panel have to change during the dispatch.
    dispatchGlobaleEvent(kEquipManagerModule, "equipshengji",
                         Value::record({{"upgrades", Value::list({1, 0, 2})}, {"yinliang", 40}}));
    equipment* e = equips().getEquipByGuid(guidOf(2));
    EXPECT_EQ(e->mainlevel, 5) << "2 and the sum 3";
    EXPECT_EQ(e->yinliang, 40);
    EXPECT_EQ(own(s->conventional()->row(1)->getResourceNode(), "lv"), "5") << "the row shows it at once";
    EXPECT_EQ(column(s->conventional()->panel(), "lv1")[0], "5");
    EXPECT_EQ(equips().getEquipByGuid(guidOf(1))->mainlevel, 0);

    tap(s->bar()->tab(3));
    // A tab tap brings the panel back to the first piece, so piece 2 has to be picked again
    // through its row before the wash event; otherwise the event would raise piece 1.
    tap(s->conventional()->row(1)->getResourceNode()->getChildByName("bg"));
    ASSERT_EQ(s->conventional()->panel()->guid(), guidOf(2));
    // The count raises the wash level from 0 to 2 and daoju is stored as the piece's item. The
    // panel then shows 2 and, as the next level, 3.
    dispatchGlobaleEvent(kEquipManagerModule, "equipactive", Value::record({{"count", 2}, {"daoju", 7}}));
    EXPECT_EQ(e->offlevel, 2);
    EXPECT_EQ(e->item, 7);
    EXPECT_EQ(e->mainlevel, 5) << "the strengthen panel went with its node";
    EXPECT_EQ(column(s->conventional()->panel(), "lv1")[0], "2");
    EXPECT_EQ(column(s->conventional()->panel(), "lv2")[0], "3");

    // A piece gone from the manager hides its row at the next fill.
    equips().removeEqu(guidOf(1));
    // This event refills the rows already made. Row 0 is hidden but keeps its index, and piece 2
    // stays at row 1 instead of moving up.
    dispatchGlobaleEvent(equipui::kModule, "shengjiORactive", Value::table());
    EXPECT_FALSE(s->conventional()->row(0)->getResourceNode()->isVisible());
    EXPECT_TRUE(s->conventional()->row(1)->getResourceNode()->isVisible());
}

// A strengthen gain whose counts leave the 64-bit range together stops at the range's edge, and the
// level at the int range's edge on the same side: neither wraps round to the other end.
TEST_F(LegacyEquip, AStrengthenGainPastTheRangeStopsAtItsEdge) {
    struct Case {
        const char* what;
        Value upgrades;
        int64_t level;
    };
    // Each count of 9e18 fits a signed 64-bit integer, whose top is about 9.22e18, but the two
    // together do not. The sum is held at that edge, and adding it to level 2 is held again at the
    // int's edge, 2147483647, or -2147483648 for the negative pair.
    const Case cases[] = {
        {"two counts past the top", Value::list({9e18, 9e18}), std::numeric_limits<int>::max()},
        {"two counts past the bottom", Value::list({-9e18, -9e18}), std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        equips().clearEquips();
        pieces(2);
        UI_Equip* s = open(Value::record({{"target", "装备强化"}, {"guid", guidOf(2)}}));
        dispatchGlobaleEvent(kEquipManagerModule, "equipshengji",
                             Value::record({{"upgrades", c.upgrades}, {"yinliang", 0}}));
        EXPECT_EQ(equips().getEquipByGuid(guidOf(2))->mainlevel, c.level);
        EXPECT_EQ(own(s->conventional()->row(1)->getResourceNode(), "lv"), std::to_string(c.level));
        // The screen has to go before the next case. A panel left alive would still hear the
        // global raise event and apply it to the same GUID as well.
        s->removeFromParent();
        settle(0.1);
    }
}

// The panel's piece went (the server took it) while piece 2 is still held: a raise event then
// changes neither piece 2 nor the panel, and tells nobody.
TEST_F(LegacyEquip, TheRaiseEventsWithoutAPieceOnShowChangeNothing) {
    struct Case {
        const char* tab;
        const char* event;
        Value payload;
    };
    const Case cases[] = {
        {"装备强化", "equipshengji", Value::record({{"upgrades", Value::list({1, 2})}, {"yinliang", 500}})},
        {"装备洗炼", "equipactive", Value::record({{"count", 3}, {"daoju", 7}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        equips().clearEquips();
        pieces(2);
        UI_Equip* s = open(Value::record({{"target", c.tab}, {"guid", guidOf(1)}}));
        equip_panel* panel = s->conventional()->panel();
        ASSERT_NE(panel, nullptr);
        // The columns are read while piece 1 is still held; removing it afterwards leaves the
        // panel with a GUID that finds nothing, and these texts are what it must go on showing.
        const std::vector<std::string> before1 = column(panel, "lv1"), before2 = column(panel, "lv2");
        equips().removeEqu(guidOf(1));
        const equipment* other = equips().getEquipByGuid(guidOf(2));
        ASSERT_NE(other, nullptr);
        const std::vector<int64_t> kept = {other->mainlevel, other->offlevel, other->yinliang, other->item};
        size_t redraws = 0;
        // The watch counts the redraw event that a successful raise sends on. It is removed
        // straight after the dispatch because its callback refers to a counter local to this
        // round.
        const engine::ListenerId watch = createGlobalEventListener(equipui::kModule, "shengjiORactive",
                                                                   [&redraws](engine::EventCustom&) { ++redraws; });
        engine::LogCapture log(engine::LogLevel::Info);
        dispatchGlobaleEvent(kEquipManagerModule, c.event, c.payload);
        GLOBAL_EVENT_DISPTACHER()->removeEventListener(watch);
        EXPECT_EQ(log.count("no piece on show"), 1u);
        EXPECT_EQ((std::vector<int64_t>{other->mainlevel, other->offlevel, other->yinliang, other->item}), kept);
        EXPECT_EQ(column(panel, "lv1"), before1);
        EXPECT_EQ(column(panel, "lv2"), before2);
        EXPECT_EQ(redraws, 0u);
        // Removing the screen keeps its panel from answering the next case's event, which would
        // make the "no piece on show" line appear more than once.
        s->removeFromParent();
        settle(0.1);
    }
}

TEST_F(LegacyEquip, PanelButtonsSendTheirFieldsAndNothingWithoutAPiece) {
    testsupport::SentRequests sent;
    ASSERT_TRUE(sent.connect());
    pieces(1);
    struct Case {
        const char* tab;
        const char* button;
        MsgId id;
        std::vector<int64_t> numbers; // after the GUID
    };
    // The numbers follow the GUID in wire order. Strengthening sends just the count; washing sends
    // the single flag and then the count, so once is 1, 1 and tenfold is 0, 10.
    const Case cases[] = {
        {"装备强化", "button_up_1", MSG_C2MS_EQUIPS_SHENGJI, {1}},
        {"装备强化", "button_up_10", MSG_C2MS_EQUIPS_SHENGJI, {10}},
        {"装备洗炼", "button_xilian1", MSG_C2MS_EQUIPS_ACTIVE, {1, 1}},
        {"装备洗炼", "button_xilian10", MSG_C2MS_EQUIPS_ACTIVE, {0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        UI_Equip* s = open(Value::record({{"target", c.tab}}));
        tap(s->conventional()->panel()->mainNode()->getChildByName(c.button));
        std::vector<engine::CRecvMsg> out = sent.drain();
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].GetType(), c.id);
        EXPECT_EQ(out[0].ReadString(), guidOf(1));
        for (int64_t n : c.numbers)
            EXPECT_EQ(out[0].ReadIntData(), n);
        EXPECT_EQ(out[0].remainingFields(), 0u);
        EXPECT_EQ(equips().getEquipByGuid(guidOf(1))->mainlevel, 0) << "nothing changes before the event";
    }
    // With nothing held the panel and its buttons are still built, so the taps land. The button
    // itself has to refuse, with one log line and no request.
    equips().clearEquips();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("no piece: ") + c.button);
        UI_Equip* s = open(Value::record({{"target", c.tab}}));
        engine::LogCapture log(engine::LogLevel::Info);
        tap(s->conventional()->panel()->mainNode()->getChildByName(c.button));
        EXPECT_TRUE(sent.drain().empty());
        EXPECT_EQ(log.count("nothing is sent"), 1u);
    }
}

TEST_F(LegacyEquip, ADragThatStartsOnAPanelButtonScrollsThePanelAndSendsNothing) {
    testsupport::SentRequests sent;
    ASSERT_TRUE(sent.connect());
    pieces(1);
    for (const char* tab : {"装备强化", "装备洗炼"}) {
        SCOPED_TRACE(tab);
        UI_Equip* s = open(Value::record({{"target", tab}}));
        engine::ui::ScrollView* area = s->conventional()->detailArea();
        // A panel that fitted its area could not scroll, and the drag below would then prove
        // nothing about buttons passing the touch on.
        ASSERT_GT(s->conventional()->panel()->mainNode()->getContentSize().height, area->getContentSize().height)
            << "the panel is taller than its area, so it scrolls";
        engine::Node* button = s->conventional()->panel()->mainNode()->getChildByName(
            std::string(tab) == "装备强化" ? "button_up_1" : "button_xilian1");
        // World coordinates are needed because the button keeps its place within the panel while
        // the panel moves in the scroll area.
        const engine::Vec2 before = engine::worldCenterOf(*button);
        engine::injectDrag(before, before + engine::Vec2{0, 60});
        settle(0.2);
        // The drag is 60 long, and 20 is just a floor that shows real movement; the exact travel
        // is left open.
        EXPECT_GT(engine::worldCenterOf(*button).y - before.y, 20) << "the drag carried the panel";
        EXPECT_TRUE(sent.drain().empty());
    }
}

TEST_F(LegacyEquip, TheDecomposeSendsTheTickedInListOrderAndEveryRefreshClearsTheTicks) {
    testsupport::SentRequests sent;
    ASSERT_TRUE(sent.connect());
    pieces(4);
    UI_Equip* s = open(Value::record({{"target", "装备分解"}}));
    equip_fenjie_view* grid = s->fenjie();
    struct Case {
        std::vector<size_t> ticked; // rows from 0, in tap order
        std::vector<std::string> sent;
    };
    // Taps on rows 2 and 0 send pieces 1 and 3, in list order and not tap order. Rows 1, 1 and 3
    // send piece 4 alone, because the second tap takes the tick off again. With no tick a request
    // still goes out, with a count of 0.
    const Case cases[] = {
        {{}, {}},
        {{2, 0}, {guidOf(1), guidOf(3)}},
        {{1, 1, 3}, {guidOf(4)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticked.size());
        // Sending leaves the ticks as they are, so each round clears them with a refresh first;
        // without it the ticks of one case would be sent with the next.
        dispatchGlobaleEvent(kEquipManagerModule, "refreshfenjie");
        for (size_t r : c.ticked)
            tap(grid->rowNode(r)->getChildByName("bg"));
        engine::LogCapture log(engine::LogLevel::Info);
        tap(s->part("button_fenjie"));
        std::vector<engine::CRecvMsg> out = sent.drain();
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].GetType(), MSG_C2MS_EQUIPS_FENJIE);
        EXPECT_EQ(out[0].ReadIntData(), int64_t(c.sent.size()));
        for (const std::string& g : c.sent) {
            EXPECT_EQ(out[0].ReadString(), g);
            EXPECT_EQ(log.count("装备guid:" + g), 1u);
        }
        EXPECT_EQ(out[0].remainingFields(), 0u);
        EXPECT_EQ(log.count("发送分解请求消息"), 1u);
        EXPECT_EQ(equips().getCount(), 4u) << "the request changes nothing here";
    }
    // The ticks stay after sending, until the next refresh, also while the grid is hidden.
    tap(grid->rowNode(0)->getChildByName("bg"));
    tap(s->bar()->tab(1));
    EXPECT_FALSE(grid->visible());
    EXPECT_EQ(grid->ticks()[0], 1);
    // The empty payload adds no piece, so the tick list still has four entries. It is the refresh
    // that sets them to 0, and it reaches the grid although another tab is on show.
    dispatchGlobaleEvent(kEquipManagerModule, "addEquip", Value::table());
    EXPECT_EQ(grid->ticks(), std::vector<int>(4, 0));
    EXPECT_FALSE(grid->row(0)->ticked());
    // The filter does nothing.
    tap(s->bar()->tab(4));
    tap(s->part("button_screen"));
    EXPECT_TRUE(sent.drain().empty());
}

// The tick box only shows the mark: a tap on the box itself is the row's tap, so what the box shows
// is what is sent (a box that took the touch flipped its picture and not the list).
TEST_F(LegacyEquip, ATapOnTheTickBoxItselfTicksItsRowAndTheShownTicksAreSent) {
    testsupport::SentRequests sent;
    ASSERT_TRUE(sent.connect());
    pieces(3);
    UI_Equip* s = open(Value::record({{"target", "装备分解"}}));
    equip_fenjie_view* grid = s->fenjie();
    auto* box = dynamic_cast<engine::ui::CheckBox*>(grid->rowNode(1)->getChildByName("checkbox"));
    ASSERT_NE(box, nullptr);
    const std::vector<std::string> none, second = {guidOf(2)};
    // The order matters: the same box is tapped in both rounds, and the ticks survive the sending.
    // The first tap turns the tick on and sends piece 2, the second turns it off and sends an
    // empty list.
    for (const std::vector<std::string>* want : {&second, &none}) {
        SCOPED_TRACE(want->size());
        tap(box);
        EXPECT_EQ(box->isSelected(), !want->empty());
        EXPECT_EQ(grid->ticks(), (std::vector<int>{0, want->empty() ? 0 : 1, 0}));
        tap(s->part("button_fenjie"));
        std::vector<engine::CRecvMsg> out = sent.drain();
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].ReadIntData(), int64_t(want->size()));
        for (const std::string& g : *want)
            EXPECT_EQ(out[0].ReadString(), g);
        EXPECT_EQ(out[0].remainingFields(), 0u);
    }
}

TEST_F(LegacyEquip, TheFragmentGridShowsOwnedAgainstNeededAndComposesEvenWhenShort) {
    testsupport::SentRequests sent;
    ASSERT_TRUE(sent.connect());
    int shortKind = 0;
    // Picks the first kind that needs more than 3 fragments, so the 3 added below are short of it
    // whatever the table's exact number is.
    for (const auto& [id, row] : EquipConfig())
        if (row.tile_num > 3 && !shortKind)
            shortKind = id;
    ASSERT_NE(shortKind, 0);
    equips().addFragment({shortKind, 3});
    UI_Equip* s = open(Value::record({{"target", "装备碎片"}}));
    engine::Node* row = s->fragments()->rowNode(0);
    EXPECT_EQ(own(row, "count"), "3/" + std::to_string(GetEquipTemplate(shortKind)->tile_num));
    EXPECT_EQ(own(row, "name"), GetEquipTemplate(shortKind)->name);
    tap(row->getChildByName("button_hecheng"));
    std::vector<engine::CRecvMsg> out = sent.drain();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].GetType(), MSG_C2MS_EQUIPS_UNITE);
    // The request carries the kind's id and goes out although there are too few fragments; this
    // screen does not hold it back.
    EXPECT_EQ(out[0].ReadIntData(), shortKind);
    // The compose success refreshes the fragment grid alone.
    equips().updateFragment({shortKind, 1});
    // The row node found before the event is read again after it, so the refresh has to refill the
    // existing node in place.
    dispatchGlobaleEvent(kEquipManagerModule, "equiphecheng");
    EXPECT_EQ(own(row, "count"), "1/" + std::to_string(GetEquipTemplate(shortKind)->tile_num));
}

TEST_F(LegacyEquip, ATabTapSwitchesByNameTheShownTabChangesNothingAndComingBackRebuilds) {
    pieces(3);
    // Opening on piece 2 makes a rebuild visible: a rebuilt list would fall back to piece 1, and
    // the panel pointer is compared too.
    UI_Equip* s = open(Value::record({{"target", "装备列表"}, {"guid", guidOf(2)}}));
    size_t hides = 0;
    GlobalEventListenerMap heard = createGlobalEventListenerWithConfig(
        {mainpage::on(equipui::kModule, "disableAll", [&](engine::EventCustom&) { ++hides; })});
    equip_panel* panel = s->conventional()->panel();
    ASSERT_EQ(panel->guid(), guidOf(2));
    tap(s->bar()->tab(1));
    EXPECT_EQ(s->conventional()->panel(), panel) << "the shown tab is not rebuilt";
    EXPECT_EQ(hides, 0u);
    tap(s->bar()->tab(2));
    EXPECT_EQ(hides, 1u);
    EXPECT_EQ(s->shownTab(), "装备强化");
    EXPECT_EQ(s->conventional()->panel()->guid(), guidOf(1)) << "a tap carries no GUID";
    EXPECT_EQ(s->bar()->selectedTabs(), std::vector<int>{2});
    // The piece is added while the strengthen tab is on show. Going to the decompose tab and back
    // to tab 1 has to take the list from the manager again, now with four pieces.
    addPiece(guidOf(9), kWeapon);
    tap(s->bar()->tab(4));
    tap(s->bar()->tab(1));
    EXPECT_EQ(s->conventional()->listGuids().size(), 4u) << "the list is taken afresh";
    EXPECT_EQ(s->conventional()->panel()->guid(), guidOf(1));
    // The listener's callback refers to the local counter, so it is removed before the test
    // function ends.
    heard.removeAll();
}

TEST_F(LegacyEquip, EveryShippedEquipmentLayoutHoldsWhatItsViewsBind) {
    pieces(3);
    equips().addFragment({120011, 3});
    // The capture begins before the screen is built and lasts past its closing, so a warning from
    // building, switching tabs or tearing down ends up as a failure below.
    engine::LogCapture log(engine::LogLevel::Warn);
    // Every tab once on a screen: the screen, the rows, the three panels, both grids.
    UI_Equip* s = open(Value::record({{"target", "装备列表"}, {"guid", guidOf(1)}}));
    // The screen opens on tab 1, so tabs 2 to 5 complete the round. The piece and fragment set up
    // above give the rows and both grids something to fill.
    for (int tab = 2; tab <= 5; ++tab)
        tap(s->bar()->tab(tab));
    EXPECT_EQ(s->fragments()->madeRows(), 10u);
    EXPECT_EQ(s->shownTab(), "装备碎片");
    s->close();
    settle(0.5);
    for (const auto& line : log.lines())
        ADD_FAILURE() << line.tag << ": " << line.text;
}

} // namespace
