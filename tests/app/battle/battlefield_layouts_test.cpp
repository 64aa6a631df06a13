// The shipped battlefield layouts carry every node the battle view, the map, the HUD, the result,
// award and countdown pieces, the idle bar and card and the idle popups look up, under the parents
// they are looked up in, and the timelines they play; the idle bar's award box frame is in its
// sheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/LayoutLoader.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"
#include "support/EngineFixture.h"

namespace {

class BattlefieldLayouts : public testsupport::LayoutTest {};

// "a/b/c": c found below b found below a found below the root.
engine::Node* findPath(engine::Node* root, const std::string& path) {
    // Each name is looked up from the node the previous one gave, so a name found nowhere turns
    // the cursor null, ends the loop and is returned as null. For "toplayer/ui" the first pass
    // takes "toplayer" and moves behind the slash; the second finds no further slash, takes the
    // rest "ui" and leaves by the break.
    engine::Node* at = root;
    size_t from = 0;
    while (at && from <= path.size()) {
        const size_t slash = path.find('/', from);
        const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        at = at->findByName(name);
        if (slash == std::string::npos)
            break;
        from = slash + 1;
    }
    return at;
}

// Text and frame must match in one and the same event, and the text is compared with its case:
// "Finish" and "finish" are different events, and the two timelines tested below use one each.
bool hasEvent(const engine::LayoutFile& file, const std::string& text, int frame) {
    for (const engine::FrameEvent& e : file.timeline->getEvents())
        if (e.text == text && e.frame == frame)
            return true;
    return false;
}

// The result points at the timeline's own entry, not at a copy, so the caller has to keep the
// LayoutFile alive while using it. Null means that no animation has exactly this name.
const engine::TimelineAnimation* animation(const engine::LayoutFile& file, const std::string& name) {
    for (const engine::TimelineAnimation& a : file.timeline->getAnimations())
        if (a.name == name)
            return &a;
    return nullptr;
}

} // namespace

