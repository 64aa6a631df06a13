// The shipped main-page layouts carry every node the main page's controllers look up, under the
// parents they are looked up in, and the timelines and frame events they play; the sheets hold
// the frames the code sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/LayoutLoader.h"
#include "engine/texture/SpriteFrameCache.h"
#include "support/EngineFixture.h"

namespace {

// Checks shipped layout and sprite sheet files against names spelled out in tables, so renaming or
// moving a node, timeline, event or frame fails here. The first test loads each listed layout,
// walks its node paths with findPath, then scans its timeline for animation and event names. The
// second loads the sheets into the shared frame cache and afterwards asks that cache for single
// frames. A new lookup in a controller needs a matching table entry to be covered.
class MainPageLayouts : public testsupport::LayoutTest {};

// Each segment is searched for beneath the node the previous one matched, and the result is null
// as soon as one is missing or when root is null. For "btn_guyong/openlv" the first slash is at
// 10, so "btn_guyong" is found from root, then "openlv" from there. findByName is not limited to
// direct children, so a path may start at a node deep in the tree and skip levels.
engine::Node* findPath(engine::Node* root, const std::string& path) {
    engine::Node* at = root;
    size_t from = 0;
    while (at) {
        const size_t slash = path.find('/', from);
        at = at->findByName(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
        // Leaving here after the last segment matters: npos + 1 wraps to 0, and the walk would
        // start again from the first segment.
        if (slash == std::string::npos)
            break;
        from = slash + 1;
    }
    return at;
}

} // namespace

TEST_F(MainPageLayouts, EveryNodeUnderItsParentAndEveryTimeline) {
    struct Case {
        std::string layout;
        std::vector<std::string> paths;
        std::vector<std::string> animations;
        std::vector<std::string> events;
    };
    const std::string dir = "ui_instance/mainPage/";
    // Names such as Button_1 and openlv occur under several parents, so each path names the parent
    // that tells them apart.
    std::vector<std::string> ui = {
        "UIContainer/selecte_zhanyi/scrollViewContainer/layer_zhanyi4",
        "scrollViewContainer/layer_zhanyi5",
        "layer_zhanyi1/Button_1",
        "layer_zhanyi1/Sprite_1",
        "layer_zhanyi1/clickAnim",
        "layer_zhanyi2/Button_1",
        "layer_zhanyi2/Sprite_17",
        "layer_zhanyi3/Button_1",
        "layer_zhanyi3/openlv",
        "UIContainer/function_buttons/UIContainer/img_mfb_bg1_47/btn_arrow_1/img_mfb_arrow21_190",
        "btn_arrow_1/img_mfb_arrow22_191",
        "btn_arrow_1/img_mfb_arrow22_191_0",
        "img_mfb_bg1_47/btn_arrow",
        "btn_guyong/openlv",
        "btn_zhuXian/openlv",
        "btn_juntuan/openlv"};
    for (const char* b : {"btn_tuiguang", "btn_duiwu", "btn_wujiang", "btn_juntuan", "btn_beibao", "btn_ronglian",
                          "btn_guyong", "btn_shangcheng", "btn_zhuXian", "btn_zhanbao"})
        ui.push_back(std::string("function_buttons/UIContainer/") + b);
    for (const char* b :
         {"btn_fuli", "btn_juewei", "btn_huodong", "btn_renwu", "btn_haoyou", "btn_youjian", "btn_shezhi"})
        ui.push_back(std::string("img_mfb_bg1_47/") + b);
    std::vector<std::string> head;
    for (const char* n :
         {"btn_touxiang_frame", "btn_juewei", "btn_puls_yl", "btn_puls_yb", "text_playerName", "als_lv", "exp",
          "text_yinliang_value", "text_yuanbao_value", "text_vipValue", "text_addExp", "text_addGold"})
        head.push_back(std::string("baseContainer/head/") + n);
    std::vector<std::string> info = {"btn_exit", "playerInfo/img_juewei"};
    for (const char* n :
         {"text_playerName", "text_vipValue", "text_lvValue", "text_expValue", "text_ylValue", "text_ybValue",
          "text_jhValue", "text_rzValue", "text_gxValue", "text_sjlValue", "text_sysTimeValue"})
        info.push_back(std::string("playerInfo/") + n);
    // An empty list skips that check: mainpage_functionbuttons_layer is tested for its two
    // timelines only, and the layouts without animations or events never have their timeline read.
    const std::vector<Case> cases = {
        {"mainpage_ui_layer_", ui, {}, {}},
        {"mainpage_functionbuttons_layer", {}, {"animation_open", "animation_close"}, {}},
        {"uitop_layer/mainpage_uitop_layer", head, {}, {}},
        {"top_layer/mainpage_top_layer",
         {"baseContainer/chat/Node_1/textField_chat", "Node_1/ListView_1", "Node_1/btn_sendMsg",
          "Node_1/btn_showControl", "Node_1/btn_showControl_1/img_mfb_arrow21_32",
          "btn_showControl_1/img_mfb_arrow22_33", "btn_showControl_1/img_mfb_arrow22_33_0", "chat/newChatContentNode"},
         {},
         {}},
        {"top_layer/mainpage_chat_node", {}, {"animation_open", "animation_close"}, {"closeFinish"}},
        {"info/player_info_system_main_layer", info, {}, {}},
        {"mainpage_plus_node", {"btn_plus"}, {"animation_leftTurn", "animation_trunBack"}, {}},
        {"mainpage_popup_buttons1", {"btn_shezhi"}, {"animation_toTop", "animation_toBottom"}, {"playFinish"}},
        {"mainpage_popup_buttons2",
         {"btn_qiandao", "btn_shiji", "btn_renwu", "btn_youjian", "btn_haoyou"},
         {"animation_toLeft", "animation_toRight"},
         {"playFinish"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        engine::LayoutFile file = engine::LayoutLoader::getInstance()->load(dir + c.layout);
        // A layout that fails to load ends the whole test, since root and timeline are
        // dereferenced below; a missing name only records a failure and the loop goes on.
        ASSERT_TRUE(file);
        for (const std::string& path : c.paths)
            EXPECT_NE(findPath(file.root.get(), path), nullptr) << path;
        for (const std::string& name : c.animations) {
            bool found = false;
            for (const engine::TimelineAnimation& a : file.timeline->getAnimations())
                found = found || a.name == name;
            EXPECT_TRUE(found) << name;
        }
        for (const std::string& text : c.events) {
            bool found = false;
            // One event with the wanted text is enough, whatever its frame or the number of
            // repeats.
            for (const engine::FrameEvent& e : file.timeline->getEvents())
                found = found || e.text == text;
            EXPECT_TRUE(found) << text;
        }
    }
    // The chat node's chat node is a direct child of the view, outside its container.
    engine::LayoutFile top = engine::LayoutLoader::getInstance()->load(dir + "top_layer/mainpage_top_layer");
    ASSERT_TRUE(top);
    // The "chat/newChatContentNode" path in the table would also match deeper down; getChildByName
    // accepts only a direct child.
    EXPECT_NE(top.root->findByName("chat")->getChildByName("newChatContentNode"), nullptr);
}

TEST_F(MainPageLayouts, TheSheetsHoldTheFramesTheCodeSets) {
    auto* frames = engine::SpriteFrameCache::getInstance();
    // This must run before the frame lookups, which read the same cache. For player_info.plist
    // loading is all that is checked, as none of its frames is asked for below.
    for (const char* sheet :
         {"ui_image/mainpage/head/head.plist", "ui_image/mainpage/function_buttons/function_buttons.plist",
          "icon/juewei/juewei.plist", "ui_image/mainpage/info/player_info.plist"})
        EXPECT_TRUE(frames->addSpriteFramesWithFile(sheet)) << sheet;
    for (const std::string frame :
         {"ui_image/mainpage/head/image_vip1.png", "ui_image/mainpage/head/image_vip2.png",
          "ui_image/mainpage/function_buttons/img_mfb_arrow21.png",
          "ui_image/mainpage/function_buttons/img_mfb_arrow22.png", "icon/juewei/jw0.png", "icon/juewei/jw12.png"})
        EXPECT_NE(frames->getSpriteFrameByName(frame), nullptr) << frame;
}
