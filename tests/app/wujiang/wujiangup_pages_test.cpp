// The upgrade pages' and the picker's rules on a client started the way it starts: the skill slots
// and books by level, the awakening amounts and the profession rows at levels 0, 10 and 30, the
// picker's page counts and groups, the extra-attribute lines, the three requests' field order and
// the item rows the pages name.
#include <gtest/gtest.h>

#include "../prompts/PromptsFixture.h"
#include "app/config/ResFrameConfig.h"
#include "app/models/player/model_user.h"
#include "app/net/HeroMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/heroConfig.h"
#include "app/public/itemsCfg.h"
#include "app/update/ManageResUpdate.h"
#include "app/views/gameWorld/choose/UI_Choose.h"
#include "app/views/gameWorld/choose/heroscreen.h"
#include "app/views/gameWorld/wujiangup/UI_Wujiangup.h"
#include "app/views/gameWorld/wujiangup/wujiangup_pages.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace {

using namespace app;

// The tests share the one MAIN_PLAYER, so the fixture empties its hero list before and after each
// of them. It resets nothing else: a test that changes fragments, equipment or base attributes has
// to put them back itself.
class WujiangupPagesTest : public prompttest::PromptTest {
protected:
    void SetUp() override {
        PromptTest::SetUp();
        ManageResUpdate().LoadingScripte();
        heroes().clearHeros();
    }
    void TearDown() override {
        // Heroes go before the base teardown, the reverse of SetUp, so the list is emptied while
        // the base fixture is still up.
        heroes().clearHeros();
        PromptTest::TearDown();
    }
    static model_heroManager& heroes() { return MAIN_PLAYER().getHeroManager(); }
    static std::string label(engine::Node* root, std::string_view name) {
        auto* t = root->findByNameAs<engine::ui::Text>(name);
        return t ? t->getString() : "<none>";
    }
    // Adds a hero with just a template id and a guid, then looks it up again by that guid. The
    // pointer belongs to the manager and must not be used after clearHeros().
    static hero* hold(int id, const std::string& guid) {
        heroes().add({.id = id, .GUID = guid});
        return heroes().getHero(guid);
    }
};

