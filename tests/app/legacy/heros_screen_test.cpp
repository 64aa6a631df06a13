// The older hero screen on the scene's popup layer, driven by taps and events on the manual clock,
// without a server: the panels' numbers at their edges (costs, cap, the after column, the rates,
// the awakening digit, the profession rows, the split panel after its hero has gone), the lists'
// rules (the viewed hero, an empty faction, the fragment and atlas geometry) and the field order
// of every request these screens send, written out by hand and read back from the wire.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../backpack/BagFixture.h"
#include "app/net/HeroMsgs.h"
#include "app/net/LegacyHeroMsgs.h"
#include "app/net/MarketMsgs.h"
#include "app/public/cardLvUpNeedExpConfig.h"
#include "app/public/heroConfig.h"
#include "app/views/gameWorld/heros/UI_Hero.h"
#include "app/views/gameWorld/heros/heroSystem.h"
#include "app/views/gameWorld/heros/hero_info/hero_panels.h"
#include "app/views/gameWorld/heros/heros_lists.h"
#include "app/views/gameWorld/heros/heros_zhaomu.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"
#include "support/FieldOrderCase.h"
#include "support/SentRequests.h"

namespace {

using namespace app;
namespace mw = msgwire;

// Adding 10 keeps the last part at two digits for k from 0 to 89, so the GUID keeps its length:
// guidOf(1) ends in 0411 and guidOf(3) in 0413. A test names a hero by k alone and gets the same
// GUID back each time.
std::string guidOf(int k) {
    return "{D0000000-0000-4000-8000-0000000004" + std::to_string(10 + k) + "}";
}

// The hero manager is shared state reached through MAIN_PLAYER(), so heroes and fragments are
// emptied on both sides of each test. The static helpers work on a single panel or row, while
// open() brings up the whole screen through heroSystem.
class LegacyHeroes : public bagtest::BagTest {
protected:
    // The base fixture comes first, since the scene handed to the main page system is the one
    // current after it. loadMainPageSystem() has to precede the use of MainPageSystemInstance().
    // The player's level of 40 is the starting cap for hero levels; a test that needs another sets
    // it itself.
    void SetUp() override {
        BagTest::SetUp();
        loadMainPageSystem();
        MainPageSystemInstance()->scene = APP->getCurScene();
        heroes().clearHeros();
        heroes().clearFragments();
        MAIN_PLAYER().getBaseAttr()._lv = 40;
    }
    // Undone in the reverse order of SetUp: the heroes and the main page system go while the base
    // fixture still stands.
    void TearDown() override {
        heroes().clearHeros();
        heroes().clearFragments();
        resetMainPageSystem();
        BagTest::TearDown();
    }
    static model_heroManager& heroes() { return MAIN_PLAYER().getHeroManager(); }
    // k only chooses the GUID, while id chooses the hero template, so one template can be held
    // under several GUIDs. Adding the same k again would reuse a GUID, which is why the tests that
    // loop over cases clear the heroes first in each round.
    static void add(int k, int id, int lv = 1, int64_t exp = 0, int occu = 0) {
        HeroParams p;
        p.id = id;
        p.GUID = guidOf(k);
        p.LV = lv;
        p.EXP = exp;
        p.occupatpower = occu;
        heroes().add(p);
    }
    // A panel of the tab drawn for hero k.
    static std::shared_ptr<hero_panel> panelOf(const char* tab, int k) {
        // The panel is drawn by updateDisplay() without being put on a layer; a test that has to
        // tap it goes through press().
        std::shared_ptr<hero_panel> p = makeHeroPanel(tab);
        p->updateDisplay(guidOf(k));
        return p;
    }
    static std::string at(hero_panel* p, const std::string& path) {
        auto* t = p ? dynamic_cast<engine::ui::Text*>(p->at(path)) : nullptr;
        return t ? t->getString() : "<none>";
    }
    static std::string own(engine::Node* row, const char* name) {
        auto* t = row ? dynamic_cast<engine::ui::Text*>(row->getChildByName(name)) : nullptr;
        return t ? t->getString() : "<none>";
    }
    // A tap on a panel's button, the panel shown on the notice layer for it.
    void press(const std::shared_ptr<hero_panel>& p, const std::string& path) {
        // The panel has to be on a layer for the tap to reach its button. It is taken off again so
        // that it does not lie over what the next case opens; the caller's shared pointer keeps it
        // alive past the removal.
        layer(LAYER_ID_NOTICE)->addChild(p);
        tap(p->at(path));
        p->removeFromParent();
    }
    // Gives the opening half a second of the manual clock to run before a test reads the screen.
    UI_Hero* open(const Value& params = Value()) {
        system.open(params);
        settle(0.5);
        return system.openScreen();
    }
    heroSystem system;
};

TEST_F(LegacyHeroes, UpgradePanelShowsItsCostsAsComputedAndItsAfterColumnBelowTheLimit) {
    struct Case {
        const char* what;
        int playerLv, lv;
        int64_t exp;
        std::vector<std::string> costs; // jingyan1, yinliang1, jingyan10, yinliang10
        bool after;
    };
    // The limit case takes its price from the table instead of a number, so a change of that row
    // does not break it. The fixed figures of the other cases do depend on the table.
    const int64_t need100 = *cardLvUpNeedExpConfig_LvUpNeedExp(100);
    // At level 10 the next step costs 238 with nothing saved, as the third case shows, so 100
    // saved leaves 238 - 100 = 138. The ten-level price stops at the player's level: 420 covers 10
    // to 12 only. At level 100 it is "0" though the player is at 120. With the player at 5, below
    // the hero, the figure is level 5's total less 822, as computed and not raised to zero.
    const Case cases[] = {
        {"level 10 with 100, cap 12", 12, 10, 100, {"138", "138", "420", "420"}, true},
        {"at the template's limit", 120, 100, 0, {std::to_string(need100), std::to_string(need100), "0", "0"}, false},
        {"above the player's level",
         5,
         10,
         0,
         {"238", "238", std::to_string(-822 + 0 + *cardLvDownExpConfig_zongExp(5)),
          std::to_string(-822 + *cardLvDownExpConfig_zongExp(5))},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case reuses the GUID of hero 1, so the previous hero has to go first. The player's
        // level has to be set before panelOf() draws the costs from it.
        heroes().clearHeros();
        MAIN_PLAYER().getBaseAttr()._lv = c.playerLv;
        add(1, 100006, c.lv, c.exp);
        auto p = panelOf("武将升级", 1);
        EXPECT_EQ(
            (std::vector<std::string>{at(p.get(), "ctrl_layout/jingyan1"), at(p.get(), "ctrl_layout/yinliang1"),
                                      at(p.get(), "ctrl_layout/jingyan10"), at(p.get(), "ctrl_layout/yinliang10")}),
            c.costs);
        EXPECT_EQ(p->at("attr_layout/after")->isVisible(), c.after);
        // The level is written even when the column is hidden: the second case expects 101 in it.
        EXPECT_EQ(at(p.get(), "attr_layout/after/level"), std::to_string(c.lv + 1));
        // The after column on the before column's basis: the totals plus one level's gain.
        const int total = heroes().getHero(guidOf(1))->getAttackTotal();
        EXPECT_EQ(at(p.get(), "attr_layout/befor/atk"), std::to_string(total));
        EXPECT_EQ(at(p.get(), "attr_layout/after/atk"),
                  std::to_string(total + heroConfig_computeAttack(100006, c.lv + 1) -
                                 heroConfig_computeAttack(100006, c.lv)));
    }
}

TEST_F(LegacyHeroes, InfoPanelShowsTheRatesAsPercentAndItsToggleComesBackInTwoClicks) {
    add(1, 100006);
    auto p = panelOf("武将列表", 1);
    const std::string a = "attr_layout/attr_node/";
    // The rates are checked on a level 1 hero with no profession levels, the defaults of add().
    EXPECT_EQ(at(p.get(), a + "baoji/count"), "5%");
    EXPECT_EQ(at(p.get(), a + "mingzhong/count"), "95%");
    EXPECT_EQ(at(p.get(), a + "baoshang/count"), "150%");
    EXPECT_EQ(at(p.get(), a + "shanbi/count"), "0%");
    EXPECT_FALSE(p->hasListeners());
    // The cast also checks that makeHeroPanel() built the info view for this tab.
    auto* toggle = dynamic_cast<heros_info_view*>(p.get());
    ASSERT_NE(toggle, nullptr);
    // Which face is shown first is read, not assumed. If the description starts visible, one
    // toggle hides it and shows attr_node, so attr_node's visibility then equals bioFirst. If it
    // starts hidden, the same comparisons hold the other way round.
    const bool bioFirst = p->at("attr_layout/descrip_node")->isVisible();
    toggle->toggle();
    EXPECT_NE(p->at("attr_layout/descrip_node")->isVisible(), bioFirst);
    EXPECT_EQ(p->at("attr_layout/attr_node")->isVisible(), bioFirst);
    toggle->toggle();
    EXPECT_EQ(p->at("attr_layout/descrip_node")->isVisible(), bioFirst);
}

TEST_F(LegacyHeroes, AwakeningPanelReadsItsDigitAndShowsNothingToPayWithoutAnAwakening) {
    // Takes the first such template in the config's order, so the case does not hang on one id. If
    // none is found, last stays 0 and the ASSERT below stops the test before a case is built from
    // it.
    int last = 0; // a template without an awakening
    for (const auto& [id, row] : heroConfig())
        if (row.wake_des_id == 0 && id >= 100000) {
            last = id;
            break;
        }
    ASSERT_NE(last, 0);
    struct Case {
        int id;
        std::string descrip, silver, soul;
        bool after;
    };
    // The number in the label is the thousands digit of the id plus one: 100002 / 1000 = 100,
    // digit 0, label +1; 101002 / 1000 = 101, digit 1, label +2. A template that cannot be
    // awakened still gets its label with a number, but both prices read "0".
    const Case cases[] = {
        {100002, "觉醒+1需要:", "100000", "300", true},
        {101002, "觉醒+2需要:", "200000", "600", true},
        {last, "觉醒+" + std::to_string(last / 1000 % 10 + 1) + "需要:", "0", "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        heroes().clearHeros();
        add(1, c.id, 20);
        auto p = panelOf("武将觉醒", 1);
        EXPECT_EQ(at(p.get(), "ctrl_layout/descrip"), c.descrip);
        EXPECT_EQ(at(p.get(), "ctrl_layout/yinliang"), c.silver);
        EXPECT_EQ(at(p.get(), "ctrl_layout/jianghun"), c.soul);
        EXPECT_EQ(p->at("attr_layout/after")->isVisible(), c.after);
        // Without an awakened template wake_des_id is 0, so there is nothing to compute an after
        // column from.
        if (!c.after)
            continue;
        // The after column on the before column's basis: the totals plus what the awakened
        // template's formula adds at the same level, so that awakening never reads as a fall.
        const hero* h = heroes().getHero(guidOf(1));
        const int into = GetHeroTemplate(c.id)->wake_des_id;
        // A plain function pointer per stat lets one loop run the four formulas, which share the
        // signature of id and level.
        struct Stat {
            const char* field;
            int before;
            int (*formula)(int, int);
        };
        for (const Stat& s : {Stat{"atk", h->getAttackTotal(), heroConfig_computeAttack},
                              Stat{"hp", h->getHPTotal(), heroConfig_computeHP},
                              Stat{"wufang", h->getWuFangTotal(), heroConfig_computePDef},
                              Stat{"fafang", h->getMoFangTotal(), heroConfig_computeMDef}}) {
            SCOPED_TRACE(s.field);
            // 20 is the level given to add() above. Both terms use it, so the gain comes from the
            // change of template alone.
            const int gain = s.formula(into, 20) - s.formula(c.id, 20);
            EXPECT_GE(gain, 0) << "the awakened template is no weaker";
            EXPECT_EQ(at(p.get(), std::string("attr_layout/befor/") + s.field), std::to_string(s.before));
            EXPECT_EQ(at(p.get(), std::string("attr_layout/after/") + s.field), std::to_string(s.before + gain));
        }
    }
}

TEST_F(LegacyHeroes, ProfessionPanelShowsTheNextRowAndNothingPastTheTop) {
    const OccuRow* occu = GetOccuCfg(GetHeroTemplate(100006)->profession);
    ASSERT_NE(occu, nullptr);
    // Row 0 stands for the level before the first upgrade, so the top level is the size less one.
    // At least 2 is asked for so that level 0 and level n - 1 are different cases.
    const int n = int(occu->upgrade.size()) - 1;
    ASSERT_GE(n, 2);
    struct Case {
        int level;
        std::string lv, silver, count;
    };
    auto row = [&](int k) { return occu->upgrade[size_t(k)]; };
    // The price shown at a level is in the row of the level to be reached, so level 0 reads row 1
    // and level n - 1 reads row n. Level n has no next row, and both price labels are blank there.
    const Case cases[] = {
        {0, "0/" + std::to_string(n), std::to_string(row(1).gold), std::to_string(row(1).item_num) + "/0"},
        {n - 1, std::to_string(n - 1) + "/" + std::to_string(n), std::to_string(row(n).gold),
         std::to_string(row(n).item_num) + "/0"},
        {n, std::to_string(n) + "/" + std::to_string(n), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        heroes().clearHeros();
        add(1, 100006, 10, 0, c.level);
        auto p = panelOf("职业强化", 1);
        const hero* h = heroes().getHero(guidOf(1));
        EXPECT_EQ(at(p.get(), "ctrl_layout/lv"), c.lv);
        EXPECT_EQ(at(p.get(), "ctrl_layout/yinliang"), c.silver);
        EXPECT_EQ(at(p.get(), "ctrl_layout/count"), c.count);
        // goods_node holds one child while there is a next row to pay for, and none at the top.
        EXPECT_EQ(p->at("ctrl_layout/goods_node")->getChildrenCount(), c.level < n ? 1u : 0u);
        EXPECT_EQ(at(p.get(), "attr_layout/after/atk"), std::to_string(h->getAttackTotalWithNextOccupatpower()));
        // A profession step does not touch the hero's own level, so the after column repeats 10,
        // unlike the upgrade panel's.
        EXPECT_EQ(at(p.get(), "attr_layout/after/level"), "10");
    }
}

TEST_F(LegacyHeroes, SplitPanelHidesAtTheFirstRefreshAfterItsHeroHasGoneAndTheOthersKeepTheirFields) {
    add(1, 100006, 10);
    auto split = panelOf("武将碎化", 1);
    auto rebirth = panelOf("武将重生", 1);
    EXPECT_TRUE(split->isVisible());
    // The attack on this panel is the base value, where the before column of the upgrade and
    // awakening panels shows the total.
    EXPECT_EQ(at(split.get(), "attr_layout/att/count"), std::to_string(heroes().getHero(guidOf(1))->getBaseAttack()));
    // With the hero still there a refresh must leave the panel visible, which ties the later
    // hiding to the removal and not to refreshing as such.
    split->updateDisplay(split->heroGuid()); // a refresh before the removal
    EXPECT_TRUE(split->isVisible());
    heroes().removeHero(guidOf(1));
    // Each panel is asked to redraw the GUID it was drawn for, which now finds nobody. The split
    // panel answers by hiding, the rebirth panel by leaving its last drawn fields in place.
    split->updateDisplay(split->heroGuid());
    rebirth->updateDisplay(rebirth->heroGuid());
    EXPECT_FALSE(split->isVisible());
    EXPECT_EQ(at(rebirth.get(), "name"), "司马懿") << "kept";
}

TEST_F(LegacyHeroes, ListKeepsItsViewedHeroAndShowsAnEmptyFactionEmpty) {
    add(1, 100006); // faction 1
    add(2, 100101); // faction 1
    add(3, 100107); // faction 2
    // Hero 3 is of faction 2 while the list opens on faction 1, so list and panel differ from the
    // start: he is viewed but has no row.
    UI_Hero* screen = open(Value::record({{"target", "武将升级"}, {"guid", guidOf(3)}}));
    ASSERT_NE(screen, nullptr);
    heros_conventional_view* list = screen->conventional();
    EXPECT_EQ(list->filtered(), (std::vector<std::string>{guidOf(1), guidOf(2)})) << "faction 1 without him";
    EXPECT_EQ(list->panel()->heroGuid(), guidOf(3)) << "the panel shows him";
    EXPECT_EQ(screen->bar()->selectedTabs(), std::vector<int>{2});

    screen->switchDisplay("武将觉醒");
    EXPECT_EQ(list->panel()->kind().className, std::string("heros_juexing_view"));
    EXPECT_EQ(list->panel()->heroGuid(), guidOf(3)) << "kept across tabs";

    list->selectCountry(1); // the selected box ignores the tap
    EXPECT_EQ(list->panel()->heroGuid(), guidOf(3));
    // Rows count from 0, so row 1 is the second hero of faction 1, guidOf(2).
    list->tapRow(1);
    EXPECT_EQ(list->panel()->heroGuid(), guidOf(2));

    list->selectCountry(3); // nobody of faction 3
    EXPECT_EQ(list->viewed(), "");
    // Rows once made are kept and hidden, so the number of made rows says nothing about how many
    // heroes are shown.
    for (size_t i = 0; i < list->madeRows(); ++i)
        EXPECT_FALSE(list->rowNode(i)->isVisible()) << i;
    // An empty list still gets the height of 4.075 rows: 126 * 4.075 + 72 = 585.45.
    EXPECT_FLOAT_EQ(list->listArea()->getInnerContainerSize().height, 126 * 4.075f + 72);
    EXPECT_EQ(at(list->panel(), "name"), "") << "the panel as created";
    // The chosen box stops taking touches, and the one chosen before must take them again, or the
    // player could not go back to faction 1.
    EXPECT_FALSE(list->box(3)->isTouchEnabled());
    EXPECT_TRUE(list->box(1)->isTouchEnabled());

    // Switching to the same target changes nothing; an unknown name shows no area.
    hero_panel* shown = list->panel();
    screen->switchDisplay("武将觉醒");
    // Comparing the pointer checks that the panel was kept and not made anew.
    EXPECT_EQ(list->panel(), shown);
    screen->switchDisplay("无此目标");
    EXPECT_FALSE(list->visible());
    EXPECT_FALSE(screen->fragments()->visible());
}

TEST_F(LegacyHeroes, FragmentsSitTwoARowAndTheAtlasFiveARow) {
    // The last id belongs to no known hero, which gives its entry the placeholder name and the 0
    // after the slash. Seven entries also leave the fourth row half filled.
    const int ids[] = {100006, 100101, 100102, 100103, 100107, 100108, 999999};
    for (int id : ids)
        heroes().addFragment({id, 12});
    // Owning hero 100006 is what gives row 0 its "have" mark and hides its merge button.
    add(1, 100006);
    UI_Hero* screen = open(Value::record({{"target", "碎片列表"}}));
    ASSERT_NE(screen, nullptr);
    heros_fragments_view* pieces = screen->fragments();
    ASSERT_EQ(pieces->entries().size(), 7u);
    const float top = 4.4f; // ceil(7 / 2) = 4 rows, at least 4.4
    for (size_t i = 0; i < 7; ++i) {
        const engine::Vec2 p = pieces->rowNode(i)->getPosition();
        // Positions are measured from the bottom. With top = 4.4, entry 0 sits at x 0, y 10 + 120
        // * 3.4 = 418, and entry 6, the first of the fourth row, at x 0, y 10 + 120 * 0.4 = 58.
        EXPECT_FLOAT_EQ(p.x, 445.0f * float(i % 2)) << i;
        EXPECT_FLOAT_EQ(p.y, 10 + 120 * (top - float(i / 2 + 1))) << i;
    }
    // The inner height counts the four real rows, 120 * 4 + 10 = 490, and gives way to the area's
    // own height when that is larger.
    EXPECT_FLOAT_EQ(pieces->area()->getInnerContainerSize().height,
                    std::max(120.0f * 4 + 10, pieces->area()->getContentSize().height));
    EXPECT_EQ(own(pieces->rowNode(0), "count"), "12/30");
    EXPECT_TRUE(pieces->rowNode(0)->getChildByName("have")->isVisible());
    EXPECT_FALSE(pieces->rowNode(0)->getChildByName("button_hecheng")->isVisible());
    EXPECT_EQ(own(pieces->rowNode(6), "name"), "未知目标");
    EXPECT_EQ(own(pieces->rowNode(6), "count"), "12/0");
    // Redrawn on a merge only.
    const int draws = pieces->draws();
    // The number of draws is compared, not the look of the rows, as a needless redraw would leave
    // the same picture.
    dispatchGlobaleEvent(kHeroManagerModule, "suipian", Value::table());
    EXPECT_EQ(pieces->draws(), draws);
    dispatchGlobaleEvent(kHeroManagerModule, "hecheng", Value::table());
    EXPECT_EQ(pieces->draws(), draws + 1);

    screen->switchDisplay("武将图鉴");
    heros_atlas* atlas = screen->atlas();
    // Twelve items reach into a third row of five, so the loop covers the step from row to row
    // twice.
    ASSERT_GE(atlas->items().size(), 12u);
    // The division is done in float so that ceil() sees a part-filled row: 12 items would make
    // ceil(2.4) = 3 rows, with item 0 at y 150 + 260 * 2 = 670 and item 10 at y 150. At least two
    // rows are counted.
    const float rows = std::max(std::ceil(float(atlas->items().size()) / 5), 2.0f);
    for (size_t i = 0; i < 12; ++i) {
        const engine::Vec2 p = atlas->items()[i]->getPosition();
        EXPECT_FLOAT_EQ(p.x, 80 + 165.0f * float(i % 5)) << i;
        EXPECT_FLOAT_EQ(p.y, 150 + 260 * (rows - float(i / 5 + 1))) << i;
    }
}

// The base part holds the hand-written wire, the decoder and the encoder; send adds the path from
// the button or dialog to the wire.
struct SendCase : testsupport::FieldOrderCase {
    // In send(std::move(send)) the outer name is the member and the inner one the parameter.
    SendCase(const char* name, engine::MsgId id, std::vector<testsupport::Field> wire,
             std::function<bool(engine::CRecvMsg&)> decodes, std::function<engine::CSendMsg()> writes,
             std::function<void()> send)
        : FieldOrderCase{name, id, std::move(wire), std::move(decodes), std::move(writes)}, send(std::move(send)) {}
    std::function<void()> send;
};

TEST_F(LegacyHeroes, EveryRequestGoesOutInItsFieldOrder) {
    // The connection has to stand before the first tap, since each request is read back from it.
    testsupport::SentRequests sent;
    ASSERT_TRUE(sent.connect());
    // Hero level 30 under a player level of 40 leaves room for both upgrade buttons. The one
    // fragment added next is entry 0 for the merge and soul cases.
    add(1, 100006, 30);
    heroes().addFragment({100102, 20});
    MAIN_PLAYER().getBaseAttr()._lv = 40;
    const std::string g = guidOf(1);
    // Four requests carry the GUID alone and share this builder. The inner lambdas take g, id, tab
    // and button by copy: they run after guidCase() has returned, when references to its
    // parameters would be dead.
    auto guidCase = [&](const char* name, engine::MsgId id, const char* tab, const char* button) {
        return SendCase{name,
                        id,
                        {g},
                        [g](engine::CRecvMsg& m) {
                            mw::C2MS_HeroGuid x;
                            return mw::readWhole(m, x) && x.guid == g;
                        },
                        [id, g] { return mw::encode(id, mw::C2MS_HeroGuid{g}); },
                        [this, tab, button] { press(panelOf(tab, 1), button); }};
    };
    const std::vector<SendCase> cases = {
        {"level-up by one",
         MSG_C2MS_SEND_HERO_LEVELUP,
         {g, 1},
         [g](engine::CRecvMsg& m) {
             mw::C2MS_HeroLevelUp x;
             return mw::readWhole(m, x) && x.guid == g && x.levels == 1;
         },
         [g] {
             return mw::encode(MSG_C2MS_SEND_HERO_LEVELUP, mw::C2MS_HeroLevelUp{g, 1});
         },
         [this] { press(panelOf("武将升级", 1), "ctrl_layout/button_upgrade1"); }},
        {"level-up to the cap 40",
         MSG_C2MS_SEND_HERO_LEVELUP,
         {g, 40},
         [g](engine::CRecvMsg& m) {
             // The second field is 40 here, the cap named by the case, where the one-level button
             // sends 1.
             mw::C2MS_HeroLevelUp x;
             return mw::readWhole(m, x) && x.guid == g && x.levels == 40;
         },
         [g] {
             return mw::encode(MSG_C2MS_SEND_HERO_LEVELUP, mw::C2MS_HeroLevelUp{g, 40});
         },
         [this] { press(panelOf("武将升级", 1), "ctrl_layout/button_upgrade10"); }},
        guidCase("awakening", MSG_C2MS_SEND_HERO_EVOLUTION, "武将觉醒", "ctrl_layout/button_juexing"),
        guidCase("profession", MSG_C2MS_HERO_OCCU_UPGRADE, "职业强化", "ctrl_layout/button_zhiye"),
        guidCase("skill", MSG_C2MS_HERO_UPGRADE_SKILL, "武将技能", "ctrl_layout/button_upgrade"),
        guidCase("rebirth", MSG_C2MS_HERO_REDUCED, "武将重生", "ctrl_layout/button_juexing"),
        {"split of one GUID alone",
         MSG_C2MS_PIECE_HERO_SPLIT,
         {g},
         [g](engine::CRecvMsg& m) {
             mw::C2MS_PieceSplitOne x;
             return mw::readWhole(m, x) && x.guid == g;
         },
         [g] { return mw::encode(MSG_C2MS_PIECE_HERO_SPLIT, mw::C2MS_PieceSplitOne{g}); },
         [this] { press(panelOf("武将碎化", 1), "attr_layout/button"); }},
        {"merge",
         MSG_C2MS_PIECE_HERO_MERGE,
         {100102},
         [](engine::CRecvMsg& m) {
             mw::C2MS_PieceMerge x;
             return mw::readWhole(m, x) && x.id == 100102;
         },
         [] { return mw::encode(MSG_C2MS_PIECE_HERO_MERGE, mw::C2MS_PieceMerge{100102}); },
         [this] {
             open(Value::record({{"target", "碎片列表"}}))->fragments()->merge(0);
         }},
        {"to hero soul by the id alone",
         MSG_C2MS_PIECE_TO_SOUL,
         {100102},
         [](engine::CRecvMsg& m) {
             mw::C2MS_PieceToSoulAll x;
             return mw::readWhole(m, x) && x.id == 100102;
         },
         [] { return mw::encode(MSG_C2MS_PIECE_TO_SOUL, mw::C2MS_PieceToSoulAll{100102}); },
         [this] {
             open(Value::record({{"target", "碎片列表"}}))->fragments()->toSoul(0);
         }},
        {"draw pick",
         MSG_C2MS_DRAW_SELECT,
         {5, 0},
         [](engine::CRecvMsg& m) {
             mw::C2MS_DrawSelect x;
             return mw::readWhole(m, x) && x.pick == 5 && x.zero == 0;
         },
         [] {
             return mw::encode(MSG_C2MS_DRAW_SELECT, mw::C2MS_DrawSelect{5, 0});
         },
         [] {
             Value list = Value::table();
             // Five cards fill the dialog's five slots, so that slot 5 can be clicked.
             for (int id : {100109, 100112, 100114, 100117, 100118})
                 list.push(Value::record({{"type_", eDT_Card}, {"id", id}}));
             auto d = std::make_shared<heros_zhaomu_dialog>(list);
             // Slots count from 1 and the later click replaces the earlier one, so the request
             // carries 5 and not 3.
             d->click(3);
             d->click(5);
             d->confirm();
         }},
    };
    for (const SendCase& c : cases) {
        testsupport::expectFieldOrder(c);
        SCOPED_TRACE(c.name);
        c.send();
        // drain() takes out what this case sent, so each case is counted by itself. The count is
        // asserted first because out[0] is read below.
        std::vector<engine::CRecvMsg> out = sent.drain();
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].GetType(), c.id);
        // Decoding consumes the fields, so the check that none remain has to follow it. Together
        // they catch a wrong field and an extra one at the end.
        EXPECT_TRUE(c.decodes(out[0])) << "the request as sent";
        EXPECT_EQ(out[0].remainingFields(), 0u);
    }
}

TEST_F(LegacyHeroes, RecruitDialogMarksOneSlotHidesTheRestAndSendsNothingWithoutAChoice) {
    // Two offers for five slots leave slots 3 to 5 hidden. The second card's slot is still shown,
    // only without the portrait.
    Value two = Value::table();
    two.push(Value::record({{"type_", eDT_Card}, {"id", 100006}}));
    two.push(Value::record({{"type_", eDT_Card}, {"id", 424242}})); // no hero row
    auto d = std::make_shared<heros_zhaomu_dialog>(two);
    // 0 means that no slot is chosen; the slots themselves count from 1.
    EXPECT_EQ(d->chosen(), 0);
    EXPECT_TRUE(d->slot(2)->isVisible());
    EXPECT_FALSE(d->slot(2)->getChildByName("wujiang")->getChildByName("icon")->isVisible());
    EXPECT_FALSE(d->slot(3)->isVisible()) << "beyond the offer";
    d->click(3);
    EXPECT_EQ(d->chosen(), 0) << "a hidden slot cannot be chosen";
    // The second click on the same slot does not take the choice back.
    d->click(2);
    d->click(2);
    EXPECT_EQ(d->chosen(), 2);
    // Clicking 0 clears the choice, so the mark must be gone from each of the five slots, the
    // hidden ones too.
    d->click(0);
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(d->slot(i)->getChildByName("choose")->isVisible()) << i;

    // With no offer waiting the recruit tab opens nothing.
    MAIN_PLAYER().drawcardManager.data.clear();
    EXPECT_EQ(heros_zhaomu_view::offer().length(), 0u);
    UI_Hero* screen = open(Value::record({{"target", "武将招募"}}));
    ASSERT_NE(screen, nullptr);
    // The count is compared with the one taken before the tap, so a dialog already on the layer
    // would not disturb the result.
    const size_t before = onNotice("heros_zhaomu_dialog").size();
    screen->zhaomu()->recruit("Button_2");
    EXPECT_EQ(onNotice("heros_zhaomu_dialog").size(), before);
}

} // namespace
