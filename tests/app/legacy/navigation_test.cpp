// The older screens' tab bar over each of its eight members: the member table as the screens
// know it, the highlight after building and after taps, the two ways of taking a tap (the first
// kind takes every touch that ends on a tab; the hero bar refuses one that carried the tab away),
// and a bar whose node has gone holding no listener.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../backpack/BagFixture.h"
#include "app/views/gameWorld/legacy/navigation_node.h"
#include "engine/base/Log.h"
#include "engine/core/EventDispatcher.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace {

using namespace app;
using namespace app::legacy;

// One expected table entry, written as literals so that the comparison does not lean on the table
// under test. The number paired with a tab title is neither its position nor unique: the market
// tabs start at 1, the hero tabs run 0, 1, 2, 9, 3, and two friends tabs both carry 1.
struct Row {
    const char* family;
    const char* templateLayout;
    const char* listView;
    const char* folder;
    const char* stem;
    std::vector<std::pair<std::string, int>> tabs;
    bool hero;
};

// The member table as the screens' families were drawn up.
const std::vector<Row>& expectedMembers() {
    // Built on the first call and shared afterwards. The order of the rows matters, because the
    // table test compares them with navigationMembers() index by index.
    static const std::vector<Row> rows = {
        {"goods",
         "ui_instance/goods/goods_navigation_item_node",
         "navigation_list",
         "ui_image/goods/",
         "goods_navigation_button_",
         {{"道具列表", 0}, {"道具出售", 1}},
         false},
        {"equip",
         "ui_instance/equip/equip_navigation_item_node",
         "navigation_list",
         "ui_image/equip/",
         "equip_navigation_button_",
         {{"装备列表", 0}, {"装备强化", 1}, {"装备洗炼", 2}, {"装备分解", 3}, {"装备碎片", 4}},
         false},
        {"friends",
         "ui_instance/friends/friends_navigation_item",
         "navigation_list",
         "ui_image/friends/",
         "friends_navigation_button_",
         {{"好友列表", 0}, {"好友邀请", 1}, {"推荐好友", 1}},
         false},
        {"heros",
         "ui_instance/heros/heros_navigation_item_node",
         "navigation_list",
         "ui_image/heros/buttons/",
         "heros_navigation_button_",
         {{"武将列表", 0},
          {"武将升级", 1},
          {"武将觉醒", 2},
          {"职业强化", 9},
          {"武将技能", 3},
          {"武将重生", 4},
          {"武将碎化", 6},
          {"碎片列表", 5},
          {"武将招募", 8},
          {"武将图鉴", 7}},
         true},
        {"huodong",
         "ui_instance/huodong/huodong_navigation_item_node",
         "navigation_node",
         "ui_image/huodong/",
         "huodong_navigation_button_",
         {{"签到", 0}, {"首充礼包", 1}, {"各种活动", 2}},
         false},
        {"mail",
         "ui_instance/mail/mail_navigation_item_node",
         "navigation_node",
         "ui_image/mail/",
         "mail_navigation_button_",
         {{"全部邮件", 0}, {"好友邮件", 1}, {"系统邮件", 2}},
         false},
        {"market",
         "ui_instance/market/market_navigation_item_node",
         "navigation_node",
         "ui_image/market/",
         "market_navigation_button_",
         {{"商店", 1}, {"充值", 2}, {"VIP", 3}},
         false},
        {"mission",
         "ui_instance/mission/mission_navigation_item_node",
         "navigation_list",
         "ui_image/mission/",
         "mission_navigation_button_",
         {{"普通任务", 1}, {"日常任务", 2}, {"成就任务", 3}},
         false},
    };
    return rows;
}

