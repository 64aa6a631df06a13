/*
 * Plays armatures in a running scene and compares their reports with exact logs of what came at
 * which engine frame. The fixture loads hero, starts a scene and hooks both callbacks of an
 * armature to one log, so the order between movement and frame events is tested too. Time moves
 * only when a test advances the director, which makes the frame numbers repeatable. The tests
 * cover looping and speed, pausing and detaching, missing names, callbacks that change the
 * armature under them, and cloning.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "engine/animation/Armature.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {
using Log = std::vector<std::string>;

// hero.json: "idle" 30 frames at 30 fps, looped, events "step"@0 and "breath"@15;
// "skill_1" 10 frames at 10 fps, once, "hurt_" and "sound_gy1"@5, "Finish"@9; "die" 6 frames at 30 fps, once.
class ArmaturePlaybackTest : public animtest::AnimationTest {
protected:
    // The base SetUp has to come first, as it sets the search paths through which "hero" is found.
    void SetUp() override {
        AnimationTest::SetUp();
        ASSERT_TRUE(manager()->addArmatureFileInfo("hero"));
        scene = Scene::create();
        director()->runWithScene(scene);
    }
    // An armature in the scene whose reports go to `log` as "what:name@engineFrame".
    ArmaturePtr watched(const std::string& name = "hero") {
        // The callbacks write to the log of the test object through this, so entries of several
        // watched armatures mix in the order they are delivered. A name without data still gives
        // an armature that can be added and played.
        auto a = Armature::create(name);
        scene->addChild(a);
        a->getAnimation()->setMovementEventCallFunc([this](Armature*, MovementEventType type, const std::string& id) {
            log.push_back(std::string(movementEventName(type)) + ":" + id + at());
        });
        a->getAnimation()->setFrameEventCallFunc(
            [this](Armature*, const std::string& event, int) { log.push_back("frame:" + event + at()); });
        return a;
    }
    // Read at the moment of the callback, so the number is the frame in which the report was
    // delivered, counted from the director's creation.
    std::string at() { return "@" + std::to_string(director()->getTotalFrames()); }
    ScenePtr scene;
    Log log;
};
} // namespace

// Engine frames are 1/30 s: "skill_1" (1 s) ends at frame 30, "idle" passes its end every 30 frames.
TEST_F(ArmaturePlaybackTest, CompleteForPlayOnceLoopCompleteForLooped) {
    struct Case {
        const char* movement;
        int loop;
        float speed;
        Log expected;
    };
    // Loop -1 takes the file's setting, 0 forces a single run and 1 forces looping. An event at
    // movement frame f comes at the first engine frame not before f / fps / speed * 30. For
    // "hurt_" at frame 5 of 10 fps that is 15 at speed 1, 30 at speed 0.5, and 7.5, so 8, at speed
    // 2. "step" at frame 0 comes with the start on engine frame 1, and after that right behind
    // each loopComplete. The run of 2.5 seconds ends at engine frame 75, which still includes the
    // events due there.
    const Case cases[] = {
        {"skill_1",
         -1,
         1,
         {"start:skill_1@1", "frame:hurt_@15", "frame:sound_gy1@15", "frame:Finish@27", "complete:skill_1@30"}},
        {"skill_1",
         1,
         1,
         {"start:skill_1@1", "frame:hurt_@15", "frame:sound_gy1@15", "frame:Finish@27", "loopComplete:skill_1@30",
          "frame:hurt_@45", "frame:sound_gy1@45", "frame:Finish@57", "loopComplete:skill_1@60", "frame:hurt_@75",
          "frame:sound_gy1@75"}},
        {"skill_1",
         -1,
         2,
         {"start:skill_1@1", "frame:hurt_@8", "frame:sound_gy1@8", "frame:Finish@14", "complete:skill_1@15"}},
        {"skill_1",
         -1,
         0.5f,
         {"start:skill_1@1", "frame:hurt_@30", "frame:sound_gy1@30", "frame:Finish@54", "complete:skill_1@60"}},
        {"idle",
         -1,
         1,
         {"start:idle@1", "frame:step@1", "frame:breath@15", "loopComplete:idle@30", "frame:step@30", "frame:breath@45",
          "loopComplete:idle@60", "frame:step@60", "frame:breath@75"}},
        {"idle", 0, 1, {"start:idle@1", "frame:step@1", "frame:breath@15", "complete:idle@30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.movement) + " loop " + std::to_string(c.loop) + " speed " + std::to_string(c.speed));
        // A new director counts its frames from zero again, so that each case can expect its start
        // at frame 1. The hero data is not loaded again; it stays with the data manager.
        Director::destroyInstance();
        scene = Scene::create();
        director()->runWithScene(scene);
        log.clear();
        auto a = watched();
        a->getAnimation()->setSpeedScale(c.speed);
        a->getAnimation()->play(c.movement, -1, c.loop);
        director()->advance(2.5);
        EXPECT_EQ(log, c.expected);
        // Only the play-once logs end in an entry that begins with "complete"; "loopComplete"
        // begins differently and does not match.
        EXPECT_EQ(a->getAnimation()->isComplete(), c.expected.back().starts_with("complete"));
    }
}

TEST_F(ArmaturePlaybackTest, AFinishedMovementHoldsItsLastFrameAndPlayRestartsIt) {
    auto a = watched();
    a->getAnimation()->play("die");
    director()->advance(0.5);
    // The last of frames 0 to 5. It stays there for the 9 engine frames left after the end at
    // frame 6.
    EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 5);
    EXPECT_FALSE(a->getAnimation()->isPlaying());
    log.clear();
    a->getAnimation()->playWithIndex(2); // "die" again
    director()->advance(0.2);
    // The first 0.5 seconds used up 15 engine frames, so the replay starts on 16 and its sixth
    // frame is 21.
    EXPECT_EQ(log, (Log{"start:die@16", "complete:die@21"}));
    EXPECT_EQ(a->getAnimation()->getBlendFrames(), 0);
    a->getAnimation()->play("skill_1", 2);
    // The second argument of play overrides the blend length given in the file; left out, the
    // file's 4 applies again.
    EXPECT_EQ(a->getAnimation()->getBlendFrames(), 2);
    a->getAnimation()->play("skill_1");
    EXPECT_EQ(a->getAnimation()->getBlendFrames(), 4); // the file's
}

// Neither a pause of the animation nor time off the running scene moves playback on.
TEST_F(ArmaturePlaybackTest, PausedAndDetachedTimeDoesNotCount) {
    auto a = watched();
    a->getAnimation()->play("idle");
    director()->advanceFrames(10);
    a->getAnimation()->pause();
    director()->advanceFrames(30);
    EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 10);
    a->getAnimation()->resume();
    director()->advanceFrames(5);
    // "breath" is due after 15 played frames: 10 before the pause and 5 after it. The 30 paused
    // ones shift it to engine frame 45.
    EXPECT_EQ(log, (Log{"start:idle@1", "frame:step@1", "frame:breath@45"}));

    scene->removeChild(a.get(), false);
    director()->advance(3.0);
    scene->addChild(a);
    director()->advanceFrames(1);
    // Index 15 before the removal plus the one frame since; the 3 seconds outside the scene add
    // nothing.
    EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 16);
    // Removal with cleanup and a new parent: playback goes on there.
    a->removeFromParent();
    auto holder = Node::create();
    scene->addChild(holder);
    holder->addChild(a);
    // From index 16, 14 frames lead exactly to the end at 30. The last two entries are then
    // loopComplete and the "step" of the new round, both from the current engine frame, so at()
    // can be used in the comparison.
    director()->advanceFrames(14);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "loopComplete:idle" + at());
}

TEST_F(ArmaturePlaybackTest, AMissingMovementOrArmatureCompletesOnTheNextUpdateAndLogsOnce) {
    LogCapture capture;
    auto a = watched();
    a->getAnimation()->play("nope", -1, 1); // looped or not, it ends
    auto b = watched();
    b->getAnimation()->play("nope");
    auto c = watched();
    c->getAnimation()->playWithIndex(7);
    auto ghost = watched("ghost");
    ghost->getAnimation()->play("idle");
    EXPECT_TRUE(log.empty());
    director()->advance(1.0);
    // None of them reports a start, and the looped one ends like the rest. A missing index is
    // reported as its number in text form. The 30 frames that were run also show that the
    // completion is not repeated.
    EXPECT_EQ(log, (Log{"complete:nope@1", "complete:nope@1", "complete:7@1", "complete:idle@1"}));
    EXPECT_TRUE(a->getAnimation()->isComplete());
    EXPECT_EQ(capture.count("no movement \"nope\""), 1u);
    EXPECT_EQ(capture.count("index 7"), 1u);
    EXPECT_EQ(capture.count("armature \"ghost\""), 2u); // the create and the movement, once each
}

// A callback may remove the armature, even dropping its last owner, play another movement or
// clear the callbacks; nothing of the old delivery follows.
TEST_F(ArmaturePlaybackTest, CallbacksMayRemoveReplayOrClearMidDelivery) {
    enum class Act { Remove, PlayDie, ClearCallbacks };
    struct Case {
        const char* movement;
        const char* trigger; // the log entry's prefix whose callback acts
        Act act;
        Log expected;
    };
    // Several triggers have something due right behind them that must not arrive: "frame:step" at
    // 30 after loopComplete, "sound_gy1" in the same frame as "hurt_". In the PlayDie row the new
    // movement starts on the next frame, 16, and completes on 21.
    const Case cases[] = {
        {"idle", "start:", Act::Remove, {"start:idle@1"}},
        {"idle", "frame:step", Act::Remove, {"start:idle@1", "frame:step@1"}},
        {"skill_1", "frame:hurt_", Act::Remove, {"start:skill_1@1", "frame:hurt_@15"}},
        {"idle",
         "loopComplete:",
         Act::Remove,
         {"start:idle@1", "frame:step@1", "frame:breath@15", "loopComplete:idle@30"}},
        {"die", "complete:", Act::Remove, {"start:die@1", "complete:die@6"}},
        {"skill_1",
         "frame:hurt_",
         Act::PlayDie,
         {"start:skill_1@1", "frame:hurt_@15", "start:die@16", "complete:die@21"}},
        {"idle",
         "loopComplete:",
         Act::ClearCallbacks,
         {"start:idle@1", "frame:step@1", "frame:breath@15", "loopComplete:idle@30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.movement) + " " + c.trigger + " act " + std::to_string(int(c.act)));
        Director::destroyInstance();
        scene = Scene::create();
        director()->runWithScene(scene);
        log.clear();
        std::weak_ptr<Armature> weak;
        {
            // Lives just to the end of this block. After that the scene holds the armature alone,
            // so the removal inside a callback really drops the last owner.
            auto a = watched();
            weak = a;
            auto record = a->getAnimation();
            auto act = [this, &c](Armature* self) {
                // rfind with position 0 can match only at the start, which makes it a prefix test.
                // The log is never empty here, as both callbacks write their entry before they
                // call act. After a replay "start:die" does not match the trigger, so "die" is not
                // played again and again.
                if (log.back().rfind(c.trigger, 0) != 0)
                    return;
                if (c.act == Act::Remove)
                    self->removeFromParent(); // the scene held the last owner
                if (c.act == Act::PlayDie)
                    self->getAnimation()->play("die");
                if (c.act == Act::ClearCallbacks) {
                    self->getAnimation()->setMovementEventCallFunc(nullptr);
                    self->getAnimation()->setFrameEventCallFunc(nullptr);
                }
            };
            // Replaces the callbacks set by watched() with ones that log the same and then act.
            record->setMovementEventCallFunc(
                [this, act](Armature* self, MovementEventType type, const std::string& id) {
                    log.push_back(std::string(movementEventName(type)) + ":" + id + at());
                    act(self);
                });
            record->setFrameEventCallFunc([this, act](Armature* self, const std::string& event, int) {
                log.push_back("frame:" + event + at());
                act(self);
            });
            record->play(c.movement);
        }
        director()->advance(3.0);
        EXPECT_EQ(log, c.expected);
        // After a removal nothing may keep the armature alive; in the other cases the scene still
        // owns it.
        EXPECT_EQ(weak.expired(), c.act == Act::Remove);
    }
}

TEST_F(ArmaturePlaybackTest, ACloneDrawsTheSameBoxAndPlaysOnFromTheSameFrame) {
    auto a = watched();
    a->setPosition(100, 50);
    a->getAnimation()->play("idle");
    director()->advanceFrames(20);
    auto copy = std::dynamic_pointer_cast<Armature>(a->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getArmatureName(), "hero");
    EXPECT_EQ(copy->getAnimation()->getCurrentMovementID(), "idle");
    // The copy is not in a scene yet, so this is the state taken over by clone() and not something
    // it played itself.
    EXPECT_EQ(copy->getAnimation()->getCurrentFrameIndex(), a->getAnimation()->getCurrentFrameIndex());
    // The box stands centred on the position: x -40..40, y 0..120 around (100, 50).
    EXPECT_EQ(copy->getBoundingBox(), Rect(60, 50, 80, 120));
    EXPECT_EQ(copy->getBoxColor(), (Color4B{0x40, 0xa0, 0xe0, 255}));

    scene->addChild(copy);
    log.clear();
    director()->advanceFrames(10);
    // Both go from frame 20 past the end at 30 together, so the copy has taken over the position
    // in time and the looping.
    EXPECT_EQ(copy->getAnimation()->getCurrentFrameIndex(), a->getAnimation()->getCurrentFrameIndex());
    EXPECT_EQ(log, (Log{"loopComplete:idle@30", "frame:step@30"})); // the original's only: callbacks stay behind
}
