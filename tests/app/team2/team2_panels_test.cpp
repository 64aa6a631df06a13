// The team tab's parts as tables on the road's client: the selector by level and without a
// leader, the change-hero panel's order, pages and filters, the equipment candidates, the
// attribute formats, the skill icons, the tab list and the team tab's red dot, and an equipment
// dialog closed by its own exit.
#include "Team2Fixture.h"

#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/public/msg_s2c.h"
#include "app/tools/SortRule.h"
#include "app/views/dialogs/EquipDialog.h"
#include "app/views/dialogs/TeamDialogs.h"
#include "app/views/gameWorld/team2/formation/controler_team2_formation_main_node.h"
#include "app/views/gameWorld/team2/team/controler_team2_change_equip_node.h"
#include "app/views/gameWorld/team2/team/controler_team2_change_hero_node.h"
#include "app/views/gameWorld/team2/team/controler_team2_equips.h"
#include "app/views/gameWorld/team2/team/controler_team2_hero_all_info_node.h"
#include "app/views/gameWorld/team2/team/controler_team2_hero_operation_node.h"
#include "engine/base/Log.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "support/PromptRecorders.h"

using namespace team2test;

namespace {

std::string textAt(engine::Node* parent, const std::string& a, const std::string& b = "") {
    engine::Node* n = parent ? parent->findByName(a) : nullptr;
    if (n && !b.empty())
        n = n->findByName(b);
    auto* t = dynamic_cast<engine::ui::Text*>(n);
    return t ? t->getString() : "<none>";
}

// Helpers over the road's client: they open the team screen, touch positions by their number and
// set the team's members directly in the model.
class Team2Panels : public Team2Road {
protected:
    // Opens the screen with the event instead of a tap on the main page. The assert returns from
    // this helper alone; the calling test goes on after a failure.
    void open() {
        app::dispatchGlobaleEvent("mainpage_popup_buttons2", "duiwu_touched");
        advance(0.3);
        ASSERT_NE(tab(), nullptr);
    }
    // Closes the screen and opens it again, for tests that have changed the level or the members
    // directly in the model. It also serves as the first opening: the selector test calls it with
    // no screen open yet. Afterwards position 1 is selected.
    void reopen() {
        system()->closeTeamView();
        open();
    }
    // Positions count from 1 and the button list from 0. Since at() checks its range, a wrong
    // position throws instead of reading past the list; 0 wraps to a huge index and throws too.
    engine::Node* posNode(int idx) { return tab()->possetting()->buttons().at(size_t(idx - 1))->getView(); }
    void tapPos(int idx) { tap(posNode(idx)->getChildByName("btn")); }
    // The starting weapon, the one beside the level-20 piece.
    static std::string lowWeapon() {
        // Stays empty if the role has no other weapon; with several, the last one in the list
        // would win.
        std::string low;
        for (const app::equipment* e : app::MAIN_PLAYER().getEquipManager().getWuqi())
            if (e->getGUID() != kHighWeapon)
                low = e->getGUID();
        return low;
    }
    // Toasts and prompts are read from one recorder, in the order it holds them. Clear it before
    // the touch under test, or earlier texts will be compared as well.
    std::vector<std::string> toastsAndPrompts() const {
        std::vector<std::string> out;
        for (const testsupport::ShownPrompt& p : testsupport::shownPrompts())
            out.push_back(p.text);
        return out;
    }
    // Writes the model only, so a screen already open has to be reopened by the caller. {0, 1}
    // puts hero 0 at position 1 as the leader and hero 1 at position 2.
    void membersOnly(std::vector<int> heroAtPos) { // heroAtPos[k]: hero index at position k + 1, -1 none
        // Every position is emptied first, the leader's included. A hero who moves to another
        // position is then never in two at once, and positions beyond the end of the list stay
        // empty.
        for (int i = 1; i <= app::MaxTeamMemberNum; ++i)
            team().getPos(i)->setHeroGUID(app::NULL_GUID);
        for (size_t k = 0; k < heroAtPos.size(); ++k)
            if (heroAtPos[k] >= 0)
                team().getPos(int(k + 1))->setHeroGUID(heroGuid(size_t(heroAtPos[k])));
    }
};

} // namespace