// Each member's two classes by name: the bar built over a node, and its tab template view.
using MakeBar = std::function<std::unique_ptr<navigation_node>(engine::Node*)>;
// Turns two class names known at compile time into callables a map can hold. The first builds the
// bar and returns it through its base class; the second makes a temporary item view and copies its
// name into a string, so the result does not depend on the temporary.
template <typename Bar, typename Item> std::pair<MakeBar, std::function<std::string()>> classes() {
    return {[](engine::Node* root) { return std::make_unique<Bar>(root); },
            [] { return std::string(Item().getViewName()); }};
}
const std::map<std::string, std::pair<MakeBar, std::function<std::string()>>>& classesByFamily() {
    // Keyed by family, so the order here is free. Callers use at(), which throws for an absent
    // key; a new member needs an entry here as well as in expectedMembers().
    static const std::map<std::string, std::pair<MakeBar, std::function<std::string()>>> m = {
        {"goods", classes<goods_navigation_node, goods_navigation_item_node>()},
        {"equip", classes<equip_navigation_node, equip_navigation_item_node>()},
        {"friends", classes<friends_navigation_node, friends_navigation_item_node>()},
        {"heros", classes<heros_navigation_node, heros_navigation_item_node>()},
        {"huodong", classes<huodong_navigation_node, huodong_navigation_item_node>()},
        {"mail", classes<mail_navigation_node, mail_navigation_item_node>()},
        {"market", classes<market_navigation_node, market_navigation_item_node>()},
        {"mission", classes<mission_navigation_node, mission_navigation_item_node>()},
    };
    return m;
}

// The helpers below are shared by the tests: header() builds the node a bar works on, loadSheet()
// provides its pictures, record() collects the taps it fires, and press() sends touches through
// the dispatcher.
class LegacyNavigation : public bagtest::BagTest {
protected:
    // A screen's header node on the UI layer, holding a list view of that name narrower than its
    // tabs, so a drag scrolls it.
    engine::Node* header(const std::string& listName, float width = 2000) {
        // The tree is attached to a layer of the current scene before the local pointer goes, so
        // the raw pointer returned stays usable while the node is in the scene. The tests do not
        // touch it after removeFromParent().
        auto root = engine::Node::create();
        root->setName("navigation_node");
        auto list = engine::ui::ListView::create();
        list->setName(listName);
        // Horizontal, so the sideways moves of the drag test scroll the list.
        list->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
        list->setContentSize({width, 70});
        list->setPosition({0, 600});
        root->addChild(list);
        APP->getCurScene()->addChildToLayer(LAYER_ID_NOTICE, root);
        return root.get();
    }
    // ASSERT_TRUE leaves only this helper when it fails. The calling test is marked failed but
    // carries on, so expect follow-up failures about missing frames after such a message.
    void loadSheet(const NavigationMember& m) {
        const std::string sheet =
            m.family == "goods" ? "ui_image/goods/goods.plist" : "ui_image/" + m.family + "/" + m.family + ".plist";
        ASSERT_TRUE(GLOBAL_SPRITE_FRAMES_CACHE()->addSpriteFramesWithFile(sheet)) << sheet;
    }
    // Records every "clickSubTitleButtom" of a module: the tab indexes, in order.
    std::vector<int> taps;
    // The callback writes into this fixture's taps. Tests that loop over the members clear taps
    // and call this once per member, then drop the listener at the end of the round.
    void record(const std::string& module) {
        listeners.set(createGlobalEventListenerWithConfig(
            {mainpage::on(module, "clickSubTitleButtom", [this](engine::EventCustom& e) {
                // The index is read from the sender table inside the event's user data, and counts
                // from 1: a tap on the last of three tabs records 3.
                taps.push_back(int(usedata(e).get("sender").get("index").asInt()));
            })}));
    }
    // Declared after taps, so it is destroyed before the vector its callbacks write to.
    mainpage::OwnedListeners listeners;
    // The touch point is worked out anew on each call from where the node is at that moment, not
    // from where the touch began. If a drag has carried the tab 60 to the left, a press without an
    // offset still lands on its centre.
    void press(engine::Node* n, engine::TouchPhase phase, engine::Vec2 offset = {}) {
        director()->getEventDispatcher()->handleTouch(phase, engine::worldCenterOf(*n) + offset);
    }
};

