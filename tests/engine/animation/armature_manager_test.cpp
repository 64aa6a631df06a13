/*
 * Tests the data manager that loads armature files by name, at once or through a worker thread,
 * and hands their data to armatures. Asynchronous results are delivered on the frame loop, so the
 * tests must run frames before a callback can arrive. Where a worker has to read a file first,
 * they use runFramesUntil, which also gives it real time. The completions are collected as strings
 * in one list and compared with what each request should report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "engine/animation/Armature.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {
class ArmatureManagerTest : public animtest::AnimationTest {
protected:
    // Records each completion as "file:loaded".
    ArmatureDataManager::LoadCallback record() {
        // The callback holds a pointer to the test object, so it must not be called after the test
        // ends. The file name is recorded as the manager passes it, which shows that each caller
        // gets back the spelling it asked with.
        return [this](bool loaded, const std::string& file) { done.push_back(file + (loaded ? ":ok" : ":failed")); };
    }
    std::vector<std::string> done;
};
} // namespace

TEST_F(ArmatureManagerTest, AFileIsOneWhateverItsExtensionAndArmaturesOutliveItsRemoval) {
    ASSERT_TRUE(manager()->addArmatureFileInfo("hero"));
    EXPECT_TRUE(manager()->addArmatureFileInfo("hero.ExportJson")); // again: harmless
    EXPECT_TRUE(manager()->isFileLoaded("hero.json"));
    EXPECT_EQ(manager()->getFileCount(), 1u);
    // Found under the name as given when there is no "….json".
    EXPECT_TRUE(manager()->addArmatureFileInfo("effect.ExportJson"));
    EXPECT_TRUE(manager()->getArmatureData("effect"));

    auto hero = Armature::create("hero");
    manager()->removeArmatureFileInfo("hero.ExportJson");
    EXPECT_FALSE(manager()->isFileLoaded("hero"));
    EXPECT_FALSE(manager()->getArmatureData("hero"));
    EXPECT_EQ(manager()->getFileCount(), 1u);

    // The armature made before the removal still plays its movement to the end.
    auto scene = Scene::create();
    director()->runWithScene(scene);
    scene->addChild(hero);
    bool completed = false;
    // The |= keeps the flag set once "die" has completed, whatever events come later.
    hero->getAnimation()->setMovementEventCallFunc([&](Armature*, MovementEventType type, const std::string& id) {
        completed |= type == MovementEventType::COMPLETE && id == "die";
    });
    hero->getAnimation()->play("die");
    // "die" has 6 frames at 30 fps, so 0.2 seconds is just enough to reach its end.
    director()->advance(0.2);
    EXPECT_TRUE(completed);
}

TEST_F(ArmatureManagerTest, MissingAndBrokenFilesAddNothingAndLogOnce) {
    struct Case {
        const char* file;
        const char* logged;
    };
    for (const Case& c : {Case{"nowhere/ghost", "nowhere/ghost: not found"},
                          Case{"broken", "broken: movements[0].events[0].frame: out of range"}}) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        EXPECT_FALSE(manager()->addArmatureFileInfo(c.file));
        EXPECT_FALSE(manager()->isFileLoaded(c.file));
        // Must be an ASSERT, since the next line reads the first entry.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find(c.logged), std::string::npos) << log.lines()[0].text;
    }
    EXPECT_EQ(manager()->getFileCount(), 0u);
    EXPECT_FALSE(manager()->getArmatureData("broken"));
}

TEST_F(ArmatureManagerTest, EveryAsyncLoadCompletesExactlyOnceOnTheFrameLoop) {
    LogCapture log;
    manager()->addArmatureFileInfoAsync("hero", record());
    manager()->addArmatureFileInfoAsync("hero.ExportJson", record()); // shares the load
    manager()->addArmatureFileInfoAsync("broken", record());
    manager()->addArmatureFileInfoAsync("nowhere/ghost", record());
    EXPECT_TRUE(done.empty()); // never inside the call
    // Four requests but three loads: both spellings of hero wait on the same one.
    EXPECT_EQ(manager()->getPendingLoadCount(), 3u);

    ASSERT_TRUE(runFramesUntil([&] { return done.size() == 4; }));
    // Files may finish in any order, so the list is sorted first. "hero.ExportJson:ok" then
    // precedes "hero:ok" because '.' sorts before ':'.
    std::sort(done.begin(), done.end());
    EXPECT_EQ(done,
              (std::vector<std::string>{"broken:failed", "hero.ExportJson:ok", "hero:ok", "nowhere/ghost:failed"}));
    EXPECT_TRUE(manager()->getArmatureData("hero"));
    EXPECT_EQ(log.count("broken: movements[0].events[0].frame"), 1u);
    EXPECT_EQ(log.count("nowhere/ghost: not found"), 1u);

    // A loaded file still completes through the frame loop, on the next frame.
    done.clear();
    manager()->addArmatureFileInfoAsync("hero", record());
    EXPECT_TRUE(done.empty());
    // One frame is enough here and no real time is needed, as nothing has to be read.
    director()->advanceFrames(1);
    EXPECT_EQ(done, (std::vector<std::string>{"hero:ok"}));

    // Nothing comes twice.
    director()->advance(0.5);
    EXPECT_EQ(done.size(), 1u);
    EXPECT_EQ(manager()->getPendingLoadCount(), 0u);
}

TEST_F(ArmatureManagerTest, RemovalOrSyncAddDuringAnAsyncLoadDecidesWhatItReports) {
    manager()->addArmatureFileInfoAsync("hero", record());
    // The request is not forgotten when its file is removed: its callback still comes, but reports
    // a failure.
    manager()->removeArmatureFileInfo("hero");
    manager()->addArmatureFileInfoAsync("effect.ExportJson", record());
    EXPECT_TRUE(manager()->addArmatureFileInfo("effect")); // loaded now; the background result is dropped
    ASSERT_TRUE(runFramesUntil([&] { return done.size() == 2; }));
    std::sort(done.begin(), done.end());
    EXPECT_EQ(done, (std::vector<std::string>{"effect.ExportJson:ok", "hero:failed"}));
    EXPECT_FALSE(manager()->isFileLoaded("hero")); // stays removed
    EXPECT_EQ(manager()->getFileCount(), 1u);
}

TEST_F(ArmatureManagerTest, NoCallbackAfterTheManagerIsDestroyed) {
    manager()->addArmatureFileInfoAsync("hero", record());
    manager()->addArmatureFileInfoAsync("nowhere/ghost", record());
    // The next manager() call makes a new instance, so the requests further down start with
    // nothing loaded or pending.
    ArmatureDataManager::destroyInstance(); // joins the worker: whatever it read is queued or dropped
    director()->advance(0.5);
    EXPECT_TRUE(done.empty());

    // A callback that destroys the manager stops the rest of that load's callbacks.
    manager()->addArmatureFileInfoAsync("hero", [&](bool, const std::string&) {
        // Recorded before the destruction, so the entry is there whatever happens to the manager's
        // state afterwards.
        done.push_back("first");
        ArmatureDataManager::destroyInstance();
    });
    // Joins the load requested just above. Its callback is next in line when the first one
    // destroys the manager, and must then be dropped.
    manager()->addArmatureFileInfoAsync("hero", record());
    director()->advance(0.2);
    EXPECT_TRUE(runFramesUntil([&] { return !done.empty(); }));
    // Extra frames after the first callback, to give a wrongly kept second one the chance to show
    // up.
    director()->advance(0.2);
    EXPECT_EQ(done, (std::vector<std::string>{"first"}));

    // A fresh manager works as before.
    manager()->addArmatureFileInfoAsync("hero", record());
    // Waits for two entries because "first" is still in the list.
    ASSERT_TRUE(runFramesUntil([&] { return done.size() == 2; }));
    EXPECT_EQ(done.back(), "hero:ok");
}