TEST_F(WujiangupPagesTest, SkillSlotsBooksAndCostsByLevel) {
    // Slots: two actives and a passive fill all three; one active and a passive hide slot 3.
    EXPECT_EQ(wujiangup::upgradeSlots({11, 12}, {21}), (std::array<int, 3>{11, 12, 21}));
    // The passive moves up behind the single active, and 0 marks the slot left empty.
    EXPECT_EQ(wujiangup::upgradeSlots({11}, {21}), (std::array<int, 3>{11, 21, 0}));
    // Actives are placed first and the list stops at three, so the passive 21 is dropped here.
    EXPECT_EQ(wujiangup::upgradeSlots({11, 12, 13}, {21}), (std::array<int, 3>{11, 12, 13}));
    EXPECT_EQ(wujiangup::upgradeSlots({}, {}), (std::array<int, 3>{0, 0, 0}));
    // The slots of 100002 (two actives, a passive) and 100003 (one active, a passive).
    const std::pair<int, std::array<int, 3>> shipped[] = {{100002, {10000201, 10000202, 20000201}},
                                                          {100003, {10000301, 20000302, 0}}};
    // The same rule run on the configured skill sets, so a table edit to either hero shows up here
    // as well.
    for (const auto& [id, slots] : shipped) {
        const HeroSkillSet& set = GetHeroTemplate(id)->skill_set;
        EXPECT_EQ(wujiangup::upgradeSlots(set.active, set.passive), slots) << id;
    }
    // Levels 2, 3 and 6 below a high limit: the book and the next row's silver.
    hero* h = hold(109002, "{A}"); // awakened nine times: limit 9
    ASSERT_NE(h, nullptr);
    // The cost is a string because the view holds the text to be drawn, not the number.
    struct Case {
        int lv, book;
        const char* cost;
    };
    // The second argument is the number of books owned. At level 2 the view names book 10001,
    // costs "50000" and shows the level as "2/9", the 9 being this hero's limit.
    for (const Case& c : {Case{2, 10001, "50000"}, Case{3, 10002, "100000"}, Case{6, 10003, "200000"}}) {
        h->setSkillLv(c.lv);
        const wujiangup::SkillUpgradeView v = wujiangup::skillUpgradeOf(*h, 10);
        EXPECT_EQ(v.book, c.book) << c.lv;
        EXPECT_EQ(v.cost, c.cost) << c.lv;
        EXPECT_EQ(v.level, std::to_string(c.lv) + "/9");
    }
    // Books 9, 10, 25: red below ten, else green.
    h->setSkillLv(2);
    // The third value only picks the expected colour: 6 means too few books, compared with
    // amountColour(0, 1), and 2 means enough, compared with amountColour(1, 1). Ten owned of ten
    // needed already counts as enough.
    const std::tuple<int64_t, const char*, int> books[] = {{9, "9/10", 6}, {10, "10/10", 2}, {25, "25/10", 2}};
    for (const auto& [owned, text, quality] : books) {
        const wujiangup::SkillUpgradeView v = wujiangup::skillUpgradeOf(*h, owned);
        EXPECT_EQ(v.books, text);
        // booksColour is optional, so the test stops here rather than dereference an empty one on
        // the next line.
        ASSERT_TRUE(v.booksColour);
        EXPECT_EQ(*v.booksColour, wujiangup::amountColour(quality == 6 ? 0 : 1, 1)) << owned;
    }
    // Never awakened: "0", "0/0", no colour change; and the row the table lacks (level 10 under a
    // downloaded limit above 9) draws the same, logged.
    hero* fresh = hold(100002, "{B}");
    fresh->setSkillLv(0);
    // Four books are passed in, yet the text must be "0/0": with a limit of 0 there is no next
    // level, and the owned count is not shown.
    const wujiangup::SkillUpgradeView none = wujiangup::skillUpgradeOf(*fresh, 4);
    EXPECT_EQ(none.cost, "0");
    EXPECT_EQ(none.books, "0/0");
    EXPECT_EQ(none.level, "0/0");
    EXPECT_FALSE(none.booksColour);
    h->setSkillLv(9);
    // Changing the id in place gives the held hero another template while its guid and level stay.
    // Level 9 is below the limit of 10, so the view looks for row 10 and finds none.
    h->id = 110002; // a limit of 10 with no row 10
    // The capture starts only now, so the count of one below belongs to the single call that
    // follows.
    engine::LogCapture log(engine::LogLevel::Info);
    const wujiangup::SkillUpgradeView missing = wujiangup::skillUpgradeOf(*h, 10);
    EXPECT_EQ(missing.cost, "0");
    EXPECT_EQ(missing.books, "0/0");
    EXPECT_EQ(log.count("has no level-up row"), 1u);
    h->id = 109002;
}

TEST_F(WujiangupPagesTest, ProfessionRowsAtLevelsZeroTenAndThirty) {
    hero* h = hold(100002, "{C}");
    ASSERT_NE(h, nullptr);
    const OccuRow* occu = GetOccuCfg(h->getProfessionType());
    ASSERT_NE(occu, nullptr);
    // Rows are indexed by level, so the last level is the size less one: 31 rows would give 30.
    // Taking it from the table keeps the end case right if rows are added.
    const int last = int(occu->upgrade.size()) - 1;
    for (int L : {0, 10}) {
        h->setOccupatpower(L);
        const wujiangup::ProfessionView v = wujiangup::professionOf(*h, 35);
        // The price of a step sits in the row of the level it leads to: level 0 reads row 1 and
        // level 10 reads row 11.
        const OccuUpgrade& next = occu->upgrade[size_t(L + 1)];
        EXPECT_EQ(v.item, next.item_id) << L;
        // The owned side is 0 because this test gives the player no material.
        EXPECT_EQ(v.amount, "0/" + std::to_string(next.item_num)) << L;
        EXPECT_EQ(v.cost, std::to_string(next.gold)) << L;
        EXPECT_EQ(v.level, std::to_string(L) + "/35");
    }
    // The last row: no material, "0/0", the cost 0 (logged), the after-stats equal to now.
    engine::LogCapture log(engine::LogLevel::Info);
    h->setOccupatpower(last);
    const wujiangup::ProfessionView top = wujiangup::professionOf(*h, 35);
    EXPECT_EQ(top.item, 0);
    EXPECT_EQ(top.amount, "0/0");
    EXPECT_EQ(top.cost, "0");
    EXPECT_EQ(log.count("has no row"), 1u);
    EXPECT_EQ(h->getAttackTotalWithNextOccupatpower(), h->getAttackTotal());
}

