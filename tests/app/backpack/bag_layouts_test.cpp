// The shipped bag layouts carry every node the bag's views bind, and the two sheets hold the
// frames the layouts name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/views/ViewBase.h"
#include "engine/texture/SpriteFrameCache.h"
#include "support/EngineFixture.h"

namespace {

// Loads the bag's layouts through the app's own loader and looks up node names in the trees that
// come back, then looks up frame names in the sprite frame cache. The name lists are put together
// first, partly from numbered stems, and paired with their layout in one table that a single loop
// walks. The lookups are by exact name, so renaming a node in a layout means changing its entry
// here too. Nothing is tapped or drawn: only presence is checked, not position, type or look.
class BagLayouts : public testsupport::LayoutTest {};

// Both ends are included, so numbered("slot_", 1, 21) gives the 21 names slot_1 to slot_21. A
// range whose start is above its end gives an empty list.
std::vector<std::string> numbered(const std::string& stem, int from, int to) {
    std::vector<std::string> out;
    for (int k = from; k <= to; ++k)
        out.push_back(stem + std::to_string(k));
    return out;
}

TEST_F(BagLayouts, EveryBoundNodeIsInItsLayout) {
    struct Case {
        const char* layout;
        std::vector<std::string> names;
    };
    // Kept outside the table because the numbered row names are appended to it below; the table
    // copies the list, so every append has to come before the table is built.
    std::vector<std::string> equipDialog = {"main_layout",
                                            "shadow_layout",
                                            "icon",
                                            "text_lv",
                                            "button_exit",
                                            "button_back",
                                            "panel_name_main",
                                            "text_name",
                                            "text_type",
                                            "text_score",
                                            "panel_name_wash",
                                            "button_swap",
                                            "text_swap_price",
                                            "panel_attr_main",
                                            "text_main_name",
                                            "text_main_value",
                                            "panel_attr_wash",
                                            "panel_ctrl_main",
                                            "button_xilian",
                                            "button_qianghua",
                                            "button_shengjie",
                                            "button_genghuan",
                                            "button_xiexia",
                                            "panel_ctrl_strengthen",
                                            "icon_stone",
                                            "text_stone",
                                            "text_strengthen_price",
                                            "button_strengthen",
                                            "panel_ctrl_wash",
                                            "text_wash_price",
                                            "text_adv_price",
                                            "text_lock_price",
                                            "text_lock_price_currency",
                                            "button_wash",
                                            "button_adv_wash",
                                            "panel_ctrl_upgrade",
                                            "text_upgrade_price",
                                            "button_upgrade"};
    // Five stems with rows 1 to 5 add 25 names, from text_off_name1 to text_extra_value5. The
    // number follows the stem directly, without an underscore, unlike the slot names.
    for (const char* stem : {"text_off_name", "text_off_value", "checkbox_lock", "text_extra_name", "text_extra_value"})
        for (const std::string& n : numbered(stem, 1, 5))
            equipDialog.push_back(n);
    // Button_10, with its capital letter, is a different node from button_screen_10, which the
    // loop below adds; the dialog needs both.
    std::vector<std::string> screen = {"main_layout", "shadow_layout", "Button_10"};
    for (const std::string& n : numbered("button_screen_", 0, 10))
        screen.push_back(n);
    // The counts start at 1 while the buttons start at 0, because button 0 chooses everything and
    // has no count text beside it.
    for (const std::string& n : numbered("text_screen_", 1, 10))
        screen.push_back(n);
    // The sale and use dialogs share these nine nodes; each adds its own two texts in the table.
    const std::vector<std::string> stepper = {"main_layout", "shadow_layout", "text_name",   "text_num", "button_minus",
                                              "button_plus", "button_max",    "button_exit", "button_ok"};
    // Takes both lists by value and extends its own copy, so stepper is unchanged after the sale
    // dialog's row and can serve the use dialog's row as well.
    auto with = [](std::vector<std::string> a, std::vector<std::string> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The page layouts carry only their slots: 21 for equipment and for items, but 8 for
    // fragments. What fills a slot has its own layout, listed in the rows after them.
    const Case cases[] = {
        {"ui_instance/backpack/backpack_layer",
         {"main_layout", "shadow_layout", "PageView_1", "tab_zhuangbei", "tab_daoju", "tab_shenqi", "button_exit",
          "button_screen", "button_expand", "button_ronglian", "text_page", "image_capacity", "text_capacity"}},
        {"ui_instance/backpack/backpack_equip", numbered("slot_", 1, 21)},
        {"ui_instance/backpack/backpack_goods", numbered("slot_", 1, 21)},
        {"ui_instance/backpack/backpack_fragment", numbered("slot_", 1, 8)},
        {"ui_instance/backpack/backpack_equip_item", {"button_item", "icon", "image_lv", "text_lv", "image_worn"}},
        {"ui_instance/backpack/backpack_goods_item", {"button_item", "icon", "text_name", "text_count"}},
        {"ui_instance/backpack/backpack_fragment_item", {"icon", "text_name", "text_count", "button_hecheng"}},
        {"ui_instance/backpack/backpack_equip_dialog", equipDialog},
        {"ui_instance/backpack/backpack_goods_dialog",
         {"main_layout", "shadow_layout", "icon", "text_name", "text_info", "button_exit", "button_sale",
          "button_use"}},
        {"ui_instance/backpack/backpack_goods_sale_dialog", with(stepper, {"text_held", "text_price"})},
        {"ui_instance/backpack/backpack_goods_use_dialog", with(stepper, {"text_available", "text_limit"})},
        {"ui_instance/backpack/equip_screen", screen},
    };
    for (const Case& c : cases) {
        // The checks in the loop are the same for each row, so the trace puts the layout's path
        // into a failure's message.
        SCOPED_TRACE(c.layout);
        engine::NodePtr root = app::loadLayoutNode(c.layout);
        // A layout that doesn't load ends the whole test here, since the lookups below go through
        // root. A missing node is only an expectation, so one run reports every name a layout
        // lacks.
        ASSERT_NE(root, nullptr);
        for (const std::string& name : c.names)
            EXPECT_NE(root->findByName(name), nullptr) << name;
    }
}

// The cache is one shared instance and finds frames by name, whichever sheet they came from, so
// both sheets are added before the first lookup.
TEST_F(BagLayouts, TheSheetsHoldTheFramesTheLayoutsName) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("ui_image/goods/goods.plist");
    cache->addSpriteFramesWithFile("ui_image/common/common.plist");
    // Frame names are plain keys and come in two forms here: a file name with its extension, and a
    // path without one for the two tab frames. Each has to be written exactly as its sheet has it.
    for (const char* frame :
         {"bag_background.png", "bag_slot.png", "bag_badge.png", "bag_worn.png", "bag_capacity.png", "bag_yuanbao.png",
          "bag_silver.png", "ui_image/common/image/tab_0", "ui_image/common/image/tab_1"})
        EXPECT_NE(cache->getSpriteFrameByName(frame), nullptr) << frame;
}

} // namespace
