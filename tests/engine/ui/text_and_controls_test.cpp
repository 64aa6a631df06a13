/*
 * Checks text measuring and wrapping, text input, the bar, check box and slider controls, rich
 * text, and layout relative to a parent, by comparing sizes and rectangles with values worked out
 * by hand. Most text numbers follow from a font size of 20 under the approximate metrics: 10 per
 * narrow character, 20 per full-width one and 24 per line. Rectangles count y upward from the
 * lower edge, except the character map cells, which count from the top. The interactive controls
 * are added to the scene before touches are injected, and their listeners record which changes are
 * reported.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/TouchTesting.h"
#include "engine/ui/UI.h"
#include "engine/ui/ui_test_support.h"

using namespace engine;
using namespace engine::ui;

namespace {
class TextTest : public uitest::UiTest {};
} // namespace

// The headless approximation: half the font size per narrow character, the whole size per
// full-width one, lines 1.2 sizes high.
TEST_F(TextTest, LabelsAreAsLargeAsTheirMeasuredText) {
    // "关羽 Lv.1" is 2 x 20 + 5 x 10 = 90 wide and counts 7 characters, not bytes. With a line feed
    // the widest line sets the width, 40, and the feed counts towards the length. Empty text is
    // still one line high.
    struct Case {
        const char* text;
        float width, height;
        size_t length;
    } cases[] = {
        {"", 0, 24, 0}, {"Lv.10", 50, 24, 5}, {"关羽", 40, 24, 2}, {"关羽 Lv.1", 90, 24, 7}, {"两行\nab", 40, 48, 5},
    };
    for (auto& c : cases) {
        auto t = Text::create(c.text, "font/simhei.ttf", 20);
        EXPECT_EQ(t->getContentSize(), Size(c.width, c.height)) << c.text;
        EXPECT_EQ(t->getStringLength(), c.length) << c.text;
    }
    // Installed metrics (a renderer's real font) take over.
    struct Fixed : FontMetrics {
        float advance(char32_t, std::string_view, float) const override { return 7; }
        float lineHeight(std::string_view, float) const override { return 9; }
    };
    // Replaces the metrics for the whole engine. Other tests here count on 10 per narrow
    // character, so these must not outlast this test. "abc" becomes 3 x 7 = 21 wide.
    setFontMetrics(std::make_shared<Fixed>());
    EXPECT_EQ(Text::create("abc", "", 20)->getContentSize(), Size(21, 9));
}

TEST_F(TextTest, ATextAreaWrapsAndKeepsItsSize) {
    auto t = Text::create("the quick brown fox", "", 20); // 10 per character
    // "the quick" takes 90 of the 100; adding " brown" would need 150, so the line breaks there
    // and the blank is dropped. The label keeps its 80 of height although two lines need only 48.
    t->setTextAreaSize({100, 80});
    EXPECT_EQ(t->getContentSize(), Size(100, 80));
    std::vector<std::string> lines;
    for (auto& l : t->getLines())
        lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"the quick", "brown fox"}));
    // Full-width text breaks between any two characters.
    t->setString("一二三四五六七");
    EXPECT_EQ(t->getLines().size(), 2u);
    // Five characters of 20 fill the 100 exactly, and an exact fit does not wrap. The other two go
    // to the second line.
    EXPECT_EQ(t->getLines()[0].text, "一二三四五");
    EXPECT_EQ(t->getTextSize(), Size(100, 48));
    auto copy = std::dynamic_pointer_cast<Text>(t->clone());
    EXPECT_EQ(copy->getString(), "一二三四五六七");
    EXPECT_EQ(copy->getContentSize(), Size(100, 80));
    // Setting an area makes the size fixed, and the clone has to keep that, or it would shrink to
    // its text.
    EXPECT_FALSE(copy->isIgnoreContentAdaptWithSize());
}

TEST_F(TextTest, NumberLabelsFromACharacterMap) {
    auto a = TextAtlas::create("1/20", "font/num.png", 12, 16, "/");
    EXPECT_EQ(a->getContentSize(), Size(48, 16));
    Rect cell;
    // A 48 x 32 map holds four cells a row: "/" "0" "1" "2", then "3" ...
    ASSERT_TRUE(a->cellFor(U'1', 48, 32, cell));
    EXPECT_EQ(cell, Rect(24, 0, 12, 16));
    // "4" lies five places after "/", so with four cells a row it is in row 1, column 1, at (12,
    // 16). The map has 4 x 2 = 8 cells, and "9" would be number 10.
    ASSERT_TRUE(a->cellFor(U'4', 48, 32, cell));
    EXPECT_EQ(cell, Rect(12, 16, 12, 16));
    EXPECT_FALSE(a->cellFor(U'9', 48, 32, cell)) << "past the last cell";
    EXPECT_FALSE(a->cellFor(U'.', 48, 32, cell)) << "before the start character";
    a->setString("12345");
    EXPECT_EQ(a->getContentSize().width, 60);
}

TEST_F(TextTest, TextFieldTakesTypingOnlyWhileAttached) {
    auto f = TextField::create("名字", "", 20);
    f->setPosition(200, 200);
    // The limit counts characters. "关羽" uses two of the four, so "abc" is cut to "ab", and
    // insertText() still returns true because part of it went in.
    f->setMaxLengthEnabled(true);
    f->setMaxLength(4);
    std::vector<TextField::EventType> seen;
    f->addEventListener([&](Widget*, TextField::EventType e) { seen.push_back(e); });
    scene->addChild(f);
    EXPECT_EQ(f->getDisplayedText(), "名字");
    EXPECT_EQ(f->getContentSize(), Size(40, 24)) << "sized by its placeholder while empty";

    EXPECT_FALSE(f->insertText("x")) << "not attached";
    injectTouch({200, 200});
    EXPECT_TRUE(f->isAttachedWithIME());
    EXPECT_TRUE(f->insertText("关羽"));
    EXPECT_TRUE(f->insertText("abc"));
    EXPECT_EQ(f->getString(), "关羽ab") << "cut at four characters";
    EXPECT_FALSE(f->insertText("z")) << "full";
    // Each call removes one whole character: b, a, then 羽, which is several bytes long in UTF-8.
    EXPECT_TRUE(f->deleteBackward());
    EXPECT_TRUE(f->deleteBackward());
    EXPECT_TRUE(f->deleteBackward());
    EXPECT_EQ(f->getString(), "关");
    f->setPasswordEnabled(true);
    EXPECT_EQ(f->getDisplayedText(), "*");
    // Text up to the line feed is inserted, the feed detaches the field, and the rest is dropped.
    f->insertText("1\nignored");
    EXPECT_EQ(f->getString(), "关1");
    EXPECT_FALSE(f->isAttachedWithIME()) << "a line feed is the return key";
    using E = TextField::EventType;
    // The refused "x" and "z" leave no event, and the text that was cut reports a single insert.
    EXPECT_EQ(seen, (std::vector<E>{E::ATTACH_WITH_IME, E::INSERT_TEXT, E::INSERT_TEXT, E::DELETE_BACKWARD,
                                    E::DELETE_BACKWARD, E::DELETE_BACKWARD, E::INSERT_TEXT, E::DETACH_WITH_IME}));
    seen.clear();

    // A touch elsewhere detaches it, and still reaches what it was aimed at.
    auto button = Button::create();
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize({50, 50});
    button->setPosition(400, 400);
    int clicks = 0;
    button->addClickEventListener([&](Widget*) { ++clicks; });
    scene->addChild(button);
    injectTouch({200, 200});
    EXPECT_TRUE(f->isAttachedWithIME());
    injectTouch({200, 200});
    EXPECT_TRUE(f->isAttachedWithIME()) << "a second tap on the field keeps it";
    // One touch does two things: it detaches the field and clicks the button.
    injectTouch({400, 400});
    EXPECT_FALSE(f->isAttachedWithIME());
    EXPECT_EQ(clicks, 1);

    // One field at a time.
    auto other = TextField::create("", "", 20);
    // Attaching works without the scene, as "other" is never added to it. Destroying the attached
    // field must also clear the record of it, or getAttachedField() would return a dangling
    // pointer.
    f->attachWithIME();
    other->attachWithIME();
    EXPECT_FALSE(f->isAttachedWithIME());
    EXPECT_EQ(TextField::getAttachedField(), other.get());
    other.reset();
    EXPECT_EQ(TextField::getAttachedField(), nullptr);
}

TEST_F(TextTest, LoadingBarPercentIsClamped) {
    auto bar = LoadingBar::create();
    bar->ignoreContentAdaptWithSize(false);
    bar->setContentSize({200, 10});
    struct Case {
        float in, out;
    } cases[] = {{50, 50}, {-5, 0}, {250, 100}, {std::numeric_limits<float>::quiet_NaN(), 0}, {99.5f, 99.5f}};
    for (auto& c : cases) {
        bar->setPercent(c.in);
        EXPECT_EQ(bar->getPercent(), c.out) << c.in;
    }
    // A quarter of 200 is 50. Filling from the right puts the same width at 200 - 50 = 150.
    bar->setPercent(25);
    EXPECT_EQ(bar->getFilledRect(), Rect(0, 0, 50, 10));
    bar->setDirection(LoadingBar::Direction::RIGHT);
    EXPECT_EQ(bar->getFilledRect(), Rect(150, 0, 50, 10));
}

TEST_F(TextTest, CheckBoxAndSliderReportChangesMadeByTouch) {
    auto box = CheckBox::create();
    box->ignoreContentAdaptWithSize(false);
    box->setContentSize({40, 40});
    box->setPosition(100, 100);
    std::vector<CheckBox::EventType> toggles;
    box->addEventListener([&](Widget*, CheckBox::EventType e) { toggles.push_back(e); });
    scene->addChild(box);
    // The box starts out selected, so the first tap below unselects it and the second selects it
    // again.
    box->setSelected(true);
    EXPECT_TRUE(toggles.empty()) << "code changes report nothing";
    injectTouch({100, 100});
    injectTouch({100, 100});
    EXPECT_EQ(toggles,
              (std::vector<CheckBox::EventType>{CheckBox::EventType::UNSELECTED, CheckBox::EventType::SELECTED}));
    injectDrag({100, 100}, {300, 300});
    EXPECT_TRUE(box->isSelected()) << "lifted outside: no toggle";

    auto slider = Slider::create();
    slider->ignoreContentAdaptWithSize(false);
    slider->setContentSize({200, 20});
    // With the anchor in the corner the slider covers x 0 to 200, so a touch at x gives x / 2
    // percent.
    slider->setAnchorPoint({0, 0});
    slider->setPosition(0, 300);
    std::vector<int> percents;
    slider->addEventListener([&](Widget* w, Slider::EventType e) {
        if (e == Slider::EventType::ON_PERCENTAGE_CHANGED)
            percents.push_back(static_cast<Slider*>(w)->getPercent());
    });
    scene->addChild(slider);
    injectDrag({50, 310}, {150, 310}, 2);
    // Pressing at 50 already sets 25, the two steps pass 100 and 150, and lifting at the last
    // point adds no further change.
    EXPECT_EQ(percents, (std::vector<int>{25, 50, 75}));
    // The finger ends 200 beyond the slider's right end. The slider keeps following it, and the
    // value stops at 100.
    injectDrag({150, 310}, {400, 310}, 1);
    EXPECT_EQ(slider->getPercent(), 100);
    slider->setPercent(-3);
    EXPECT_EQ(slider->getPercent(), 0);
}

TEST_F(TextTest, RichTextWrapsItsElementsAtItsWidth) {
    auto rich = RichText::create();
    rich->pushBackElement(RichElementText::create(1, {255, 255, 255}, 255, "名字:", "", 20)); // 50 wide
    rich->pushBackElement(RichElementText::create(2, {0, 255, 0}, 255, "ab cd ef", "", 20));  // 80 wide
    EXPECT_EQ(rich->getContentSize(), Size(130, 24)) << "without a width: one line";
    EXPECT_EQ(rich->getLineCount(), 1u);

    rich->ignoreContentAdaptWithSize(false);
    rich->setContentSize({100, 10});
    // "名字:ab cd" fits 100 wide; "ef" wraps after the blank.
    ASSERT_EQ(rich->getLineCount(), 2u);
    EXPECT_EQ(rich->getContentSize(), Size(100, 48)) << "as tall as the text, as wide as set";
    // This refers to the runs of the current layout. The checks after insertElement() call
    // getRuns() again instead of reusing it.
    auto& runs = rich->getRuns();
    ASSERT_EQ(runs.size(), 3u);
    // The label takes 50 and "ab cd" another 50, which fills the line exactly. The first line is
    // the upper one, so its boxes have y 24 and those of the last line y 0.
    EXPECT_EQ(runs[1].text, "ab cd");
    EXPECT_EQ(runs[1].box, Rect(50, 24, 50, 24));
    EXPECT_EQ(runs[2].text, "ef");
    EXPECT_EQ(runs[2].box, Rect(0, 0, 20, 24));

    // A custom node sits on its line; an image takes its size.
    auto icon = Node::create();
    icon->setContentSize({30, 30});
    rich->insertElement(RichElementCustomNode::create(3, {255, 255, 255}, 255, icon), 0);
    EXPECT_EQ(icon->getParent(), rich.get());
    // icon 30 + "名字:" 50 + "ab" 20; the blank falls on the wrap; a line is as tall as the icon.
    EXPECT_EQ(rich->getLineCount(), 2u);
    // The first line is 30 high because of the icon and the second 24, together 54. The first line
    // therefore starts at y 24.
    EXPECT_EQ(rich->getContentSize(), Size(100, 54));
    EXPECT_EQ(rich->getRuns()[0].box, Rect(0, 24, 30, 30));
    EXPECT_EQ(icon->getPosition(), Vec2(0, 24));
    EXPECT_EQ(rich->getRuns().back().text, "cd ef");
    auto copy = std::dynamic_pointer_cast<RichText>(rich->clone());
    // The clone must copy the custom node as well, since a node has one parent and the source
    // still shows the original.
    auto* copiedIcon = static_cast<RichElementCustomNode&>(*copy->getElements()[0]).getCustomNode();
    EXPECT_NE(copiedIcon, icon.get());
    EXPECT_EQ(copiedIcon->getParent(), copy.get());
    EXPECT_EQ(copy->getChildrenCount(), 1u);
    // Removing the element also takes its node out of the rich text. Without the icon the wrap is
    // as before, with "ef" alone on the second line.
    rich->removeElement(0L);
    EXPECT_EQ(icon->getParent(), nullptr);
    EXPECT_EQ(rich->getLineCount(), 2u);
}

TEST_F(TextTest, RelativeLayoutFollowsTheParentsSize) {
    auto root = Layout::create();
    root->setContentSize({1280, 720});
    auto bar = Layout::create();
    RelativeLayout stretch;
    // Left and right together set the width, 1280 - 20 = 1260. Bottom stays unset, so the height
    // remains 60 and the bar's y is 720 - 60 = 660.
    stretch.left = 10, stretch.right = 10, stretch.top = 0;
    bar->setContentSize({100, 60});
    bar->setRelativeLayout(stretch);
    auto badge = ImageView::create();
    badge->ignoreContentAdaptWithSize(false);
    badge->setContentSize({40, 40});
    RelativeLayout corner;
    corner.right = 0, corner.bottom = 0;
    badge->setRelativeLayout(corner);
    auto centre = Widget::create();
    centre->setContentSize({10, 10});
    RelativeLayout mid;
    mid.percentX = 0.5f, mid.percentY = 0.5f, mid.percentWidth = 0.25f;
    centre->setRelativeLayout(mid);
    bar->addChild(badge);
    root->addChild(bar);
    root->addChild(centre);
    // Parents have to be laid out before their children. The badge's x is 1260 - 20 = 1240;
    // measured against the bar's first width of 100 it would be 80.
    applyRelativeLayoutTree(*root);

    EXPECT_EQ(bar->getContentSize(), Size(1260, 60));
    EXPECT_EQ(bar->getPosition(), Vec2(10, 660));
    EXPECT_EQ(badge->getPosition(), Vec2(1240, 20)) << "anchored at its centre, in the bar's corner";
    EXPECT_EQ(centre->getPosition(), Vec2(640, 360));
    EXPECT_EQ(centre->getContentSize(), Size(320, 10));

    root->setContentSize({960, 640}); // applied again, down the tree
    EXPECT_EQ(bar->getContentSize(), Size(940, 60));
    EXPECT_EQ(bar->getPosition(), Vec2(10, 580));
    EXPECT_EQ(badge->getPosition(), Vec2(920, 20));
    // The fractions are taken from the new parent size: half of 960 and half of 640.
    EXPECT_EQ(centre->getPosition(), Vec2(480, 320));
}