TEST_F(WujiangupPagesTest, TheAwakeningPageOfTheLastFormAndOf100002) {
    // The amounts are set before the page is filled, since the labels are read straight after
    // updateTo. They appear below as "120/300" and "4/10".
    MAIN_PLAYER().getBaseAttr()._jianghun = 120;
    heroes().updateFragment({100002, 4});
    hold(109002, "{L}");
    hold(100002, "{F}");
    auto screen = std::make_shared<UI_Wujiangup>();
    screen->updateTo("{L}");
    engine::Node* wake = screen->page(2);
    const HeroRow* last = GetHeroTemplate(109002);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(wake->getChildByName("Panel_2")->isVisible(), last->wake_item_id == 0);
    // Without a template for the next form, the name and stat labels must be present but empty.
    if (!GetHeroTemplate(last->wake_des_id)) {
        for (const char* n : {"Text_15_1", "Text_15_0_3_0", "Text_15_0_0_0_0", "Text_15_0_1_0_0", "Text_15_0_2_0_0"})
            EXPECT_EQ(label(wake, n), "") << n;
    }
    // The same screen is reused for a second hero, so the panel and the labels must be refreshed
    // and not left over from the last form.
    screen->updateTo("{F}");
    EXPECT_FALSE(wake->getChildByName("Panel_2")->isVisible());
    EXPECT_EQ(label(wake, "Text_34"), "4/10");
    EXPECT_EQ(label(wake, "Text_34_0"), std::to_string(MAIN_PLAYER().getGoodsManager().getCount(90001)) + "/50");
    EXPECT_EQ(label(wake, "Text_34_0_0"), "120/300");
    EXPECT_EQ(label(wake, "Text_34_0_0_0"), "100000");
    EXPECT_EQ(label(wake, "Text_15_1"), GetHeroTemplate(101002)->name);
    const hero* h = heroes().getHero("{F}");
    EXPECT_EQ(label(wake, "Text_15_0_3_0"), std::to_string(h->getEvoFinshAttackTotal()));
    // The fixture clears only heroes, so the fragments and _jianghun are put back by hand.
    heroes().clearFragments();
    MAIN_PLAYER().getBaseAttr()._jianghun = 1;
}

TEST_F(WujiangupPagesTest, PickerPagesGroupsAndExtraLines) {
    // Each entry is pieces, slots per page, pages. The division rounds up with a minimum of one: 0
    // pieces still give 1 page, 8 at 4 give exactly 2, and 9 at 4 give 3.
    const std::tuple<size_t, int, int> pages[] = {{0, 3, 1}, {3, 3, 1}, {4, 3, 2}, {9, 4, 3}, {8, 4, 2}};
    for (const auto& [n, per, count] : pages)
        EXPECT_EQ(choose::pageCount(n, per), count) << n << " at " << per;
    // The value is a fraction in text, drawn as a percentage with two decimals. It is padded on
    // the left so that 5.12% and 12.34% end in the same column.
    EXPECT_EQ(choose::extraLine(E_CRIT, "0.0512"), "暴击  5.12%");
    EXPECT_EQ(choose::extraLine(E_HP, "0.1234"), "生命 12.34%");
    // Hero group 0: highest star first, team members out; values outside 0 to 9 give no pieces.
    hold(100301, "{H1}");
    hold(100002, "{H2}");
    hold(100102, "{H3}");
    EXPECT_EQ(choose::heroGroup(0), (std::vector<std::string>{"{H2}", "{H3}", "{H1}"}));
    // 10 and -1 lie just outside either end of the range.
    EXPECT_TRUE(choose::equipGroup(10).empty());
    EXPECT_TRUE(choose::equipGroup(-1).empty());
}

