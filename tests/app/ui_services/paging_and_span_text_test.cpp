// The endless page view over the engine's page view, swiped with touches on the manual clock,
// and the span rich text drawn into its off-screen canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/ClientConstants.h"
#include "app/views/base/UI_RichText.h"
#include "app/views/base/controler_pageView.h"
#include "engine/base/Log.h"
#include "engine/core/TouchTesting.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/ui_test_support.h"

using namespace app;

namespace {

// ---------------------------------------------------------------- endless page view

// A 300 x 200 page view at the origin whose one designed page holds a label; the page callback
// writes the data page into the label of the view page it fills.
class EndlessPages : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        view = engine::ui::PageView::create();
        view->setContentSize({300, 200});
        auto page = engine::ui::Layout::create();
        auto label = engine::ui::Text::create("", DEFAULT_FONT, 20);
        // The helpers below find the label by this name on each view page, so copies of the page
        // must keep it.
        label->setName("label");
        page->addChild(label);
        view->addPage(page);
        scene->addChild(view);
        pager = std::make_unique<controler_pageView>(view);
        pager->setPageUpdateCallBack([this](int dataPage, engine::Node* p) {
            // Counts the redraws, so a test can assert that nothing was drawn at all.
            ++fills;
            p->getChildByNameAs<engine::ui::Text>("label")->setString(std::to_string(dataPage));
        });
        // Records the page as read inside the callback, which shows that the controller had
        // already moved on when it called.
        pager->setScrollPageCallBack([this] { swipedTo.push_back(pager->getCurInDataPageIdx()); });
    }
    void TearDown() override {
        // The controller goes before the view it was built on, and both go before the base class
        // takes down the scene.
        pager.reset();
        view.reset();
        UiTest::TearDown();
    }
    // The data page written into each view page, in view order.
    std::vector<std::string> viewPages() const {
        std::vector<std::string> out;
        for (engine::Node* p : view->getPages())
            out.push_back(p->getChildByNameAs<engine::ui::Text>("label")->getString());
        return out;
    }
    std::string shown() const {
        return view->getPage(view->getCurPageIndex())->getChildByNameAs<engine::ui::Text>("label")->getString();
    }
    // The drag covers 150 of the 300 wide page, enough to turn it; the frames let the scroll
    // settle before anything is checked.
    void swipeToNext() {
        engine::injectDrag({250, 100}, {100, 100}, 5);
        frames(12);
    }
    void swipeToPrevious() {
        engine::injectDrag({50, 100}, {200, 100}, 5);
        frames(12);
    }
    // The count goes first because turnToPage clamps against it, and setting the count alone does
    // not choose the page the test wants.
    void setPages(int count, int page = 1) {
        pager->setMaxDataPageNum(count);
        pager->turnToPage(page);
    }

    engine::ui::PageViewPtr view;
    std::unique_ptr<controler_pageView> pager;
    std::vector<int> swipedTo;
    int fills = 0;
};

TEST_F(EndlessPages, ArrowsWrapAroundAndJumpsEndWithinTheFrame) {
    EXPECT_EQ(pager->getMaxDataPageNum(), 1);
    EXPECT_EQ(pager->getCurInDataPageIdx(), 1);
    EXPECT_EQ(pager->getView(), view.get());
    EXPECT_EQ(fills, 0) << "nothing drawn before the first turn";
    setPages(3); // seven heroes, three a page
    EXPECT_EQ(view->getPageCount(), 3u);
    // The view holds the previous, current and next data pages, with the current one in the
    // middle. On page 1 of 3 the previous one wraps to 3, which gives 3, 1, 2.
    EXPECT_EQ(viewPages(), (std::vector<std::string>{"3", "1", "2"}));
    EXPECT_EQ(view->getCurPageIndex(), 1);
    EXPECT_FALSE(view->isAutoScrolling()) << "the jump ended at once";
    // The middle page has index 1 and pages are 300 wide, so the container rests at -300.
    EXPECT_EQ(view->getInnerContainerPosition().x, -300);

    struct Turn {
        bool right;
        int page;
        std::vector<std::string> pages;
    };
    // Each row starts where the one before ended: right from 3 wraps to 1, and left from 1 wraps
    // back to 3.
    const Turn turns[] = {
        {true, 2, {"1", "2", "3"}},  {true, 3, {"2", "3", "1"}},  {true, 1, {"3", "1", "2"}},
        {false, 3, {"2", "3", "1"}}, {false, 2, {"1", "2", "3"}},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(std::string(t.right ? "right to " : "left to ") + std::to_string(t.page));
        t.right ? pager->rightTurnPage() : pager->leftTurnPage();
        EXPECT_EQ(pager->getCurInDataPageIdx(), t.page);
        EXPECT_EQ(viewPages(), t.pages);
        // The view returns to its middle page after each turn, so there is a neighbour on both
        // sides for the next one.
        EXPECT_EQ(view->getCurPageIndex(), 1);
        EXPECT_EQ(view->getInnerContainerPosition().x, -300);
    }
    // Gives a late scroll event time to arrive before the list is checked for being empty.
    frames(20);
    EXPECT_TRUE(swipedTo.empty()) << "arrow turns are no swipes";
}