TEST_F(BattlefieldLayouts, EveryNodeUnderItsParentAndEveryTimeline) {
    // One row per layout. Empty lists are allowed: for battleresult_win and battleresult_lose the
    // test then asks only that the layout loads.
    struct Case {
        std::string layout;
        std::string root; // the root's own name when the code looks it up; empty otherwise
        std::vector<std::string> paths;
        std::vector<std::string> animations;
    };
    const std::string dir = "ui_instance/battlefield/";
    // A path need not start right under the root, since a name is sought at any depth below the
    // one before it. In battleshowLayer, showlist is reached both through bottomlayer/focuscontrol
    // and straight from the root. The names are the lookup keys, so their odd spellings
    // (mian_layout, fficiency) have to match the layout files letter by letter.
    const std::vector<Case> cases = {
        {"battleshowLayer",
         "",
         {"bottomlayer/focuscontrol/showlist/map", "showlist/effect_0", "showlist/effect_1", "showlist/effect_2",
          "showlist/effect_3", "toplayer/effect_screen", "toplayer/ui", "toplayer/shadow_layer"},
         {"show", "hide", "cut"}},
        {"battle_map_0", "", {"Image_1"}, {}},
        {"battle_ui_info", "", {"back/Text_1"}, {}},
        {"battle_ui_bout", "", {"main_layout/bout"}, {}},
        {"battle_onhookcut_info", "", {"Text_1"}, {}},
        {"battle_ui_close", "", {"close"}, {}},
        {"battle_ui_skip", "", {"skip"}, {}},
        {"battle_result_onhook",
         "",
         {"shadow_layout", "main_layout/effectnode", "main_layout/resulteffect/Text_1", "resulteffect/timer"},
         {}},
        {"battleresult_win", "", {}, {}},
        {"battleresult_lose", "", {}, {}},
        {"battle_award",
         "",
         {"shadow_layout", "main_layout/infolist", "main_layout/title", "main_layout/exit", "main_layout/button_see"},
         {}},
        {"timeeffect", "", {"valuse"}, {"animation0"}},
        {"battle_ui_bottom",
         "main_layout",
         {"close", "info/text", "quickcombat", "level", "levellistnode/level_slider",
          "levellistnode/main_layout/bossinfo/bossvaluse", "levellistnode/main_layout/level_list/levelitem"},
         {"levelshow", "levelhide"}},
        {"levelitem", "mian_layout", {"levelname", "onhook", "onhookprompt", "dropoutnode/name", "challenge/name"}, {}},
        {"onhook_info",
         "",
         {"shadow_layout", "main_layout/infolist/fficiency", "infolist/upgradetime", "infolist/time", "infolist/exp",
          "infolist/gold", "main_layout/exit"},
         {}},
        {"onhook_offline", "", {"shadow_layout", "main_layout/title", "main_layout/infolist", "main_layout/exit"}, {}},
        {"onhook_quickcombat",
         "",
         {"shadow_layout", "main_layout/infolist/ok", "main_layout/infolist/cancel", "main_layout/exit"},
         {}},
        {"onhook_sell",
         "",
         {"shadow_layout", "main_layout/infolist/check_1/checkbox", "infolist/check_2/checkbox",
          "infolist/check_3/checkbox", "infolist/check_4/checkbox", "infolist/ok", "infolist/cancel",
          "main_layout/exit"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        engine::LayoutFile file = engine::LayoutLoader::getInstance()->load(dir + c.layout);
        // The root and the timeline are read right after this, so a layout that fails to load ends
        // the whole test here and the rows behind it are not checked. The checks below only record
        // a failure and go on, so one run lists every node and animation a layout lacks.
        ASSERT_TRUE(file);
        if (!c.root.empty()) {
            EXPECT_EQ(file.root->getName(), c.root);
        }
        for (const std::string& path : c.paths)
            EXPECT_NE(findPath(file.root.get(), path), nullptr) << path;
        for (const std::string& name : c.animations)
            EXPECT_NE(animation(file, name), nullptr) << name;
    }
}

TEST_F(BattlefieldLayouts, TheCountdownStepsOnceASecondAndTheLevelListAnnouncesItsShowing) {
    engine::LayoutFile timer = engine::LayoutLoader::getInstance()->load("ui_instance/battlefield/timeeffect");
    ASSERT_TRUE(timer);
    const engine::TimelineAnimation* loop = animation(timer, "animation0");
    ASSERT_NE(loop, nullptr);
    // The length in frames divided by the frames played per second must be one second. At 60
    // frames a second, 60 frames at speed 1 pass, and so do 30 frames at speed 0.5; changing the
    // length or the speed alone breaks it.
    EXPECT_FLOAT_EQ(float(loop->endIndex - loop->startIndex) / (60.0f * timer.timeline->getTimeSpeed()), 1.0f);
    EXPECT_TRUE(hasEvent(timer, "Finish", loop->endIndex)) << "one step at the end of each loop";

    engine::LayoutFile bar = engine::LayoutLoader::getInstance()->load("ui_instance/battlefield/battle_ui_bottom");
    ASSERT_TRUE(bar);
    const engine::TimelineAnimation* show = animation(bar, "levelshow");
    ASSERT_NE(show, nullptr);
    // The event has to sit on the very last frame of levelshow. One placed earlier, or on the end
    // of another animation such as levelhide, does not satisfy this.
    EXPECT_TRUE(hasEvent(bar, "finish", show->endIndex));
}

TEST_F(BattlefieldLayouts, TheAwardBoxFrameIsInItsSheet) {
    auto* frames = engine::SpriteFrameCache::getInstance();
    // The sheet has to be in the cache before the frame is asked for by its full name. Asserting
    // the load first keeps a sheet that cannot be read apart from a sheet that lacks this one
    // frame.
    ASSERT_TRUE(frames->addSpriteFramesWithFile("ui_image/battle/battle_ui.plist"));
    EXPECT_NE(frames->getSpriteFrameByName("ui_image/battle/battle_ui/awardbox_get.png"), nullptr);
}
