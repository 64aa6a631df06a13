#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellServicesFixture.h"

using namespace app;
using engine::PixelFormat;

namespace {

struct Completion {
    std::string job;
    std::string mark;
    uint64_t frame;
};

class ResLoadTest : public shelltest::ShellServicesTest {
protected:
    void SetUp() override {
        ShellServicesTest::SetUp();
        writeTextureConfig(R"([{"key": "a.png", "PixelFormat": "RGB565"}, {"key": "b.png", "PixelFormat": "RGBA4444"},
                               {"key": "e.png", "PixelFormat": "RGB565"}])");
        for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png"})
            writeImage(name, 2, 2);
    }
    // A callback that records its completion under `job`.
    resLoadLogic::Callback record(const std::string& job) {
        return [this, job](const Value& mark) {
            done.push_back({job, mark.asText("?"), director()->getTotalFrames()});
            formatInCallback = engine::Texture2D::getDefaultAlphaPixelFormat();
        };
    }
    void runUntilIdle() {
        for (int i = 0; i < 200 && (ResLoad().isLoading() || textures()->pendingAsyncCount() > 0); ++i) {
            textures()->waitForDecodes();
            frames(1);
        }
    }
    std::vector<Completion> done;
    PixelFormat formatInCallback = PixelFormat::RGBA8888;
};

} // namespace

TEST_F(ResLoadTest, OverlappingBackgroundJobsQueueAndEachCompletesOnceWithItsOwnCallback) {
    ResLoad().setLoadList({"a.png", "b.png"}, "first");
    ResLoad().setCallback(record("first"));
    ResLoad().AsyncLoadResByQueue();
    frames(1);
    ASSERT_TRUE(ResLoad().isLoading());

    // A second job while the first is under way: it waits instead of taking the first one over.
    writeSheet("c", "c.png", "c_frame.png");
    ResLoad().setCallback(record("second")); // either order of the two calls describes the job
    ResLoad().setLoadList({"c.png"}, "second", resLoadLogic::LOAD_TYPE_IMAGES_AND_SHEETS);
    ResLoad().AsyncLoadResByQueue();
    EXPECT_EQ(ResLoad().queuedJobCount(), 1u);

    // A third job that sets no callback must not call the second's.
    ResLoad().setLoadList({"d.png"}, "third");
    ResLoad().AsyncLoadResByQueue();
    runUntilIdle();
    frames(3);

    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[0].job, "first");
    EXPECT_EQ(done[0].mark, "first");
    EXPECT_EQ(done[1].job, "second");
    EXPECT_EQ(done[1].mark, "second");
    EXPECT_GT(done[1].frame, done[0].frame);
    EXPECT_FALSE(ResLoad().isLoading());
    EXPECT_EQ(ResLoad().queuedJobCount(), 0u);

    // Every texture in its own format, the sheet of the load-type-1 job added at its end.
    EXPECT_EQ(formatOf("a.png"), PixelFormat::RGB565);
    EXPECT_EQ(formatOf("b.png"), PixelFormat::RGBA4444);
    EXPECT_EQ(formatOf("c.png"), PixelFormat::RGBA8888);
    EXPECT_NE(textures()->getTextureForKey("d.png"), nullptr);
    EXPECT_NE(sprites()->getSpriteFrameByName("c_frame.png"), nullptr);
    EXPECT_EQ(engine::Texture2D::getDefaultAlphaPixelFormat(), PixelFormat::RGBA8888);
}

TEST_F(ResLoadTest, AnImmediateJobDuringABackgroundLoadLeavesTheFileInFlightInItsFormat) {
    ResLoad().setLoadList({"a.png"}, "background");
    ResLoad().setCallback(record("background"));
    ResLoad().AsyncLoadResByQueue();
    textures()->waitForDecodes(); // a.png is decoded; its texture is made on the next frame

    setTextureDefaultPixelFormat(PixelFormat::RGBA4444);
    ResLoad().setLoadList({"d.png"});
    ResLoad().LoadRes();
    EXPECT_EQ(formatOf("d.png"), PixelFormat::RGBA4444);

    runUntilIdle();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(formatOf("a.png"), PixelFormat::RGB565);
}

