// The shipped layouts of the older screens carry every node their views bind, where the views look
// for it (level by level from the layout's root) and of the kind they bind it as, and the sheets
// hold the frames the layouts and the views name.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/views/ViewBase.h"
#include "app/views/gameWorld/equip/UI_Equip.h"
#include "app/views/gameWorld/equip/equip_conventional_view.h"
#include "app/views/gameWorld/equip/equip_grids.h"
#include "app/views/gameWorld/equip/equip_panels.h"
#include "app/views/gameWorld/goods/goods_scrollview.h"
#include "app/views/gameWorld/legacy/navigation_node.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

// Adds nothing to LayoutTest; the subclass only gives the tests below a suite name of their own.
class LegacyLayouts : public testsupport::LayoutTest {};

using Kind = std::function<bool(engine::Node*)>;
// dynamic_cast gives null both for a null node and for a node of another class, so one predicate
// covers "not there" and "there, but of the wrong kind". A class derived from T passes too, which
// is why is<Widget>() serves where any widget will do.
template <typename T> Kind is() {
    return [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; };
}
// For paths where only the presence of a node is checked, whatever its class.
const Kind anyNode = [](engine::Node* n) { return n != nullptr; };

// The node a path of direct children leads to ("main_layout/guide/button_exit").
engine::Node* at(engine::Node* root, const std::string& path) {
    // getline cuts the path at each slash and every piece is looked up under the node found so
    // far. For "a/b/c" with no "b", n turns null at the second step and the loop stops before "c"
    // is read, so the caller gets null. An empty path yields the root itself.
    std::stringstream parts(path);
    std::string name;
    engine::Node* n = root;
    // n is tested before the next piece is read, so getChildByName is not called on null once a
    // step has failed.
    while (n && std::getline(parts, name, '/'))
        n = n->getChildByName(name);
    return n;
}

