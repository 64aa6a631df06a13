// The read-only team view as the player sees it, opened the way every opener opens it
// (UIManager::createFriendTeamDialog with a friend record) on a client started the way it starts:
// the icons on the occupied positions with their awakening marks, the selected hero's panels,
// the rows' formats, the additions only where the record carries them, the skill icons and list,
// and what incomplete records open to. Then the record the arena's ranking builds from a ladder
// player's information.
#include <gtest/gtest.h>

#include <set>

#include "../prompts/PromptsFixture.h"
#include "app/client/AutoPlayTouch.h"
#include "app/commonLib/serialize.h"
#include "app/config/ResFrameConfig_ResIDConfig.h"
#include "app/models/player/model_teamSnapshot.h"
#include "app/public/EquipmentConfig.h"
#include "app/public/SkillConfig.h"
#include "app/public/global_def.h"
#include "app/public/heroConfig.h"
#include "app/update/ManageResUpdate.h"
#include "app/views/gameWorld/friends2/team/skill_info_item_node.h"
#include "app/views/gameWorld/friends2/team/teamUI.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "server/ArenaRoutes.h"
#include "server/TeamBattle.h"

namespace {

using namespace app;

// Nodes of the nine attribute rows under ProjectNode_1's scrollView. By the values checked further
// down they hold, in order, atk, hp, pdef, mdef, hit, miss, crit, crit_dmg and tenacty; the last
// name differs from the crit damage row's by its "_0" alone.
constexpr const char* kRows[] = {"node_wg",   "node_hp",    "node_wufang",   "node_fafang",    "node_hit",
                                 "node_miss", "node_baoji", "node_baoshang", "node_baoshang_0"};

// Fixture that turns plain C++ data into a friend record, opens it through UIManager and finds the
// view's nodes by name. The heroes mostly come from the loaded tables by their properties, so few
// template ids are written into the tests.
class TeamView : public prompttest::PromptTest {
protected:
    // The base fixture is set up before the tables are loaded. The two asserts matter to the
    // helpers: heroWith walks heroConfig, and equipId dereferences EquipConfig's first entry,
    // which an empty table does not have.
    void SetUp() override {
        PromptTest::SetUp();
        ManageResUpdate().LoadingScripte();
        ASSERT_FALSE(heroConfig().empty());
        ASSERT_FALSE(EquipConfig().empty());
    }

    // A hero template with a picture row, `active` and `passive` skills all in the skill table,
    // and (when given) an attack type.
    static int heroWith(size_t active, size_t passive, std::optional<int> atkType = std::nullopt) {
        // Takes the first match in the table's own order, so two calls with the same arguments
        // give the same id. Tests that need two different heroes ask for different skill counts.
        for (const auto& [id, row] : heroConfig()) {
            if (row.skill_set.active.size() != active || row.skill_set.passive.size() != passive ||
                !ResIDConfig().getConfig_role(row.bigID))
                continue;
            // One skill id missing from the skill table rules the hero out, because the skill
            // panel test dereferences GetSkill for the listed skills.
            bool known = true;
            for (const std::vector<int>* list : {&row.skill_set.active, &row.skill_set.passive})
                for (int s : *list)
                    known = known && GetSkill(s) != nullptr;
            // A profession without an entry in the attack type map is acceptable as long as the
            // caller asked for no attack type; with one asked for, the hero is passed over.
            auto type = _profession_to_atk_type().find(row.profession);
            if (known && (!atkType || (type != _profession_to_atk_type().end() && type->second == *atkType)))
                return id;
        }
        // 0 stands for "no such hero". Most callers check for it at once, so that a gap in the
        // tables fails there and not later in a lookup.
        return 0;
    }
    // Some equipment id that is sure to have a template. Tests that need its level read the same
    // first entry again.
    static int equipId() { return EquipConfig().begin()->first; }

