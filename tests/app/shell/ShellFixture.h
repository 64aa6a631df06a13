#pragma once
// Boots the client's start-up road headless on the manual clock, in a temporary writable folder.
#include <gtest/gtest.h>

#include "app/MyApp.h"
#include "app/Startup.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/components/StartupConfig.h"
#include "app/models/Data_Login.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/texture/TextureCache.h"
#include "support/EngineFixture.h"

namespace testsupport {

class ShellTest : public EngineTest {
protected:
    void TearDown() override {
        app::shutdownClient();
        app::resetGlobalTouchControl();
        app::resetDataLogin();
        app::CONFIG() = app::StartupConfig{};
        engine::LayoutLoader::destroyInstance();
        engine::TextureCache::destroyInstance();
        EngineTest::TearDown();
    }
    // The road's current scene view name, as the Director shows it.
    std::string runningScene() {
        auto* s = director()->getRunningScene();
        return s ? s->getName() : "";
    }
};

} // namespace testsupport
