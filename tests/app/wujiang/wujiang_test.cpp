// The hero collection's and the hero upgrade frame's rules on a client started the way it starts:
// the collection's paging and fragment refresh over the hero manager, the hero pages' slots, the
// atlas dialog's slots and rates, the decompose dialog's count picker on the manual clock, the
// upgrade list's order and rows, the request field orders and every layout's bound names.
#include <gtest/gtest.h>

#include "../prompts/PromptsFixture.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/config/ResFrameConfig.h"
#include "app/models/player/model_user.h"
#include "app/net/HeroMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/heroConfig.h"
#include "app/update/ManageResUpdate.h"
#include "app/views/dialogs/TeamDialogs.h"
#include "app/views/gameWorld/wujiang/UI_Wujiang.h"
#include "app/views/gameWorld/wujiang/wujiang_dialogs.h"
#include "app/views/gameWorld/wujiangup/UI_Wujiangup.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/TouchTesting.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {

using namespace app;

// Sends a single phase, so a hold lasts for as many frames as the test advances between Began and
// Ended or Cancelled.
void touch(engine::TouchPhase phase, engine::Vec2 at) {
    engine::Director::getInstance()->getEventDispatcher()->handleTouch(phase, at);
}

// For id 100001 and n 0 the last group reads 0000100001. A different n gives a second hero of the
// same id its own GUID.
std::string guidOf(int id, int n = 0) {
    return "{E0000000-0000-4000-8000-0" + std::to_string(n) + "00" + std::to_string(id) + "}";
}

class WujiangTest : public prompttest::PromptTest {
protected:
    void SetUp() override {
        PromptTest::SetUp();
        // Loads the tables the heroes and fragments are looked up in. The line after it stops the
        // test when the hero table is empty, since the checks below would then fail for the wrong
        // reason.
        ManageResUpdate().LoadingScripte();
        ASSERT_FALSE(heroConfig().empty());
        // The heroes belong to the global player and outlive a test, so they are cleared before
        // and after each one.
        heroes().clearHeros();
        heroes().clearFragments();
    }
    void TearDown() override {
        heroes().clearHeros();
        heroes().clearFragments();
        PromptTest::TearDown();
    }
    static model_heroManager& heroes() { return MAIN_PLAYER().getHeroManager(); }
    // Sets the id and the GUID and leaves the other fields at their defaults, so whatever else a
    // hero shows comes with its id.
    static void hold(int id, int n = 0) { heroes().add({.id = id, .GUID = guidOf(id, n)}); }
    // The tests fill the manager before calling this, so the screen's first list already holds
    // their entries. Both the layer and the caller own the screen, so it stays usable after its
    // removal.
    std::shared_ptr<UI_Wujiang> collection() {
        auto screen = std::make_shared<UI_Wujiang>();
        layer(LAYER_ID_POPUP)->addChild(screen);
        settle(0.1);
        return screen;
    }
    // Null stands for a missing child and for one of another type; the first child with the name
    // decides. That is why a dialog has to be closed before another of its name is looked up.
    template <typename T> T* onNotice(std::string_view name) const {
        for (auto& c : layer(LAYER_ID_NOTICE)->getChildren())
            if (c->getName() == name)
                return dynamic_cast<T*>(c.get());
        return nullptr;
    }
    static std::string label(engine::Node* root, std::string_view name) {
        auto* t = root->findByNameAs<engine::ui::Text>(name);
        return t ? t->getString() : "<none>";
    }
};

// ---------------------------------------------------------------- the collection