    // Sets three values and leaves the additions unset and the equipment slots as a new
    // TeamMemberAttr has them. The power is the number the hero panel shows, which lets a test
    // tell two heroes apart.
    static TeamMemberAttr member(int64_t power) {
        TeamMemberAttr a;
        a.hp = 1000;
        a.atk = 200;
        a.fighting_capactiy = power;
        return a;
    }
    // Takes position -> (hero template id, attributes) and splits it into the snapshot's two maps
    // under the same key, so a hero built here has both an id and values. Records lacking one of
    // the two are built by hand in the incomplete records test.
    static friends record(std::map<int64_t, std::pair<int64_t, TeamMemberAttr>> team) {
        friends f;
        f.Name = "曹操";
        f.strength = 98765;
        TeamSnapshot t;
        for (auto& [pos, member] : team) {
            t.members[pos] = member.first;
            t.attr[pos] = member.second;
        }
        f.teamData = t;
        return f;
    }
    // The returned pointer is borrowed: views_ owns the view, and growing the vector moves the
    // shared pointers, not the views. A refused record leaves a null entry there and returns null.
    teamUI* open(const Value& rec) {
        views_.push_back(UIManager::createFriendTeamDialog(rec));
        return views_.back().get();
    }
    // Goes through friendTeamRecord, so a test with a friends struct opens the view from the same
    // kind of Value as a real opener hands over.
    teamUI* open(const friends& f) { return open(friendTeamRecord(f)); }

    // Follows one name per level below main_layout. A null view or a name not found makes the rest
    // of the walk null, so the caller gets null and not a crash.
    static engine::Node* at(teamUI* v, std::initializer_list<const char*> path) {
        engine::Node* n = v ? v->layoutNode("main_layout") : nullptr;
        for (const char* name : path)
            n = n ? n->getChildByName(name) : nullptr;
        return n;
    }
    // The name built for the position is a temporary whose c_str() stays valid until the return
    // statement ends, which covers the whole walk in at(). Keeping that pointer in a variable
    // first would leave it dangling.
    static engine::Node* position(teamUI* v, int p) {
        return at(v, {"possetting", "BaseContainer", "posContainer", ("pos" + std::to_string(p)).c_str()});
    }
    static engine::Node* heroPanel(teamUI* v, const char* child) {
        return at(v, {"heroOperation", "scrollView", child});
    }
    static engine::Node* row(teamUI* v, const char* node, const char* child) {
        return at(v, {"ProjectNode_1", "scrollView", node, child});
    }
    // Shown on screen: it and every node above it visible.
    static bool shown(const engine::Node* n) {
        // The parents count because a visible child of a hidden panel is not on screen. For a null
        // node the loop does not run and the result is true, so a missing node passes an
        // EXPECT_TRUE here; onScreen adds the null check.
        for (; n; n = n->getParent())
            if (!n->isVisible())
                return false;
        return true;
    }
    static bool onScreen(const engine::Node* n) { return n && shown(n); }
    // A missing node or one of another type gives "<no text>", so a comparison fails with a
    // readable message. It is not empty either, so checks for an empty text fail on a missing node
    // too.
    static std::string textOf(engine::Node* n) {
        auto* t = dynamic_cast<engine::ui::Text*>(n);
        return t ? t->getString() : "<no text>";
    }
    // Sends a touch at the node's centre and does not call a handler, so whatever takes touches at
    // that point gets it. The assert returns from this helper alone; the calling test records the
    // failure and goes on.
    static void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        autoplay::tapAt(autoplay::centreOf(*node));
    }

    // Owns the opened views until the fixture is destroyed, since the tests work with raw pointers
    // to them. A test that opens several in a loop therefore keeps the earlier ones alive as well.
    std::vector<std::shared_ptr<teamUI>> views_;
};

// ---------------------------------------------------------------- positions

