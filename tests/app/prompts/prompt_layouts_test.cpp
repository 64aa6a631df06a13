// The shipped prompt layouts carry every node the prompt views look up, and the frame event
// "Finish" where a view waits for it (a missing one would leave a wait text hidden for good or a
// toast on screen for ever).
#include <gtest/gtest.h>

#include "app/views/prompt/UI_Prompt_Bar.h"
#include "app/views/prompt/UI_Prompt_Operate.h"
#include "app/views/prompt/UI_Prompt_Wait.h"
#include "engine/layout/LayoutLoader.h"
#include "support/EngineFixture.h"

namespace {

class PromptLayouts : public testsupport::LayoutTest {};

} // namespace

TEST_F(PromptLayouts, EveryNamedNodeAndFinishEventIsThere) {
    struct Case {
        const char* layout;
        std::vector<const char*> nodes;
        bool finish;
    };
    const std::vector<Case> cases = {
        {app::kWaitPromptLayout, {"loadstate", "Text_1_0", "errorstate", "Text_1"}, true},
        {app::kBattleResWaitLayout, {"main_layout", "loadstate", "Text_1_0", "errorstate", "Text_1"}, false},
        {app::kOperatePromptLayout,
         {"shadow_layout", "main_layout", "title", "infolist", "describe", "ok", "cancel"},
         true},
        {app::kOperateTestLayout, {"Button_1", "Button_2"}, false},
        {app::kToastLayout, {"Text_1"}, true},
        {app::kGuideLayout, {"des", "backimage"}, false},
        {app::kGonggaoLayout, {"main_layout", "scrollview", "content", "button_exit", "shadow_layout"}, false},
    };
    for (const Case& c : cases) {
        engine::LayoutFile file = engine::LayoutLoader::getInstance()->load(c.layout);
        ASSERT_TRUE(file) << c.layout;
        for (const char* name : c.nodes)
            EXPECT_NE(file.root->findByName(name), nullptr) << c.layout << " " << name;
        bool hasFinish = false;
        for (const engine::FrameEvent& e : file.timeline->getEvents())
            hasFinish |= e.text == "Finish";
        if (c.finish) {
            EXPECT_TRUE(hasFinish) << c.layout;
        }
    }
}