TEST_F(WujiangupPagesTest, PickerEntriesPagesAndTheCloseOverPieces) {
    model_equipManager& equips = MAIN_PLAYER().getEquipManager();
    // The fixture does not clear equipment, so this test empties it here and again at its end.
    equips.clearEquips();
    // Opens a picker on the popup layer. The layer and the returned pointer share ownership, so a
    // test can still inspect the picker after it has left the layer.
    auto open = [&](int mode) {
        auto picker = std::make_shared<UI_Choose>();
        layer(LAYER_ID_POPUP)->addChild(picker);
        picker->setEquipMode(mode);
        picker->setMax(8);
        return picker;
    };
    // Counts the visible slots of a page. Unused slots stay in items() and are merely hidden, so
    // the size of items() would not tell how many pieces are shown.
    auto shownSlots = [](const UI_Choose& p, size_t page) {
        size_t n = 0;
        for (const auto& item : p.builtPage(page)->items())
            n += item->getResourceNode()->isVisible();
        return n;
    };
    // None: one page of hidden slots, page 1 of 1.
    auto none = open(1);
    EXPECT_EQ(none->maxpage(), 1);
    EXPECT_EQ(none->builtPages(), 1u);
    EXPECT_EQ(shownSlots(*none, 0), 0u);
    EXPECT_EQ(label(none.get(), "page"), "当前页:1/1");
    none->removeFromParent();
    // Three pieces: one page; four: two, the second with one piece and two hidden slots.
    const std::vector<EquipExtraAttr> six = {{E_CRIT_DAMAGE, "0.1000"}, {E_CRIT, "0.0512"}, {E_TENACITY, "0.0800"},
                                             {E_HIT, "0.0300"},         {E_MISS, "0.0200"}, {E_HP, "0.0100"}};
    // Two off attributes tie at 12 above a 3, and there are six extras for five lines, so this one
    // piece covers both the tie and the cut.
    equips.addEqu(
        {.guid = "{P1}", .id = 10011, .off_attr_1 = 12, .off_attr_2 = 12, .off_attr_3 = 3, .other_attr = six});
    auto piece = [](const char* guid, int id, int mainlevel = 0) {
        EquipParams e;
        e.guid = guid;
        e.id = id;
        e.mainlevel = mainlevel;
        return e;
    };
    equips.addEqu(piece("{P2}", 50011));
    equips.addEqu(piece("{P3}", 20011, 2));
    auto three = open(1);
    EXPECT_EQ(three->maxpage(), 1);
    EXPECT_EQ(shownSlots(*three, 0), 3u);
    // Equal largest off attributes both highlighted; five of six extras; "+" only above 0.
    engine::Node* first = three->builtPage(0)->items()[0]->getResourceNode();
    auto colourOf = [&](const char* name) { return first->findByNameAs<engine::ui::Text>(name)->getTextColor(); };
    EXPECT_EQ(colourOf("Text_off_1"), (engine::Color4B{255, 90, 0, 255}));
    EXPECT_EQ(colourOf("Text_off_2"), (engine::Color4B{255, 90, 0, 255}));
    EXPECT_NE(colourOf("Text_off_3"), (engine::Color4B{255, 90, 0, 255}));
    for (int k = 1; k <= 5; ++k)
        EXPECT_TRUE(first->findByName("Text_other_" + std::to_string(k))->isVisible()) << k;
    EXPECT_EQ(label(first, "Text_other_1"), choose::extraLine(E_CRIT_DAMAGE, "0.1000"));
    EXPECT_FALSE(first->findByName("Text_plus")->isVisible());
    // Items are ordered by template id, not by when they were added: 10011, 20011, 50011. {P3},
    // added last, is therefore the middle one and shows its main level as "+2".
    engine::Node* second = three->builtPage(0)->items()[1]->getResourceNode(); // by template id
    EXPECT_TRUE(second->findByName("Text_plus")->isVisible());
    EXPECT_EQ(label(second, "Text_plus"), "+2");
    // The orange piece's effect goes at the close, before the fade; the goods key stays.
    engine::Node* orange = three->builtPage(0)->items()[2]->getResourceNode()->findByName("Panel_2");
    // Counts the Armature nodes anywhere under the panel. The walk is a std::function because a
    // lambda held in auto cannot call itself by name.
    auto effects = [&] {
        size_t n = 0;
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            n += node->typeName() == "Armature";
            for (auto& c : node->getChildren())
                walk(c.get());
        };
        walk(orange);
        return n;
    };
    EXPECT_EQ(effects(), 1u);
    // No frame is advanced between close() and the next check, so the effect must go within the
    // call itself. The picker leaves its parent only during the frames run below.
    three->close();
    EXPECT_EQ(effects(), 0u);
    for (int i = 0; i < 30; ++i)
        director()->advance(prompttest::kFrame);
    EXPECT_EQ(three->getParent(), nullptr);
    EXPECT_TRUE(ResConfig().count("ui_image/goods/goods"));
    // The fourth piece overflows the three slots of a page, which gives a second page with one
    // visible slot.
    equips.addEqu(piece("{P4}", 10012));
    auto four = open(1);
    EXPECT_EQ(four->maxpage(), 2);
    EXPECT_EQ(four->builtPages(), 2u);
    EXPECT_EQ(shownSlots(*four, 1), 1u);
    four->removeFromParent();
    equips.clearEquips();
}

