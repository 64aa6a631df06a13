// Test entry: logs stay quiet unless CLIENT_TEST_LOG names a level ("debug", "info", ...).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // No test opens a real sound device, whatever the machine has.
    ::setenv("CLIENT_AUDIO", "silent", 0);
    engine::LogLevel level = engine::LogLevel::None;
    if (const char* env = std::getenv("CLIENT_TEST_LOG"))
        engine::parseLogLevel(env, level);
    engine::setLogLevel(level);
    return RUN_ALL_TESTS();
}