TEST_F(EndlessPages, TurnsAreClampedToThePages) {
    setPages(3);
    // Above the range gives the last page, 9 to 3; zero and negative numbers give the first, -4 to
    // 1.
    const std::pair<int, int> cases[] = {{9, 3}, {0, 1}, {-4, 1}, {2, 2}, {3, 3}};
    for (auto [asked, page] : cases) {
        pager->turnToPage(asked);
        EXPECT_EQ(pager->getCurInDataPageIdx(), page) << asked;
        EXPECT_EQ(shown(), std::to_string(page)) << asked;
    }
    EXPECT_TRUE(swipedTo.empty());
}

TEST_F(EndlessPages, SwipesTurnOnceEachAndCallBackAfterTheRedraw) {
    // Starting on the last page makes the very first swipe wrap around.
    setPages(3, 3);
    swipeToNext();
    EXPECT_EQ(pager->getCurInDataPageIdx(), 1) << "after the last comes the first";
    EXPECT_EQ(view->getCurPageIndex(), 1);
    EXPECT_EQ(view->getInnerContainerPosition().x, -300);
    EXPECT_EQ(viewPages(), (std::vector<std::string>{"3", "1", "2"}));
    EXPECT_EQ(swipedTo, std::vector<int>{1}) << "called once, with the new page shown";
    swipeToPrevious();
    EXPECT_EQ(pager->getCurInDataPageIdx(), 3);
    EXPECT_EQ(swipedTo, (std::vector<int>{1, 3}));
    swipeToNext();
    swipeToNext();
    // From page 3 the two swipes lead to 1 and then 2, each reported once.
    EXPECT_EQ(swipedTo, (std::vector<int>{1, 3, 1, 2}));

    engine::injectDrag({150, 100}, {170, 100}, 3); // short of the threshold: falls back
    frames(12);
    EXPECT_EQ(pager->getCurInDataPageIdx(), 2);
    EXPECT_EQ(shown(), "2");
    // These three turns change the page without a touch, so after the extra frames the list must
    // still hold the four real swipes.
    pager->rightTurnPage();
    pager->leftTurnPage();
    pager->turnToPage(1);
    frames(20);
    EXPECT_EQ(swipedTo.size(), 4u) << "fall-backs, arrows and jumps are no swipes";
    // Turning reuses the view pages; their number must not grow with the turns made.
    EXPECT_LE(view->getPageCount(), 3u);
}

TEST_F(EndlessPages, TwoPagesShowTheOtherOnBothSides) {
    setPages(2);
    // Three view pages are used even for two data pages. Page 2 is both before and after page 1,
    // so it is drawn twice.
    EXPECT_EQ(viewPages(), (std::vector<std::string>{"2", "1", "2"}));
    swipeToPrevious();
    EXPECT_EQ(pager->getCurInDataPageIdx(), 2);
    EXPECT_EQ(viewPages(), (std::vector<std::string>{"1", "2", "1"}));
    swipeToNext();
    EXPECT_EQ(pager->getCurInDataPageIdx(), 1);
    EXPECT_EQ(swipedTo, (std::vector<int>{2, 1}));
}

TEST_F(EndlessPages, OnePageCannotBeSwipedAndMorePagesComeBack) {
    // Starting with three pages makes the next call shrink a filled view, not just leave the
    // single designed page alone.
    setPages(3, 2);
    setPages(1);
    EXPECT_EQ(view->getPageCount(), 1u);
    EXPECT_EQ(viewPages(), std::vector<std::string>{"1"});
    engine::injectDrag({250, 100}, {20, 100}, 5);
    frames(12);
    EXPECT_EQ(pager->getCurInDataPageIdx(), 1);
    // A lone page sits at index 0, not at the usual middle index 1, as it has no neighbours.
    EXPECT_EQ(view->getCurPageIndex(), 0);
    EXPECT_TRUE(swipedTo.empty());
    setPages(4, 4);
    EXPECT_EQ(view->getPageCount(), 3u);
    // On the last of four pages the view shows 3, 4 and then 1 by wrapping.
    EXPECT_EQ(viewPages(), (std::vector<std::string>{"3", "4", "1"}));
}

