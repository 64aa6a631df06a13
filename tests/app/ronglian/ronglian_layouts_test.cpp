// The shipped smelting layouts carry every node the screen and its pages bind, the effect node
// holds its armature with the movement "Animation1" (played once), and the sheet holds the frames
// the layouts and the discount badges name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/views/ViewBase.h"
#include "engine/animation/Armature.h"
#include "engine/texture/SpriteFrameCache.h"
#include "support/EngineFixture.h"

namespace {

// Loads the shipped smelting layouts from disk and checks them without building any screen. The
// first test runs a table of cases: each loads its layout afresh, picks a base node and walks
// every listed name down from it, so a renamed or moved node shows up as a failure naming its
// path. The second follows the effect node to its armature, then registers the sprite sheet and
// looks its frames up by name. The fixture adds nothing of its own, and the tests pass no nodes to
// each other.
class RonglianLayouts : public testsupport::LayoutTest {};

TEST_F(RonglianLayouts, EveryBoundNodeIsInItsLayout) {
    struct Case {
        const char* layout;
        const char* under; // the node the names are looked for in ("" for the root)
        std::vector<std::string> names;
    };
    std::vector<std::string> smelting = {"main_layout", "Button_1", "Button_1_0", "Button_1_1", "ArmatureNode_1",
                                         "Panel_53",    "Text_1_0", "Panel_51",   "ListView_1"};
    // Adds four paths for each of the eight icon nodes, the empty part standing for the icon node
    // itself: "icon_node_0", "icon_node_0/Panel_1" and so on, 32 in all beside the nine fixed
    // names.
    for (int i = 0; i < 8; ++i)
        for (const char* part : {"", "/Panel_1", "/AtlasLabel_1", "/Image_4"})
            smelting.push_back("icon_node_" + std::to_string(i) + part);
    const Case cases[] = {
        {"ui_instance/ronglian/ronglian_layer",
         "",
         {"shadow_layout", "main_layout", "button_exit", "tab_ronglian", "tab_chongsheng", "tab_chongzhu", "guide",
          "guide/ronglian_view", "guide/chongsheng_view", "guide/chongzhu_view"}},
        {"ui_instance/ronglian/ronglian_layer", "ronglian_view", smelting},
        {"ui_instance/ronglian/ronglian_layer", "chongsheng_view", {"main_layout/icon_node_0", "main_layout/Button_1"}},
        {"ui_instance/ronglian/ronglian_layer",
         "chongzhu_view",
         {"pageview", "Button_2", "Text_1_0_0", "Panel_53/Text_1_0", "Text_1", "Text_2", "Text_2_0", "Text_1_0",
          "Text_1_0_1", "Image_1"}},
        {"ui_instance/ronglian/ronglian_log_item",
         "",
         {"Panel_1/Text_12", "Panel_1/Text_12_0", "Panel_1/Text_12_1", "Panel_1/Text_12_2"}},
        {"ui_instance/ronglian/sale_item",
         "",
         {"main_layout/Button_1", "main_layout/icon_node", "main_layout/Image_2", "main_layout/Text_3",
          "main_layout/Text_3_0", "main_layout/Text_1_0", "main_layout/Image_1", "main_layout/Text_1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.under);
        engine::NodePtr root = app::loadLayoutNode(c.layout);
        ASSERT_NE(root, nullptr);
        // An empty `under` keeps the root as the base; any other name is searched for at any
        // depth.
        engine::Node* base = *c.under ? root->findByName(c.under) : root.get();
        ASSERT_NE(base, nullptr);
        for (const std::string& path : c.names) {
            // A path of direct children, each "a/b" step below the last.
            engine::Node* n = base;
            size_t from = 0;
            while (n && from <= path.size()) {
                const size_t slash = path.find('/', from);
                const std::string step =
                    path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
                // Only the first step may fall back to a deep search, since `from` is 0 only
                // there; later steps must be direct children. "guide/ronglian_view" finds "guide"
                // first, then `from` becomes 6 and "ronglian_view" must sit right under it. A
                // missing step leaves `n` null, which ends the walk.
                n = n->getChildByName(step) ? n->getChildByName(step) : (from == 0 ? n->findByName(step) : nullptr);
                if (slash == std::string::npos)
                    break;
                from = slash + 1;
            }
            EXPECT_NE(n, nullptr) << path;
        }
    }
}

TEST_F(RonglianLayouts, TheEffectHoldsItsArmatureAndTheSheetItsFrames) {
    engine::NodePtr root = app::loadLayoutNode("ui_instance/ronglian/ronglian_layer");
    ASSERT_NE(root, nullptr);
    engine::Node* effect = root->findByName("ArmatureNode_1");
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->isVisible());
    // The cast gives null both for a missing child and for a child of another type, so the next
    // check covers both.
    auto* armature = dynamic_cast<engine::Armature*>(effect->getChildByName("armature"));
    ASSERT_NE(armature, nullptr);
    ASSERT_NE(armature->getArmatureData(), nullptr) << "the animation file loaded";
    EXPECT_EQ(armature->getArmatureName(), "ronglian_effect");
    auto* cache = engine::SpriteFrameCache::getInstance();
    // The sheet has to be registered before the lookups below, which use the full
    // "ui_image/ronglian/" prefix as part of each frame's name.
    cache->addSpriteFramesWithFile("ui_image/ronglian/ronglian.plist");
    for (const char* frame : {"ronglian_bg.png", "slot.png", "level_badge.png", "good_bg.png", "zhe_1.png", "zhe_5.png",
                              "zhe_8.png", "yuanbao.png"})
        EXPECT_NE(cache->getSpriteFrameByName(std::string("ui_image/ronglian/") + frame), nullptr) << frame;
}

} // namespace
