/*
 * Checks list, scroll and page views by building them in code, driving them with injected touches
 * and a manual clock, and comparing item order, inner container positions and reported events with
 * exact numbers. The fixture helpers give views and rows known sizes, so expected positions can be
 * worked out by hand. Coordinates run upward: a vertical list at its top has a negative inner
 * container y that rises to 0 at the bottom, while paging moves x from 0 to negative values. Tests
 * add a view to the running scene before they touch it or let frames move it, and a frame lasts a
 * thirtieth of a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TouchTesting.h"
#include "engine/ui/UI.h"
#include "engine/ui/ui_test_support.h"

using namespace engine;
using namespace engine::ui;

namespace {
class ListTest : public uitest::UiTest {
protected:
    // A 200 x 100 list at the origin.
    ListViewPtr list() {
        auto l = ListView::create();
        l->setContentSize({200, 100});
        return l;
    }
    // Rows are 120 wide, which leaves 80 free in the 200-wide list. The gravity checks depend on
    // that gap, and the scrolling tests depend on the default height of 50.
    static NodePtr row(const std::string& name, float height = 50) {
        auto r = Layout::create();
        r->setName(name);
        r->setContentSize({120, height});
        return r;
    }
    // Reads the order from getItems(), the list's own view of its items, so a test compares list
    // indices and not the order in which nodes were added.
    static std::vector<std::string> names(const ListView& l) {
        std::vector<std::string> out;
        for (Node* n : l.getItems())
            out.push_back(n->getName());
        return out;
    }
};
using Scroll = ScrollView::EventType;
} // namespace

TEST_F(ListTest, IndicesAfterInsertsAndRemovals) {
    auto l = list();
    for (const char* n : {"a", "b", "c"})
        l->pushBackCustomItem(row(n));
    // After the first insert the order is first, a, b, c, so index 2 puts "mid" between a and b.
    // Index 99 is past the end and appends.
    l->insertCustomItem(row("first"), 0);
    l->insertCustomItem(row("mid"), 2);
    l->insertCustomItem(row("past-end"), 99);
    EXPECT_EQ(names(*l), (std::vector<std::string>{"first", "a", "mid", "b", "c", "past-end"}));
    // Removing index 1 takes "a" and removeLastItem() takes "past-end". Indices -1 and 10 lie
    // outside the list and must change nothing.
    l->removeItem(1);
    l->removeLastItem();
    l->removeItem(-1);
    l->removeItem(10);
    EXPECT_EQ(names(*l), (std::vector<std::string>{"first", "mid", "b", "c"}));
    // Index and item lookups are inverses for items in the list. An index one past the end gives
    // null, and a node that is not an item gives -1.
    EXPECT_EQ(l->getIndex(l->getItem(2)), 2);
    EXPECT_EQ(l->getItem(4), nullptr);
    EXPECT_EQ(l->getIndex(scene.get()), -1);
    // An item taken out by other means leaves the list.
    l->getItem(1)->removeFromParent();
    EXPECT_EQ(names(*l), (std::vector<std::string>{"first", "b", "c"}));
    l->removeAllItems();
    EXPECT_EQ(l->getItemCount(), 0u);
    EXPECT_EQ(l->getInnerContainer()->getChildrenCount(), 0u);
}

TEST_F(ListTest, ItemsStackFromTheTopWithMarginAndGravity) {
    auto l = list();
    l->setItemsMargin(10);
    for (const char* n : {"a", "b", "c"})
        l->pushBackCustomItem(row(n));
    // 3 x 50 + 2 x 10.
    EXPECT_EQ(l->getInnerContainerSize(), Size(200, 170));
    struct Case {
        ListView::Gravity g;
        float x;
    } cases[] = {
        {ListView::Gravity::LEFT, 0}, {ListView::Gravity::RIGHT, 80}, {ListView::Gravity::CENTER_HORIZONTAL, 40}};
    // Item 0 sits at y 120, the content height of 170 less its own 50, and item 2 sits at 0. A row
    // 120 wide in a list 200 wide has x 0 at the left, 200 - 120 = 80 at the right and half of
    // that, 40, in the centre. Changing the gravity must move items that are already in the list.
    for (auto& c : cases) {
        l->setGravity(c.g);
        EXPECT_EQ(l->getItem(0)->getPosition(), Vec2(c.x, 120));
        EXPECT_EQ(l->getItem(2)->getPosition(), Vec2(c.x, 0));
    }
    // The model is cloned for default items.
    l->setItemModel(row("model", 30));
    l->pushBackDefaultItem();
    l->insertDefaultItem(0);
    EXPECT_EQ(names(*l), (std::vector<std::string>{"model", "a", "b", "c", "model"}));
    // The model stays a template: the list holds copies, so the same model can be inserted twice.
    // The height below adds the two 30-high copies, the three 50-high rows and four gaps of 10,
    // which makes 250.
    EXPECT_NE(l->getItem(0), l->getItemModel());
    EXPECT_EQ(l->getInnerContainerSize().height, 30 + 150 + 30 + 40);
    // A list shorter than its view starts at the top of the view.
    auto shortList = list();
    shortList->pushBackCustomItem(row("only"));
    // The view is 100 high and the row 50, so the row's lower edge is at 50 and not at the bottom.
    EXPECT_EQ(shortList->getItem(0)->getPositionY(), 50);
}

// Appends of a batch wait for one layout: the refresh, or the next frame that draws the list;
// either way the items stand where eager appends would have put them.
TEST_F(ListTest, AppendsWithoutLayoutAreLaidOutByTheRefreshOrTheNextDraw) {
    // The eager list is the reference. The other two get the same four rows, 160 high in total,
    // and differ only in what triggers their layout.
    auto eager = list();
    auto byRefresh = list();
    auto byDraw = list();
    for (int i = 0; i < 4; ++i) {
        eager->pushBackCustomItem(row("r" + std::to_string(i), 40));
        byRefresh->appendItemWithoutLayout(row("r" + std::to_string(i), 40));
        byDraw->appendItemWithoutLayout(row("r" + std::to_string(i), 40));
    }
    EXPECT_TRUE(byRefresh->isLayoutPending());
    // Appended items count as list members at once. Only their positions and the container size
    // wait, so the container still has the size of the view here.
    EXPECT_EQ(names(*byRefresh), names(*eager));
    EXPECT_EQ(byRefresh->getInnerContainerSize(), Size(200, 100)) << "not laid out yet";
    byRefresh->refreshView();
    scene->addChild(byDraw);
    // byDraw is never refreshed by hand. Being in the scene for one frame is what lays it out.
    frames(1);
    for (ListView* l : {byRefresh.get(), byDraw.get()}) {
        EXPECT_FALSE(l->isLayoutPending());
        EXPECT_EQ(l->getInnerContainerSize(), eager->getInnerContainerSize());
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(l->getItem(long(i))->getPosition(), eager->getItem(long(i))->getPosition()) << i;
    }
}

TEST_F(ListTest, JumpsAndTimedScrollsByPercentage) {
    auto l = list();
    for (int i = 0; i < 6; ++i)
        l->pushBackCustomItem(row("r" + std::to_string(i))); // 300 high in 100
    scene->addChild(l);
    EXPECT_EQ(l->getInnerContainerPosition().y, -200) << "starts at the top";
    l->jumpToBottom();
    EXPECT_EQ(l->getInnerContainerPosition().y, 0);
    // The content can travel 300 - 100 = 200, from -200 to 0. A quarter of the way down is -200 +
    // 50 = -150, and reading the percentage back gives the same 25.
    l->jumpToPercentVertical(25);
    EXPECT_EQ(l->getInnerContainerPosition().y, -150);
    EXPECT_FLOAT_EQ(l->getScrolledPercentVertical(), 25);

    std::vector<Scroll> seen;
    // The listener is attached after the first jumps and sees one more jump below, so the events
    // counted later come from the timed scroll alone.
    l->addScrollViewEventListener([&](Widget*, Scroll e) { seen.push_back(e); });
    l->jumpToTop();
    EXPECT_TRUE(seen.empty()) << "jumps report nothing";
    l->scrollToPercentVertical(100, 0.5f, false);
    // Seven frames are about 0.233 s of the 0.5 s, so the container must be strictly between both
    // ends. The exact position is left open.
    frames(7);
    float y = l->getInnerContainerPosition().y;
    EXPECT_GT(y, -200);
    EXPECT_LT(y, 0);
    frames(7); // 0.466 s
    EXPECT_TRUE(l->isAutoScrolling());
    frames(1); // 0.5 s
    EXPECT_EQ(l->getInnerContainerPosition().y, 0);
    EXPECT_FALSE(l->isAutoScrolling());
    EXPECT_EQ(std::count(seen.begin(), seen.end(), Scroll::AUTOSCROLL_ENDED), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), Scroll::SCROLL_TO_BOTTOM), 1);
    // Eased, the first half of the time covers well over half of the way.
    l->scrollToTop(1.0f, true);
    // The scroll starts at 0, where the last one ended. Fifteen frames are half of its second, at
    // which a linear scroll would stand at -100; the easing has to bring it beyond -150.
    frames(15);
    EXPECT_LT(l->getInnerContainerPosition().y, -150);
}

TEST_F(ListTest, DraggingScrollsReportsTheBottomOnceAndCancelsTheButtonUnderTheFinger) {
    auto l = list();
    for (int i = 0; i < 4; ++i) {
        auto r = row("r" + std::to_string(i));
        auto b = Button::create();
        b->setName("btn");
        b->ignoreContentAdaptWithSize(false);
        b->setContentSize({120, 50});
        b->setPosition(60, 25);
        r->addChild(b);
        l->pushBackCustomItem(r);
    }
    scene->addChild(l); // 200 of content in a 100-high view, showing r0 and r1
    std::vector<std::string> seen;
    auto* btn = l->getItem(1)->getChildByNameAs<Button>("btn");
    btn->addTouchEventListener([&](Widget*, Widget::TouchEventType t) {
        // Phases other than ended and canceled are recorded as an empty string, so a plain tap
        // gives "", "ended", "click".
        seen.push_back(t == Widget::TouchEventType::ENDED      ? "ended"
                       : t == Widget::TouchEventType::CANCELED ? "canceled"
                                                               : "");
    });
    btn->addClickEventListener([&](Widget*) { seen.push_back("click"); });
    int bottoms = 0;
    // Adds 1 for a bottom event and 0 for other events.
    l->addScrollViewEventListener([&](Widget*, Scroll e) { bottoms += e == Scroll::SCROLL_TO_BOTTOM; });
    std::vector<ListView::EventType> selection;
    l->addEventListener([&](Widget*, ListView::EventType e) { selection.push_back(e); });

    // A tap on r1's button (at y 25 on screen) clicks it and selects r1.
    injectTouch({100, 25});
    EXPECT_EQ(seen, (std::vector<std::string>{"", "ended", "click"}));
    EXPECT_EQ(l->getCurSelectedIndex(), 1);
    EXPECT_EQ(selection, (std::vector<ListView::EventType>{ListView::EventType::ON_SELECTED_ITEM_START,
                                                           ListView::EventType::ON_SELECTED_ITEM_END}));
    seen.clear();

    // A drag upward that starts on the button scrolls the list; far enough, and the button
    // reports canceled instead of a click. Pushing on past the bottom reports it once.
    injectDrag({100, 25}, {100, 95}, 7);
    EXPECT_EQ(l->getInnerContainerPosition().y, -30);
    EXPECT_EQ(seen.back(), "canceled");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "click"), 0);
    // Only 30 of these 80 units are left to scroll. The first three steps reach 0, and the five
    // that push on must neither move the content further nor repeat the event.
    injectDrag({100, 10}, {100, 90}, 8);
    EXPECT_EQ(l->getInnerContainerPosition().y, 0);
    EXPECT_EQ(bottoms, 1);
    injectDrag({100, 10}, {100, 60}, 5);
    EXPECT_EQ(bottoms, 2) << "a new drag pushing on the bottom reports it again";
    // A sideways drag does not move a vertical list.
    injectDrag({20, 50}, {180, 50}, 4);
    EXPECT_EQ(l->getInnerContainerPosition(), Vec2(0, 0));
}

TEST_F(ListTest, ACloneKeepsItsItemsInListOrder) {
    auto l = list();
    for (const char* n : {"b", "c"})
        l->pushBackCustomItem(row(n));
    // "a" is added last but stands first in the list. A clone built in the order of adding would
    // come out as b, c, a.
    l->insertCustomItem(row("a"), 0);
    l->setItemsMargin(5);
    int events = 0;
    l->addScrollViewEventListener([&](Widget*, Scroll) { ++events; });
    auto copy = std::dynamic_pointer_cast<ListView>(l->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(names(*copy), (std::vector<std::string>{"a", "b", "c"}));
    // The container holds exactly three children, so cloning has not added any item twice.
    EXPECT_EQ(copy->getInnerContainer()->getChildrenCount(), 3u);
    // Appending to the copy shows that it owns its items: the source still has three. The new last
    // row stands at 0, and the height of 215 shows that the margin of 5 was cloned too.
    copy->pushBackCustomItem(row("d"));
    EXPECT_EQ(names(*copy), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(l->getItemCount(), 3u);
    EXPECT_EQ(copy->getItem(3)->getPositionY(), 0);
    EXPECT_EQ(copy->getInnerContainerSize().height, 4 * 50 + 3 * 5);
    // A duration of 0 is allowed. The listener was set on the source only, so a count above 0 must
    // come from the clone.
    copy->scrollToBottom(0, false);
    EXPECT_GT(events, 0) << "the clone reports to the same listener";
}

TEST_F(ListTest, ScrollViewContentGoesIntoTheInnerContainer) {
    auto sv = ScrollView::create();
    sv->setContentSize({100, 100});
    sv->setDirection(ScrollView::Direction::BOTH);
    sv->setInnerContainerSize({300, 50}); // at least the view: 300 x 100
    EXPECT_EQ(sv->getInnerContainerSize(), Size(300, 100));
    auto child = row("c");
    // Children given to the scroll view land in its inner container, yet lookup by name on the
    // scroll view still finds them.
    sv->addChild(child);
    EXPECT_EQ(child->getParent(), sv->getInnerContainer());
    EXPECT_EQ(sv->getChildByName("c"), child.get());
    // The horizontal range is 300 - 100 = 200, so 50 percent is -100 and the right end -200. The
    // drag below moves the finger 40 to the right and the content with it, to -160.
    sv->jumpToPercentHorizontal(50);
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(-100, 0));
    sv->jumpToRight();
    EXPECT_EQ(sv->getInnerContainerPosition().x, -200);
    scene->addChild(sv);
    injectDrag({50, 50}, {90, 50}, 4);
    EXPECT_EQ(sv->getInnerContainerPosition().x, -160);
}

// ---------------------------------------------------------------- pages

namespace {
class PageTest : public ListTest {
protected:
    // Pages get no size here, because the page view stretches them to its own. The listener is
    // attached after the pages are added and captures the fixture, so page views must not outlive
    // the test.
    PageViewPtr pages(int n) {
        auto p = PageView::create();
        p->setContentSize({300, 200});
        for (int i = 0; i < n; ++i) {
            auto page = Layout::create();
            page->setName("p" + std::to_string(i));
            p->addPage(page);
        }
        p->addEventListener([this](Widget*, PageView::EventType) { ++turns; });
        return p;
    }
    // Needs a current page: with no pages the index is -1 and there is nothing to take the name
    // from.
    static std::string shown(const PageView& p) { return p.getPage(p.getCurPageIndex())->getName(); }
    // Counts page view events of whatever type.
    int turns = 0;
};
} // namespace

TEST_F(PageTest, TheShownPageStaysShownThroughInsertsAndRemovals) {
    auto p = pages(3);
    EXPECT_EQ(p->getCurPageIndex(), 0);
    EXPECT_EQ(p->getPage(2)->getPosition(), Vec2(600, 0));
    EXPECT_EQ(p->getPage(2)->getContentSize(), Size(300, 200));
    p->setCurPageIndex(1);
    EXPECT_EQ(p->getInnerContainerPosition().x, -300);

    auto front = Layout::create();
    front->setName("front");
    // Inserting in front moves p1 from index 1 to 2. The index and the container, now at -2 x 300
    // = -600, must move together, or another page would show.
    p->insertPage(front, 0);
    EXPECT_EQ(p->getCurPageIndex(), 2);
    EXPECT_EQ(shown(*p), "p1");
    EXPECT_EQ(p->getInnerContainerPosition().x, -600);
    p->removePageAtIndex(3); // after the current one
    EXPECT_EQ(shown(*p), "p1");
    // With front gone, the pages are p0 and p1, so the shown p1 drops back to index 1.
    p->removePage(front.get()); // before it
    EXPECT_EQ(p->getCurPageIndex(), 1);
    EXPECT_EQ(shown(*p), "p1");
    p->removePageAtIndex(1); // the current, last page: the new last one shows
    EXPECT_EQ(p->getCurPageIndex(), 0);
    EXPECT_EQ(shown(*p), "p0");
    EXPECT_EQ(p->getInnerContainerPosition().x, 0);
    p->removeAllPages();
    EXPECT_EQ(p->getCurPageIndex(), -1);
    EXPECT_EQ(p->getPageCount(), 0u);
    EXPECT_EQ(turns, 0) << "structural changes report no turn";
}

TEST_F(PageTest, ScrollingToAPageEndsWithOneTurnAndCanBeFinishedAtOnce) {
    auto p = pages(3);
    scene->addChild(p);
    p->scrollToPage(2);
    // The index names the target at once, while the container is still on its way. The turn is
    // reported only on arrival.
    EXPECT_EQ(p->getCurPageIndex(), 2);
    frames(8); // 0.266 s of 0.3
    EXPECT_EQ(turns, 0);
    frames(1);
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(p->getInnerContainerPosition().x, -600);
    // The endless page view's trick: scroll, then advance the scroll by ten seconds at once.
    p->scrollToPage(1);
    // update() is called directly with far more time than the scroll needs, so the scroll ends
    // inside this call. The frames that follow must not report the same turn again.
    p->update(10);
    EXPECT_EQ(turns, 2);
    EXPECT_EQ(p->getInnerContainerPosition().x, -300);
    frames(20);
    EXPECT_EQ(turns, 2);
}

TEST_F(PageTest, SwipesTurnPastTheThresholdAndFallBackShortOfIt) {
    auto p = pages(3);
    scene->addChild(p);
    // The finger travels 150 of the page's 300. The new index is set on release, before the frames
    // below slide the container into place.
    injectDrag({250, 100}, {100, 100}, 5); // half a page to the left
    EXPECT_EQ(p->getCurPageIndex(), 1);
    frames(10);
    EXPECT_EQ(p->getInnerContainerPosition().x, -300);
    EXPECT_EQ(turns, 1);
    injectDrag({100, 100}, {130, 100}, 3); // a tenth of a page: back to page 1
    frames(10);
    EXPECT_EQ(p->getCurPageIndex(), 1);
    EXPECT_EQ(p->getInnerContainerPosition().x, -300);
    EXPECT_EQ(turns, 2) << "a swipe that fell back still reports its turn";
    // Moves 240 of 300 to the right, which turns back from page 1 to page 0.
    injectDrag({50, 100}, {290, 100}, 6); // most of a page to the right
    frames(10);
    EXPECT_EQ(p->getCurPageIndex(), 0);
    EXPECT_EQ(turns, 3);
}

TEST_F(PageTest, AClonedPageViewKeepsItsPagesAndCurrentPage) {
    auto p = pages(3);
    p->setCurPageIndex(2);
    auto copy = std::dynamic_pointer_cast<PageView>(p->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPageCount(), 3u);
    EXPECT_EQ(copy->getCurPageIndex(), 2);
    EXPECT_EQ(shown(*copy), "p2");
    // The pages are copies, not nodes shared with the source.
    EXPECT_NE(copy->getPage(0), p->getPage(0));
}
