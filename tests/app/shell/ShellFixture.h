#pragma once
// Boots the client's start-up road headless on the manual clock, in a temporary writable folder.
#include <gtest/gtest.h>

#include <memory>

#include "app/MyApp.h"
#include "app/Startup.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/components/StartupConfig.h"
#include "app/models/Data_Login.h"
#include "app/update/UpdateSettings.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/texture/TextureCache.h"
#include "support/EngineFixture.h"
#include "support/PromptRecorders.h"

namespace testsupport {

class ShellTest : public EngineTest {
protected:
    // The update check has no update server and ends at once, rather than dialling the
    // development deployment's, which a development server left running on this machine could
    // answer. Tests that want an update server point the check at their own. The update scene is
    // only the stage of the road here: its prompts are recorded, not shown.
    void SetUp() override {
        EngineTest::SetUp();
        app::setUpdateSettings(app::UpdateSettings{});
        updatePrompts = recordUpdatePrompts();
    }
    // The road's current scene view name, as the Director shows it.
    std::string runningScene() {
        auto* s = director()->getRunningScene();
        return s ? s->getName() : "";
    }
    std::shared_ptr<RecordingUpdatePrompts> updatePrompts;
};

} // namespace testsupport