// Goes through the selector's three situations in order: positions closed by level, a team with a
// leader, and a team whose leader was removed. The middle part relies on the last table row having
// left the role at level 30, with six positions open.
TEST_F(Team2Panels, TheSelectorOpensByLevelRefusesWithoutALeaderAndReportsARepeatedTouch) {
    ASSERT_TRUE(enterGameWorld());
    listen("newbieguide", "reaction");
    // lastOpen is the highest open position; those above it must be disabled and show their lock.
    struct Case {
        int level;
        int lastOpen;
        std::vector<std::pair<int, std::string>> toasts; // position touched, text shown
    };
    // At level 4 position 3 names the level that opens it, while position 8 just says it is not
    // open yet. At level 30 position 7 is the first closed one and gives that second text too.
    for (const Case& c : {Case{4, 1, {{3, "11级开放"}, {8, "暂未开放"}}}, Case{30, 6, {{7, "暂未开放"}}}}) {
        SCOPED_TRACE(c.level);
        // Set before reopen(), so the new screen is built for this level.
        app::MAIN_PLAYER().getBaseAttr().setLevel(c.level);
        reopen();
        for (int i = 1; i <= 12; ++i) {
            EXPECT_EQ(tab()->possetting()->buttons()[size_t(i - 1)]->isEnable(), i <= c.lastOpen) << i;
            EXPECT_EQ(posNode(i)->getChildByName("img_lock")->isVisible(), i > c.lastOpen) << i;
        }
        for (const auto& [pos, text] : c.toasts) {
            // Cleared for each touch, so the comparison below also proves that a single text was
            // shown.
            testsupport::clearShownPrompts();
            tapPos(pos);
            EXPECT_EQ(toastsAndPrompts(), std::vector<std::string>{text});
            // A refused touch leaves the selection where the reopened screen put it, on position
            // 1.
            EXPECT_EQ(tab()->getCurSelPos(), 1);
        }
    }
    // With a leader: another position is selected, the selected one again is "posClick".
    tapPos(2);
    EXPECT_EQ(tab()->getCurSelPos(), 2);
    // The first touch of a position just selects it; it takes a second one to open the panel.
    EXPECT_EQ(tab()->changeHeroPanel(), nullptr);
    // Taken before the second touch, so the check below measures that touch alone. The change
    // button, tested further down, does raise this reaction.
    const size_t guideCreate = reactions("duiwu_choose_view_create");
    tapPos(2);
    ASSERT_NE(tab()->changeHeroPanel(), nullptr) << "posClick opens the change-hero panel";
    EXPECT_EQ(tab()->changeHeroPanel()->posIdx(), 2);
    EXPECT_EQ(reactions("duiwu_choose_view_create"), guideCreate) << "no guide reaction from the selector";
    // Both touches of position 2 are reported, the selecting one and the repeated one. The table
    // above touched positions 3, 8 and 7, so the count starts from zero.
    EXPECT_EQ(reactions("duiwu_pos_2"), 2u);
    // An open empty position wears the red dot at (30, 35); a filled one does not.
    engine::Node* dot = posNode(3)->getChildByName("tip");
    ASSERT_NE(dot, nullptr);
    // Position 3 is open at level 30 and has no hero, which is the condition for the dot.
    EXPECT_EQ(dot->getPosition(), (engine::Vec2{30, 35}));
    // Without a leader: position 2 is refused with the prompt, the guide still hears the touch.
    team().getLeaderPos().setHeroGUID(app::NULL_GUID);
    reopen();
    testsupport::clearShownPrompts();
    // Earlier touches were counted too, so the refused one is measured against this value.
    const size_t pos2 = reactions("duiwu_pos_2");
    tapPos(2);
    EXPECT_EQ(toastsAndPrompts(), std::vector<std::string>{"请先选择队长"});
    EXPECT_EQ(tab()->getCurSelPos(), 1);
    EXPECT_EQ(reactions("duiwu_pos_2"), pos2 + 1);
}