TEST_F(ResLoadTest, TheDefaultFormatAfterAJob) {
    setTextureDefaultPixelFormat(PixelFormat::RGBA4444);
    ResLoad().setLoadList({"a.png", "c.png"});
    ResLoad().LoadRes(); // no callback: back to the loaders' default
    EXPECT_EQ(formatOf("a.png"), PixelFormat::RGB565);
    EXPECT_EQ(formatOf("c.png"), PixelFormat::RGBA4444);
    EXPECT_EQ(engine::Texture2D::getDefaultAlphaPixelFormat(), PixelFormat::RGBA4444);

    ResLoad().setLoadList({"d.png"}, "now");
    ResLoad().setCallback(record("now"));
    ResLoad().LoadRes(); // with a callback: RGBA8888 from the callback on
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].mark, "now");
    EXPECT_EQ(formatInCallback, PixelFormat::RGBA8888);
    EXPECT_EQ(engine::Texture2D::getDefaultAlphaPixelFormat(), PixelFormat::RGBA8888);
}

TEST_F(ResLoadTest, EveryModeCompletesOnEmptyListsAndFailedFiles) {
    // Immediate modes with nothing to load call back at once.
    ResLoad().setLoadList({}, "empty now");
    ResLoad().setCallback(record("LoadRes"));
    ResLoad().LoadRes();
    ResLoad().setLoadList({}, "empty now");
    ResLoad().setCallback(record("LoadResAndList"));
    ResLoad().LoadResAndList();
    ASSERT_EQ(done.size(), 2u);

    // Background modes with nothing to load complete on the next frame, not inside the call.
    ResLoad().setLoadList({}, "empty queue");
    ResLoad().setCallback(record("queue"));
    ResLoad().AsyncLoadResByQueue();
    ResLoad().setLoadList({}, "empty groups");
    ResLoad().setCallback(record("groups"));
    ResLoad().AsyncLoadRes();
    EXPECT_EQ(done.size(), 2u);
    frames(2);
    ASSERT_EQ(done.size(), 4u);
    EXPECT_EQ(done[2].mark, "empty queue");
    EXPECT_EQ(done[3].mark, "empty groups");

    // Missing files count as loaded (placeholders), in both background modes; the format groups
    // load every format of the list.
    ResLoad().setLoadList({"missing.png", "b.png"}, "queue with a missing file");
    ResLoad().setCallback(record("queue"));
    ResLoad().AsyncLoadResByQueue();
    ResLoad().setLoadList({"e.png", "missing2.png", "c.png", "b.png"}, "groups with a missing file");
    ResLoad().setCallback(record("groups"));
    ResLoad().AsyncLoadRes();
    runUntilIdle();
    ASSERT_EQ(done.size(), 6u);
    EXPECT_EQ(done[4].mark, "queue with a missing file");
    EXPECT_EQ(done[5].mark, "groups with a missing file");
    EXPECT_TRUE(textures()->getTextureForKey("missing2.png")->isPlaceholder());
    EXPECT_EQ(formatOf("e.png"), PixelFormat::RGB565);
    EXPECT_EQ(formatOf("c.png"), PixelFormat::RGBA8888);

    // A missing file and a missing sheet in the immediate modes are passed over.
    ResLoad().setLoadList({"missing3.png", "d.png"}, "now with a missing file");
    ResLoad().setCallback(record("now"));
    ResLoad().LoadResAndList();
    ASSERT_EQ(done.size(), 7u);
    EXPECT_NE(textures()->getTextureForKey("d.png"), nullptr);
}

TEST_F(ResLoadTest, LoadResAndListAddsEachImagesSheet) {
    writeImage("icon/heros.png", 2, 2);
    writeSheet("icon/heros", "heros.png", "hero_1.png");
    ResLoad().setLoadList({"icon/heros.png"}, {}, resLoadLogic::LOAD_TYPE_IMAGES_AND_SHEETS);
    ResLoad().LoadResAndList();
    ASSERT_NE(sprites()->getSpriteFrameByName("hero_1.png"), nullptr);
    EXPECT_EQ(sprites()->getSpriteFrameByName("hero_1.png")->getTexture(),
              textures()->getTextureForKey("icon/heros.png"));
}

TEST_F(ResLoadTest, SheetNameIsTheFileNameLessItsExtension) {
    for (auto [image, sheet] : {std::pair{"icon/heros.png", "icon/heros.plist"},
                                {"ui.v2/bg.jpg", "ui.v2/bg.plist"},
                                {"a/b.c.png", "a/b.c.plist"},
                                {"noext", "noext.plist"},
                                {"dir.x/noext", "dir.x/noext.plist"}})
        EXPECT_EQ(analysisResPlistName(image), sheet) << image;
}
