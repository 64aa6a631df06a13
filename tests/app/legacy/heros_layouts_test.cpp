// The older hero screen's shipped layouts carry every node its views bind, where the views look
// for it and of the kind they bind it as, and its button sheet holds every frame the views and the
// layouts name.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/views/ViewBase.h"
#include "app/views/gameWorld/heros/UI_Hero.h"
#include "app/views/gameWorld/heros/hero_info/hero_panels.h"
#include "app/views/gameWorld/heros/heros_lists.h"
#include "app/views/gameWorld/heros/heros_zhaomu.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

// Adds nothing to LayoutTest; the type only gives the two tests below a common suite name.
class HerosLayouts : public testsupport::LayoutTest {};

using Kind = std::function<bool(engine::Node*)>;
// The cast of a null pointer is null, so a missing node fails the check in the same way as a node
// of the wrong class, with no separate test for null. A class derived from T passes too, so a
// check states the least a view relies on, not the exact class.
template <typename T> Kind is() {
    return [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; };
}
// Asks only that the node exists; used where the tables fix no class for it.
const Kind anyNode = [](engine::Node* n) { return n != nullptr; };
const Kind text = is<engine::ui::Text>();
const Kind button = is<engine::ui::Button>();

// Walks from root one child name per slash and stops at the first name that is not found, so a
// broken path gives null at whatever depth it breaks. With "a/b/c" and no b under a, the loop ends
// with n null and c is not looked up. An empty path gives back root itself, and a null root gives
// null.
engine::Node* at(engine::Node* root, const std::string& path) {
    std::stringstream parts(path);
    std::string name;
    engine::Node* n = root;
    while (n && std::getline(parts, name, '/'))
        n = n->getChildByName(name);
    return n;
}

// One row of the tables below: a path counted from the layout's root node, which is not itself
// named in the path, and the check that the node found there must pass.
struct Bound {
    std::string path;
    Kind kind;
};

// Builds the six text rows of one comparison column, so c must be the column's node name: "befor"
// gives main_node/attr_layout/befor/name and five more like it. That spelling is the layouts' own,
// and the lookup goes by it.
std::vector<Bound> column(const std::string& c) {
    std::vector<Bound> out;
    for (const char* f : {"name", "level", "atk", "hp", "wufang", "fafang"})
        out.push_back({"main_node/attr_layout/" + c + "/" + f, text});
    return out;
}

// The prefix is joined to the field name as it stands, so it must end in a slash:
// "main_node/attr_layout/" gives main_node/attr_layout/lv/count. Inside this function the
// parameter hides the at() above.
std::vector<Bound> counts(const std::string& at) {
    std::vector<Bound> out;
    for (const char* f : {"lv", "skill", "att", "hp", "wufang", "fafang", "baoji", "mingzhong", "baoshang", "shanbi"})
        out.push_back({at + f + "/count", text});
    return out;
}

