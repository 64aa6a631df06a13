/*
 * Checks how views, list items and timelines are built from a layout file, and how widgets are
 * given images out of sprite sheets. The layout tests share one small file written in SetUp, and
 * the failure cases rely on a null result, with a log line where a child is not found.
 */
#include <gtest/gtest.h>

#include "app/commonLib/LayoutFunctions.h"
#include "app/commonLib/widgetHelper.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ui_test_support.h"

using namespace app;

namespace {
class LayoutFunctionsTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // item is a direct child of the root while item_name lies one level deeper; the lookup
        // that must fail depends on this nesting.
        writeFile("ui/bag_item.json", R"({"root": {"type": "Node", "name": "root", "children": [
            {"type": "Layout", "name": "item", "size": [100, 40], "children": [
                {"type": "Text", "name": "item_name", "text": "name"}]},
            {"type": "Node", "name": "other"}]},
            "timeline": {"duration": 30, "events": [{"frame": 15, "text": "half"}]}})");
    }
};
} // namespace

TEST_F(LayoutFunctionsTest, ListItemTemplateIsTheNamedChildDetachedFromAFreshTree) {
    engine::NodePtr first = createListViewItemWithNodeLayout("ui/bag_item", "item");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getName(), "item");
    // Without a parent the item can be added to a list straight away; a node still held by its old
    // tree could not.
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_NE(first->getChildByName("item_name"), nullptr);
    EXPECT_EQ(first->getContentSize().width, 100);

    // Each call builds its own copy; the view and its timeline come from the same file.
    engine::NodePtr second = createListViewItemWithNodeLayout("ui/bag_item", "item");
    EXPECT_NE(first, second);
    engine::NodePtr view = createViewWithLayout("ui/bag_item");
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->getChildByName("item"), nullptr);
    engine::TimelinePtr timeline = createActionWithLayout("ui/bag_item");
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getDuration(), 30);

    engine::LogCapture log;
    // The search covers the root's direct children and does not descend, so item_name inside item
    // is not found, and the result is null with one log line.
    EXPECT_EQ(createListViewItemWithNodeLayout("ui/bag_item", "item_name"), nullptr); // not a child of the root
    EXPECT_EQ(log.count("has no child item_name"), 1u);
    EXPECT_EQ(createListViewItemWithNodeLayout("ui/missing", "item"), nullptr);
    EXPECT_EQ(createViewWithLayout("ui/missing"), nullptr);
}

TEST_F(LayoutFunctionsTest, WidgetImagesFromSpriteFrames) {
    auto image = engine::ui::ImageView::create();
    // No sheet is loaded here: the helper just stores the name with the PLIST type, which marks it
    // as a sprite frame and not as an image file.
    widgetHelper().loadTextureWithPlist(*image, "hero_1.png");
    EXPECT_EQ(image->getImage(), (engine::ImageRef{"hero_1.png", engine::TextureResType::PLIST}));
    auto button = engine::ui::Button::create();
    // The arguments run normal, pressed, disabled; three different names would reveal a swap.
    widgetHelper().loadTexturesWithPlistForBtn(*button, "n.png", "p.png", "d.png");
    EXPECT_EQ(button->getNormalImage(), (engine::ImageRef{"n.png", engine::TextureResType::PLIST}));
    EXPECT_EQ(button->getPressedImage(), (engine::ImageRef{"p.png", engine::TextureResType::PLIST}));
    EXPECT_EQ(button->getDisabledImage(), (engine::ImageRef{"d.png", engine::TextureResType::PLIST}));
}
