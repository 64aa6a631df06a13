/*
 * Checks that a capture at Warn keeps a warning, its parts joined, and skips an info line.
 */
#include "engine/base/Log.h"
#include <gtest/gtest.h>
TEST(Log, CaptureSeesLinesAtOrBelowItsLevel) {
    engine::LogCapture capture(engine::LogLevel::Warn);
    engine::logWarn("tag", "one ", 1);
    engine::logInfo("tag", "hidden");
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].text, "one 1");
}