TEST_F(EndlessPages, NoPagesDrawNothing) {
    pager->setMaxDataPageNum(0);
    pager->turnToPage(1);
    // With a count of 0 the current page is 0, an exception to the lower bound of 1. The page
    // callback is not run and the designed page stays in the view.
    EXPECT_EQ(pager->getCurInDataPageIdx(), 0);
    pager->turnToPage(-3);
    EXPECT_EQ(pager->getCurInDataPageIdx(), 0);
    EXPECT_EQ(fills, 0);
    EXPECT_EQ(view->getPageCount(), 1u);
}

TEST_F(EndlessPages, TheCloneFunctionMakesTheCopiesOfTheTemplate) {
    int clones = 0;
    pager->setPageCloneFunc([&](engine::Node* templ) {
        ++clones;
        auto copy = templ->clone();
        copy->setName("copy");
        return copy;
    });
    setPages(3);
    // Three view pages need the template and two copies. Each rebuild asks for two new ones, so
    // the second call brings the count to 4.
    EXPECT_EQ(clones, 2);
    pager->setMaxDataPageNum(3); // the same count rebuilds too
    EXPECT_EQ(clones, 4);
    EXPECT_EQ(view->getPageCount(), 3u);
    EXPECT_EQ(view->getPage(0)->getName(), "copy");
    EXPECT_EQ(view->getPage(1)->getName(), "copy");
}

// A page view that outlives its controller reports its turns to no one.
TEST_F(EndlessPages, APageViewOutlivingItsControllerTurnsSafely) {
    setPages(3);
    // The scroll callback reads the page through pager, which is empty after this line; a view
    // still calling it would dereference null.
    pager.reset();
    swipeToNext();
    EXPECT_TRUE(swipedTo.empty());
}

// ---------------------------------------------------------------- span rich text

class SpanText : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath("res/");
    }
    // Positions are bytes counted from 1, both ends included. The defaults of 1 to 1 serve the
    // default spans, which apply to the whole text whatever their range.
    static Spannable span(float size, engine::Color3B color, int from = 1, int to = 1,
                          std::optional<std::string> mark = std::nullopt) {
        Spannable s;
        SpanConfig c;
        c.startpos = from;
        c.endpos = to;
        c.fontsize = size;
        c.typeface = DEFAULT_FONT;
        c.foregroundColor = color;
        c.callBackMark = std::move(mark);
        s.setSpanConfig(c);
        return s;
    }
    // The drawn runs in drawing order, so a test can compare how a text was split.
    static std::vector<std::string> texts(const UI_RichText& rich) {
        std::vector<std::string> out;
        for (const auto& l : rich.canvas()->getDrawnLabels())
            out.push_back(l.text);
        return out;
    }
    static constexpr engine::Color3B kRed{255, 0, 0};
};

TEST_F(SpanText, TheWidgetAndItsCanvasStartAsMade) {
    auto rich = UI_RichText::create(400, 100, 20, 360, 300);
    EXPECT_EQ(rich->getContentSize(), engine::Size(400, 100));
    ASSERT_NE(rich->canvas(), nullptr);
    EXPECT_EQ(rich->canvas()->getParent(), rich.get());
    EXPECT_EQ(rich->canvas()->getPixelsWide(), 390);
    EXPECT_EQ(rich->canvas()->getPixelsHigh(), 300);
    // Half of the canvas height of 300, downwards.
    EXPECT_EQ(rich->canvas()->getPosition().y, -150);
    EXPECT_TRUE(rich->canvas()->isSmoothFiltering());
    // The first line is drawn at 260, which is the height of 300 less the text height of 40
    // checked below.
    EXPECT_EQ(rich->getCurEleDrawPos(), engine::Vec2(0, 260));
    EXPECT_EQ(rich->getCurTextHeight(), 40);
    EXPECT_EQ(rich->getWriteTextHeight(), 300);
    EXPECT_EQ(rich->getCurOffsetY(), 0);
}