// Reads the panel's list for an empty position and for the leader's, then sends it filter events
// while it stays open.
TEST_F(Team2Panels, TheChangeHeroPanelOrdersPagesAndFiltersItsHeroes) {
    ASSERT_TRUE(enterGameWorld());
    // Level 30 opens positions 1 to 6; position 5, used first, would be refused at the starting
    // level 4.
    app::MAIN_PLAYER().getBaseAttr().setLevel(30);
    const app::model_heroManager& heroes = app::MAIN_PLAYER().getHeroManager();
    // Two touches open the panel: one selects the position, the next is the repeated touch. The
    // pointer belongs to the screen just opened, so callers take a new one after each reopen and
    // don't keep the old.
    auto listAt = [&](int pos) {
        reopen();
        tapPos(pos);
        tapPos(pos);
        EXPECT_NE(tab()->changeHeroPanel(), nullptr);
        return tab()->changeHeroPanel();
    };
    // Members A, B and C in sort order are listed C, B, A after the hero outside the team.
    membersOnly({0, 1, 2, 3});
    app::controler_team2_change_hero_node* panel = listAt(5);
    // The leader, hero 0, is left out because the panel doesn't list him.
    std::vector<const app::hero*> members = {heroes.getHero(heroGuid(1)), heroes.getHero(heroGuid(2)),
                                             heroes.getHero(heroGuid(3))};
    // Sorted with the game's own rule, so the expectation follows that rule if it changes. The
    // panel lists the members in reverse: with A, B, C as the sorted order, the list must be hero
    // 4, C, B, A.
    std::sort(members.begin(), members.end(),
              [](const app::hero* a, const app::hero* b) { return app::SortRule::defaultSortrule(*a, *b); });
    EXPECT_EQ(panel->heroList(), (std::vector<std::string>{heroGuid(4), members[2]->getGUID(), members[1]->getGUID(),
                                                           members[0]->getGUID()}));
    // Four heroes at three to a page make two pages.
    EXPECT_EQ(textAt(panel->getView(), "text_pageValue"), "1/2");
    EXPECT_EQ(textAt(panel->getView(), "curSelHeroInfo", "name"), "--") << "an empty position";
    EXPECT_EQ(textAt(panel->getView(), "curSelHeroInfo", "text_powerValue"), "0");
    // Position 1: the leader only on top.
    panel = listAt(1);
    // Still four: the leader who holds this position appears in the panel above the list and is
    // not an entry of it.
    EXPECT_EQ(panel->heroList().size(), 4u);
    EXPECT_EQ(textAt(panel->getView(), "curSelHeroInfo", "name"), "貂蝉");

    // Filters, on position 2 of a team with only its leader.
    membersOnly({0});
    panel = listAt(2);
    // heroes holds indices for heroGuid. It is a set, so the filter rows check who is listed and
    // leave the order to the check above.
    struct Case {
        int64_t screen;
        std::set<size_t> heroes; // indices of the five heroes
        const char* page;
    };
    // The leader is missing from each row, even those without a filter. A category with no heroes
    // still reads "1/1", never "1/0". Both 0 and 99 list all four heroes: a number that matches no
    // category filters nothing.
    for (const Case& c : std::vector<Case>{{1, {2, 3}, "1/1"},
                                           {2, {}, "1/1"},
                                           {3, {4}, "1/1"},
                                           {4, {1}, "1/1"},
                                           {5, {}, "1/1"},
                                           {6, {2, 3}, "1/1"},
                                           {7, {1, 4}, "1/1"},
                                           {0, {1, 2, 3, 4}, "1/2"},
                                           {99, {1, 2, 3, 4}, "1/2"}}) {
        SCOPED_TRACE(c.screen);
        // The same event the filter dialog publishes, sent without the dialog. The panel is open
        // and redraws its list for each row.
        app::dispatchGlobaleEvent("wujiang_ctrl", "updateScreen", app::Value::record({{"screen", c.screen}}));
        // Turns the listed GUIDs back into hero indices, so that a failure prints small numbers.
        std::set<size_t> listed;
        for (const std::string& g : panel->heroList())
            for (size_t k = 0; k < 5; ++k)
                if (g == heroGuid(k))
                    listed.insert(k);
        EXPECT_EQ(listed, c.heroes);
        EXPECT_EQ(textAt(panel->getView(), "text_pageValue"), c.page);
        engine::Node* page = shownPage(panel->pager());
        // An empty result keeps its single page, but the first entry on it has to be hidden.
        EXPECT_EQ(page->findByName("heroInfo1")->isVisible(), !c.heroes.empty());
    }
    // The count is the items divided by three, rounded up, and at least 1: 3 items fit on one
    // page, 4 need a second, 7 a third, and 0 still give one.
    for (const auto& [items, pages] : std::vector<std::pair<size_t, int>>{{0, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}})
        EXPECT_EQ(app::team2PageCount(items), pages) << items;
}

