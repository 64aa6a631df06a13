#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build_paths.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ui_test_support.h"

using namespace engine;

namespace {
// The logo layout's timeline: 60 frames, events "start" at 0, "finish" and "sound" at 30, "late" at
// 45, and the animation "animation0" over frames 10 to 40. At 60 editor frames a second and 30
// engine frames a second, editor frame f is passed on engine frame ceil(f / 2).
class TimelineTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        FileUtils::getInstance()->addSearchPath(CLIENT_TEST_FIXTURES "/layout");
        LayoutFile f = LayoutLoader::getInstance()->load("logo");
        ASSERT_TRUE(f);
        node = f.root;
        timeline = f.timeline;
        scene->addChild(node);
        timeline->runOn(node);
        timeline->setFrameEventCallFunc([this](const FrameEvent& e) { seen(e.getEvent()); });
        timeline->setLastFrameCallFunc([this] { seen("last"); });
    }
    void seen(const std::string& what) { log.push_back(what + "@" + std::to_string(director()->getTotalFrames())); }
    NodePtr node;
    TimelinePtr timeline;
    std::vector<std::string> log;
};
} // namespace

TEST_F(TimelineTest, PlayedOnceFiresEachEventOnceAtItsFrame) {
    timeline->gotoFrameAndPlay(0, false);
    frames(14);
    EXPECT_EQ(log, (std::vector<std::string>{"start@1"}));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "finish@15", "sound@15"})) << "0.5 s exactly";
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "finish@15", "sound@15", "late@23", "last@30"}));
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
}

TEST_F(TimelineTest, LoopedFiresItsEventsOncePerLoop) {
    timeline->gotoFrameAndPlay(0, true);
    frames(90); // three loops of one second
    auto count = [&](const std::string& what) {
        std::vector<std::string> at;
        for (auto& l : log)
            if (l.rfind(what + "@", 0) == 0)
                at.push_back(l);
        return at;
    };
    EXPECT_EQ(count("finish"), (std::vector<std::string>{"finish@15", "finish@45", "finish@75"}));
    EXPECT_EQ(count("last"), (std::vector<std::string>{"last@30", "last@60", "last@90"}));
    // Each loop passes its start frame again, right after the previous loop's last frame.
    EXPECT_EQ(count("start"), (std::vector<std::string>{"start@1", "start@30", "start@60", "start@90"}));
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(TimelineTest, NamedAnimationsPlayTheirRange) {
    int ended = 0;
    timeline->setAnimationEndCallFunc("animation0", [&] { ++ended; });
    EXPECT_FALSE(timeline->play("no such", false));
    EXPECT_FALSE(timeline->isPlaying());
    ASSERT_TRUE(timeline->play("animation0", false));
    frames(30);
    // From frame 10: "finish" 20 frames in (engine frame 10), the end 30 frames in (15).
    EXPECT_EQ(log, (std::vector<std::string>{"finish@10", "sound@10", "last@15"}));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(timeline->getCurrentFrame(), 40);
}

TEST_F(TimelineTest, SpeedPauseAndResume) {
    timeline->setTimeSpeed(2);
    timeline->gotoFrameAndPlay(0, false);
    frames(8); // 30 frames at 120 a second: 0.25 s
    EXPECT_EQ(log.back(), "sound@8");
    timeline->setTimeSpeed(1);
    timeline->pause();
    frames(30);
    EXPECT_EQ(log.size(), 3u);
    timeline->resume();
    frames(8); // from frame 32, "late" (45) is passed 7 engine frames on; 48 after all 8
    EXPECT_EQ(log.back(), "late@45");
    // The node paused (out of the scene, not cleaned up) holds the timeline where it is.
    node->removeFromParentAndCleanup(false);
    frames(30);
    EXPECT_EQ(log.back(), "late@45");
    scene->addChild(node);
    frames(6); // 12 more frames: 60
    EXPECT_EQ(log.back(), "last@82");
}

TEST_F(TimelineTest, AFrameEventCallbackMayRemoveTheNode) {
    std::weak_ptr<Node> watch = node;
    std::weak_ptr<Timeline> watchTimeline = timeline;
    Node* raw = node.get();
    timeline->setFrameEventCallFunc([this, raw](const FrameEvent& e) {
        seen(e.getEvent());
        if (e.getEvent() == "finish")
            raw->removeFromParent();
    });
    timeline->gotoFrameAndPlay(0, false);
    node.reset();
    timeline.reset(); // only the node's update holds it now
    frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "finish@15"})) << "nothing after the node left";
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(watchTimeline.expired()) << "the node's cleanup let the timeline go";
}

TEST_F(TimelineTest, ACallbackMayRestartThePlayback) {
    int restarts = 0;
    timeline->setFrameEventCallFunc([&](const FrameEvent& e) {
        seen(e.getEvent());
        if (e.getEvent() == "finish" && restarts++ == 0)
            timeline->gotoFrameAndPlay(40, false);
    });
    timeline->gotoFrameAndPlay(0, false);
    frames(30);
    // "sound" shares the frame with "finish" but the restart came first; from 40, "late" at 45 is
    // 5 frames on (engine frame 18) and the end 20 frames on (25).
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "finish@15", "late@18", "last@25"}));
}