TEST_F(SpanText, ASpanOverTheMiddleCharacterMakesThreeRuns) {
    auto rich = UI_RichText::create(400, 100, 20, 360, 300);
    auto text = rich->appendString("ab");
    // Appending to the text, not to the widget, continues the same text: "ab" takes bytes 1 and 2,
    // the character 3 to 5, and "cd" 6 and 7.
    text->appendString("中cd"); // bytes 3 to 5 are the one character
    text->SetDefaultSpan(span(20, engine::Color3B::white()));
    text->setSpan(span(30, kRed, 3, 5, "hero"));
    rich->renderText();
    const auto& labels = rich->canvas()->getDrawnLabels();
    ASSERT_EQ(texts(*rich), (std::vector<std::string>{"ab", "中", "cd"}));
    EXPECT_EQ(labels[0].fontSize, 20);
    EXPECT_EQ(labels[0].color, (engine::Color4B{255, 255, 255, 255}));
    EXPECT_EQ(labels[1].fontSize, 30);
    EXPECT_EQ(labels[1].color, (engine::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(labels[2].fontSize, 20);
    EXPECT_EQ(labels[2].color, labels[0].color);
    EXPECT_EQ(labels[0].font, DEFAULT_FONT);
    for (const auto& l : labels)
        EXPECT_EQ(l.position.y, 260) << "one line";
    EXPECT_EQ(labels[0].position.x, 0);
    EXPECT_GT(labels[1].position.x, 0);
    EXPECT_GT(labels[2].position.x, labels[1].position.x);
    ASSERT_EQ(rich->clickAreas().size(), 1u) << "the marked span is a click area";
    EXPECT_EQ(rich->clickAreas()[0].id, 1001);
    EXPECT_EQ(rich->clickAreas()[0].mark, "hero");
    // The click area starts exactly where its run was drawn, so moving a label without its area
    // would break this.
    EXPECT_EQ(rich->clickAreas()[0].rect.origin, labels[1].position);
    EXPECT_GT(rich->clickAreas()[0].rect.size.width, 0);
}

TEST_F(SpanText, ALongTextWrapsAfterTheCharacterThatPassesTheWidth) {
    auto rich = UI_RichText::create(400, 100, 20, 60, 300);
    auto text = rich->appendString("abcdefghijklmnop");
    text->SetDefaultSpan(span(20, engine::Color3B::white()));
    // Only the first value is given, and it is the left edge that the lines are checked against
    // below; the other two are left unset.
    text->setOffsetValuse(5, std::nullopt, std::nullopt);
    rich->renderText();
    const auto& labels = rich->canvas()->getDrawnLabels();
    ASSERT_GE(labels.size(), 2u);
    std::string all;
    // Measures with the same font and size as the span, independently of the widget's own
    // wrapping.
    auto measure = engine::ui::Text::create("", DEFAULT_FONT, 20);
    for (size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(labels[i].text);
        all += labels[i].text;
        EXPECT_EQ(labels[i].position.x, 5) << "each line at the text's left edge";
        // Lines go down by 23: the first at 260, the second at 237, the third at 214.
        EXPECT_EQ(labels[i].position.y, 260 - 23 * float(i));
        // The last line is left out because it ends with the text and may be narrower than 60.
        if (i + 1 < labels.size()) {
            measure->setString(labels[i].text);
            EXPECT_GE(measure->getContentSize().width, 60) << "the last character passed the width";
            // Dropping one byte drops one character only because this text is plain ASCII.
            measure->setString(labels[i].text.substr(0, labels[i].text.size() - 1));
            EXPECT_LT(measure->getContentSize().width, 60) << "and only it";
        }
    }
    // Joining the lines shows that no character is lost or repeated at a break.
    EXPECT_EQ(all, "abcdefghijklmnop");
    EXPECT_EQ(rich->lineCount(), int(labels.size()));
}

TEST_F(SpanText, ThreeOneLineTextsUse23And46And69AndClearingStartsAfresh) {
    auto rich = UI_RichText::create(400, 100, 20, 360, 300);
    for (const char* s : {"甲", "乙", "丙"})
        rich->appendString(s)->SetDefaultSpan(span(20, engine::Color3B::white()));
    // The heights are running totals, not the height of each text: three texts of 23 give 23, 46
    // and 69, and the next drawing position is 260 - 69 = 191.
    EXPECT_EQ(rich->renderText(), (std::vector<float>{23, 46, 69}));
    EXPECT_EQ(rich->getCurEleDrawPos(), engine::Vec2(0, 260 - 69));
    EXPECT_EQ(rich->canvas()->getDrawnLabels().size(), 3u);

    rich->clearStrings();
    EXPECT_TRUE(rich->texts().empty());
    EXPECT_TRUE(rich->canvas()->getDrawnLabels().empty());
    EXPECT_EQ(rich->getCurEleDrawPos(), engine::Vec2(0, 260));
    // An empty widget counts one line, not zero.
    EXPECT_EQ(rich->lineCount(), 1);
    rich->appendString("丁")->SetDefaultSpan(span(20, engine::Color3B::white()));
    // The total starts again at 23; without the reset it would carry on from 69.
    EXPECT_EQ(rich->renderText(), std::vector<float>{23});
}

TEST_F(SpanText, ScrollingStopsAtTheLargestUpwardOffsetAndAtZero) {
    auto rich = UI_RichText::create(400, 30, 20, 360, 300);
    rich->setPosition(10, 50);
    rich->appendString("一\n二\n三\n四\n五\n六")->SetDefaultSpan(span(20, engine::Color3B::white()));
    rich->renderText();
    EXPECT_EQ(rich->lineCount(), 6);
    // Six lines of 20 make 120, and the visible height of 30 leaves 90 to scroll.
    EXPECT_EQ(rich->getUpOffsetMaxValue(), 6 * 20 - 30);
    struct Move {
        float by, offset;
    };
    // Each move adds to the offset left by the one before. 2.2 is rounded up to 3, 503 is cut to
    // 90, and negative results are cut to 0, so the last move starts from 0 and gives 40.
    const Move moves[] = {{2.2f, 3}, {500, 90}, {10, 90}, {-1000, 0}, {-5, 0}, {40, 40}};
    for (const Move& m : moves) {
        rich->offsetTextY(m.by);
        EXPECT_EQ(rich->getCurOffsetY(), m.offset) << m.by;
        // Scrolling moves the widget itself, so its position is the one set above plus the offset.
        EXPECT_EQ(rich->getPosition().y, 50 + m.offset) << m.by;
    }
    rich->resetOffsetPos();
    EXPECT_EQ(rich->getCurOffsetY(), 0);
    EXPECT_EQ(rich->getPosition(), engine::Vec2(10, 50));
}

TEST_F(SpanText, CharactersAreReadByTheirFirstByteAndACutOffLastOneTakesTheRest) {
    struct Case {
        std::string text;
        int position;
        std::string ch;
        int next;
    };
    // The position counts from 1 and next is where the following character starts: a three-byte
    // character at 1 gives 4. In new cases, a letter from a to f or a digit directly after a hex
    // escape would become part of it.
    const Case cases[] = {
        {"ab", 1, "a", 2},
        {"中", 1, "中", 4},
        {"\xC3\xA9x", 1, "\xC3\xA9", 3},
        {"\xF0\x9F\x98\x80", 1, "\xF0\x9F\x98\x80", 5},
        {"\xF8\x80\x80\x80\x80z", 1, "\xF8\x80\x80\x80\x80", 6},
        {"\xFC\x80\x80\x80\x80\x80", 1, "\xFC\x80\x80\x80\x80\x80", 7},
        {"ab\xE4", 3, "\xE4", 4},        // three bytes announced, one left
        {"a\xFC\x80", 2, "\xFC\x80", 4}, // six announced, two left
    };
    for (const Case& c : cases)
        EXPECT_EQ(UI_RichText::getChar(c.text, c.position), std::make_pair(c.ch, c.next)) << c.text;

    auto rich = UI_RichText::create(400, 100, 20, 360, 300);
    // Ends with two bytes of a three-byte character, so the cut-off tail goes through the whole
    // drawing path and not only through getChar.
    const std::string cut = std::string("ab中") + "\xE4\xB8";
    rich->appendString(cut)->SetDefaultSpan(span(20, engine::Color3B::white()));
    rich->renderText();
    std::string drawn;
    for (const std::string& t : texts(*rich))
        drawn += t;
    EXPECT_EQ(drawn, cut) << "nothing read past the end";
}

TEST_F(SpanText, ATextWithoutADefaultSpanIsLoggedAndSkipped) {
    // Created before rendering, so that the line logged by renderText is captured.
    engine::LogCapture log;
    auto rich = UI_RichText::create(400, 100, 20, 360, 300);
    rich->appendString("无样式");
    rich->appendString("有")->SetDefaultSpan(span(20, engine::Color3B::white()));
    // The skipped text keeps its place in the result with 0 and takes no height, so the second
    // text gives 23, not 46.
    EXPECT_EQ(rich->renderText(), (std::vector<float>{0, 23}));
    EXPECT_EQ(texts(*rich), std::vector<std::string>{"有"});
    EXPECT_EQ(log.count("without a default span"), 1u);
}

} // namespace
