// The older formation screen's, shop's and activity screen's shipped layouts carry every node their
// views bind, where the views look for it and of the kind they bind it as; the exchange rule of the
// formation requests; a formation layout short of a numbered child builds what it finds and draws
// no stand cells.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/commonLib/LayoutFunctions.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/formation/controler_UILayer/controler_formation_groups.h"
#include "app/views/gameWorld/formation/formationSystem.h"
#include "engine/base/Log.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "support/EngineFixture.h"

namespace {

// Loads shipped layouts and checks them against tables of paths and kinds, then tests the place
// exchange on plain arrays and two formation controllers on a cut-down layout. In the first test
// each table entry goes through at(), which walks the tree to a node or null, and the entry's Kind
// then judges that result. The exchange test needs no engine, so it runs without the fixture. The
// last test removes children from the loaded tree before it builds the controllers, since they
// count their children while being built.
class LegacyMoreLayouts : public testsupport::LayoutTest {};

using Kind = std::function<bool(engine::Node*)>;
// The predicate is false for null as well as for a node of another type, because dynamic_cast of a
// null pointer gives null; one check thus covers a missing node and a wrong kind. A class derived
// from T passes.
template <typename T> Kind is() {
    return [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; };
}
// For nodes that only have to exist, whatever their class.
const Kind anyNode = [](engine::Node* n) { return n != nullptr; };

// The node a path of direct children leads to; a scroll view's children are in its container.
engine::Node* at(engine::Node* root, const std::string& path) {
    std::stringstream parts(path);
    std::string name;
    engine::Node* n = root;
    // The walk ends at the first name not found and returns null, so a broken path fails its Kind
    // check instead of crashing.
    while (n && std::getline(parts, name, '/')) {
        // The switch to the container happens just before the next lookup. So
        // "zhenxingGroup/scrollView/zhenxing1/btn" passes through the container, while a path that
        // ends in a scroll view returns the view itself and can be tested as one.
        if (auto* s = dynamic_cast<engine::ui::ScrollView*>(n))
            n = s->getInnerContainer();
        n = n->getChildByName(name);
    }
    return n;
}

TEST_F(LegacyMoreLayouts, EveryBoundNodeIsWhereItsViewLooksAndOfItsKind) {
    struct Bound {
        std::string path;
        Kind kind;
    };
    std::vector<Bound> formation = {
        {"background/BaseContainer/btn_close", is<engine::ui::Widget>()},
        {"node_dragActor", anyNode},
        {"btn_lookTeam", is<engine::ui::Widget>()},
        {"btn_change_shijiao", is<engine::ui::Widget>()},
        {"text_zhandouli_value", is<engine::ui::Text>()},
    };
    // Each round adds 5 + 4 paths. With the 5 fixed ones above and 3 for each of the 9 cells
    // below, the formation list holds 5 + 54 + 27 = 86 entries.
    for (int i = 1; i <= 6; ++i) {
        const std::string b = "zhenxingGroup/scrollView/zhenxing" + std::to_string(i) + "/";
        for (Bound x :
             {Bound{"btn", is<engine::ui::Widget>()}, Bound{"checkBox", is<engine::ui::CheckBox>()},
              Bound{"img_pos_selected", anyNode}, Bound{"icon/img", anyNode}, Bound{"name", is<engine::ui::Text>()}})
            formation.push_back({b + x.path, x.kind});
        const std::string o = "orderGroup/BaseContainer/order" + std::to_string(i) + "/";
        for (Bound x : {Bound{"btn", is<engine::ui::Widget>()}, Bound{"checkBox", is<engine::ui::CheckBox>()},
                        Bound{"heroIcon", anyNode}, Bound{"name", is<engine::ui::Text>()}})
            formation.push_back({o + x.path, x.kind});
    }
    for (int c = 1; c <= 9; ++c) {
        const std::string p = "formation_show/pos" + std::to_string(c) + "/";
        formation.push_back({p + "img_bottom", is<engine::ui::Widget>()});
        formation.push_back({p + "node_actor", anyNode});
        formation.push_back({p + "text_name", is<engine::ui::Text>()});
    }
    const std::vector<Bound> header = {
        {"shadow_layout", anyNode},
        {"main_layout/guide/navigation_node/navigation_node", anyNode},
        {"main_layout/guide/button_exit", is<engine::ui::Widget>()},
    };
    // Appends to a copy of header, so the two screens that use it do not see each other's nodes.
    auto with = [&](std::vector<Bound> b) {
        std::vector<Bound> out = header;
        out.insert(out.end(), b.begin(), b.end());
        return out;
    };
    const std::vector<Bound> shopRow = {{"main_node", is<engine::ui::Widget>()},
                                        {"main_node/icon_node", anyNode},
                                        {"main_node/descrip", is<engine::ui::Text>()},
                                        {"main_node/price", is<engine::ui::Text>()}};
    auto row = [&](std::vector<Bound> b) {
        std::vector<Bound> out = shopRow;
        out.insert(out.end(), b.begin(), b.end());
        return out;
    };
    // An empty node list, as for recharge_node, still checks that the layout loads.
    const std::vector<std::pair<std::string, std::vector<Bound>>> cases = {
        {"ui_instance/formation/formation_ui_layer", formation},
        {"ui_instance/market/market_layer",
         with({{"main_layout/guide/yuanbao/count", is<engine::ui::Text>()},
               {"main_layout/guide/yinliang/count", is<engine::ui::Text>()},
               {"main_layout/shadow_image/scrollview/scrollview", is<engine::ui::ScrollView>()}})},
        {"ui_instance/market/market_item_node", row({{"main_node/name", is<engine::ui::Text>()}})},
        {"ui_instance/market/market_recharge_item_node",
         row({{"main_node/title_node_1/name", is<engine::ui::Text>()}, {"main_node/title_node_2", anyNode}})},
        {"ui_instance/market/market_vip_item_node",
         {{"main_node/bg", is<engine::ui::Widget>()},
          {"main_node/title", is<engine::ui::Text>()},
          {"main_node/descrip", is<engine::ui::Text>()}}},
        {"ui_instance/market/recharge_node", {}},
        {"ui_instance/huodong/huodong_layer",
         with({{"main_layout/shadow_image/scrollview/scrollview", is<engine::ui::ScrollView>()},
               {"main_layout/shadow_image/scrollview/ctrl_node/button_qd", is<engine::ui::Widget>()},
               {"main_layout/shadow_image/scrollview/ctrl_node/button_bq", is<engine::ui::Widget>()},
               {"main_layout/shadow_image/scrollview/ctrl_node/count1", is<engine::ui::Text>()},
               {"main_layout/shadow_image/scrollview/ctrl_node/count2", is<engine::ui::Text>()}})},
        {"ui_instance/huodong/huodong_qiandao_item",
         {{"main_layout/icon_node", anyNode},
          {"main_layout/count", is<engine::ui::Text>()},
          {"main_layout/shadow", anyNode}}},
        {"ui_instance/huodong/huodong_item_node", {{"main_layout", anyNode}}},
    };
    for (const auto& [layout, nodes] : cases) {
        SCOPED_TRACE(layout);
        // root must outlive the loop below, since at() returns bare pointers into its tree. A
        // layout that fails to load ends the whole test, while a bad node is reported and the rest
        // are still checked.
        engine::NodePtr root = app::loadLayoutNode(layout);
        ASSERT_NE(root, nullptr);
        for (const Bound& b : nodes)
            EXPECT_TRUE(b.kind(at(root.get(), b.path))) << b.path;
    }
}

TEST(LegacyFormationRules, TheExchangeRuleMovesTheSourceAndTheDestinationOnly) {
    using P = app::FormationPlaces;
    // The index is the slot and the value is the place it holds, with -1 for none.
    const P now = {1, 2, 3, 7, 8, -1, -1, -1, -1, -1, -1, -1};
    struct Case {
        const char* what;
        int src, dest;
        P want;
    };
    // With source 2 and destination 8, slot 1 goes from 2 to 8 and slot 4 from 8 to 2. With source
    // 5, which no slot holds, only slot 3 changes, from 7 to 5.
    const Case cases[] = {
        {"two starters", 1, 3, {3, 2, 1, 7, 8, -1, -1, -1, -1, -1, -1, -1}},
        {"a starter and a substitute", 2, 8, {1, 8, 3, 7, 2, -1, -1, -1, -1, -1, -1, -1}},
        {"an unheld destination: only the source", 3, 9, {1, 2, 9, 7, 8, -1, -1, -1, -1, -1, -1, -1}},
        {"an unheld source: only the destination", 5, 7, {1, 2, 3, 5, 8, -1, -1, -1, -1, -1, -1, -1}},
        {"neither held: unchanged", 4, 10, now},
        {"the same place: unchanged", 2, 2, now},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::exchangedPlaces(now, c.src, c.dest), c.want) << c.what;
    // The first slot holding a place is the one that moves.
    const P twice = {4, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // Place 9 is unheld, so slot 0 goes from 4 to 9 and slot 1 keeps its 4. The parentheses around
    // P keep the commas in its braces from splitting the macro's arguments.
    EXPECT_EQ(app::exchangedPlaces(twice, 4, 9), (P{9, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
}

TEST_F(LegacyMoreLayouts, AFormationLayoutShortOfACellBuildsWhatItFindsAndDrawsNoCells) {
    engine::NodePtr root = app::loadLayoutNode("ui_instance/formation/formation_ui_layer");
    ASSERT_NE(root, nullptr);
    engine::Node* grid = root->getChildByName("formation_show");
    grid->removeChild(grid->getChildByName("pos9"));
    engine::Node* box = root->getChildByName("orderGroup")->getChildByName("BaseContainer");
    box->removeChild(box->getChildByName("order4")); // slots 5 and 6 lie past the gap
    // The capture has to exist before the controllers, because the warning about the missing cell
    // is logged while they are built.
    engine::LogCapture log(engine::LogLevel::Warn);
    app::controler_formation_show_pos_group_node cells(grid);
    app::controler_formation_order_group_node slots(root->getChildByName("orderGroup"));
    EXPECT_EQ(cells.count(), 8u);
    // Counting stops at the first missing number: order1 to order3 are taken, and order5 and
    // order6 are left out although they are still in the tree.
    EXPECT_EQ(slots.count(), 3u);
    EXPECT_EQ(log.count("8 of its 9 \"pos\" children"), 1u);
    // Eight cells are not enough to draw, so the update logs once and leaves the labels as they
    // were.
    cells.updateAllView();
    EXPECT_EQ(log.count("nothing drawn"), 1u);
    auto* label = dynamic_cast<engine::ui::Text*>(cells.cell(1)->getView()->getChildByName("text_name"));
    // Without this check a missing label would be a null dereference below; with it, the empty
    // string can only mean a label that was not written.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "") << "no cell drawn (a drawn cell 1 reads 前排)";
}

} // namespace