// Takes the left list by value and appends to that copy, so the shared header and skills lists can
// start several sums unchanged. A bare braced list cannot be an operand of +, which is why the
// sums below spell out std::vector<Bound>.
std::vector<Bound> operator+(std::vector<Bound> a, const std::vector<Bound>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The node lists are put together first, then one loop loads each layout and looks up its list. A
// node newly bound by a view needs a row here, or its absence from the layout goes unnoticed by
// this test.
TEST_F(HerosLayouts, EveryBoundNodeIsWhereItsViewLooksAndOfItsKind) {
    struct Case {
        std::string layout;
        std::vector<Bound> nodes;
    };
    const std::string area = "main_layout/shadow_image/";
    // Starts with the nodes that have names of their own; the numbered and repeated ones are
    // appended by the loops below, which is why this list is not const.
    std::vector<Bound> screen = {
        {"shadow_layout", is<engine::ui::Widget>()},
        {"main_layout/guide/navigation_node/navigation_list", is<engine::ui::ListView>()},
        {"main_layout/guide/button_exit", is<engine::ui::Widget>()},
        {area + "conventional_view/main_layout/listview", is<engine::ui::ScrollView>()},
        {area + "conventional_view/main_layout/scrollnode/scrollview", is<engine::ui::ScrollView>()},
        {area + "fragments_view/scrollview", is<engine::ui::ScrollView>()},
        {area + "atlas_view/main_layout/scrollview", is<engine::ui::ScrollView>()},
        {area + "zhaomu_view/main_layout/Button_2", is<engine::ui::Widget>()},
        {area + "zhaomu_view/main_layout/Button_2_0", is<engine::ui::Widget>()}};
    for (const char* c : {"yuanbao_count", "yinliang_count", "jingyan_count", "jianghun_count"})
        screen.push_back({std::string("main_layout/guide/") + c, text});
    // The list view has five numbered check boxes where the atlas below has four buttons, so the
    // two loops differ in both bound and class. Both count from 1.
    for (int k = 1; k <= 5; ++k)
        screen.push_back({area + "conventional_view/main_layout/country_node/country_" + std::to_string(k),
                          is<engine::ui::CheckBox>()});
    for (int k = 1; k <= 4; ++k)
        screen.push_back({area + "atlas_view/main_layout/button_country_" + std::to_string(k), button});
    const std::vector<Bound> header = {{"main_node/name", text}, {"main_node/quality", text}};
    const std::vector<Bound> skills = {{"main_node/skillcast/skill_icon_1", anyNode},
                                       {"main_node/skillcast/skill_3", anyNode}};
    std::vector<Bound> slots = {{"shadow_layout", anyNode}, {"main_layout/button_double", is<engine::ui::Widget>()}};
    // The slot nodes are numbered from 0 in the layout, giving wujiang_node_0 to wujiang_node_4.
    for (int i = 0; i < 5; ++i) {
        const std::string s = "main_layout/wujiang_node_" + std::to_string(i) + "/";
        // The first row is the slot node itself, so the closing slash of s is cut off:
        // main_layout/wujiang_node_0/ becomes main_layout/wujiang_node_0. The other rows keep it
        // to reach the nodes below the slot.
        slots = slots + std::vector<Bound>{{s.substr(0, s.size() - 1), is<engine::ui::Widget>()},
                                           {s + "Text_1", text},
                                           {s + "choose", anyNode},
                                           {s + "wujiang/bg", is<engine::ui::ImageView>()},
                                           {s + "wujiang/icon", is<engine::ui::ImageView>()}};
    }
    const std::string item = "main_layout/";
    // Panels are picked by their index in kHeroPanels, so a change of order there pairs these
    // lists with the wrong layouts. Panels 0 and 6 share the count rows but at different depths:
    // under attr_layout/attr_node for the first and directly under attr_layout for the other.
    const std::vector<Case> cases = {
        {app::kHeroLayout, screen},
        {app::kHeroItemLayout,
         {{item + "bg", is<engine::ui::Widget>()},
          {item + "name", text},
          {item + "lv", text},
          {item + "attr1", text},
          {item + "attr2", text},
          {item + "attr3", text},
          {item + "attr4", text},
          {item + "icon_node", anyNode},
          {item + "yishangzhen", anyNode}}},
        {app::kHeroFragmentItemLayout,
         {{item + "bg", is<engine::ui::Widget>()},
          {item + "name", text},
          {item + "count", text},
          {item + "icon_node", anyNode},
          {item + "have", anyNode},
          {item + "button_hecheng", button},
          {item + "button_fenjie", button}}},
        {app::kHeroAtlasItemLayout,
         {{"main_layout", is<engine::ui::Widget>()},
          {"main_layout/name", text},
          {"main_layout/icon/icon", is<engine::ui::ImageView>()}}},
        {app::kHeroPanels[0].layout, header + counts("main_node/attr_layout/attr_node/") + skills +
                                         std::vector<Bound>{{"main_node/attr_layout/descrip_node", anyNode},
                                                            {"main_node/attr_layout/button", button}}},
        {app::kHeroPanels[1].layout, header + column("befor") + column("after") +
                                         std::vector<Bound>{{"main_node/ctrl_layout/jingyan1", text},
                                                            {"main_node/ctrl_layout/yinliang1", text},
                                                            {"main_node/ctrl_layout/jingyan10", text},
                                                            {"main_node/ctrl_layout/yinliang10", text},
                                                            {"main_node/ctrl_layout/button_upgrade1", button},
                                                            {"main_node/ctrl_layout/button_upgrade10", button}}},
        {app::kHeroPanels[2].layout, header + column("befor") + column("after") +
                                         std::vector<Bound>{{"main_node/ctrl_layout/descrip", text},
                                                            {"main_node/ctrl_layout/yinliang", text},
                                                            {"main_node/ctrl_layout/jianghun", text},
                                                            {"main_node/ctrl_layout/button_juexing", button}}},
        {app::kHeroPanels[3].layout, header + column("befor") + column("after") +
                                         std::vector<Bound>{{"main_node/ctrl_layout/yinliang", text},
                                                            {"main_node/ctrl_layout/lv", text},
                                                            {"main_node/ctrl_layout/count", text},
                                                            {"main_node/ctrl_layout/goods_node", anyNode},
                                                            {"main_node/ctrl_layout/button_zhiye", button}}},
        {app::kHeroPanels[4].layout, header + skills +
                                         std::vector<Bound>{{"main_node/ctrl_layout/power", text},
                                                            {"main_node/ctrl_layout/button_upgrade", button}}},
        {app::kHeroPanels[5].layout, header + std::vector<Bound>{{"main_node/ctrl_layout/button_juexing", button}}},
        {app::kHeroPanels[6].layout, header + counts("main_node/attr_layout/") + skills +
                                         std::vector<Bound>{{"main_node/attr_layout/descrip_node", anyNode},
                                                            {"main_node/attr_layout/button", button}}},
        {app::kZhaomuDialogLayout, slots},
    };
    // A layout that cannot be loaded ends the test, as there is no root to search. A wrong node is
    // only recorded, so one run reports each bad path of the layouts it reaches, with the layout's
    // name from the trace.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // root holds the tree while at() returns plain pointers into it, so it has to stay alive
        // until the checks are done.
        engine::NodePtr root = app::loadLayoutNode(c.layout);
        ASSERT_NE(root, nullptr);
        for (const Bound& b : c.nodes)
            EXPECT_TRUE(b.kind(at(root.get(), b.path))) << b.path;
    }
}