TEST_F(TeamView, IconsStandOnTheOccupiedPositionsWithTheirAwakeningMarks) {
    const int third = heroWith(1, 1);
    ASSERT_NE(third, 0);
    // Two fixed ids are used because their marks are known: 101002 is expected to show "+1" and
    // 100002 none. Positions 3 and 4 stay free between the occupied ones, so an icon placed by its
    // order and not by its position would be noticed.
    teamUI* v = open(record({{1, {101002, member(10)}}, {2, {100002, member(20)}}, {5, {third, member(30)}}}));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(textOf(at(v, {"Text_1"})), "曹操");
    EXPECT_EQ(textOf(at(v, {"text_powerValue"})), "98765");

    struct Case {
        int pos;
        bool icon;
        const char* mark; // the "+N" shown, or null for none
    };
    const Case cases[] = {{1, true, "+1"},    {2, true, nullptr},  {3, false, nullptr}, {4, false, nullptr},
                          {5, true, nullptr}, {6, false, nullptr}, {12, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE("position " + std::to_string(c.pos));
        // Checked with an assert because the lines below dereference the icon. The selection mark
        // is looked at before the empty positions are skipped, so it is also checked to be hidden
        // there.
        IconBase* icon = v->positionIcon(c.pos);
        ASSERT_EQ(icon != nullptr, c.icon);
        EXPECT_EQ(shown(position(v, c.pos)->getChildByName("img_pos_selected")), c.pos == 1);
        if (!icon)
            continue;
        // The parent check ties the icon to its own position node; positionIcon alone would also
        // be satisfied by an icon drawn in another place.
        EXPECT_EQ(icon->getResourceNode()->getParent(), position(v, c.pos)) << "drawn in its position";
        EXPECT_TRUE(onScreen(icon->getResourceNode()));
        // The count_0 node has to exist on an unawakened hero too, where it is hidden and not
        // absent.
        engine::Node* mark = icon->getResourceNode()->getChildByName("count_0");
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(shown(mark), c.mark != nullptr);
        if (c.mark) {
            EXPECT_EQ(textOf(mark), c.mark);
        }
    }
    // The table above samples seven positions. Counting over the full range of 12 also catches a
    // stray icon at one of the others, such as 7.
    size_t icons = 0;
    for (int p = 1; p <= 12; ++p)
        icons += v->positionIcon(p) != nullptr;
    EXPECT_EQ(icons, 3u);
}

TEST_F(TeamView, ATapOnAnIconShowsThatHeroAndMovesTheMark) {
    // The differing skill counts, two active against one, guarantee two different templates. With
    // the powers 111 and 555 the panel's content then shows which hero it was filled from.
    const int first = heroWith(2, 1), fifth = heroWith(1, 1);
    ASSERT_NE(first, 0);
    ASSERT_NE(fifth, 0);
    teamUI* v = open(record({{1, {first, member(111)}}, {5, {fifth, member(555)}}}));
    EXPECT_EQ(textOf(heroPanel(v, "text_heroName")), GetHeroTemplate(first)->name);
    EXPECT_EQ(textOf(heroPanel(v, "text_powerValue")), "111");

    // The icon's own node is tapped, so the test covers the way from touch to selection, and then
    // each part that has to follow: name, power, picture and mark.
    tap(v->positionIcon(5)->getResourceNode());
    EXPECT_EQ(v->selected(), 5);
    EXPECT_EQ(textOf(heroPanel(v, "text_heroName")), GetHeroTemplate(fifth)->name);
    EXPECT_EQ(textOf(heroPanel(v, "text_powerValue")), "555");
    auto* picture = dynamic_cast<engine::ui::ImageView*>(heroPanel(v, "Image_174"));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(onScreen(picture));
    // The expected picture goes from the template's bigID to its role row. The row can be
    // dereferenced because heroWith passes over heroes that have none.
    EXPECT_EQ(picture->getImage().name, ResIDConfig().getConfig_role(GetHeroTemplate(fifth)->bigID)->bigiconImage);
    // Goes over all 12 positions, so a mark left behind on position 1 fails as well as one missing
    // on position 5.
    for (int p = 1; p <= 12; ++p)
        EXPECT_EQ(shown(position(v, p)->getChildByName("img_pos_selected")), p == 5) << "position " << p;

    // An empty position has nothing to tap: the selection stays.
    tap(position(v, 3));
    EXPECT_EQ(v->selected(), 5);
}

// ---------------------------------------------------------------- equipment slots

TEST_F(TeamView, ASlotEmptiedByTheNextHeroShowsNoIconBadgeOrLevel) {
    // The same hero stands at both positions, so the equipment slots can differ through the
    // records' equipment alone.
    const int hero = heroWith(1, 1);
    TeamMemberAttr filled = member(1), empty = member(2);
    // The record's equip array counts from 0 and the view's slots from 1: equip[0] with level 3 is
    // slot 1 with "+3", and equip[1] with level 0 is slot 2, whose mark is hidden. Slots 3 and 4
    // are left empty.
    filled.equip[0] = {equipId(), 3};
    filled.equip[1] = {equipId(), 0};
    teamUI* v = open(record({{1, {hero, filled}}, {2, {hero, empty}}}));
    // Looks the child up afresh on each call, so it sees the slot as it is after a change of hero.
    // The slot number runs from 1 to 4; the panel node is dereferenced unchecked.
    auto slot = [&](int s, const char* child) {
        return heroPanel(v, ("equip" + std::to_string(s)).c_str())->getChildByName(child);
    };

    struct Case {
        int slot;
        const char* mark; // "+N" on the icon, null when hidden
    };
    for (const Case& c : {Case{1, "+3"}, Case{2, nullptr}}) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        IconBase* icon = v->slotIcon(c.slot);
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(onScreen(icon->getResourceNode()));
        EXPECT_EQ(shown(icon->getResourceNode()->getChildByName("count_0")), c.mark != nullptr);
        if (c.mark) {
            EXPECT_EQ(textOf(icon->getResourceNode()->getChildByName("count_0")), c.mark);
        }
        // The level text comes from the equipment's template, not from the upgrade level in the
        // record: slots 1 and 2 show the same number although their upgrades are 3 and 0.
        EXPECT_EQ(textOf(slot(c.slot, "als_lvValue")), std::to_string(EquipConfig().begin()->second.lv));
        EXPECT_TRUE(shown(slot(c.slot, "als_lvValue")));
        EXPECT_TRUE(shown(slot(c.slot, "img_lv")));
    }
    // A slot that was never filled has to look the same as the emptied ones below.
    EXPECT_EQ(v->slotIcon(3), nullptr);
    EXPECT_FALSE(shown(slot(3, "img_lv")));

    // The second hero has no equipment, so whatever a slot still shows after this tap was left
    // over from the first.
    tap(v->positionIcon(2)->getResourceNode());
    ASSERT_EQ(v->selected(), 2);
    for (int s = 1; s <= 4; ++s) {
        SCOPED_TRACE("slot " + std::to_string(s) + " after the second hero");
        EXPECT_EQ(v->slotIcon(s), nullptr);
        // slotIcon returning null shows that the view has let go of the icon; looking for the
        // teamIcon child shows that the node has left the slot as well.
        EXPECT_EQ(heroPanel(v, ("equip" + std::to_string(s)).c_str())->getChildByName("teamIcon"), nullptr)
            << "the first hero's icon is gone";
        EXPECT_FALSE(shown(slot(s, "img_lv")));
        EXPECT_FALSE(shown(slot(s, "als_lvValue")));
    }
}

