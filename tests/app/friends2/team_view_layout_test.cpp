// The shipped team view layouts carry every node the team view binds, under the parents it looks
// them up in; the skill panel and the selection marks start hidden, the attribute panel shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/LayoutLoader.h"
#include "support/EngineFixture.h"
#include "tests/app/team2/NodePath.h"

namespace {

// Loads two shipped layouts and follows slash-separated paths from the root, failing for each path
// that leads to no node. The paths are put together from shared prefixes, with loops filling in
// the numbered positions, slots and attribute rows. A fresh copy of the team layout is then read
// for what is visible before any view code has touched it.
class TeamViewLayouts : public testsupport::LayoutTest {};

// Hands the shared path walker getChildByName as its step, so a node with the right name under
// another parent is not accepted.
engine::Node* findPath(engine::Node* root, const std::string& path) {
    return team2test::nodeAtPath(root, path, &engine::Node::getChildByName);
}

TEST_F(TeamViewLayouts, EveryBoundNodeStandsUnderItsParent) {
    std::vector<std::string> view = {"shadow_layout", "main_layout/Text_1", "main_layout/text_powerValue",
                                     "main_layout/btn_close"};
    const std::string positions = "main_layout/possetting/BaseContainer/posContainer/pos";
    // Positions count from 1, so the paths run from pos1 to pos12.
    for (int i = 1; i <= 12; ++i)
        view.push_back(positions + std::to_string(i) + "/img_pos_selected");
    const std::string hero = "main_layout/heroOperation/scrollView/";
    for (const char* n : {"text_heroName", "text_powerValue", "Image_174"})
        view.push_back(hero + n);
    // Four slots with two nodes each give eight paths, from equip1/img_lv to equip4/als_lvValue.
    for (int s = 1; s <= 4; ++s)
        for (const char* n : {"img_lv", "als_lvValue"})
            view.push_back(hero + "equip" + std::to_string(s) + "/" + n);
    const std::string attr = "main_layout/ProjectNode_1/scrollView/";
    view.push_back(attr + "btn_back");
    view.push_back(attr + "node_wg/text");
    // Nine rows with three nodes each add 27 paths; a new attribute row needs only its name here.
    for (const char* row : {"node_wg", "node_hp", "node_wufang", "node_fafang", "node_hit", "node_miss", "node_baoji",
                            "node_baoshang", "node_baoshang_0"})
        for (const char* n : {"baseValue", "addtionValue", "plus"})
            view.push_back(attr + row + "/" + n);
    const std::string skill = "main_layout/ProjectNode_2/scrollView/";
    for (const char* n : {"btn_back", "skillList", "icon_skill1/icon", "icon_skill2/icon", "icon_skill3/icon"})
        view.push_back(skill + n);
    struct Case {
        const char* layout;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {"ui_instance/friends2/team/team2_team_node", view},
        {"ui_instance/friends2/team/team2_hero_all_skill_info_item_node",
         {"skillInfoTempleate/icon", "skillInfoTempleate/name", "skillInfoTempleate/dec"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        engine::NodePtr root = engine::LayoutLoader::getInstance()->createNode(c.layout);
        ASSERT_NE(root, nullptr);
        for (const std::string& p : c.paths)
            EXPECT_NE(findPath(root.get(), p), nullptr) << p;
    }
    // Loaded again because the loop's roots are released at the end of each pass.
    engine::NodePtr root = engine::LayoutLoader::getInstance()->createNode("ui_instance/friends2/team/team2_team_node");
    // Both panels must be found before their visibility is read through the pointers.
    ASSERT_TRUE(findPath(root.get(), "main_layout/ProjectNode_1") && findPath(root.get(), "main_layout/ProjectNode_2"));
    EXPECT_TRUE(findPath(root.get(), "main_layout/ProjectNode_1")->isVisible());
    EXPECT_FALSE(findPath(root.get(), "main_layout/ProjectNode_2")->isVisible()) << "the skill panel behind";
    for (int i = 1; i <= 12; ++i) {
        engine::Node* mark = findPath(root.get(), positions + std::to_string(i) + "/img_pos_selected");
        ASSERT_NE(mark, nullptr);
        EXPECT_FALSE(mark->isVisible()) << "position " << i;
    }
}

} // namespace