// The frame names are written out here instead of being taken from the views, so a frame newly
// used by a view has to be added to the list by hand.
TEST_F(HerosLayouts, TheButtonSheetHoldsEveryFrameTheViewsNameAndThePortraitIsShipped) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    // The sheet must be in the cache before a frame is asked for by name. If it does not load, the
    // test stops here and does not report each frame as missing.
    ASSERT_TRUE(cache->addSpriteFramesWithFile("ui_image/heros/buttons/buttons.plist"));
    std::vector<std::string> frames;
    // wujiang29 and wujiang029 are two different names, each looked up, so neither is a duplicate
    // to be dropped. The stems carry neither folder nor extension; both are added when the name is
    // built.
    for (const char* stem : {"wujiang27",
                             "wujiang28",
                             "wujiang29",
                             "wujiang029",
                             "wujiang031",
                             "wujiang032",
                             "wujiang033",
                             "wujiang034",
                             "wujiang035",
                             "wujiang036",
                             "button_qianghua_0",
                             "button_qianghua_1",
                             "heros_fenjie_view_button_0",
                             "heros_fenjie_view_button_1",
                             "heros_view_button_0",
                             "heros_view_button_1",
                             "heros_button_hc_0",
                             "heros_button_hc_1",
                             "heros_button_fj_0",
                             "heros_button_fj_1"})
        frames.push_back(std::string("ui_image/heros/buttons/") + stem + ".png");
    // Four numbers with two suffixes each add eight names, heros_country_1_0 to heros_country_4_1,
    // to the twenty above, so 28 are looked up.
    for (int j = 1; j <= 4; ++j)
        for (int s = 0; s <= 1; ++s)
            frames.push_back("ui_image/heros/buttons/heros_country_" + std::to_string(j) + "_" + std::to_string(s) +
                             ".png");
    for (const std::string& f : frames)
        EXPECT_NE(cache->getSpriteFrameByName(f), nullptr) << f;
    // The portrait is loaded as an image of its own through the texture cache, not as a frame of
    // the sheet.
    EXPECT_NE(engine::TextureCache::getInstance()->addImage(app::kHeroAvatarImage), nullptr);
}

} // namespace