// ---------------------------------------------------------------- attribute rows

TEST_F(TeamView, RowsShowWholeNumbersAndPaddedPercentages) {
    // Amounts are cut, not rounded: 456.99 gives "456" and 0.4 gives "0". Rates are multiplied by
    // 100 and padded to seven characters, so 0.05 becomes "  5.00%". Crit damage is shown with a
    // base of 100 % added, so 0.5 becomes "150.00%", while tenacty 1 is plainly "100.00%".
    TeamMemberAttr a;
    a.atk = 456.99;
    a.hp = 1234.5;
    a.pdef = 77;
    a.mdef = 0.4;
    a.hit = 0.95;
    a.miss = 0.05;
    a.crit = 0.123;
    a.crit_dmg = 0.5;
    a.tenacty = 1;
    teamUI* v = open(record({{1, {heroWith(1, 1), a}}}));
    const std::pair<const char*, const char*> cases[] = {
        {"node_wg", "456"},        {"node_hp", "1234"},          {"node_wufang", "77"},
        {"node_fafang", "0"},      {"node_hit", " 95.00%"},      {"node_miss", "  5.00%"},
        {"node_baoji", " 12.30%"}, {"node_baoshang", "150.00%"}, {"node_baoshang_0", "100.00%"},
    };
    for (const auto& [node, want] : cases)
        EXPECT_EQ(textOf(row(v, node, "baseValue")), want) << node;
}

TEST_F(TeamView, TheAttackRowIsNamedByTheHerosAttackType) {
    // Both heroes are searched while the array is built, so a table without a fitting hero appears
    // as id 0 and is caught by the assert in the loop, which names the label.
    const std::pair<int, const char*> cases[] = {{heroWith(1, 1, eHT_Physical), "物攻:"},
                                                 {heroWith(1, 1, eHT_Magic), "法攻:"}};
    for (const auto& [hero, label] : cases) {
        ASSERT_NE(hero, 0) << label;
        teamUI* v = open(record({{1, {hero, member(1)}}}));
        EXPECT_EQ(textOf(row(v, "node_wg", "text")), label);
    }
}

