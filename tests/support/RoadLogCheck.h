#pragma once
// The road's log check for the tests that walk the screens, as the road's own log is checked: every
// warning or error line logged while the test runs fails it, unless the test named the line as one
// its case produces on purpose (each named line must then come). Before the check the last frame
// is drawn with the software renderer off screen, so that what only drawing finds (a frame in no
// loaded sheet, an image file that is missing) is logged too. Lines a test takes into a LogCapture
// of its own are its own business and never reach the check.
//
//   check.start();                        // at the test's start (after the engine's set-up)
//   check.expect("no such hero 900001");  // a line the case logs on purpose
//   check.finish();                       // at its end: the last frame drawn, the lines checked
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "tests/support/OffscreenDrawing.h"

namespace testsupport {

class RoadLogCheck {
public:
    void start() { log_ = std::make_unique<engine::LogCapture>(engine::LogLevel::Warn); }

    void expect(std::string line) { expected_.push_back({std::move(line), 0, true}); }
    // A line a fixture's set-up may bring about on purpose (it need not come).
    void allow(std::string line) { expected_.push_back({std::move(line), 0, false}); }
    // The lines of a road whose idle battle no route answers (the screens' roads play none).
    void allowUnansweredIdleBattle() {
        allow("no first idle record yet: waiting 10 s for it");
        allow("no first idle record came: the idle battle asks for one in the game world");
        allow("no idle record waits in the play queue: none starts; the next battle is asked for");
    }

    // A test that stopped at a fatal failure or was skipped is not checked.
    void finish() {
        if (!log_)
            return;
        if (::testing::Test::HasFatalFailure() || ::testing::Test::IsSkipped()) {
            log_.reset();
            return;
        }
        drawLastFrame();
        for (const engine::LogCapture::Line& line : log_->lines()) {
            bool named = false;
            for (Expected& e : expected_)
                if (line.text.find(e.line) != std::string::npos || line.tag.find(e.line) != std::string::npos) {
                    ++e.seen;
                    named = true;
                }
            if (!named)
                ADD_FAILURE() << "the road logged: [" << line.tag << "] " << line.text;
        }
        for (const Expected& e : expected_)
            if (e.seen == 0 && e.required)
                ADD_FAILURE() << "the road did not log the line it expected: " << e.line;
        log_.reset();
    }

private:
    // One frame with the software renderer in place of the one there, which comes back after it.
    static void drawLastFrame() {
        engine::Director* director = engine::Director::getInstance();
        if (!director->getRunningScene())
            return;
        OffscreenDrawing drawing;
        drawing.start();
        if (drawing.drawing())
            director->advanceFrames(1);
    }

    struct Expected {
        std::string line;
        int seen;
        bool required;
    };
    std::unique_ptr<engine::LogCapture> log_;
    std::vector<Expected> expected_;
};

} // namespace testsupport
