/*
 * Feeds layout descriptions to LayoutLoader and checks the node trees, timelines and log lines
 * that come out. Tests reach the loader two ways: load and createNode take a layout name, search
 * for the file and go through the loader's cache, while parse takes the text itself and a name to
 * use in messages. The fixture adds the layout fixture directory to the search path before each
 * test, so a bare name is enough. Failure tests pair a LayoutFile that tests false with a
 * LogCapture opened just before the call, so that the lines it holds belong to that call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build_paths.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/UI.h"
#include "engine/ui/ui_test_support.h"

using namespace engine;
using namespace engine::ui;

namespace {
class LayoutLoaderTest : public uitest::UiTest {
protected:
    // The base set-up runs first, then the fixture directory joins the search path. Without it
    // load("every_kind") could not be found by its bare name.
    void SetUp() override {
        UiTest::SetUp();
        FileUtils::getInstance()->addSearchPath(CLIENT_TEST_FIXTURES "/layout");
    }
    LayoutLoader* loader() { return LayoutLoader::getInstance(); }
    // A missing node and a node of another kind both end as null, because dynamic_cast passes null
    // through. EXPECT is used since gtest's ASSERT macros need a function returning void, so the
    // failure is recorded with the name and the null still goes back to the caller.
    template <typename T> T* find(const Node& root, const char* name) {
        auto* n = dynamic_cast<T*>(root.findByName(name));
        EXPECT_NE(n, nullptr) << name;
        return n;
    }
    // Gives the raw text of a fixture for tests that damage it and hand it to parse, past load and
    // its cache. The macro must be a string literal, because it is joined to "/layout/" at compile
    // time.
    static std::string fixture(const std::string& name) {
        return FileUtils::getInstance()->getStringFromFile(std::string(CLIENT_TEST_FIXTURES "/layout/") + name);
    }
};
} // namespace

// The expected values mirror the every_kind fixture, so the two have to be changed together.
TEST_F(LayoutLoaderTest, BuildsEveryKindWithItsMembers) {
    LayoutFile f = loader()->load("every_kind");
    // Fatal on failure, because the next line dereferences f.root.
    ASSERT_TRUE(f);
    const Node& root = *f.root;
    EXPECT_EQ(f.designSize, Size(1280, 720));
    EXPECT_EQ(root.getName(), "root");
    EXPECT_EQ(root.getAnchorPoint(), Vec2(0, 0));

    auto* shade = find<Layout>(root, "shadow_layout");
    EXPECT_TRUE(shade->isTouchEnabled());
    EXPECT_EQ(shade->getBackGroundColorType(), Layout::BackGroundColorType::SOLID);
    // The outer parentheses keep the preprocessor from taking the commas inside the braces as
    // macro argument separators.
    EXPECT_EQ(shade->getBackGroundColor(), (Color3B{0x10, 0x20, 0x30}));
    EXPECT_EQ(shade->getBackGroundColorOpacity(), 150);

    auto* main = find<Layout>(root, "main_layout");
    // Half of the 1280 by 720 design size: 1280 / 2 = 640 and 720 / 2 = 360.
    EXPECT_EQ(main->getPosition(), Vec2(640, 360)) << "placed by its relative layout";
    EXPECT_EQ(main->getLocalZOrder(), 2);
    EXPECT_TRUE(main->isClippingEnabled());
    EXPECT_EQ(main->getBackGroundImage(), (ImageRef{"common_bg.png", TextureResType::PLIST}));
    EXPECT_EQ(main->getBackGroundImageCapInsets(), Rect(20, 20, 10, 10));

    auto* title = find<Text>(root, "Text_1");
    EXPECT_EQ(title->getString(), "提示");
    EXPECT_EQ(title->getTag(), 7);
    EXPECT_EQ(title->getFontSize(), 26);
    EXPECT_EQ(title->getTextColor(), (Color4B{0xff, 0xe0, 0x8a, 0xff}));
    EXPECT_EQ(title->getTextHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_EQ(title->getOutlineSize(), 2);
    // Two characters at font size 26 give the width, 2 * 26 = 52, and the line height is 1.2 times
    // the font size, 31.2.
    EXPECT_EQ(title->getContentSize(), Size(52, 26 * 1.2f)) << "no size given: as large as its text";
    EXPECT_EQ(find<Text>(root, "Text_area")->getTextAreaSize(), Size(200, 60));

    auto* exit = find<Button>(root, "button_exit");
    EXPECT_EQ(exit->getContentSize(), Size(56, 56));
    EXPECT_EQ(exit->getPressedImage().name, "ui_image/common/close_1.png");
    EXPECT_EQ(exit->getTitleText(), "X");
    EXPECT_EQ(exit->getTitleColor(), (Color3B{255, 0, 0}));
    EXPECT_TRUE(exit->isPressedActionEnabled());
    EXPECT_FLOAT_EQ(exit->getZoomScale(), 0.05f);
    // The button is 56 wide, so its centre is 28 from its own edge. 570 + 28 + 2 = 600 and 370 +
    // 28 + 2 = 400 are the right and top edges of its parent, with y growing upwards.
    EXPECT_EQ(exit->getPosition(), Vec2(570, 370)) << "2 from the right and top edges, anchored at its centre";

    auto* atlas = find<TextAtlas>(root, "als_lvValue");
    EXPECT_EQ(atlas->getContentSize(), Size(28, 20));
    EXPECT_EQ(atlas->getCharMapFile(), "font/num.png");

    auto* field = find<TextField>(root, "TextField_1");
    EXPECT_EQ(field->getPlaceHolder(), "输入名字");
    EXPECT_TRUE(field->isMaxLengthEnabled());
    EXPECT_EQ(field->getMaxLength(), 6);
    EXPECT_TRUE(field->isPasswordEnabled());

    auto* icon = find<ImageView>(root, "icon");
    EXPECT_EQ(icon->getImage().name, "icon/hero_1.png");
    EXPECT_EQ(icon->getContentSize(), Size(80, 80));
    // 1.5 and 0.5 have exact binary forms, so plain equality holds. Values such as 0.05 and 0.3 do
    // not and are compared with EXPECT_FLOAT_EQ.
    EXPECT_EQ(icon->getScaleX(), 1.5f);
    EXPECT_EQ(icon->getScaleY(), 0.5f);
    EXPECT_EQ(icon->getRotation(), 30);
    EXPECT_TRUE(icon->isFlippedX());
    EXPECT_EQ(icon->getOpacity(), 128);
    EXPECT_EQ(icon->getColor(), (Color3B{128, 128, 128}));
    // The icon was still found by name above, so an invisible node stays part of the search.
    EXPECT_FALSE(icon->isVisible());

    auto* bar = find<LoadingBar>(root, "bar");
    EXPECT_EQ(bar->getPercent(), 40);
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::RIGHT);
    auto* check = find<CheckBox>(root, "check");
    EXPECT_TRUE(check->isSelected());
    EXPECT_FALSE(check->isEnabled());
    EXPECT_EQ(find<Slider>(root, "slider")->getPercent(), 30);

    auto* list = find<ListView>(root, "ListView_1");
    // Fatal on failure, because the items are fetched by index right after.
    ASSERT_EQ(list->getItemCount(), 2u);
    EXPECT_EQ(list->getItem(1)->getName(), "row_1");
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 90));
    // The search starts at the item, which shows that the button was built inside the first row
    // and not elsewhere in the tree.
    EXPECT_NE(list->getItem(0)->findByName("btn_go"), nullptr);

    auto* scroll = find<ScrollView>(root, "ScrollView_1");
    EXPECT_EQ(scroll->getDirection(), ScrollView::Direction::HORIZONTAL);
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(400, 100));
    auto* pic = find<Sprite>(root, "pic");
    // A child listed under a scroll view ends up in its inner container, not directly under the
    // view, so code walking up from the child meets the container first.
    EXPECT_EQ(pic->getParent(), scroll->getInnerContainer());
    EXPECT_EQ(pic->getImage(), (ImageRef{"pic.png", TextureResType::PLIST}));
    EXPECT_EQ(pic->getContentSize(), Size(32, 32));

    auto* pages = find<PageView>(root, "PageView_1");
    EXPECT_EQ(pages->getPageCount(), 2u);
    // Pages follow one another along x, so the second starts 200 to the right at the same height.
    EXPECT_EQ(pages->getPage(1)->getPosition(), Vec2(200, 0));
    EXPECT_FLOAT_EQ(pages->getCustomScrollThreshold(), 0.3f);

    ASSERT_NE(f.timeline, nullptr);
    EXPECT_EQ(f.timeline->getDuration(), 40);
    EXPECT_FLOAT_EQ(f.timeline->getTimeSpeed(), 0.5f);
    // The count is fatal because the first event is indexed on the next line.
    ASSERT_EQ(f.timeline->getEvents().size(), 2u);
    EXPECT_EQ(f.timeline->getEvents()[0].text, "sound_open") << "in frame order";
    EXPECT_EQ(f.timeline->getAnimationInfo("close")->startIndex, 20);
    // Loading decoded nothing: every image widget had its size.
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}

TEST_F(LayoutLoaderTest, RelativeLayoutIsAppliedAgainWhenTheRootIsResized) {
    NodePtr root = loader()->createNode("every_kind");
    ASSERT_NE(root, nullptr);
    // Setting the size is all the test does. No layout call follows, so the resize itself has to
    // place the children again.
    root->setContentSize({960, 640});
    EXPECT_EQ(root->findByName("shadow_layout")->getContentSize(), Size(960, 640));
    // Half of the new size, 960 / 2 and 640 / 2. The button below hangs on main_layout, whose own
    // size is unchanged, so its position stays.
    EXPECT_EQ(root->findByName("main_layout")->getPosition(), Vec2(480, 320));
    EXPECT_EQ(root->findByName("button_exit")->getPosition(), Vec2(570, 370)) << "its parent kept its size";
}

TEST_F(LayoutLoaderTest, EachLoadIsAnIndependentCopyOfOneRead) {
    writeFile("screens/a.json", R"({"root": {"type": "Node", "children": [{"type": "Button", "name": "b"}]}})");
    LayoutFile first = loader()->load("screens/a");
    ASSERT_TRUE(first);
    // With the file gone, the second load can only succeed from what the loader kept of the first.
    std::filesystem::remove(dir.file("screens/a.json"));
    // Asking with another extension reaches the same cache entry, so the extension is not what
    // tells layouts apart.
    LayoutFile second = loader()->load("screens/a.csb");
    ASSERT_TRUE(second) << "read once, then copied";
    EXPECT_NE(first.root, second.root);
    EXPECT_NE(first.timeline, second.timeline);
    // Renaming in the first tree and finding the old name in the second proves that children are
    // separate too, not just the roots.
    first.root->findByName("b")->setName("renamed");
    EXPECT_NE(second.root->findByName("b"), nullptr);
    // The file never mentions touch, so this is a Button's own default, and the copy has to carry
    // it.
    EXPECT_TRUE(dynamic_cast<Button*>(second.root->findByName("b"))->isTouchEnabled());
    EXPECT_EQ(second.timeline->getDuration(), 0) << "a file without a timeline has an empty one";

    // Once the entry is dropped the loader must go back to the disk, where the file no longer
    // exists, so the same name now fails.
    loader()->removeFromCache("screens/a");
    LogCapture log;
    EXPECT_FALSE(loader()->load("screens/a"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("screens/a.json"), std::string::npos);
}

// Bad input: nothing comes back, and one line names the file and the place of the problem.
TEST_F(LayoutLoaderTest, MalformedFilesBuildNothing) {
    struct Case {
        std::string json, place;
    } cases[] = {
        {"", "line 1, column 1"},
        {"{\"root\": {\"type\": \"Node\",\n \"name\": }}", "line 2, column 10"},
        {"[]", "top level: expected an object"},
        {"{}", "root: missing"},
        {R"({"root": 5})", "root: expected an object"},
        {R"({"root": {"name": "x"}})", "root.type: missing"},
        {R"({"root": {"type": "Widgetz"}})", "root.type: unknown kind \"Widgetz\""},
        {R"({"root": {"type": "Node", "children": {}}})", "root.children: expected an array"},
        {R"({"root": {"type": "Node", "children": [{"type": "Text"}, {"type": "Text", "size": [1]}]}})",
         "root.children[1].size: expected [width, height]"},
        {R"({"root": {"type": "Node", "size": [-1, 5]}})", "root.size"},
        {R"({"root": {"type": "Node", "opacity": 300}})", "root.opacity: out of range"},
        {R"({"root": {"type": "Node", "tag": 1.5}})", "root.tag: expected a whole number"},
        {R"({"root": {"type": "Node", "color": "#12345"}})", "root.color: expected a colour"},
        {R"({"root": {"type": "Node", "visible": "yes"}})", "root.visible: expected true or false"},
        {R"({"root": {"type": "Node", "layout": {"percentX": "half"}}})", "root.layout.percentX: expected a number"},
        {R"({"root": {"type": "Sprite", "touchEnabled": true}})", "root.touchEnabled: a Sprite is not a widget"},
        {R"({"root": {"type": "Text", "hAlign": "middle"}})", "root.hAlign: expected one of left, center, right"},
        {R"({"root": {"type": "ImageView", "image": {"frame": 3}}})", "root.image: expected an image"},
        {R"({"root": {"type": "TextAtlas", "charMap": "n.png", "itemWidth": 10}})", "root.itemHeight: missing"},
        {R"({"root": {"type": "ListView", "direction": "both"}})", "root.direction"},
        {R"({"root": {"type": "Node"}, "timeline": {"speed": 1}})", "timeline.duration: missing"},
        {R"({"root": {"type": "Node"}, "timeline": {"duration": 10, "events": [{"frame": 11, "text": "x"}]}})",
         "timeline.events[0].frame: out of range"},
        {R"({"root": {"type": "Node"}, "timeline": {"duration": 10, "animations": [{"name": "a", "start": 5, "end": 2}]}})",
         "timeline.animations[0].end: out of range"},
        {R"({"root": {"type": "Node"}, "timeline": {"duration": 10, "animations": [
            {"name": "a", "start": 0, "end": 2}, {"name": "a", "start": 0, "end": 3}]}})",
         "timeline.animations[1].name: \"a\" given twice"},
    };
    for (auto& c : cases) {
        // A fresh capture per case, so that the count of one below covers this parse alone.
        LogCapture log;
        LayoutFile f = LayoutLoader::parse(c.json, "ui/bad.json");
        EXPECT_FALSE(f) << c.json;
        // Holds also where the root was valid and only the timeline was wrong: nothing partial is
        // handed out.
        EXPECT_EQ(f.timeline, nullptr);
        ASSERT_EQ(log.lines().size(), 1u) << c.json;
        const std::string& line = log.lines()[0].text;
        EXPECT_NE(line.find("ui/bad.json"), std::string::npos) << line;
        EXPECT_NE(line.find(c.place), std::string::npos) << line;
    }
    // Too deep for any screen.
    std::string deep = R"({"root": )";
    // Seventy nested nodes and the innermost one make 71 levels, past the limit of 64. The closing
    // loop runs the same number of times, so the text is well-formed and only its depth can be
    // refused.
    for (int i = 0; i < 70; ++i)
        deep += R"({"type": "Node", "children": [)";
    deep += R"({"type": "Node"})";
    for (int i = 0; i < 70; ++i)
        deep += "]}";
    deep += "}";
    LogCapture log;
    EXPECT_FALSE(LayoutLoader::parse(deep, "deep.json"));
    EXPECT_EQ(log.count("nested deeper than 64"), 1u);
}

TEST_F(LayoutLoaderTest, TruncatedOrGarbledBytesNeverGiveAHalfTree) {
    const std::string good = fixture("every_kind.json");
    // An unreadable fixture would give a short or empty string, and the loop below would then pass
    // without checking much.
    ASSERT_GT(good.size(), 1000u);
    // Cuts fall at 0, 13, 26 and so on. The first is empty input, and the bound keeps the whole
    // text out.
    for (size_t cut = 0; cut < good.size(); cut += 13) {
        LogCapture log;
        EXPECT_FALSE(LayoutLoader::parse(good.substr(0, cut), "cut.json")) << cut;
        EXPECT_EQ(log.lines().size(), 1u) << cut;
    }
    // Each garbling either still reads (a changed name, a changed number) or gives nothing and one line.
    uint32_t seed = 12345;
    // A linear congruential generator with a fixed seed, so each run makes the same garblings and
    // a failure can be repeated. Unsigned arithmetic wraps modulo 2^32, which the formula relies
    // on.
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (int i = 0; i < 300; ++i) {
        std::string bad = good;
        // Up to three bytes change, fewer if a position repeats or the new byte equals the old.
        // The right side of an assignment is evaluated first since C++17, so one draw gives the
        // byte, from bits 16 to 23, and the next gives its position.
        for (int k = 0; k < 3; ++k)
            bad[next() % bad.size()] = char(next() >> 16);
        LogCapture log;
        LayoutFile f = LayoutLoader::parse(bad, "garbled.json");
        EXPECT_EQ(log.lines().size(), f ? 0u : 1u);
        if (f) {
            // A successful parse has a timeline even when the garbling hit that key, since a file
            // without one gets an empty one.
            EXPECT_NE(f.timeline, nullptr);
        }
    }
}

TEST_F(LayoutLoaderTest, OtherKindsCanBeRegistered) {
    struct Dial : Node {
        int ticks = 0;
        std::string_view typeName() const override { return "Dial"; }
    };
    // A kind is registered as a pair: a factory making a blank node and a reader filling in the
    // fields that belong to this kind. Common fields such as the name are not the reader's
    // concern, as "d" below is set without it.
    LayoutLoader::registerType("Dial", {[] { return std::static_pointer_cast<Node>(std::make_shared<Dial>()); },
                                        [](Node& n, const jsonfile::Fields& f) {
                                            // The downcast is valid because the factory registered
                                            // under the same name makes only Dials. The value must
                                            // lie in 0 to 60, and the final true makes the field
                                            // required, which the last check depends on.
                                            return f.integer("ticks", static_cast<Dial&>(n).ticks, 0, 60, true);
                                        }});
    EXPECT_TRUE(LayoutLoader::isTypeRegistered("Dial"));
    auto f = LayoutLoader::parse(
        R"({"root": {"type": "Node", "children": [{"type": "Dial", "name": "d", "ticks": 12}]}})", "dial.json");
    ASSERT_TRUE(f);
    auto* d = dynamic_cast<Dial*>(f.root->getChildByName("d"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ticks, 12);
    LogCapture log;
    // A reader's failure takes the same path as that of a built-in kind: no tree, and a line
    // giving the field's path.
    EXPECT_FALSE(LayoutLoader::parse(R"({"root": {"type": "Dial"}})", "dial.json"));
    EXPECT_EQ(log.count("root.ticks: missing"), 1u);
}
