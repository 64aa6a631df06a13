// The road's log check the screens' road tests end with: a frame in no loaded sheet, which only
// drawing resolves, fails the test once the last frame is drawn; a warning the test did not name
// fails it; a named line lets its lines pass and fails when none comes; lines a test takes into a
// capture of its own never reach it.
#include <gtest/gtest-spi.h>

#include "tests/support/EngineFixture.h"
#include "tests/support/RoadLogCheck.h"

#include "engine/core/Scene.h"
#include "engine/ui/ImageView.h"

namespace {

class RoadLogCheckTest : public testsupport::EngineTest {
protected:
    // The failures the check reports, their messages.
    static std::vector<std::string> failuresOf(testsupport::RoadLogCheck& check) {
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            check.finish();
        }
        std::vector<std::string> out;
        for (int i = 0; i < results.size(); ++i)
            out.push_back(results.GetTestPartResult(i).message());
        return out;
    }
    static size_t holding(const std::vector<std::string>& lines, const std::string& needle) {
        size_t n = 0;
        for (const std::string& l : lines)
            n += l.find(needle) != std::string::npos;
        return n;
    }
};

TEST_F(RoadLogCheckTest, AFrameInNoLoadedSheetFailsOnceTheLastFrameIsDrawn) {
    auto scene = engine::Scene::create();
    director()->runWithScene(scene);
    // Sized by its layout, as layouts size their images: nothing but drawing resolves the frame.
    auto view = engine::ui::ImageView::create();
    view->ignoreContentAdaptWithSize(false);
    view->setContentSize({64, 64});
    view->loadTexture("nowhere_frame.png", engine::TextureResType::PLIST);
    scene->addChild(view);
    director()->advanceFrames(2); // no renderer draws
    testsupport::RoadLogCheck check;
    check.start();
    director()->advanceFrames(2);
    const std::vector<std::string> failures = failuresOf(check);
    EXPECT_EQ(holding(failures, "the road logged"), failures.size());
    EXPECT_EQ(holding(failures, "sprite frame 'nowhere_frame.png' is in no loaded sheet"), 1u);
}

TEST_F(RoadLogCheckTest, UnnamedLinesFailNamedOnesPassAndMustComeOwnCapturesStayOwn) {
    testsupport::RoadLogCheck check;
    check.start();
    check.expect("the server refused 7");
    check.expect("a line that never comes");
    engine::logWarn("net", "the server refused 7 (on purpose)");
    engine::logError("net", "a stray error");
    engine::logInfo("net", "an info line is no finding");
    {
        engine::LogCapture own;
        engine::logWarn("net", "a warning the test checks itself");
    }
    const std::vector<std::string> failures = failuresOf(check);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(holding(failures, "the road logged: [net] a stray error"), 1u);
    EXPECT_EQ(holding(failures, "did not log the line it expected: a line that never comes"), 1u);
}

} // namespace