TEST_F(WujiangTest, SixHeroesFillPageTwoWithTwoItemsAndTwoEmptySlots) {
    // Four slots to a page: six heroes fill the first and leave two for the second, whose other
    // two slots stay in place but empty.
    for (int id : {100001, 100002, 100005, 100006, 100101, 100102})
        hold(id);
    auto screen = collection();
    ASSERT_EQ(screen->pageCount(), 2u);
    EXPECT_EQ(label(screen->getResourceNode(), "page"), "页数:1/2");
    wujiang_page* second = screen->pageAt(1);
    ASSERT_EQ(second->itemCount(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        auto* item = dynamic_cast<wujiang_wujiang_item*>(second->item(k));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->guid().empty(), k >= 2) << k;
        // Image_2 is hidden in all four slots; the other three parts follow whether the slot holds
        // a hero.
        for (const char* part : {"Text_3", "btn_ck", "icon_node", "Image_2"})
            EXPECT_EQ(item->getResourceNode()->findByName(part)->isVisible(), k < 2 && std::string(part) != "Image_2")
                << k << " " << part;
    }
    // The view button of an empty slot fires nothing.
    size_t opened = 0;
    // The callback refers to the local counter, so the listener is removed before the test
    // returns; left behind, a later test's event would write to a dead variable.
    auto l = createGlobalEventListener("wujiangup_ctrl", "open", [&](engine::EventCustom&) { ++opened; });
    dynamic_cast<wujiang_wujiang_item*>(second->item(3))->update("");
    screen->pageView()->scrollToPage(1, 0);
    settle(0.3);
    engine::injectTouch(engine::worldCenterOf(*second->item(3)->getResourceNode()->findByName("btn_ck")));
    settle(0.1);
    EXPECT_EQ(opened, 0u);
    GLOBAL_EVENT_DISPTACHER()->removeEventListener(l);
}

TEST_F(WujiangTest, FragmentRefreshFollowsTheTabShownAndThePageClamps) {
    // Nine ids at eight fragments to a page need two pages, and dropping one brings that down to
    // one.
    const int ids[] = {100001, 100002, 100003, 100004, 100005, 100006, 100101, 100102, 100103};
    for (int id : ids)
        heroes().addFragment({id, 3});
    auto screen = collection();
    struct Case {
        const char* event;
        int tab;
    };
    // "hecheng" and "fenjie" on the heroes and atlas tabs change nothing.
    for (const Case c : {Case{"hecheng", 1}, Case{"fenjie", 3}, Case{"fenjie", 1}, Case{"hecheng", 3}}) {
        SCOPED_TRACE(std::string(c.event) + " on tab " + std::to_string(c.tab));
        screen->updateDisplay(c.tab);
        const std::vector<int> before = screen->ids();
        const size_t pages = screen->pageCount();
        // The manager's data changes before the event goes out, so a screen that wrongly switched
        // to the fragment list would show other ids.
        heroes().updateFragment({100001, 0});
        dispatchGlobaleEvent(kHeroManagerModule, c.event);
        EXPECT_EQ(screen->ids(), before);
        EXPECT_EQ(screen->pageCount(), pages);
        // Cleared and refilled in the same order, so each case starts from the same nine fragments
        // whatever the last one changed.
        heroes().fragments.clear();
        for (int id : ids)
            heroes().addFragment({id, 3});
    }
    // Nine fragments, the player on page 2, the ninth decomposed to nothing.
    screen->updateDisplay(UI_Wujiang::kFragments);
    EXPECT_EQ(screen->ids(), std::vector<int>(std::begin(ids), std::end(ids))) << "the manager's order";
    screen->pageView()->scrollToPage(1, 0);
    settle(0.3);
    // page() counts from 1 while scrollToPage counts from 0: index 1 is page 2.
    ASSERT_EQ(screen->page(), 2);
    ASSERT_EQ(screen->pageCount(), 2u);
    // A count of 0 takes the fragment out of the list. Eight are left, which fill one page, so the
    // player's page 2 no longer exists and has to become 1.
    heroes().updateFragment({100103, 0});
    dispatchGlobaleEvent(kHeroManagerModule, "fenjie");
    EXPECT_EQ(screen->maxpage(), 1);
    EXPECT_EQ(screen->page(), 1);
    EXPECT_EQ(screen->pageCount(), 1u);
    EXPECT_EQ(label(screen->getResourceNode(), "page"), "页数:1/1");
    auto* last = dynamic_cast<wujiang_fragment_item*>(screen->pageAt(0)->item(7));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->fragmentId(), 100102);
    // A filter chosen, then a decompose: that value's sorted list.
    screen->updateScreen(1);
    screen->updateDisplay(UI_Wujiang::kFragments);
    dispatchGlobaleEvent(kHeroManagerModule, "hecheng");
    // The filtered list isn't in the order of ids: 100101 comes before 100006, so the event
    // rebuilt the list by the filter's own sorting and not by the manager's order.
    EXPECT_EQ(screen->ids(), (std::vector<int>{100101, 100006, 100102}));
}