TEST_F(WujiangupPagesTest, RequestsCarryTheGuidAloneAndTheNamedItemsHaveRows) {
    const std::vector<SendArg> args = msgwire::toSendArgs(msgwire::C2MS_HeroGuid{"{G}"});
    // Stops here if the count is wrong, because args[0] is read next.
    ASSERT_EQ(args.size(), 1u);
    EXPECT_EQ(args[0].kind(), SendArg::Kind::String);
    EXPECT_EQ(args[0].text(), "{G}");
    // The first three are the skill books expected by level above, and 90001 is the item counted
    // on the awakening page.
    for (int id : {10001, 10002, 10003, 90001, 90011, 11005})
        EXPECT_NE(getItemDisplayConfig(id), nullptr) << id;
    // The picker's layouts with their bound names.
    const std::pair<const char*, std::vector<std::string>> layouts[] = {
        {"ui_instance/choose/choose_layer",
         {"main_layout", "shadow_layout", "button_exit", "tab_1", "tab_2", "guide", "PageView_1", "page", "Button_3"}},
        {"ui_instance/choose/choose_equip", {"main_layout"}},
        {"ui_instance/choose/choose_hero", {"main_layout"}},
        {"ui_instance/choose/equip_item",
         {"Panel_1", "CheckBox_1", "Panel_2", "Text_name", "Text_plus", "Text_lv", "Text_score", "Text_main_name",
          "Text_main_value", "Text_off_1", "Text_off_5", "Text_other_1", "Text_other_5"}},
        {"ui_instance/choose/hero_item",
         {"main_layout", "CheckBox_1", "icon_node", "Text_name", "Text_3_0", "Image_1", "Text_power"}},
        {"ui_instance/choose/hero_screen", {"main_layout", "shadow_layout", "Button_10"}},
    };
    // ASSERT_NE ends the whole test on a layout that fails to load, as root is dereferenced next.
    // The trace adds the layout's name to the failure message.
    for (const auto& [layout, names] : layouts) {
        SCOPED_TRACE(layout);
        engine::NodePtr root = engine::LayoutLoader::getInstance()->createNode(layout);
        ASSERT_NE(root, nullptr);
        for (const std::string& n : names)
            EXPECT_NE(root->findByName(n), nullptr) << n;
    }
    engine::NodePtr screen = engine::LayoutLoader::getInstance()->createNode("ui_instance/choose/hero_screen");
    // These names come from the screen's own tables, so a group or count added there without a
    // node in the layout fails here.
    for (const heroscreen::Group& g : heroscreen::kGroups)
        EXPECT_NE(screen->findByName(g.button), nullptr) << g.button;
    for (const char* n : heroscreen::kCounts)
        EXPECT_NE(screen->findByName(n), nullptr) << n;
}

} // namespace