// Asks for the candidates again after each change to what the positions wear, without opening the
// screen.
TEST_F(Team2Panels, CandidatesAreThePiecesOfTheTypeNoPositionOfTheTeamWears) {
    ASSERT_TRUE(enterGameWorld());
    const std::string low = lowWeapon();
    // Calculated anew on each call, so it sees the equipment set in between.
    auto guids = [](int type) {
        std::vector<std::string> out;
        for (const auto& e : app::team2EquipCandidates(type))
            out.push_back(e->getGUID());
        return out;
    };
    EXPECT_EQ(guids(0), (std::vector<std::string>{kHighWeapon, low})) << "by score, no level rule";
    // Slot 0 is the weapon slot, matching type 0 in the lookup. Wearing the piece at any position
    // of the selected team takes it out of the candidates, not just at the position being changed.
    team().getPos(2)->setEquip(0, low);
    EXPECT_EQ(guids(0), std::vector<std::string>{kHighWeapon}) << "worn in the selected team";
    // The other weapon goes to team 2 while team 1 is selected. It must remain a candidate, which
    // shows that the other teams' positions are not searched.
    app::MAIN_PLAYER().getTeamManager().getTeam(2)->getBattleHeroManager().getPos(1)->setEquip(0, kHighWeapon);
    EXPECT_EQ(guids(0), std::vector<std::string>{kHighWeapon}) << "worn only in another team: listed";
    // Type 1 has one piece and none is worn, so the weapon changes above leave it alone.
    EXPECT_EQ(guids(1).size(), 1u);
}

