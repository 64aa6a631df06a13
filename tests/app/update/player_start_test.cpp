// The client started as a player starts it, with no test's recorder in front of its prompt
// factories: what the update scene and the connection code raise is drawn by the UI manager.
#include <gtest/gtest.h>

#include "app/MyApp.h"
#include "app/Startup.h"
#include "app/components/component_layerManager.h"
#include "app/update/UpdateSettings.h"
#include "app/views/UI_Manager.h"
#include "app/views/prompt/UI_Prompt_Bar.h"
#include "app/views/prompt/UI_Prompt_Operate.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

class PlayerStart : public testsupport::EngineTest {
protected:
    // An update check with no update server fails at once, as it does for a player offline.
    void SetUp() override {
        EngineTest::SetUp();
        app::setUpdateSettings(app::UpdateSettings{});
    }
    template <typename T> std::vector<T*> onNotice() const {
        std::vector<T*> out;
        auto* layers = app::APP->getCurScene()->getComponentAs<app::component_layerManager>("layerManager");
        for (const auto& child : layers->getLayer(app::LAYER_ID_NOTICE)->getChildren())
            if (auto* v = dynamic_cast<T*>(child.get()))
                out.push_back(v);
        return out;
    }
};

TEST_F(PlayerStart, TheUpdateFailureAndAToastAreOnTheScreen) {
    ASSERT_TRUE(app::runStartup());
    director()->advance(8.0); // logo, the update scene faded in, its check over
    ASSERT_EQ(app::APP->getCurScene()->getViewName(), "VersionCheckScene");

    const auto asked = onNotice<app::UI_Prompt_Operate_1>();
    ASSERT_EQ(asked.size(), 1u) << "the failure prompt, drawn";
    ASSERT_TRUE(asked[0]->isShown());
    ASSERT_NE(asked[0]->PromptText(), nullptr);
    EXPECT_EQ(asked[0]->PromptText()->getString(), "更新失败，请检查下网络状况?");

    app::UIManager_CreatePrompt_Bar("网络连接失败");
    director()->advance(0.1);
    const auto toasts = onNotice<app::UI_Prompt_Bar>();
    ASSERT_EQ(toasts.size(), 1u) << "the toast, drawn";
    EXPECT_EQ(toasts[0]->ShowData().content.value_or(""), "网络连接失败");
}

} // namespace