TEST_F(LegacyNavigation, TheMemberTableIsTheFamiliesTableAndEachMemberHasItsTwoClasses) {
    // Equal sizes are asserted first, because the loop indexes both tables with the same i.
    ASSERT_EQ(navigationMembers().size(), expectedMembers().size());
    for (size_t i = 0; i < expectedMembers().size(); ++i) {
        const Row& want = expectedMembers()[i];
        const NavigationMember& got = navigationMembers()[i];
        SCOPED_TRACE(want.family);
        EXPECT_EQ(got.family, want.family);
        EXPECT_EQ(got.templateLayout, want.templateLayout);
        EXPECT_EQ(got.listViewName, want.listView);
        EXPECT_EQ(got.folder, want.folder);
        EXPECT_EQ(got.stem, want.stem);
        EXPECT_EQ(got.tabs, want.tabs);
        EXPECT_EQ(got.kind == TapKind::Hero, want.hero);
        EXPECT_EQ(got.module(), std::string(want.family) + "_ctrl");
        // Checked before at() is used on the next line, so a family without classes fails with a
        // message and not with an exception.
        ASSERT_EQ(classesByFamily().count(want.family), 1u);
        EXPECT_EQ(classesByFamily().at(want.family).second(), std::string(want.family) + "_navigation_item_node");
        // Every tab picture is a frame of the family's sheet.
        loadSheet(got);
        // Runs after loadSheet(got), since the frames are looked up in the shared cache that call
        // fills.
        for (const NavigationTab& t : got.list())
            for (const std::string& frame : t.textures)
                EXPECT_NE(GLOBAL_SPRITE_FRAMES_CACHE()->getSpriteFrameByName(frame), nullptr) << frame;
    }
}

// Takes every member through one sequence: build, tap the last tab twice, set the highlight from
// code, then remove the node. The order counts, as the tap totals and the highlight checked at
// each step build on the steps before.
TEST_F(LegacyNavigation, EveryMemberBuildsItsTabsSelectsTabOneAndMovesTheHighlightOnlyWhereItSays) {
    for (const NavigationMember& m : navigationMembers()) {
        SCOPED_TRACE(m.family);
        loadSheet(m);
        // taps belongs to the fixture and would otherwise still hold the previous member's
        // entries. Recording starts before the bar is built, so that an event fired while building
        // would be caught.
        taps.clear();
        record(m.module());
        engine::Node* root = header(m.listViewName);
        std::unique_ptr<navigation_node> bar = classesByFamily().at(m.family).first(root);
        // Tabs are numbered 1 to n in the bar's interface, while list() is an ordinary vector from
        // 0. Tab n is therefore list()[n - 1].
        const int n = int(m.tabs.size());
        ASSERT_EQ(bar->tabCount(), size_t(n));
        EXPECT_EQ(bar->selectedTabs(), std::vector<int>{1});
        EXPECT_TRUE(taps.empty()) << "building fires nothing";
        for (int i = 1; i <= n; ++i)
            EXPECT_EQ(bar->tab(i)->getTag(), i);
        // A tap on the last tab, then on it again: fired both times, it stays selected.
        director()->advance(prompttest::kFrame);
        for (int k = 0; k < 2; ++k) {
            press(bar->tab(n), engine::TouchPhase::Began);
            press(bar->tab(n), engine::TouchPhase::Ended);
        }
        EXPECT_EQ(taps, (std::vector<int>{n, n}));
        // textures[1] is the picture of a highlighted tab, so this shows that the tap changed the
        // picture and not just the recorded index.
        EXPECT_EQ(bar->shownPicture(n), bar->list()[size_t(n - 1)].textures[1]);
        // The positions just outside the range, 0 and 3 for the two goods tabs. Neither is
        // ignored: the highlight is taken off and no tab is left selected.
        for (int index : {0, n + 1}) {
            bar->updateButton(index);
            EXPECT_TRUE(bar->selectedTabs().empty()) << index;
        }
        // Every member has at least two tabs, so 2 is a valid index for all of them. It also shows
        // that the highlight comes back after an out-of-range index cleared it.
        bar->updateButton(2);
        EXPECT_EQ(bar->shownPicture(2), bar->list()[1].textures[1]);
        EXPECT_EQ(taps.size(), 2u) << "updateButton fires nothing";
        // A bar of the first kind holds one listener of its own, the hero bar none, although both
        // fired the taps recorded above.
        EXPECT_EQ(bar->listeners().size(), m.kind == TapKind::First ? 1u : 0u);
        // The bar object outlives its node here on purpose: the listeners must go when the node
        // does, not when the bar is destroyed.
        root->removeFromParent();
        EXPECT_TRUE(bar->listeners().empty()) << "gone with its node";
        listeners.removeAll();
    }
}