// The first half writes attributes into the model and reads the panel's texts. The second half
// gives the team two members and compares the icons of the skill panel with those of the hero
// information.
TEST_F(Team2Panels, AttributesShowTheServersValuesInTheirFormatsAndSkillsTheirIcons) {
    ASSERT_TRUE(enterGameWorld());
    open();
    // Fields that are not set here should read as zero, which the table checks through bonuses
    // such as that of node_hp.
    app::TeamHeroAttr attr;
    attr.atk = 1040.0;
    attr.delta_atk = 52.6;
    attr.hp = 5460.0;
    attr.crit_damage = 0.5;
    attr.delta_crit_damage = 0.1;
    attr.crit = 0.05;
    attr.hit = 0.57;
    attr.tenacity = 0.12345;
    team().getLeaderPos().setHeroAttrWithoutGUID(attr);
    // The values go straight into the model, and this event, named after the server's message, is
    // what makes the open panel read them.
    app::dispatchGlobaleEvent("net", std::to_string(app::MSG_MS2C_UPDATE_TEAM_CP));
    engine::Node* view = tab()->attrPanel()->getView();
    // The leader's attack type decides which of the two attack rows carries the value. It is read
    // from the hero and not assumed, and the other row must then show "0" and "0".
    const bool physical = app::MAIN_PLAYER().getHeroManager().getHero(kLeader) &&
                          app::MAIN_PLAYER().getHeroManager().getHero(kLeader)->getStrAtkType() == "物攻";
    const std::string shown = physical ? "node_wg" : "node_fg", other = physical ? "node_fg" : "node_wg";
    struct Case {
        std::string node, value, bonus;
    };
    // Whole values are cut, not rounded: 52.6 shows "52". Critical damage has 100% added to its
    // base, so 0.5 reads "150%", but its bonus of 0.1 stays "10%". Percentages keep at most two
    // decimals, as 0.12345 gives "12.34%". The 0.57 matters because 0.57 * 100 falls just below 57
    // in floating point, and plain cutting would lose the last point.
    for (const Case& c : std::vector<Case>{{shown, "1040", "52"},
                                           {other, "0", "0"},
                                           {"node_hp", "5460", "0"},
                                           {"node_baoshang", "150%", "10%"},
                                           {"node_baoji", "5%", "0%"},
                                           {"node_hit", "57%", "0%"},
                                           {"node_renxing", "12.34%", "0%"}}) {
        SCOPED_TRACE(c.node);
        EXPECT_EQ(textAt(view, c.node, "baseValue"), c.value);
        EXPECT_EQ(textAt(view, c.node, "addtionValue"), c.bonus);
    }
    // Skill icons: 貂蝉 {1, 2, 1} with two actives and a passive, 吕布 {1} with one of each.
    app::MAIN_PLAYER().getBaseAttr().setLevel(30);
    membersOnly({0, 1});
    reopen();
    // order is for the release icons of the skill panel, info for the icons of the hero
    // information, and rows for the length of the skill list. The first two can differ for the
    // same hero.
    struct Skills {
        int pos;
        std::vector<bool> order, info;
        size_t rows;
    };
    // The hero at position 2 releases one skill but owns two, so one order icon stands against two
    // info icons and two rows. Position 3 is empty: its icons are hidden and the list has no rows.
    for (const Skills& s :
         {Skills{1, {true, true, true}, {true, true, true}, 3}, Skills{2, {true, false, false}, {true, true, false}, 2},
          Skills{3, {false, false, false}, {false, false, false}, 0}}) {
        SCOPED_TRACE(s.pos);
        tapPos(s.pos);
        tap(tab()->attrPanel()->getView()->findByName("btn_back"));
        ASSERT_NE(tab()->skillPanel(), nullptr);
        EXPECT_EQ(tab()->attrPanel(), nullptr) << "the back button swaps the panels";
        for (int i = 1; i <= 3; ++i) {
            // Both panels use the names icon_skill1 to icon_skill3, so each lookup starts from its
            // own panel's view.
            engine::Node* release = tab()->skillPanel()->getView()->findByName("icon_skill" + std::to_string(i));
            EXPECT_EQ(release->getChildByName("icon")->isVisible(), s.order[size_t(i - 1)]) << "order " << i;
            engine::Node* info = tab()->heroInfo()->getView()->findByName("icon_skill" + std::to_string(i));
            EXPECT_EQ(info->getChildByName("icon")->isVisible(), s.info[size_t(i - 1)]) << "info " << i;
        }
        EXPECT_EQ(tab()->skillPanel()->skillList()->getItems().size(), s.rows);
        // Returns to the attribute panel, whose back button the next round needs.
        tap(tab()->skillPanel()->getView()->findByName("btn_back"));
        ASSERT_NE(tab()->attrPanel(), nullptr);
    }
}

