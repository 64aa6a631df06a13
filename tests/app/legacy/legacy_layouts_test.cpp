// The shipped layouts of the older screens carry every node their views bind, where the views look
// for it (level by level from the layout's root) and of the kind they bind it as, and the sheets
// hold the frames the layouts and the views name.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/views/ViewBase.h"
#include "app/views/gameWorld/goods/goods_scrollview.h"
#include "app/views/gameWorld/legacy/navigation_node.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

class LegacyLayouts : public testsupport::LayoutTest {};

using Kind = std::function<bool(engine::Node*)>;
template <typename T> Kind is() {
    return [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; };
}
const Kind anyNode = [](engine::Node* n) { return n != nullptr; };

// The node a path of direct children leads to ("main_layout/guide/button_exit").
engine::Node* at(engine::Node* root, const std::string& path) {
    std::stringstream parts(path);
    std::string name;
    engine::Node* n = root;
    while (n && std::getline(parts, name, '/'))
        n = n->getChildByName(name);
    return n;
}

TEST_F(LegacyLayouts, EveryBoundNodeIsWhereItsViewLooksAndOfItsKind) {
    struct Bound {
        std::string path;
        Kind kind;
    };
    struct Case {
        std::string layout;
        std::vector<Bound> nodes;
    };
    const std::vector<Bound> rowCommon = {
        {"main_layout", anyNode},
        {"main_layout/bg", is<engine::ui::Widget>()},
        {"main_layout/name", is<engine::ui::Text>()},
        {"main_layout/count", is<engine::ui::Text>()},
        {"main_layout/icon_node", anyNode},
    };
    auto with = [](std::vector<Bound> a, std::vector<Bound> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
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
    for (const app::legacy::NavigationMember& m : app::legacy::navigationMembers())
        cases.push_back({m.templateLayout, {{"image", is<engine::ui::ImageView>()}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        engine::NodePtr root = app::loadLayoutNode(c.layout);
        ASSERT_NE(root, nullptr);
        for (const Bound& b : c.nodes)
            EXPECT_TRUE(b.kind(at(root.get(), b.path))) << b.path;
    }
}

TEST_F(LegacyLayouts, TheGoodsSheetHoldsTheTabUseAndSaleFramesAndEachFamilySheetItsTabs) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("ui_image/goods/goods.plist"));
    for (const char* frame :
         {app::kGoodsUseNormal, app::kGoodsUsePressed, app::kGoodsSaleNormal, app::kGoodsSalePressed})
        EXPECT_NE(cache->getSpriteFrameByName(frame), nullptr) << frame;
    for (const app::legacy::NavigationMember& m : app::legacy::navigationMembers()) {
        SCOPED_TRACE(m.family);
        if (m.family != "goods") {
            ASSERT_TRUE(cache->addSpriteFramesWithFile("ui_image/" + m.family + "/" + m.family + ".plist"));
        }
        for (const app::legacy::NavigationTab& t : m.list())
            for (const std::string& frame : t.textures)
                EXPECT_NE(cache->getSpriteFrameByName(frame), nullptr) << frame;
    }
}

} // namespace
