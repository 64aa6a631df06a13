// The shipped arena layouts carry every node the arena's views bind, and the sheets the screen
// loads hold the frames it names, the peerage icons of every title included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/views/ViewBase.h"
#include "app/views/gameWorld/arena/UI_Arena.h"
#include "app/views/gameWorld/arena/arena_view_2.h"
#include "engine/texture/SpriteFrameCache.h"
#include "support/EngineFixture.h"

namespace {

// Loads each arena layout the way the views do and looks up by name the nodes they bind, then
// loads the sheets into the shared sprite frame cache and looks up the frames. A renamed node or a
// missing picture thus fails here by name, without an arena screen being opened. The class adds
// nothing to the layout fixture; it only gives the suite its name.
class ArenaLayouts : public testsupport::LayoutTest {};

// Takes the list by value and adds "node_1" to "node_5", the five player rows that the challenge
// and ranking layouts share.
std::vector<std::string> playerRows(std::vector<std::string> extra) {
    for (int i = 1; i <= 5; ++i)
        extra.push_back("node_" + std::to_string(i));
    return extra;
}

TEST_F(ArenaLayouts, EveryBoundNodeIsInItsLayout) {
    struct Case {
        const char* layout;
        std::vector<std::string> names;
        const char* within; // the names are looked up inside this node ("" for the root)
    };
    // These names are checked inside "node_5" only; the other four rows are checked just for being
    // there.
    const std::vector<std::string> row = {"name", "rank", "zhanli", "iconnode", "Text_4", "Text_4_0", "button"};
    const Case cases[] = {
        {app::kArenaLayout,
         {"main_layout", "shadow_layout", "display_layout", "Button_1_0_0_0", "Image_2", "Image_2_0", "Image_2_0_0",
          "name_layout", "rank", "Image_5", "juewei", "shengyu_0", "buy", "log_layout", "ListView_1"},
         ""},
        {app::kArenaLogLayout, {"Panel_1", "Text_1_0", "Text_1_0_0", "Text_1_0_0_0"}, ""},
        {app::kArenaView1Layout, playerRows({"main_node", "Text_1_0", "Text_1_0_0", "Button_1"}), ""},
        {app::kArenaView2Layout, {"scrollview"}, ""},
        {app::kArenaView3Layout,
         playerRows({"main_node", "page", "Button_14_1_0", "Button_14_0_0", "Button_14_2", "Button_14_1", "Button_14_0",
                     "Button_14"}),
         ""},
        {app::kArenaOfferLayout, {"main_layout", "Text_3", "Text_3_0", "icon_node", "Image_1", "Image_1_0"}, ""},
        {app::kArenaView1Layout, row, "node_5"},
        {app::kArenaView3Layout, row, "node_5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.within);
        engine::NodePtr root = app::loadLayoutNode(c.layout);
        ASSERT_NE(root, nullptr);
        // The row names are searched from the row itself, since a search from the root could be
        // satisfied by a node of the same name elsewhere.
        engine::Node* within = *c.within ? root->findByName(c.within) : root.get();
        ASSERT_NE(within, nullptr);
        // Missing names do not stop the loop, so one run lists all of them.
        for (const std::string& name : c.names)
            EXPECT_NE(within->findByName(name), nullptr) << name;
    }
}

TEST_F(ArenaLayouts, TheSheetsHoldTheFramesTheArenaNames) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : app::kArenaSheets)
        ASSERT_TRUE(cache->addSpriteFramesWithFile(sheet)) << sheet;
    // The title icons have a sheet of their own, which is loaded apart from the arena's list.
    ASSERT_TRUE(cache->addSpriteFramesWithFile("icon/juewei/juewei.plist"));
    std::vector<std::string> frames = {app::kArenaTabPressed,       app::kArenaTabNormal, app::kArenaViewFrame,
                                       app::kArenaViewPressedFrame, app::kArenaBuyFrame,  app::kArenaBuyPressedFrame};
    // Both ends count: jw0.png to jw51.png, 52 icons.
    for (int title = 0; title <= 51; ++title)
        frames.push_back("icon/juewei/jw" + std::to_string(title) + ".png");
    for (const std::string& frame : frames)
        EXPECT_NE(cache->getSpriteFrameByName(frame), nullptr) << frame;
}

} // namespace