// Taps the tabs in a fixed sequence and keeps running totals of redraws and guide reactions, then
// raises and clears two tips to watch the red dot.
TEST_F(Team2Panels, TheTabListSwitchesOnceAndTheTeamTabWearsOneRedDot) {
    ASSERT_TRUE(enterGameWorld());
    listen("newbieguide", "reaction");
    open();
    app::controler_team2_main_layer* layer = system()->mainLayer();
    engine::Node* tabs = layer->tabList()->getView();
    // A redraw of the formation tab writes its power text again.
    auto* power = dynamic_cast<engine::ui::Text*>(layer->formationNode()->getView()->findByName("text_powerValue"));
    ASSERT_NE(power, nullptr);
    power->setString("stale");
    size_t redraws = 0;
    // Recognises a redraw by the marker text having been overwritten, then puts the marker back.
    // Several redraws between two calls count as one. The total is returned, not the increase.
    auto countRedraws = [&] {
        redraws += power->getString() != "stale";
        power->setString("stale");
        return redraws;
    };
    struct Case {
        const char* tap;
        bool formationShown;
        size_t redraws, reactions;
    };
    // The second tap on tab2 changes neither total, and going back to tab1 doesn't redraw the
    // formation. Just the next real switch to tab2 raises both to 2.
    for (const Case& c :
         {Case{"tab2", true, 1, 1}, Case{"tab2", true, 1, 1}, Case{"tab1", false, 1, 1}, Case{"tab2", true, 2, 2}}) {
        SCOPED_TRACE(c.tap);
        tap(tabs->getChildByName(c.tap));
        EXPECT_EQ(layer->formationNode()->getView()->isVisible(), c.formationShown);
        EXPECT_EQ(tab()->getView()->isVisible(), !c.formationShown);
        EXPECT_EQ(countRedraws(), c.redraws);
        EXPECT_EQ(reactions("duiwu_button_formation"), c.reactions);
        // Checked after the repeated tap as well: a check box would normally turn itself off then,
        // but the current tab has to stay selected.
        EXPECT_TRUE(dynamic_cast<engine::ui::CheckBox*>(tabs->getChildByName(c.formationShown ? "tab2" : "tab1"))
                        ->isSelected());
    }
    // Selects by the tab's text instead of a tap. The formation tab is already current after the
    // last row, so the total must stay at 2.
    layer->tabList()->setSelectedTab("阵型");
    EXPECT_EQ(countRedraws(), 2u) << "the current tab again reports nothing";

    app::model_tipManager& tips = app::GAME_MODEL().getTipManager();
    engine::Node* tab1 = tabs->getChildByName("tab1");
    // Counts the children named "tip", because getChildByName would return one and hide a second
    // dot lying on top of it.
    auto dots = [&] {
        size_t n = 0;
        for (const engine::NodePtr& child : tab1->getChildren())
            n += child->getName() == "tip";
        return n;
    };
    struct Tip {
        int zx_open, zb_gh;
        size_t dots;
    };
    // One dot stands for both tips: it is there while either is 1, and two raised tips still give
    // one dot. The order matters, as the rows also remove the dot, bring it back for the other tip
    // and remove it again.
    for (const Tip& t : {Tip{1, 1, 1}, Tip{1, 0, 1}, Tip{0, 0, 0}, Tip{0, 1, 1}, Tip{0, 0, 0}}) {
        tips.setTipState("zx_open", t.zx_open);
        tips.setTipState("zb_gh", t.zb_gh);
        EXPECT_EQ(dots(), t.dots) << t.zx_open << " " << t.zb_gh;
    }
    // The last row cleared both tips, so one is raised again to have a dot whose place can be
    // checked.
    tips.setTipState("zb_gh", 1);
    ASSERT_NE(tab1->getChildByName("tip"), nullptr);
    EXPECT_EQ(tab1->getChildByName("tip")->getPosition(), (engine::Vec2{48, 85}));
}

TEST_F(Team2Panels, ADialogClosedByItsExitIsGoneAndTheNextOneReplaces) {
    ASSERT_TRUE(enterGameWorld());
    const std::string low = lowWeapon();
    // Worn before the screen opens, so that a touch of the slot shows the worn piece's dialog and
    // the replace button has a piece to start from.
    team().getLeaderPos().setEquip(0, low);
    open();
    engine::Node* slot1 = tab()->heroOperation()->equips()->slots().at(0)->getView()->getChildByName("btn_equip");
    tap(slot1);
    std::shared_ptr<app::backpack_equip_dialog> first = tab()->equipDialog();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->layoutNode("button_genghuan")->isVisible()) << "the team variant";
    tap(first->layoutNode("button_exit"));
    // Drops the test's own reference. While it is held, the dialog object could stay alive because
    // of the test, and the null check below would say nothing about the tab.
    first.reset();
    advance(0.5);
    EXPECT_EQ(tab()->equipDialog(), nullptr) << "closed by its exit: the tab holds nothing";
    // Leaving by the exit must not open the change panel; the replace button below does.
    EXPECT_EQ(tab()->changeEquipPanel(), nullptr);
    // The same slot node is used again, as the screen was not rebuilt. This also shows that a
    // closed dialog doesn't stop the next one from opening.
    tap(slot1);
    std::shared_ptr<app::backpack_equip_dialog> second = tab()->equipDialog();
    ASSERT_NE(second, nullptr);
    tap(second->layoutNode("button_genghuan"));
    second.reset();
    advance(0.5);
    EXPECT_EQ(tab()->equipDialog(), nullptr);
    ASSERT_NE(tab()->changeEquipPanel(), nullptr) << "replace opens the panel for the slot";
    // The panel shows the piece worn in that slot, the low weapon, with its level 1.
    EXPECT_EQ(textAt(tab()->changeEquipPanel()->getView(), "curSelEquipInfo", "als_lvValue"), "1");
}