TEST_F(TeamView, AdditionsShowOnlyWhereTheRecordCarriesThem) {
    TeamMemberAttr zero = member(1);
    // Writes an explicit 0 into each addition. An optional holding 0 is not the same as an empty
    // one: the first shows "0" or "  0.00%" in the row, the second hides the addition and its plus
    // sign.
    for (std::optional<double>* d :
         {&zero.delta_hp, &zero.delta_atk, &zero.delta_pdef, &zero.delta_mdef, &zero.delta_hit, &zero.delta_miss,
          &zero.delta_crit, &zero.delta_crit_dmg, &zero.delta_tenacty})
        *d = 0;
    // Starts from the zeros, so the rows not named here still show an addition of 0. The 12.7 is
    // cut to "12", and 0.1 of crit damage gives " 10.00%", since the 100 % belongs to the base
    // value alone.
    TeamMemberAttr some = zero;
    some.delta_crit_dmg = 0.1;
    some.delta_atk = 12.7;
    struct Case {
        const char* what;
        TeamMemberAttr attr;
        // Absence from this map is itself an expectation, so a row forgotten here is checked to be
        // hidden, not skipped.
        std::map<std::string, std::string> additions; // row -> text; a row missing here shows none
    };
    const Case cases[] = {
        {"arena record, no additions", member(1), {}},
        {"friend record, additions of 0",
         zero,
         {{"node_wg", "0"},
          {"node_hp", "0"},
          {"node_wufang", "0"},
          {"node_fafang", "0"},
          {"node_hit", "  0.00%"},
          {"node_miss", "  0.00%"},
          {"node_baoji", "  0.00%"},
          {"node_baoshang", "  0.00%"},
          {"node_baoshang_0", "  0.00%"}}},
        {"friend record, crit damage added without its 100 %",
         some,
         {{"node_wg", "12"},
          {"node_hp", "0"},
          {"node_wufang", "0"},
          {"node_fafang", "0"},
          {"node_hit", "  0.00%"},
          {"node_miss", "  0.00%"},
          {"node_baoji", "  0.00%"},
          {"node_baoshang", " 10.00%"},
          {"node_baoshang_0", "  0.00%"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        teamUI* v = open(record({{1, {heroWith(1, 1), c.attr}}}));
        // The value and its plus sign are checked apart, since one left visible without the other
        // would look broken. The text is compared just where an addition is expected; a hidden one
        // may hold anything.
        for (const char* node : kRows) {
            auto it = c.additions.find(node);
            EXPECT_EQ(shown(row(v, node, "addtionValue")), it != c.additions.end()) << node;
            EXPECT_EQ(shown(row(v, node, "plus")), it != c.additions.end()) << node;
            if (it != c.additions.end()) {
                EXPECT_EQ(textOf(row(v, node, "addtionValue")), it->second) << node;
            }
        }
    }
}

// ---------------------------------------------------------------- skills

TEST(TeamViewSkillRule, ThePassiveSkillTakesTheIconAfterTheLastActiveOne) {
    // Pure rule, tested without a view: the icons are a fixed array where 0 means an empty place,
    // the list has as many entries as there are skills to show.
    struct Case {
        HeroSkillSet set;
        std::array<int, 3> icons;
        std::vector<int> list;
    };
    // With active {11, 12} and passive {91, 92} the icons are 11, 12, 91 and 92 appears nowhere:
    // the first passive skill alone counts. With three active skills no icon is left, so 91 is
    // found in the list and not among the icons.
    const Case cases[] = {
        {{{11}, {}, {}}, {11, 0, 0}, {11}},
        {{{11}, {}, {91}}, {11, 91, 0}, {11, 91}},
        {{{11, 12}, {}, {}}, {11, 12, 0}, {11, 12}},
        {{{11, 12}, {}, {91, 92}}, {11, 12, 91}, {11, 12, 91}},
        {{{11, 12, 13}, {}, {91}}, {11, 12, 13}, {11, 12, 13, 91}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.set.active.size()) + " active, " + std::to_string(c.set.passive.size()) +
                     " passive");
        // The skill panel test takes its expectations from these same two functions, so it relies
        // on the rule being proved here.
        EXPECT_EQ(teamViewSkillIcons(c.set), c.icons);
        EXPECT_EQ(teamViewSkillList(c.set), c.list);
    }
}

TEST_F(TeamView, TheSkillPanelShowsTheHerosSkillsBehindTheAttributes) {
    // One hero with a passive skill and one without, both ending up with two skills: the passive
    // has to follow the single active one, and the second hero must fill two places with active
    // skills alone.
    const int hero = heroWith(1, 1), other = heroWith(2, 0);
    ASSERT_NE(hero, 0);
    ASSERT_NE(other, 0);
    teamUI* v = open(record({{1, {hero, member(1)}}, {2, {other, member(2)}}}));
    engine::Node* attrs = at(v, {"ProjectNode_1"});
    engine::Node* skills = at(v, {"ProjectNode_2"});
    EXPECT_TRUE(shown(attrs));
    EXPECT_FALSE(shown(skills));
    // Both panels have a btn_back of their own, which leads to the other panel; the path picks the
    // one on the attributes panel.
    tap(at(v, {"ProjectNode_1", "scrollView", "btn_back"}));
    EXPECT_FALSE(shown(attrs));
    EXPECT_TRUE(shown(skills));

    struct Case {
        int pos, hero;
    };
    for (const Case& c : {Case{1, hero}, Case{2, other}}) {
        SCOPED_TRACE("position " + std::to_string(c.pos));
        // Position 1 is already selected on opening, so it is checked as it was first drawn. The
        // second hero is selected by a direct call while the skill panel is open, which shows that
        // the panel is refilled in place.
        if (c.pos != 1)
            v->showPosition(c.pos);
        const HeroSkillSet& set = GetHeroTemplate(c.hero)->skill_set;
        const std::vector<int> want = teamViewSkillList(set);
        const std::array<int, 3> icons = teamViewSkillIcons(set);
        for (int i = 0; i < 3; ++i) {
            // The nodes count from 1 and the rule's array from 0, so icon_skill1 belongs to
            // icons[0].
            engine::Node* icon = at(v, {"ProjectNode_2", "scrollView", ("icon_skill" + std::to_string(i + 1)).c_str()});
            EXPECT_EQ(shown(icon), icons[size_t(i)] != 0) << "icon " << i + 1;
        }
        auto* list = dynamic_cast<engine::ui::ListView*>(at(v, {"ProjectNode_2", "scrollView", "skillList"}));
        ASSERT_NE(list, nullptr);
        const std::vector<engine::Node*> items = list->getItems();
        // An assert, because the loop indexes want by the number of rows. It also catches rows of
        // the first hero left in the list when the second is shown.
        ASSERT_EQ(items.size(), want.size());
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_TRUE(shown(items[i]));
            EXPECT_EQ(textOf(items[i]->findByName("name")), GetSkill(want[i])->name);
            EXPECT_EQ(textOf(items[i]->findByName("dec")), GetSkill(want[i])->description);
        }
    }
    EXPECT_EQ(v->skillRows().size(), 2u) << "one active and one passive: two rows; two active: two rows";
    tap(at(v, {"ProjectNode_2", "scrollView", "btn_back"}));
    EXPECT_TRUE(shown(attrs));
    EXPECT_FALSE(shown(skills));
}

// ---------------------------------------------------------------- incomplete records

TEST_F(TeamView, IncompleteRecordsOpenToEmptyPartsWithALogLine) {
    const int hero = heroWith(1, 1);
    // Builds the record by hand, without the friends struct, so that members and attr can disagree
    // or hold values of the wrong type, which the struct could not express.
    auto team = [&](Value members, Value attr) {
        return Value::record(
            {{"Name", "孙权"}, {"strength", 10}, {"teamData", Value::record({{"members", members}, {"attr", attr}})}});
    };
    const Value full = friendTeamRecord(record({{1, {hero, member(7)}}}));
    // The edits are made on a clone so that the complete record stays as it was. Slot 1 of the
    // hero at position 1 is then replaced by one with an upgrade level but no id.
    Value noId = full.clone();
    noId.set("Name", "孙权");
    noId.get("teamData").get("attr").get(1).get("equip").set(1, Value::record({{"upgrade_lv", 4}}));
    struct Case {
        const char* what;
        Value record;
        std::set<int> icons;
        bool heroShown; // position 1's name and picture
        const char* logged;
    };
    // A fault costs only the part it touches. The slot without id leaves hero, icon and values
    // standing, while a missing hero at position 1 empties the panel but keeps the icon at
    // position 2. Position 13 and the text "x" are both dropped, so that case has no icons.
    const Case cases[] = {
        {"a record without a team", Value::record({{"Name", "孙权"}, {"strength", 10}}), {}, false, "without a team"},
        {"no hero at position 1",
         team(Value::record({{2, hero}}), Value::table()),
         {2},
         false,
         "no hero at position 1"},
        {"no values for position 1", team(Value::record({{1, hero}}), Value::table()), {1}, false, "has no values"},
        {"a position past 12 and a text",
         team(Value::record({{13, hero}, {1, "x"}}), Value::table()),
         {},
         false,
         "left out"},
        {"a slot without id", noId, {1}, true, "has no id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so a line logged by an earlier record cannot satisfy a later
        // one.
        engine::LogCapture log(engine::LogLevel::Warn);
        teamUI* v = open(c.record);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(textOf(at(v, {"Text_1"})), "孙权");
        for (int p = 1; p <= 12; ++p)
            EXPECT_EQ(v->positionIcon(p) != nullptr, c.icons.count(p) == 1) << "position " << p;
        EXPECT_EQ(textOf(heroPanel(v, "text_heroName")).empty(), !c.heroShown);
        EXPECT_EQ(shown(heroPanel(v, "Image_174")), c.heroShown);
        // Holds for each case: either no hero is shown, or the values are missing, or slot 1 is
        // the one without id.
        EXPECT_EQ(v->slotIcon(1), nullptr);
        // The rows must be blank, not "0", when position 1 has no values. The case with the faulty
        // slot is left out, since its hero has values to show.
        if (!c.heroShown) {
            for (const char* node : kRows)
                EXPECT_EQ(textOf(row(v, node, "baseValue")), "") << node;
        }
        // At least one and not exactly one, because a record may hold several faults of a kind, as
        // the case with position 13 and a text does.
        EXPECT_GE(log.count(c.logged), 1u);
    }

    engine::LogCapture log(engine::LogLevel::Error);
    // Compared with the count before the call, so it does not matter what the cases above left on
    // the layer. A value that is no record at all is refused: null, nothing added and one error.
    const size_t before = layer(LAYER_ID_NOTICE)->getChildrenCount();
    EXPECT_EQ(UIManager::createFriendTeamDialog(Value("not a record")), nullptr);
    EXPECT_EQ(layer(LAYER_ID_NOTICE)->getChildrenCount(), before);
    EXPECT_EQ(log.count("instead of a record"), 1u);
}

// ---------------------------------------------------------------- the arena's viewer record

TEST(ArenaViewerRecord, BuildsTheFriendRecordFromALadderPlayer) {
    // Four members: a complete one at position 2, one at position 7 with nothing but its template
    // id, one without battle_pos and one without hero_img. The last two cannot be placed or
    // identified and are left out with a warning each.
    const Value info = Value::record({
        {"owner_name", "擂台守将3"},
        {"fc", 4321.5},
        {"members", Value::list({
                        Value::record({{"battle_pos", 2},
                                       {"hero_img", Value::record({{"hero_t_id", 101002},
                                                                   {"hp", 900.5},
                                                                   {"atk", 120},
                                                                   {"pdef", 30},
                                                                   {"mdef", 31},
                                                                   {"miss", 0.05},
                                                                   {"hit", 0.95},
                                                                   {"crit", 0.1},
                                                                   {"crit_damage", 0.5},
                                                                   {"tenacity", 0.07},
                                                                   {"skill_lv", 2},
                                                                   {"fc", 777.9}})},
                                       {"equips", Value::record({{1, Value::record({{"t_id", 120011}, {"main_lv", 4}})},
                                                                 {3, Value::record({{"main_lv", 2}})}})}}),
                        Value::record({{"battle_pos", 7}, {"hero_img", Value::record({{"hero_t_id", 100002}})}}),
                        Value::record({{"hero_img", Value::record({{"hero_t_id", 100003}})}}),
                        Value::record({{"battle_pos", 3}}),
                    })},
    });
    engine::LogCapture log(engine::LogLevel::Warn);
    const Value rec = arenaViewerRecord(info);
    EXPECT_EQ(log.count("left out"), 2u) << "no battle_pos; no hero_img";
    EXPECT_EQ(rec.get("Name").asText(), "擂台守将3");
    EXPECT_EQ(rec.get("strength").asNumber(), 4321.5);
    // Read back through the friend record's reader, so the test proves that the two functions
    // agree on the field names and does not merely look at the Value.
    const std::optional<friends> f = readFriendTeamRecord(rec);
    ASSERT_TRUE(f && f->teamData);
    const TeamSnapshot& t = *f->teamData;
    EXPECT_EQ(t.members, (std::map<int64_t, int64_t>{{2, 101002}, {7, 100002}}));
    EXPECT_TRUE(t.membersBattlePos.empty());
    EXPECT_EQ(t.FormationID, 0);
    // The same 4321.5 stays whole in strength but is cut to 4321 in the snapshot's powerValue.
    EXPECT_EQ(t.powerValue, 4321);
    const TeamMemberAttr& a = t.attr.at(2);
    // The sender's names differ from the snapshot's: crit_damage arrives in crit_dmg and tenacity
    // in tenacty. Comparing whole arrays reveals two fields swapped by mistake, since the ten
    // values are all different.
    EXPECT_EQ((std::array{a.hp, a.atk, a.pdef, a.mdef, a.miss, a.hit, a.crit, a.crit_dmg, a.tenacty, a.skill_lv}),
              (std::array{900.5, 120.0, 30.0, 31.0, 0.05, 0.95, 0.1, 0.5, 0.07, 2.0}));
    // Cut, not rounded: 777.9 becomes 777.
    EXPECT_EQ(a.fighting_capactiy, 777);
    EXPECT_EQ(t.attr.at(7).fighting_capactiy, 0) << "a hero without its power";
    EXPECT_EQ(t.attr.at(7).hp, 0);
    // The additions have to be empty optionals, not 0: a 0 would make the view draw "+ 0" beside
    // each value.
    for (const auto& [pos, m] : t.attr)
        for (std::optional<double> d : {m.delta_hp, m.delta_atk, m.delta_pdef, m.delta_mdef, m.delta_hit, m.delta_miss,
                                        m.delta_crit, m.delta_crit_dmg, m.delta_tenacty, m.delta_skill_lv})
            EXPECT_FALSE(d.has_value()) << "no additions from the arena, position " << pos;
    // The equips are keyed from 1 and the array counts from 0, so key 1 lands in equip[0], with
    // t_id as its id and main_lv as its upgrade level. Key 3 has a level but no t_id, so equip[2]
    // stays without an id.
    EXPECT_EQ(a.equip[0].id, 120011);
    EXPECT_EQ(a.equip[0].upgrade_lv, 4);
    for (size_t j : {1u, 2u, 3u})
        EXPECT_EQ(a.equip[j].id, 0) << "slot " << j + 1 << ": absent, or without a template";

    // Anything but a record yields none, so the caller can tell it from a team without heroes.
    EXPECT_TRUE(arenaViewerRecord(Value("broken")).isNone());
}

TEST(ArenaViewerRecord, ReadsTheDevelopmentServersLadderPlayers) {
    // Serialised and read back, so the viewer record is built from the values a client gets out of
    // the wire format and not from the server's own object.
    const Value info = unserialize(
        devserver::serialisedValue(devserver::arenaPlayerInfo("擂台守将1", devserver::defaultPlayerTeam())));
    const std::optional<friends> f = readFriendTeamRecord(arenaViewerRecord(info));
    ASSERT_TRUE(f && f->teamData);
    EXPECT_EQ(f->Name, "擂台守将1");
    EXPECT_EQ(f->strength, devserver::teamPower(devserver::defaultPlayerTeam()));
    ASSERT_EQ(f->teamData->members.size(), devserver::defaultPlayerTeam().starters.size());
    // Collected over the whole team because the test wants a mixture: the default team must have
    // heroes with and without a power and slots filled and empty, otherwise the optional parts
    // would go untested.
    bool withoutPower = false, withPower = false, hole = false, filled = false;
    for (const auto& [pos, a] : f->teamData->attr) {
        EXPECT_LT(a.hit, 1) << "rates as fractions";
        EXPECT_DOUBLE_EQ(a.crit_dmg, 0.5);
        (a.fighting_capactiy ? withPower : withoutPower) = true;
        for (const TeamEquipSlot& s : a.equip)
            (s.id ? filled : hole) = true;
    }
    EXPECT_TRUE(withPower && withoutPower) << "the power on some heroes only";
    EXPECT_TRUE(filled && hole) << "some slots absent";
}

} // namespace