TEST_F(WujiangTest, AnEntryWithoutATemplateRowIsAnEmptySlot) {
    wujiang_fragment_item fragment;
    // An item works without a screen or a layer around it. Given an id the tables don't know, it
    // takes id 0 and hides its layout.
    fragment.update(100399999);
    EXPECT_EQ(fragment.fragmentId(), 0);
    EXPECT_FALSE(fragment.getResourceNode()->isVisible());
    wujiang_atlas_item atlas;
    atlas.update(100399999);
    EXPECT_EQ(atlas.templateId(), 0);
    EXPECT_FALSE(atlas.getResourceNode()->isVisible());
    // The same item is used again with a known id and has to show itself, so the hidden state
    // doesn't stick.
    atlas.update(100002);
    EXPECT_EQ(atlas.templateId(), 100002);
    EXPECT_TRUE(atlas.getResourceNode()->isVisible());
}

// ---------------------------------------------------------------- the atlas dialog

TEST_F(WujiangTest, TheAtlasDialogsSlotsFallBackToThePassiveSkill) {
    struct Case {
        int id;
        std::vector<int> active, order, passive;
        std::array<int, 3> slots;
    };
    // Order entries count from 1 into the active skills: {1, 2, 1} over two skills gives first,
    // second, first. Places without an entry take the first passive skill: {7, 8} with {1} and {9}
    // becomes 7, 9, 9. With a single active skill the third place is 0, and with neither order nor
    // passive all three are 0.
    const Case cases[] = {
        {100003, {10000301}, {1}, {20000302}, {10000301, 20000302, 0}},
        {100002, {10000201, 10000202}, {1, 2, 1}, {20000201}, {10000201, 10000202, 10000201}},
        {0, {7, 8}, {1}, {9}, {7, 9, 9}},
        {0, {7}, {}, {}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(wujiang::atlasSlots(c.active, c.order, c.passive), c.slots);
        if (!c.id)
            continue;
        UIManager::createAtlasDialog(Value::record({{"id", c.id}}));
        auto* dialog = onNotice<atlas_dialog>("atlas_dialog");
        ASSERT_NE(dialog, nullptr);
        std::vector<int> listed = c.active;
        listed.push_back(c.passive.front());
        EXPECT_EQ(dialog->listed(), listed);
        // isVisible tells a node's own flag, so Panel_5_1 can be checked while its parent Panel_5
        // is still hidden behind the first page.
        engine::Node* skills = dialog->layoutNode("main_layout")->getChildByName("Panel_5");
        EXPECT_EQ(skills->getChildByName("Panel_5_1")->isVisible(), c.slots[2] != 0);
        EXPECT_FALSE(skills->isVisible()) << "the attributes page first";
        EXPECT_EQ(label(dialog->getResourceNode(), "Text_1_0_3_1"), "--") << "the layout's own text";
        // Both templates: hit 0.95, miss 0, crit 0.05, crit damage 0.5.
        const std::pair<const char*, const char*> rates[] = {{"Text_1_0_3_1_1", "95%"},
                                                             {"Text_1_0_3_1_0_1", "0%"},
                                                             {"Text_1_0_3_1_0_0_0", "5%"},
                                                             {"Text_1_0_3_1_0_0_0_0", "150%"}};
        // Crit damage is shown on top of the full hit: 0.5 becomes (0.5 + 1) * 100, so 150%.
        for (const auto& [node, text] : rates)
            EXPECT_EQ(label(dialog->getResourceNode(), node), text) << node;
        // Closed within the round, because onNotice takes the first child of that name and would
        // otherwise find this dialog again for the next case.
        dialog->close();
        settle();
        EXPECT_EQ(onNotice<atlas_dialog>("atlas_dialog"), nullptr);
    }
}

TEST_F(WujiangTest, RatesShowInTheShortestNumberForm) {
    // Whole values carry no decimal point, 95 and not 95.0, while 12.5 keeps its half.
    const std::pair<double, const char*> cases[] = {
        {0.95 * 100, "95"}, {0.0, "0"}, {0.05 * 100, "5"}, {(0.5 + 1) * 100, "150"}, {12.5, "12.5"}};
    for (const auto& [v, text] : cases)
        EXPECT_EQ(wujiang::shortNumber(v), text) << v;
}

// ---------------------------------------------------------------- the decompose dialog

TEST_F(WujiangTest, TheCountPickerStepsHoldsAndStopsOnTheManualClock) {
    // Each call opens a new dialog for the same fragment. Node pointers taken from an earlier one
    // end with it and have to be fetched again.
    auto open = [&](int64_t count) {
        UIManager::createFragmentFjDialog(Value::record({{"id", 100102}, {"count", count}}));
        settle(0.3);
        return onNotice<wujiang_fragment_dialog>("wujiang_fragment_dialog");
    };
    auto* dialog = open(12);
    ASSERT_NE(dialog, nullptr);
    engine::Node* body = dialog->layoutNode("Panel_16");
    auto* minus = body->getChildByNameAs<engine::ui::Widget>("Image_2");
    auto* plus = body->getChildByNameAs<engine::ui::Widget>("Image_2_0");
    EXPECT_EQ(dialog->count(), 1);
    EXPECT_EQ(label(body, "Text_6"), "许褚碎片");
    EXPECT_EQ(label(body, "Text_7_0"), "12");
    // Max thrice: 12, 0, 12.
    for (int64_t want : {12, 0, 12}) {
        engine::injectTouch(engine::worldCenterOf(*body->getChildByName("Button_7_0_0")));
        // The button fills the count to 12 and, pressed at 12, sets it to 0, so the third press
        // fills it again.
        EXPECT_EQ(dialog->count(), want);
    }
    // Leaves the finger down. The caller can look at repeating() first and then has to send Ended
    // or Cancelled itself.
    auto holdFor = [&](engine::ui::Widget* w, double seconds) {
        // The record outlives the call: the stepper keeps the callback after it.
        auto seen = std::make_shared<std::vector<int64_t>>();
        dialog->stepper().onChange([seen](int64_t q) { seen->push_back(q); });
        touch(engine::TouchPhase::Began, engine::worldCenterOf(*w));
        // The clock moves one frame at a time, so the repeat timer fires as in play and each
        // change is recorded on its own.
        for (double t = 0; t < seconds; t += prompttest::kFrame)
            director()->advance(prompttest::kFrame);
        return *seen;
    };
    // Plus held from 1: 2 after 0.5 s, then steps of 2 up to 12, and the repeat stops.
    dialog->stepper().setQuantity(1);
    EXPECT_EQ(holdFor(plus, 3.0), (std::vector<int64_t>{2, 4, 6, 8, 10, 12}));
    // Looked at before the finger lifts: the limit stopped the repeat, not the release.
    EXPECT_FALSE(dialog->stepper().repeating());
    touch(engine::TouchPhase::Ended, engine::worldCenterOf(*plus));
    EXPECT_EQ(dialog->count(), 12) << "plus at 12 leaves 12";
    // Minus held from 12: 11, then 9, 7, 5, 3, 1, then 0, and the repeat stops.
    EXPECT_EQ(holdFor(minus, 3.0), (std::vector<int64_t>{11, 9, 7, 5, 3, 1, 0}));
    // The last step of 2, from 1, was cut to 0 instead of going to -1, and that end stopped the
    // repeat with the finger still down.
    EXPECT_FALSE(dialog->stepper().repeating());
    touch(engine::TouchPhase::Cancelled, engine::worldCenterOf(*minus));
    EXPECT_EQ(dialog->count(), 0);
    // A hold carried off: the image moved 6 points stops a plus, not a minus.
    dialog->stepper().setQuantity(3);
    touch(engine::TouchPhase::Began, engine::worldCenterOf(*plus));
    // The touch follows the image to its new centre, so it stays on the image; the shift of 6
    // points by itself stops the plus.
    plus->setPosition(plus->getPosition() + engine::Vec2{6, 0});
    touch(engine::TouchPhase::Moved, engine::worldCenterOf(*plus));
    EXPECT_FALSE(dialog->stepper().repeating());
    // Longer than the half second before the first repeat step, so a repeat still running would
    // show in the count.
    settle(1.0);
    EXPECT_EQ(dialog->count(), 3) << "the count stays where it was";
    plus->setPosition(plus->getPosition() - engine::Vec2{6, 0});
    touch(engine::TouchPhase::Cancelled, engine::worldCenterOf(*plus));
    touch(engine::TouchPhase::Began, engine::worldCenterOf(*minus));
    minus->setPosition(minus->getPosition() + engine::Vec2{6, 0});
    touch(engine::TouchPhase::Moved, engine::worldCenterOf(*minus));
    EXPECT_TRUE(dialog->stepper().repeating()) << "minus goes on below 10 points";
    touch(engine::TouchPhase::Cancelled, engine::worldCenterOf(*minus));
    dialog->close();
    settle();
    // An entry of 0: 0 with max 0; plus and max leave 0.
    dialog = open(0);
    ASSERT_NE(dialog, nullptr);
    body = dialog->layoutNode("Panel_16");
    EXPECT_EQ(dialog->count(), 0);
    EXPECT_EQ(dialog->max(), 0);
    engine::injectTouch(engine::worldCenterOf(*body->getChildByName("Image_2_0")));
    engine::injectTouch(engine::worldCenterOf(*body->getChildByName("Button_7_0_0")));
    EXPECT_EQ(dialog->count(), 0);
    EXPECT_EQ(label(body, "Text_7_2"), "0");
}

TEST_F(WujiangTest, TheUnopenedDecomposeDialogShowsItsEntry) {
    // Built directly and updated before it joins a layer, so update has to work on the bare
    // layout.
    auto dialog = std::make_shared<fenjie_dialog>();
    dialog->update(Value::record({{"id", 100002}, {"count", 7}}));
    layer(LAYER_ID_NOTICE)->addChild(dialog);
    EXPECT_EQ(label(dialog->getResourceNode(), "Text_1_0_0"), "貂蝉");
    EXPECT_EQ(label(dialog->getResourceNode(), "Text_1_0_1_0"), "7");
    engine::injectTouch(engine::worldCenterOf(*dialog->layoutNode("Button_1")));
    EXPECT_NE(dialog->getParent(), nullptr) << "Button_1 only sounds";
    engine::injectTouch(engine::worldCenterOf(*dialog->layoutNode("Button_2")));
    settle();
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(WujiangTest, MergeAndDecomposeRequestsCarryTheirFieldsInOrder) {
    const std::vector<SendArg> merge = msgwire::toSendArgs(msgwire::C2MS_PieceMerge{100004});
    ASSERT_EQ(merge.size(), 1u);
    EXPECT_EQ(merge[0].kind(), SendArg::Kind::Integer);
    EXPECT_EQ(merge[0].integer(), 100004);
    const std::vector<SendArg> split = msgwire::toSendArgs(msgwire::C2MS_PieceToSoul{100003, 5});
    // The two values differ, so a swapped order shows. Both are plain integers and nothing but the
    // position tells them apart.
    ASSERT_EQ(split.size(), 2u);
    EXPECT_EQ(split[0].integer(), 100003) << "the fragment id first";
    EXPECT_EQ(split[1].integer(), 5) << "then the count";
}

// ---------------------------------------------------------------- the upgrade frame

TEST_F(WujiangTest, MembersMoveToTheFrontWalkingFirstToLast) {
    // Sorted A, B, C, D, the members placed in team 1: each member found, walking first to last,
    // goes to position 1.
    const int ids[] = {100001, 100002, 100005, 100102};
    std::vector<hero*> sorted;
    for (int id : ids) {
        hold(id);
        sorted.push_back(heroes().getHero(guidOf(id)));
        ASSERT_NE(sorted.back(), nullptr);
    }
    model_team* team = MAIN_PLAYER().getTeamManager().getTeam(1);
    ASSERT_NE(team, nullptr);
    struct Case {
        std::vector<size_t> members;
        std::vector<size_t> order;
    };
    // Traced: B goes to the front and gives B, A, C, D; then D goes to the front and gives D, B,
    // A, C. The member found last thus stands first.
    const Case cases[] = {{{1, 3}, {3, 1, 0, 2}}, // B and D: D, B, A, C
                          {{2}, {2, 0, 1, 3}},    // C only: C, A, B, D
                          {{}, {0, 1, 2, 3}}};
    for (const Case& c : cases) {
        // All 12 places are emptied first, or members of the last case would still count in this
        // one.
        for (int pos = 1; pos <= 12; ++pos)
            team->getBattleHeroManager().getPos(pos)->setHeroGUID("");
        int pos = 1;
        for (size_t m : c.members)
            team->getBattleHeroManager().getPos(pos++)->setHeroGUID(sorted[m]->getGUID());
        std::vector<hero*> want;
        for (size_t i : c.order)
            want.push_back(sorted[i]);
        EXPECT_EQ(wujiangup::membersToFront(sorted), want) << testing::PrintToString(c.members);
    }
    // The team belongs to the global player, so it is left empty for the tests that follow.
    for (int pos = 1; pos <= 12; ++pos)
        team->getBattleHeroManager().getPos(pos)->setHeroGUID("");
    // Rows: 110 apart, the first at 110 × (n − 1), or at 297 for 3 or fewer.
    const std::tuple<size_t, size_t, float> rows[] = {{0, 3, 297}, {2, 3, 77}, {0, 5, 440}, {4, 5, 0}, {0, 1, 297}};
    // The third of 3 lies at 297 - 220 = 77 and the fifth of 5 at 440 - 440 = 0. Up to three rows
    // keep a fixed top instead of starting lower.
    for (const auto& [k, n, y] : rows)
        EXPECT_FLOAT_EQ(wujiangup::rowY(k, n), y) << k << " of " << n;
}

TEST_F(WujiangTest, TheUpgradeFrameSwitchesPagesListsRowsAndKeepsTheGoodsKey) {
    for (int id : {100001, 101002, 100005, 100102, 100104})
        hold(id);
    // The goods sheet as the bag leaves it loaded.
    GLOBAL_SPRITE_FRAMES_CACHE()->addSpriteFramesWithFile(std::string(kWujiangupGoodsRes) + ".plist");
    const char* goodsFrame = "ui_image/goods/goods_navigation_button_0_0.png";
    // Makes sure the frame is there to begin with, so that finding it after the close shows it was
    // kept.
    ASSERT_NE(GLOBAL_SPRITE_FRAMES_CACHE()->getSpriteFrameByName(goodsFrame), nullptr);
    auto screen = std::make_shared<UI_Wujiangup>();
    screen->updateTo(guidOf(100005));
    layer(LAYER_ID_POPUP)->addChild(screen);
    settle(0.3);
    // Only the attribute page; its button and the skill list's lead between them.
    auto shownPages = [&] {
        std::vector<std::string> out;
        for (const char* p : UI_Wujiangup::kPages)
            if (screen->part(p)->isVisible())
                out.push_back(p);
        return out;
    };
    EXPECT_EQ(shownPages(), std::vector<std::string>{"ProjectNode_6"});
    // Kept as the baseline: switching pages must leave the count as it is, and the skill event
    // further down must raise it.
    const int redraws = screen->redraws();
    engine::injectTouch(engine::worldCenterOf(*screen->part("Button_1_0")));
    EXPECT_EQ(shownPages(), std::vector<std::string>{"ProjectNode_7"});
    engine::injectTouch(engine::worldCenterOf(*screen->part("Button_1")));
    EXPECT_EQ(shownPages(), std::vector<std::string>{"ProjectNode_6"});
    engine::injectTouch(engine::worldCenterOf(*screen->part("tab_jineng")));
    EXPECT_EQ(shownPages(), std::vector<std::string>{"ProjectNode_2"});
    EXPECT_EQ(screen->selectedTab(), 4);
    EXPECT_EQ(screen->redraws(), redraws) << "switching pages redraws nothing";
    // Five rows, 110 apart from 440; content 550 high; "+N" hidden at awakening 0.
    wujiangup_listview* list = screen->list();
    ASSERT_EQ(list->rowCount(), 5u);
    // The first row lies at 440 and the fifth at 0; five rows of 110 make the content height of
    // 550.
    for (size_t k = 0; k < 5; ++k)
        EXPECT_FLOAT_EQ(list->row(k)->getResourceNode()->getPosition().y, 440 - 110 * float(k)) << k;
    EXPECT_FLOAT_EQ(list->scroll()->getInnerContainerSize().height, 550);
    EXPECT_TRUE(list->row(0)->chosen() == (list->row(0)->guid() == guidOf(100005)));
    // "+N": the awakening level, hidden at 0.
    for (size_t k = 0; k < list->rowCount(); ++k) {
        engine::Node* upgrade = list->row(k)->getResourceNode()->findByName("count_0");
        ASSERT_NE(upgrade, nullptr);
        // hold sets no awakening level, so the +1 of 101002 comes with its id.
        const bool awakened = list->row(k)->guid() == guidOf(101002);
        EXPECT_EQ(upgrade->isVisible(), awakened) << k;
        if (awakened) {
            EXPECT_EQ(label(list->row(k)->getResourceNode(), "count_0"), "+1");
        }
    }
    // An empty group: no rows, the pages still on the hero.
    dispatchGlobaleEvent("wujiang_ctrl", "updateScreen", Value::record({{"screen", 5}}));
    EXPECT_EQ(list->rowCount(), 0u);
    EXPECT_EQ(screen->current(), guidOf(100005));
    // An upgrade event redraws rows in their order, no highlight.
    dispatchGlobaleEvent("wujiang_ctrl", "updateScreen", Value::record({{"screen", 0}}));
    // A row is highlighted first, so that finding none after the event is a change and not the
    // starting state.
    list->updateChoose(guidOf(100102));
    const std::vector<std::string> order = list->shown();
    dispatchGlobaleEvent(kHeroManagerModule, "skill");
    EXPECT_EQ(list->shown(), order);
    for (size_t k = 0; k < list->rowCount(); ++k)
        EXPECT_FALSE(list->row(k)->chosen()) << k;
    EXPECT_GT(screen->redraws(), redraws);
    // A hero gone: the screen stays as drawn.
    heroes().removeHero(guidOf(100005));
    // The GUID now leads to no hero, and the redraw has to cope with that and keep what was drawn.
    dispatchGlobaleEvent(kHeroManagerModule, "juexing");
    EXPECT_EQ(screen->current(), guidOf(100005));
    // Close: the pop-back, then removal; the goods key kept.
    screen->close();
    EXPECT_NE(screen->getParent(), nullptr);
    settle();
    EXPECT_EQ(screen->getParent(), nullptr);
    EXPECT_TRUE(ResConfig().count(kWujiangupGoodsRes));
    EXPECT_NE(GLOBAL_SPRITE_FRAMES_CACHE()->getSpriteFrameByName(goodsFrame), nullptr) << "the sheet kept";
}

// ---------------------------------------------------------------- layouts

TEST_F(WujiangTest, EveryLayoutHasTheNodesItsScreenBinds) {
    // Each entry pairs a layout with the names its screen looks up. A node renamed in a layout
    // breaks no build and would leave the screen's lookup empty; this table is where it shows.
    const std::vector<std::pair<const char*, std::vector<std::string>>> layouts = {
        {"ui_instance/wujiang/wujiang_layer",
         {"shadow_layout", "main_layout", "button_exit", "tab_wujiang", "tab_suipian", "tab_tujian", "guide",
          "Button_1_0", "Button_1", "page", "pageview"}},
        {"ui_instance/wujiang/wujiang_wujiang", {"main_layout"}},
        {"ui_instance/wujiang/wujiang_fragment", {"main_layout"}},
        {"ui_instance/wujiang/wujiang_atlas", {"main_layout"}},
        {"ui_instance/wujiang/wujiang_wujiang_item",
         {"main_layout", "icon_node", "Text_3", "Text_3_0", "Text_3_0_0", "btn_ck", "Image_3", "Image_2"}},
        {"ui_instance/wujiang/wujiang_fragment_item",
         {"main_layout", "icon_node", "Text_3", "Text_3_0", "btn_hc", "btn_fj", "Image_2"}},
        {"ui_instance/wujiang/wujiang_atlas_item", {"main_layout", "icon_node", "Text_3", "btn_ck"}},
        {"ui_instance/wujiang/atlas_dialog",
         {"main_layout",
          "shadow_layout",
          "Button_2",
          "Text_1",
          "Text_1_0",
          "Panel_4",
          "Panel_5_1",
          "Panel_5",
          "Button_1_0",
          "Button_8",
          "ListView_1",
          "Panel_5_0",
          "Image_1",
          "Image_2",
          "Image_4",
          "Text_1_0_3",
          "Text_1_0_3_1",
          "Text_1_0_3_1_0",
          "Text_1_0_3_1_0_0",
          "Text_1_0_3_2",
          "Text_1_0_3_1_1",
          "Text_1_0_3_1_0_1",
          "Text_1_0_3_1_0_0_0",
          "Text_1_0_3_1_0_0_0_0"}},
        {"ui_instance/wujiang/atlas_dialog_item", {"Panel_1", "Image_1", "Text_1", "Text_1_0"}},
        {"ui_instance/wujiang/wujiang_fragment_dialog",
         {"main_layout", "shadow_layout", "Button_16", "Panel_16", "Button_6", "Image_2", "Image_2_0", "Button_7_0_0",
          "Text_6", "Text_7_0", "Text_7_2"}},
        {"ui_instance/wujiang/fenjie_dialog", {"main_layout", "Text_1_0_0", "Text_1_0_1_0", "Button_1", "Button_2"}},
        {"ui_instance/wujiangup/wujiangup_layer",
         {"main_layout",   "shadow_layout", "button_exit",   "tab_wujiang",   "tab_juexing",   "tab_qianghua",
          "tab_jineng",    "main_layout_0", "Text_3_1",      "Text_3_0_0",    "icon_node",     "Image_32",
          "guide",         "Button_17_0",   "Button_17",     "Panel_45",      "ProjectNode_1", "ScrollView_1",
          "Panel_52",      "ProjectNode_6", "ProjectNode_3", "ProjectNode_4", "ProjectNode_2", "ProjectNode_7",
          "ProjectNode_5", "Button_1_0",    "Button_1"}},
        {"ui_instance/wujiangup/wujiang_item",
         {"main_layout", "bg", "bg2", "name", "icon_node", "name_0_0", "Panel_1"}},
        {"ui_instance/wujiangup/skill_view_item", {"Panel_1"}},
    };
    for (const auto& [layout, names] : layouts) {
        // Names the layout in a failure, since names such as main_layout occur in many of them.
        SCOPED_TRACE(layout);
        engine::NodePtr root = engine::LayoutLoader::getInstance()->createNode(layout);
        ASSERT_NE(root, nullptr);
        for (const std::string& n : names)
            EXPECT_NE(root->findByName(n), nullptr) << n;
    }
    // The filter dialog's labels and buttons by the dialog's own tables.
    engine::NodePtr screen = engine::LayoutLoader::getInstance()->createNode("ui_instance/wujiang/wujiang_screen");
    ASSERT_NE(screen, nullptr);
    // Taken from the dialog's own tables, so a label or button added there is checked without a
    // change here.
    for (const char* n : wujiang_screen::kCounts)
        EXPECT_NE(screen->findByName(n), nullptr) << n;
    for (const wujiang_screen::Category& c : wujiang_screen::kCategories)
        EXPECT_NE(screen->findByName(c.button), nullptr) << c.button;
    EXPECT_NE(screen->findByName("Button_10"), nullptr);
}

} // namespace