// Covers the change button of the operation panel, the place it gives the newbie guide, and which
// team's power event reaches the screen.
TEST_F(Team2Panels, TheChangeButtonPublishesTheShownPagesFirstButtonAndOnlyTheTeamsOwnPowerIsWritten) {
    ASSERT_TRUE(enterGameWorld());
    listen("newbieguide", "reaction");
    open();
    tapPos(2);
    tap(tab()->heroOperation()->getView()->findByName("btn_genghuan_wuJiang"));
    ASSERT_NE(tab()->changeHeroPanel(), nullptr);
    EXPECT_EQ(tab()->changeHeroPanel()->pager()->getMaxDataPageNum(), 2) << "four heroes besides the leader";
    EXPECT_EQ(reactions("duiwu_choose_view_create"), 1u);
    // One press raises this reaction twice, once from each of the two controllers that handle it.
    EXPECT_EQ(reactions("duiwu_button_change"), 2u) << "the operation panel's and the tab's";
    engine::Node* first = shownPage(tab()->changeHeroPanel()->pager())->findByName("heroInfo1");
    // Measured on the page in view and converted to world coordinates, which is what the guide's
    // entry is compared with.
    const engine::Vec2 corner = first->getChildByName("btn_changeHero")->convertToWorldSpace({0, 0});
    const auto rect = app::NewbieGuideManager().getNewbieGuideConfigPosByKey("duiwu_choose_1");
    ASSERT_TRUE(rect.has_value());
    // The published point lies 55.5 to the right of the button's origin and 22 above it, not at
    // the origin itself.
    EXPECT_DOUBLE_EQ(rect->pos_x, corner.x + 55.5);
    EXPECT_DOUBLE_EQ(rect->pos_y, corner.y + 22);
    // A second press opens nothing more, yet the operation panel's own reaction still goes.
    app::controler_team2_change_hero_node* panel = tab()->changeHeroPanel();
    tap(tab()->heroOperation()->getView()->findByName("btn_genghuan_wuJiang"));
    // The same pointer means that the open panel was kept and not replaced. The count then goes
    // from 2 to 3 and not to 4, since the tab has nothing to open and stays silent.
    EXPECT_EQ(tab()->changeHeroPanel(), panel);
    EXPECT_EQ(reactions("duiwu_button_change"), 3u);

    auto power = [&] {
        return dynamic_cast<engine::ui::Text*>(tab()->getView()->getChildByName("text_powerValue"))->getString();
    };
    const std::string before = power();
    // Team 1 is shown. The event names its team in sender, so the one from team 2 must leave the
    // text as it was.
    app::dispatchGlobaleEvent("model_team", "powerValueChange", app::Value::record({{"sender", 2}, {"curPower", 777}}));
    EXPECT_EQ(power(), before);
    app::dispatchGlobaleEvent("model_team", "powerValueChange", app::Value::record({{"sender", 1}, {"curPower", 777}}));
    EXPECT_EQ(power(), "777");
}

// Presses the same button twice, first with empty position 2 selected and then with the leader's.
TEST_F(Team2Panels, StrengthenOpensTheUpgradeScreenForAHeroAndOnAnEmptyPositionOnlySounds) {
    ASSERT_TRUE(enterGameWorld());
    listen("wujiangup_ctrl", "open");
    open();
    // Created before the first press so that its log line is caught. That line shows the press did
    // reach the handler, which the missing open event alone could not prove.
    engine::LogCapture log(engine::LogLevel::Info);
    tapPos(2);
    tap(tab()->heroOperation()->getView()->findByName("btn_qianghua"));
    EXPECT_EQ(heardCount("wujiangup_ctrl_open"), 0u);
    EXPECT_EQ(log.count("strengthen on an empty position"), 1u);
    tapPos(1);
    tap(tab()->heroOperation()->getView()->findByName("btn_qianghua"));
    // An assert, because the next line reads the last event heard and needs one to be there.
    ASSERT_EQ(heardCount("wujiangup_ctrl_open"), 1u);
    // The upgrade screen is told which hero to show through the guid nested under data.
    EXPECT_EQ(heard.back().payload.get("data").get("guid").asText(""), kLeader);
}
