#pragma once
// A clean engine with the animation fixtures on the search path and a fresh data manager.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "build_paths.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/core/MainThread.h"
#include "support/EngineFixture.h"

namespace animtest {

class AnimationTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({CLIENT_TEST_FIXTURES "/animation", tmp.path()});
    }
    engine::ArmatureDataManager* manager() { return engine::ArmatureDataManager::getInstance(); }

    // Runs frames until `done` holds or two seconds of real time pass (a worker is involved).
    bool runFramesUntil(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            director()->advanceFrames(1);
        }
        return true;
    }
};

} // namespace animtest