// Builds one table of layouts with the paths and kinds expected in each, then loads every layout
// and walks its paths. A node missing from a layout is reported and the walk goes on, so one run
// lists them all; a layout that fails to load ends the test.
TEST_F(LegacyLayouts, EveryBoundNodeIsWhereItsViewLooksAndOfItsKind) {
    struct Bound {
        std::string path;
        Kind kind;
    };
    struct Case {
        std::string layout;
        std::vector<Bound> nodes;
    };
    // Shared by the goods row and the goods sale row, each of which adds its own nodes through
    // with().
    const std::vector<Bound> rowCommon = {
        {"main_layout", anyNode},
        {"main_layout/bg", is<engine::ui::Widget>()},
        {"main_layout/name", is<engine::ui::Text>()},
        {"main_layout/count", is<engine::ui::Text>()},
        {"main_layout/icon_node", anyNode},
    };
    // Both lists are taken by value, so the shared lists passed in, such as rowCommon and header,
    // stay as they are and can be used for several layouts. The second list follows the first.
    auto with = [](std::vector<Bound> a, std::vector<Bound> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The helpers for the equipment layouts stay local to this lambda, which returns finished
    // cases. It captures by reference, since it needs with() from the enclosing test.
    auto equipmentCases = [&] {
        // Equipment rows share a background, an icon node and a name. The paths in own are written
        // relative to main_layout, unlike those handed to with(), which are full paths from the
        // root.
        auto row = [&](std::vector<Bound> own) {
            std::vector<Bound> out = {{"main_layout/bg", is<engine::ui::Widget>()},
                                      {"main_layout/icon_node", anyNode},
                                      {"main_layout/name", is<engine::ui::Text>()}};
            // "lv" in own becomes "main_layout/lv" in the result.
            for (Bound& b : own)
                out.push_back({"main_layout/" + b.path, b.kind});
            return out;
        };
        // Both strengthening layouts show two levels side by side with the same three counts. For
        // "lv1" this gives main_node/attr_node/lv1/count, then main_attr/count and off_attr/count
        // under the same lv1 node. The local string hides the function at() inside this lambda
        // only.
        auto level = [&](const char* g) {
            const std::string at = std::string("main_node/attr_node/") + g + "/";
            return std::vector<Bound>{{at + "count", is<engine::ui::Text>()},
                                      {at + "main_attr/count", is<engine::ui::Text>()},
                                      {at + "off_attr/count", is<engine::ui::Text>()}};
        };
        // The info, upgrade and xilian layouts hang their nodes under main_node, not main_layout
        // as the rows do, so they cannot go through row().
        const std::vector<Bound> header = {{"main_node/name", is<engine::ui::Text>()},
                                           {"main_node/icon_node/bg", anyNode}};
        // This path passes a main_layout twice: the screen's own, and another one inside
        // conventional_node. Dropping the second would make both list lookups below end in null.
        const std::string conv = "main_layout/shadow_image/conventional_node/main_layout/";
        return std::vector<Case>{
            {app::kEquipLayout,
             {{"shadow_layout", is<engine::ui::Widget>()},
              {"main_layout/guide/navigation_node/navigation_list", is<engine::ui::ListView>()},
              {"main_layout/guide/button_exit", is<engine::ui::Widget>()},
              {"main_layout/guide/yinliang_count", is<engine::ui::Text>()},
              {"main_layout/guide/yuanbao_count", is<engine::ui::Text>()},
              {conv + "listview", is<engine::ui::ScrollView>()},
              {conv + "scrollnode/scrollview", is<engine::ui::ScrollView>()},
              {"main_layout/shadow_image/fenjie_node/scrollview", is<engine::ui::ScrollView>()},
              {"main_layout/shadow_image/fenjie_node/ctrl_node/button_screen", is<engine::ui::Widget>()},
              {"main_layout/shadow_image/fenjie_node/ctrl_node/button_fenjie", is<engine::ui::Widget>()},
              {"main_layout/shadow_image/fragment_node/scrollview", is<engine::ui::ScrollView>()}}},
            {app::kEquipItemLayout, row({{"lv", is<engine::ui::Text>()},
                                         {"main_attr", is<engine::ui::Text>()},
                                         {"off_attr", is<engine::ui::Text>()},
                                         {"main_attr_count", is<engine::ui::Text>()},
                                         {"off_attr_count", is<engine::ui::Text>()}})},
            {app::kEquipFenjieItemLayout, row({{"lv", is<engine::ui::Text>()},
                                               {"Text_10_18_6", is<engine::ui::Text>()},
                                               {"main_attr", is<engine::ui::Text>()},
                                               {"off_attr", is<engine::ui::Text>()},
                                               {"count1", is<engine::ui::Text>()},
                                               {"count2", is<engine::ui::Text>()},
                                               {"checkbox", is<engine::ui::CheckBox>()}})},
            {app::kEquipFragmentItemLayout,
             row({{"count", is<engine::ui::Text>()}, {"button_hecheng", is<engine::ui::Button>()}})},
            {app::kEquipInfoLayout, with(header, {{"main_node/descrip", is<engine::ui::Text>()},
                                                  {"main_node/attr_node/main_attr/count", is<engine::ui::Text>()},
                                                  {"main_node/attr_node/off_attr/count", is<engine::ui::Text>()},
                                                  {"main_node/attr_node/lv/count", is<engine::ui::Text>()}})},
            {app::kEquipUpgradeLayout, with(with(header, with(level("lv1"), level("lv2"))),
                                            {{"main_node/button_up_1", is<engine::ui::Button>()},
                                             {"main_node/button_up_10", is<engine::ui::Button>()}})},
            {app::kEquipXilianLayout, with(with(header, with(level("lv1"), level("lv2"))),
                                           {{"main_node/button_xilian1", is<engine::ui::Button>()},
                                            {"main_node/button_xilian10", is<engine::ui::Button>()}})},
        };
    };
    // The goods layouts are written out here; the equipment cases and the tab templates of the
    // navigation members are appended next, so the single loop at the end covers them all.
    std::vector<Case> cases = {
        {"ui_instance/goods/goods_layer",
         {{"shadow_layout", is<engine::ui::Widget>()},
          {"main_layout", is<engine::ui::Widget>()},
          {"main_layout/guide", is<engine::ui::Widget>()},
          {"main_layout/guide/navigation_node/navigation_list", is<engine::ui::ListView>()},
          {"main_layout/guide/button_exit", is<engine::ui::Widget>()},
          {"main_layout/guide/yinliang_count", is<engine::ui::Text>()},
          {"main_layout/guide/yuanbao_count", is<engine::ui::Text>()},
          {"main_layout/shadow_image/scrollview/scrollview", is<engine::ui::ScrollView>()}}},
        {app::kGoodsItemLayout, with(rowCommon, {{"main_layout/descrip", is<engine::ui::Text>()},
                                                 {"main_layout/button_use", is<engine::ui::Button>()}})},
        {app::kGoodsSaleItemLayout, with(rowCommon, {{"main_layout/price", is<engine::ui::Text>()},
                                                     {"main_layout/reduc", is<engine::ui::Widget>()},
                                                     {"main_layout/plus", is<engine::ui::Widget>()},
                                                     {"main_layout/sale_count", is<engine::ui::Text>()},
                                                     {"main_layout/button_sale", is<engine::ui::Button>()}})},
    };
    // The vector returned by equipmentCases() lives until the loop ends, so its elements can be
    // bound by reference and moved out.
    for (Case& c : equipmentCases())
        cases.push_back(std::move(c));
    // The tab template comes from each member's own entry, so a member added to the table is
    // covered without a change here. Its picture sits directly under the root, with no main_layout
    // between.
    for (const app::legacy::NavigationMember& m : app::legacy::navigationMembers())
        cases.push_back({m.templateLayout, {{"image", is<engine::ui::ImageView>()}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // root owns the tree for this round of the loop. at() hands out raw pointers into it, so
        // they must not be kept past the round.
        engine::NodePtr root = app::loadLayoutNode(c.layout);
        ASSERT_NE(root, nullptr);
        // at() may return null here; the predicates accept that and answer false, and the path is
        // printed with the failure.
        for (const Bound& b : c.nodes)
            EXPECT_TRUE(b.kind(at(root.get(), b.path))) << b.path;
    }
}

// Sheets are loaded before any frame is looked up. The tab frames are taken from each member's
// list(), so the names checked are the ones the bar itself is given.
TEST_F(LegacyLayouts, TheGoodsSheetHoldsTheTabUseAndSaleFramesAndEachFamilySheetItsTabs) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    // This load also serves the goods tabs, which is why the loop over the families below skips
    // loading for "goods".
    ASSERT_TRUE(cache->addSpriteFramesWithFile("ui_image/goods/goods.plist"));
    for (const char* frame :
         {app::kGoodsUseNormal, app::kGoodsUsePressed, app::kGoodsSaleNormal, app::kGoodsSalePressed})
        EXPECT_NE(cache->getSpriteFrameByName(frame), nullptr) << frame;
    for (const app::legacy::NavigationMember& m : app::legacy::navigationMembers()) {
        SCOPED_TRACE(m.family);
        if (m.family != "goods") {
            // The sheet path follows from the family name alone: "equip" gives
            // ui_image/equip/equip.plist. A sheet that does not load ends the test here, before
            // its frames are each reported as missing.
            ASSERT_TRUE(cache->addSpriteFramesWithFile("ui_image/" + m.family + "/" + m.family + ".plist"));
        }
        // Each tab has more than one picture, and every one must resolve, not just the one shown
        // first.
        for (const app::legacy::NavigationTab& t : m.list())
            for (const std::string& frame : t.textures)
                EXPECT_NE(cache->getSpriteFrameByName(frame), nullptr) << frame;
    }
}

} // namespace