// Both kinds get the same drag: press on tab 1, move left until the list scrolls, release on the
// tab. Only the outcome differs by kind.
TEST_F(LegacyNavigation, ADragEndingOnATabIsATapForTheFirstKindAndNoneForTheHeroBar) {
    for (const NavigationMember& m : navigationMembers()) {
        SCOPED_TRACE(m.family);
        loadSheet(m);
        taps.clear();
        record(m.module());
        engine::Node* root = header(m.listViewName, 200); // narrower than its tabs: a drag scrolls it
        std::unique_ptr<navigation_node> bar = classesByFamily().at(m.family).first(root);
        bar->updateButton(2); // the drag's tab 1 is not the selected one
        director()->advance(prompttest::kFrame);
        // Despite its name this is tab 1, the one that is not highlighted after updateButton(2).
        engine::ui::ImageView* second = bar->tab(1);
        const engine::Vec2 before = second->convertToWorldSpace({0, 0});
        press(second, engine::TouchPhase::Began);
        // The offsets are -20, -40, -60 and -80, each measured from the tab's centre at that step.
        // As the list follows the finger, the touch travels further than 80 in all.
        for (int step = 1; step <= 4; ++step)
            press(second, engine::TouchPhase::Moved, {-20.0f * float(step), 0});
        const engine::Vec2 after = second->convertToWorldSpace({0, 0});
        // Without this check a list that did not scroll would turn the release into a plain tap,
        // and the test would say nothing about drags.
        ASSERT_GT(before.x - after.x, 20) << "the list carried the tab";
        press(second, engine::TouchPhase::Ended);
        // The first kind fires index 1 and moves the highlight there. The hero bar fires nothing,
        // and its highlight stays on tab 2, where it was set before the drag.
        if (m.kind == TapKind::First) {
            EXPECT_EQ(taps, std::vector<int>{1});
            EXPECT_EQ(bar->selectedTabs(), std::vector<int>{1});
        } else {
            EXPECT_TRUE(taps.empty());
            EXPECT_EQ(bar->selectedTabs(), std::vector<int>{2});
        }
        root->removeFromParent();
        listeners.removeAll();
    }
}

// The second and third friends tabs carry the same number, 1, in the member table. The two checks
// are crossed: tab 3 is compared with the entry of tab 2, and tab 2 with that of tab 3, so both
// entries must name the same highlighted picture.
TEST_F(LegacyNavigation, TheFriendsBarsThirdTabShowsTheSecondsPictures) {
    const NavigationMember& m = memberOf(Family::friends);
    loadSheet(m);
    friends_navigation_node bar(header(m.listViewName));
    bar.updateButton(3);
    EXPECT_EQ(bar.shownPicture(3), bar.list()[1].textures[1]);
    bar.updateButton(2);
    EXPECT_EQ(bar.shownPicture(2), bar.list()[2].textures[1]);
}

TEST_F(LegacyNavigation, ANodeWithoutTheMembersListViewBuildsNoTabsAndSaysSo) {
    // The capture has to exist before the bar is built, since the message is logged during
    // construction.
    engine::LogCapture log(engine::LogLevel::Info);
    // The goods member looks for "navigation_list" and this header holds only a list of another
    // name. The bar must come out empty but usable: no tabs, no selection, and a single log entry
    // naming the list it wanted.
    goods_navigation_node bar(header("some_other_list"));
    EXPECT_EQ(bar.tabCount(), 0u);
    EXPECT_TRUE(bar.selectedTabs().empty());
    EXPECT_EQ(log.count("no list view \"navigation_list\""), 1u);
}

} // namespace
